/*
 * Carries out a replacement and the program's remote commands. ReceiveAndReplace runs
 * ReplaceSelection, which finds the sent sentence again, fetches the translation and writes the
 * segment, and then does the follow-up steps chosen in the options. The remembered range in sent_
 * links sending to replacing, and is renewed after each success. OnReceiveData can start the same
 * replacement from a control record.
 */
#include <chrono>
#include <cstdlib>
#include <thread>

#include "addin/tolvane/TolvaneAddin/addinPositionMap.h"
#include "addin/tolvane/TolvaneAddin/addinScopedFlag.h"
#include "addin/tolvane/TolvaneAddin/addinSegmentText.h"
#include "addin/tolvane/TolvaneAddin/connect.h"
#include "addin/tolvane/TolvaneAddin/tolvaneAddinCommMgr.h"
#include "platform/codePage.h"

namespace {

// What may follow a segment without a blank: a paragraph mark, a blank, a
// full stop or an ideographic full stop.
bool SeparatesSegment(const std::string& next) {
    return next == "\r" || next == " " || next == "." || next == plat::Sjis("。");
}

}  // namespace

void CConnect::ReceiveAndReplace() {
    // This flag stays set through the follow-up steps, while busy below covers only
    // ReplaceSelection.
    CaddinScopedFlag replacing(state_.replacement);
    EreplaceResult result;
    {
        // The monitor leaves the program's records to this replacement.
        CaddinScopedFlag busy(state_.busy);
        result = ReplaceSelection();
    }
    if (result == kNoTranslation) {
        host_.ShowMessage(plat::Sjis(
            "Tolvane "
            "から訳文を受け取れませんでした。翻訳が終わってから、もう一度置換してください。"));
        return;
    }
    // Nothing is shown here because ReplaceSelection has already told the user why, except when no
    // document is open.
    if (result != kReplaced) {
        return;
    }
    if (option_.Switches().moveNext) {
        SelectSentence(true);
    }
    if (option_.Switches().registerPair) {
        RequestRegisterTM();
    }
}

CConnect::EreplaceResult CConnect::ReplaceSelection() {
    CaddinDocumentApi* document = host_.ActiveDocument();
    if (document == nullptr) {
        return kNothingToReplace;
    }
    // An empty sent_ has a null document, so this also catches the case where nothing was sent.
    if (sent_.document != document) {
        host_.ShowMessage(plat::Sjis("置換する文がありません。先に文を転送してください。"));
        return kNothingToReplace;
    }
    int start = 0;
    int end = 0;
    if (!LocateSentRange(*document, &start, &end)) {
        sent_ = {};
        highlight_.Restore(document);
        host_.ShowMessage(plat::Sjis(
            "送った文が文書の中に見つかりません。文を選んで、もう一度転送してください。"));
        return kNothingToReplace;
    }
    // The replaced text takes the sentence's own background.
    highlight_.Restore(document);
    state_.highlight = false;

    const std::string withHidden = document->Text(start, end, true);
    std::string source = TrimTrailingWhite(withHidden);
    // A separator together with hidden text marks a segment written earlier. Its source is taken
    // out so that segments do not nest: "{0>A<}100{>B<0}" gives "A". Markers typed as visible text
    // stay part of the sentence.
    if (FindSjis(source, kSegmentSeparator) != std::string::npos &&
        withHidden != document->Text(start, end, false)) {
        source = ExtractSource(source);
    }
    // The text is not changed until a translation has arrived, so after a timeout sent_ is still
    // valid and the user can try again.
    const std::string target = RequestTranslation();
    if (target.empty()) {
        return kNoTranslation;
    }
    const int n = SjisCharCount(source);
    const int c = SjisCharCount(target);
    const std::string segment = BuildSegment(source, target);
    // The whole range is hidden before the segment goes in, and afterwards only the target is
    // shown again, leaving source and markers hidden.
    document->SetHidden(start, end, true);
    document->ReplaceText(start, end, segment);
    // Positions advance by one per character here. With start 100, a source of 5 and a target of 4
    // characters, the target begins at 100 + 3 + 5 + 7 = 115, ends at 119, and the segment ends at
    // 122.
    const int targetStart =
        start + SjisCharCount(kSegmentOpen) + n + SjisCharCount(kSegmentSeparator);
    document->SetHidden(targetStart, targetStart + c, false);
    // Fewer characters than bytes means at least one double-byte character; a purely single-byte
    // target keeps its font.
    if (static_cast<std::size_t>(c) != target.size()) {
        document->SetFontName(targetStart, targetStart + c, LoadTargetFont(user_));
    }
    const int segmentEnd = start + SjisCharCount(segment);
    // A blank added here lies after segmentEnd, so it belongs neither to the selection nor to
    // sent_.
    SeparateSegment(*document, segmentEnd);
    document->Select(start, segmentEnd);
    highlight_.Paint(*document, start, segmentEnd);
    document->SetUnderline(start, segmentEnd - SjisCharCount(kSegmentClose), kAddinUnderlineSegment,
                           kAddinColourBlue);
    state_.highlight = true;
    // A second replacement asks for the segment's translation again.
    sent_ = {document, start, segmentEnd, document->Text(start, segmentEnd, true)};
    return kReplaced;
}

bool CConnect::LocateSentRange(CaddinDocumentApi& document, int* start, int* end) {
    // The end is checked first because the document may have become shorter since the sentence was
    // sent.
    if (sent_.end <= document.End() && document.Text(sent_.start, sent_.end, true) == sent_.text) {
        *start = sent_.start;
        *end = sent_.end;
        return true;
    }
    // Text was written before it since it was sent: the occurrence nearest
    // to where it stood.
    CaddinPositionMap map;
    if (sent_.text.empty() || !map.Build(document, true)) {
        return false;
    }
    int best = -1;
    // Searching on from at + 1 also finds overlapping occurrences, as FindSjis moves on to the
    // next character boundary.
    for (std::size_t at = FindSjis(map.Text(), sent_.text); at != std::string::npos;
         at = FindSjis(map.Text(), sent_.text, at + 1)) {
        const int position = map.PositionOfChar(map.CharOfByte(at));
        // With a former start of 50 and occurrences at 20 and 70, the distances are 30 and 20, so
        // 70 wins. On a tie the earlier one stays.
        if (best < 0 || std::abs(position - sent_.start) < std::abs(best - sent_.start)) {
            best = position;
            *end = map.EndOfChars(map.CharOfByte(at), SjisCharCount(sent_.text));
        }
    }
    // Characters shown by one span share its positions, so a match inside a span can cover more
    // than the sent text. Reading the range back rules that out.
    if (best < 0 || document.Text(best, *end, true) != sent_.text) {
        return false;
    }
    *start = best;
    return true;
}

std::string CConnect::RequestTranslation() {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timing_.replyWaitMs);
    // The first request is due at once. A failed send leaves nextRequest as it was, so it is tried
    // again on the next pass, about 10 ms later.
    auto nextRequest = Clock::now();
    TolvaneCommData request;
    request.command = kCommTranslation;
    request.targetWindow = channel_.OwnWindow();
    // The program answers only once its translation is there: ask again
    // until the deadline.
    while (Clock::now() < deadline) {
        if (Clock::now() >= nextRequest && channel_.Send(request)) {
            nextRequest = Clock::now() + std::chrono::milliseconds(timing_.replyRequestMs);
        }
        TolvaneCommData reply;
        // Other commands and empty translations do not end the wait. With the default times, at
        // most about ten requests go out in 2000 ms.
        if (channel_.Receive(&reply) && reply.command == kCommTranslation) {
            std::string translation = CommText(reply);
            if (!translation.empty()) {
                return translation;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

void CConnect::SeparateSegment(CaddinDocumentApi& document, int end) {
    // At the end of the document there is no following text to keep apart.
    if (end >= document.End() || SeparatesSegment(document.Text(end, end + 1, true))) {
        return;
    }
    document.ReplaceText(end, end, " ");
    // The blank comes right after the hidden closing marker, so it is made visible explicitly.
    document.SetHidden(end, end + 1, false);
}

bool CConnect::OnReceiveData() {
    TolvaneCommData record;
    if (!channel_.Receive(&record)) {
        return false;
    }
    if (record.command != kCommControl) {
        // True means a record was taken from the channel, not that it was acted on; other commands
        // and unknown codes are dropped.
        return true;
    }
    // The program writes the code as a 32-bit value; that is what is read.
    switch (CommCode(record)) {
        case kCommControlNext:
            SelectSentence(true);
            break;
        case kCommControlPrev:
            SelectSentence(false);
            break;
        case kCommControlSend:
            SendSelection();
            break;
        case kCommControlReplace:
            // The control record has already been taken, so the replacement can read the
            // translation from the same channel.
            ReceiveAndReplace();
            break;
        default:
            break;
    }
    return true;
}

bool CConnect::RequestRegisterTM() {
    TolvaneCommData record;
    record.command = kCommControl;
    // A 32-bit code, as the program reads it; its first byte alone is the
    // same number.
    SetCommCode(&record, kCommCodeRegisterPair);
    // The program's answer is not awaited, so the result does not tell whether the pair was
    // registered.
    channel_.SendOrRetry(record, timing_.sendRetryMs);
    return true;
}
