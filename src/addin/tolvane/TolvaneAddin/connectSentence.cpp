/*
 * Moves the selection from sentence to sentence and removes the highlight once the selection
 * leaves it. SelectSentence turns document positions into a byte range, lets FindSentenceRange
 * change it, then converts back to select and paint. It sets state_.highlight, without which
 * ClearSentenceHighlight does nothing.
 */
#include "addin/tolvane/TolvaneAddin/addinPositionMap.h"
#include "addin/tolvane/TolvaneAddin/addinScopedFlag.h"
#include "addin/tolvane/TolvaneAddin/addinSentenceFinder.h"
#include "addin/tolvane/TolvaneAddin/connect.h"
#include "platform/sjisChar.h"

bool CConnect::SelectSentence(bool next) {
    CaddinDocumentApi* document = host_.ActiveDocument();
    if (document == nullptr) {
        return false;
    }
    CaddinScopedFlag replacing(state_.replacement);
    // An empty document holds its final paragraph mark only.
    if (document->End() <= 1) {
        return false;
    }
    CaddinPositionMap map;
    CaddinDocumentApi::Range selection;
    if (!map.Build(*document, false) || !document->Selection(&selection)) {
        return false;
    }
    if (selection.start < selection.end &&
        plat::SjisEndsWithChar(document->Text(selection.start, selection.end, false), '\r')) {
        --selection.end;
        document->Select(selection.start, selection.end);
    }
    const int first = map.CharAtOrAfter(selection.start);
    // Keeps the end from falling before the start, so the length below cannot go negative.
    const int last = std::max(first, map.CharAtOrAfter(selection.end));
    DaddinByteRange range{map.ByteOfChar(first), map.ByteOfChar(last) - map.ByteOfChar(first)};
    const bool found = FindSentenceRange(next, map.Text(), &range);
    const int startChar = map.CharOfByte(range.start);
    const int endChar = map.CharOfByte(range.start + range.length);
    const int start = map.PositionOfChar(startChar);
    const int end = map.EndOfChars(startChar, endChar - startChar);
    // Runs even when no sentence was found: the range as it then stands is selected and painted,
    // and only the return value tells.
    document->Select(start, end);
    highlight_.Paint(*document, start, end);
    state_.highlight = true;
    return found;
}

void CConnect::ClearSentenceHighlight() {
    CaddinDocumentApi* document = host_.ActiveDocument();
    if (!state_.highlight || document == nullptr) {
        return;
    }
    CaddinDocumentApi::Range selection;
    if (highlight_.IsOn(document) && document->Selection(&selection)) {
        // With a highlight at 10..20, a caret at 10, 15 or 20 keeps it, but a selection must be
        // exactly 10..20; 12..15 clears it.
        const bool onSentence =
            selection.start != selection.end
                ? selection.start == highlight_.Start() && selection.end == highlight_.End()
                : highlight_.Start() <= selection.start && selection.end <= highlight_.End();
        if (onSentence) {
            return;
        }
    }
    state_.highlight = false;
    highlight_.Restore(document);
}
