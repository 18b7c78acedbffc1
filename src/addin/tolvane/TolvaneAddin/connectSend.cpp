/*
 * Sends the selected sentence to the program. SendSelection first settles a range of positions: it
 * drops a trailing paragraph mark, widens a selection within the highlight, and lets
 * StandardizeSelection move the ends onto segment markers. If the user agrees to standardize,
 * StandardizeRange rewrites that range in the document before the text is read for sending.
 * Document positions and byte offsets in the map's text are different units, so marker searches
 * convert through the helpers below.
 */
#include "addin/tolvane/TolvaneAddin/addinPositionMap.h"
#include "addin/tolvane/TolvaneAddin/addinScopedFlag.h"
#include "addin/tolvane/TolvaneAddin/addinSegmentText.h"
#include "addin/tolvane/TolvaneAddin/connect.h"
#include "addin/tolvane/TolvaneAddin/tolvaneAddinCommMgr.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Positions and byte offsets of the text with hidden text shown.
std::size_t ByteAt(const CaddinPositionMap& map, int position) {
    return map.ByteOfChar(map.CharAtOrAfter(position));
}

int PositionAt(const CaddinPositionMap& map, std::size_t byte) {
    return map.PositionOfChar(map.CharOfByte(byte));
}

// The position just after the marker that starts at byte.
int PositionAfter(const CaddinPositionMap& map, std::size_t byte, std::string_view marker) {
    // The map counts characters, not bytes: a marker of two double-byte characters is four bytes
    // long but moves the end by two.
    const int first = map.CharOfByte(byte);
    return map.EndOfChars(first, SjisCharCount(marker));
}

}  // namespace

bool CConnect::SendSelection() {
    CaddinDocumentApi* document = host_.ActiveDocument();
    CaddinDocumentApi::Range selection;
    if (document == nullptr || !document->Selection(&selection)) {
        return false;
    }
    CaddinScopedFlag replacing(state_.replacement);
    int p = selection.start;
    int q = selection.end;
    // A selection 5..12 that ends in a paragraph mark becomes 5..11; one mark at most is dropped.
    if (p < q && plat::SjisEndsWithChar(document->Text(p, q, false), '\r')) {
        document->Select(p, --q);
    }
    // With a highlight at 10..30, a selection 12..15 or a bare caret at 20 grows to 10..30, while
    // 25..35 stays as it is.
    if (highlight_.IsOn(document) && p >= highlight_.Start() && q <= highlight_.End()) {
        p = highlight_.Start();
        q = highlight_.End();
    }
    const Estandardize standardize = StandardizeSelection(*document, &p, &q);
    if (standardize == kSelectionRefused) {
        return false;
    }
    if (standardize == kSelectionStandardize) {
        StandardizeRange(*document, p, &q);
    }
    document->Select(p, q);
    // Read only now, because the steps above may have moved both ends and replaced the text
    // between them.
    const std::string withHidden = document->Text(p, q, true);
    std::string text = withHidden;
    // A replaced segment is sent as its source again.
    if (FindSjis(text, kSegmentSeparator) != kNone && withHidden != document->Text(p, q, false)) {
        text = ExtractSource(text);
    }
    if (text.empty()) {
        host_.ShowMessage(plat::Sjis("転送する文を選んでください。"));
        return false;
    }
    // Judged on the text that goes, after any widening.
    if (text.size() >= kAddinMaxSendBytes) {
        host_.ShowMessage(plat::Sjis("転送できる文字数は1000文字までです。"));
        return false;
    }
    highlight_.Paint(*document, p, q);
    // The sent sentence keeps its highlight until it is replaced.
    state_.highlight = false;
    // Keeps the range's full text with its hidden part, which differs from the record's text when
    // only the source was extracted.
    sent_ = {document, p, q, withHidden};
    TolvaneCommData record;
    record.command = kCommSendText;
    SetCommText(&record, text);
    // The true returned below means handed over, not delivered; a failure comes later through the
    // send-failed notice.
    channel_.SendOrRetry(record, timing_.sendRetryMs);
    // The program titles the sentence's window after the document.
    captionPending_ = true;
    return true;
}

// Sorts the selection by its first opening marker (k) and first closing marker (m) and moves p and
// q to fit. It changes no text itself; kSelectionStandardize tells the caller to do so, and
// kSelectionRefused means the user said no.
CConnect::Estandardize CConnect::StandardizeSelection(CaddinDocumentApi& document, int* p, int* q) {
    CaddinPositionMap map;
    if (!map.Build(document, true)) {
        return kSelectionAsIs;
    }
    const std::string& whole = map.Text();
    const std::string r = document.Text(*p, *q, true);
    const std::size_t k = FindSjis(r, kSegmentOpen);
    const std::size_t m = FindSjis(r, kSegmentClose);
    // Since m is the first closing marker, this fails for two whole segments even though they end
    // on one: with a 2-byte marker and 40 bytes, m must be 38.
    const bool endsOnMarker = m != kNone && m + kSegmentClose.size() == r.size();
    const std::string question = plat::Sjis(
        "訳置換後の文章と訳置換前の文章の両方が選択されています。\n訳置換後の文章を標準化して"
        "送信しますか？");

    // The last opening marker before a position, the closing one at or after.
    auto openBefore = [&](int position) {
        return FindLastSjis(whole, kSegmentOpen, ByteAt(map, position));
    };
    auto closeFrom = [&](int position) {
        return FindSjis(whole, kSegmentClose, ByteAt(map, position));
    };

    if (k == 0 && endsOnMarker) {
        return kSelectionAsIs;
    }
    if (k == kNone && m == kNone) {
        // Inside the visible target of a segment: the whole segment goes.
        if (*p < document.End() && document.Underline(*p) == kAddinUnderlineSegment) {
            const std::size_t open = openBefore(*p);
            const std::size_t close = closeFrom(*q);
            if (open != kNone && close != kNone) {
                *p = PositionAt(map, open);
                *q = PositionAfter(map, close, kSegmentClose);
            }
        }
        return kSelectionAsIs;
    }
    if (k == kNone) {
        // The selection starts inside a segment and holds its closing marker.
        const std::size_t open = openBefore(*q);
        if (endsOnMarker) {
            if (open != kNone) {
                *p = PositionAt(map, open);
                // Searched from the opening marker because q already lies past the closing one;
                // from q the search would reach the next segment. The new end stops before the
                // marker.
                const std::size_t close = FindSjis(whole, kSegmentClose, open);
                *q = PositionAt(map, close);
            }
            return kSelectionOneSegment;
        }
        if (!host_.AskYesNo(question)) {
            return kSelectionRefused;
        }
        if (open != kNone) {
            *p = PositionAt(map, open);
        }
        return kSelectionStandardize;
    }
    if (m != kNone) {
        if (!host_.AskYesNo(question)) {
            return kSelectionRefused;
        }
        // With m = 6 and k = 20 a segment closes before any opens, so the selection began inside
        // one and its start moves back.
        if (m < k) {
            if (const std::size_t open = openBefore(*p); open != kNone) {
                *p = PositionAt(map, open);
            }
        }
        // Without this test, an end in plain text would be stretched to the closing marker of a
        // later segment.
        if (*q < document.End() && IsInsideSegment(document.Text(*q, document.End(), true))) {
            if (const std::size_t close = closeFrom(*q); close != kNone) {
                *q = PositionAfter(map, close, kSegmentClose);
            }
        }
        return kSelectionStandardize;
    }
    if (k > 0) {
        // Plain text, then the start of a segment.
        if (!host_.AskYesNo(question)) {
            return kSelectionRefused;
        }
        if (const std::size_t close = closeFrom(*p); close != kNone) {
            *q = PositionAfter(map, close, kSegmentClose);
        }
        return kSelectionStandardize;
    }
    // The selection starts at a segment and stops inside it.
    if (const std::size_t close = closeFrom(*p); close != kNone) {
        *q = PositionAt(map, close);
    }
    return kSelectionOneSegment;
}

void CConnect::StandardizeRange(CaddinDocumentApi& document, int p, int* q) {
    const std::string target = StripToTarget(document.Text(p, *q, true));
    // Formatting is cleared while p and q still span the old text; after the replacement they
    // would cover something else.
    document.SetUnderline(p, *q, kAddinUnderlineNone, 0);
    document.SetHidden(p, *q, false);
    document.ReplaceText(p, *q, target);
    *q = p + SjisCharCount(target);
}
