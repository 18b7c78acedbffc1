/*
 * Turns finished bilingual segments back into their target text throughout the document. Optimise
 * first drops the highlight and the remembered sentence, then hands table cells, the body and text
 * frames to OptimiseText one after another. Each text gets its own position map, since positions
 * belong to one text.
 */
#include <utility>
#include <vector>

#include "addin/tolvane/TolvaneAddin/addinPositionMap.h"
#include "addin/tolvane/TolvaneAddin/addinSegmentText.h"
#include "addin/tolvane/TolvaneAddin/connect.h"

void CConnect::Optimise() {
    CaddinDocumentApi* document = host_.ActiveDocument();
    if (document == nullptr) {
        return;
    }
    highlight_.Restore(document);
    state_.highlight = false;
    // The rewriting can move or remove the sent sentence, so a later replacement needs a new send.
    sent_ = {};
    document->ForEachTableCell([this](CaddinTextApi& cell) { OptimiseText(cell); });
    OptimiseText(*document);
    document->ForEachTextFrame([this](CaddinTextApi& frame) { OptimiseText(frame); });
}

void CConnect::OptimiseText(CaddinTextApi& text) {
    CaddinPositionMap map;
    // Sources and markers are hidden, so the map must include hidden text. If it cannot be built,
    // this text stays unchanged.
    if (!map.Build(text, true)) {
        return;
    }
    // Every complete segment, replaced from the last so that the positions
    // of those before stay as they were found.
    std::vector<std::pair<int, int>> segments;
    const std::string& whole = map.Text();
    for (std::size_t open = FindSjis(whole, kSegmentOpen); open != std::string::npos;) {
        const std::size_t close = FindSjis(whole, kSegmentClose, open);
        if (close == std::string::npos) {
            break;
        }
        const int first = map.CharOfByte(open);
        // In "x{0>A<}100{>B<0}" the segment opens at character 1 and closes at 13, so last is 13 +
        // 3 = 16 and 15 characters are covered.
        const int last = map.CharOfByte(close) + SjisCharCount(kSegmentClose);
        segments.emplace_back(map.PositionOfChar(first), map.EndOfChars(first, last - first));
        open = FindSjis(whole, kSegmentOpen, close + kSegmentClose.size());
    }
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        const auto [start, end] = *it;
        const std::string target = StripToTarget(text.Text(start, end, true));
        // Formatting comes before the replacement because start and end only fit the text until
        // its length changes.
        text.SetUnderline(start, end, kAddinUnderlineNone, 0);
        text.SetHidden(start, end, false);
        text.ReplaceText(start, end, target);
    }
}
