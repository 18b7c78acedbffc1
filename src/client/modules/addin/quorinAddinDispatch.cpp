/*
 * Turns each record received from the add-in into a call on the host, and sends replies and
 * control codes back over the channel. A received record goes through Act, which picks the branch
 * by its command; unknown commands are ignored. Incoming text is put on one line and normalised
 * before the host gets it. A reply starts as a copy of the request's window and command, and is
 * not sent while the channel is closed or the add-in has no document window.
 */
#include "client/modules/addin/quorinAddinDispatch.h"

#include <vector>

#include "client/modules/addin/quorinAddinHost.h"
#include "client/modules/addin/tolvaneClientCommMgr.h"
#include "lib/segment/sjisNormalize.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

// Walks the text character by character, so the second byte of a double-byte character is never
// taken for a blank or a break. Breaks are first turned into blanks, and a blank is added just
// when the result is not empty and does not already end in one: "A", CR LF, CR LF, blank, "B"
// gives "A B". A tab inside the text is kept.
std::string JoinAddinText(std::string_view text) {
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = plat::SjisCharLength(text, i);
        char c = text[i];
        if (length == 1 && (c == '\r' || c == '\n' || c == '\v')) {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                // Steps over the CR; the step at the loop's end then passes the LF, so the pair
                // counts as one break.
                ++i;
            }
            c = ' ';
        }
        if (length == 1 && c == ' ') {
            if (!joined.empty() && joined.back() != ' ') {
                joined += ' ';
            }
        } else {
            joined.append(text.substr(i, length));
        }
        i += length;
    }
    // Blanks and tabs are never the second byte of a double-byte character.
    const std::size_t first = joined.find_first_not_of(" \t");
    // Nothing but white space gives an empty string, which ReceiveText drops.
    if (first == std::string::npos) {
        return {};
    }
    return joined.substr(first, joined.find_last_not_of(" \t") - first + 1);
}

namespace {

// The text or code is left for the caller to fill in.
TolvaneCommData ReplyTo(const TolvaneCommData& request) {
    TolvaneCommData reply;
    reply.targetWindow = request.targetWindow;
    reply.command = request.command;
    return reply;
}

}  // namespace

void CquorinAddinDispatch::OnReceiveData() {
    TolvaneCommData record;
    if (channel_.Receive(&record)) {
        Act(record);
    }
}

void CquorinAddinDispatch::Act(const TolvaneCommData& record) {
    switch (record.command) {
        case kCommSetTitle:
            host_.SetAddinTitle(CommText(record));
            return;
        case kCommSendText:
            ReceiveText(record);
            return;
        case kCommTranslation:
            ReplyTranslation(record);
            return;
        case kCommQueryState:
            ReplyState(record);
            return;
        case kCommControl:
            // Asked without creating a window: with none there is no pair to register.
            if (CommCode(record) == kCommCodeRegisterPair &&
                host_.AddinWindowDirection(false) >= 0) {
                host_.RegisterAddinPair();
            }
            return;
        default:
            return;
    }
}

void CquorinAddinDispatch::ReceiveText(const TolvaneCommData& record) {
    const std::string text = JoinAddinText(CommText(record));
    if (text.empty()) {
        return;
    }
    // Asked after the empty check, so a blank record does not open a window. A direction still
    // negative here means no window could be had, and the text is dropped.
    const int direction = host_.AddinWindowDirection(true);
    if (direction < 0) {
        return;
    }
    // A half-width katakana may double in size.
    std::vector<char> normalised(text.size() * 4 + 1);
    const std::size_t length = NormalizeSjisTextJoinLines(normalised.data(), text.data(),
                                                          text.size(), direction == 0, false);
    // A result of length 0 leaves the window's sentence as it was.
    if (length > 0) {
        host_.SetAddinSentence(std::string(normalised.data(), length));
    }
}

void CquorinAddinDispatch::ReplyTranslation(const TolvaneCommData& record) {
    if (!channel_.IsOpen() || host_.AddinWindowDirection(false) < 0) {
        return;
    }
    const std::string translation = host_.AddinTranslation();
    // With no translation to give, no reply goes out, not even an empty one.
    if (translation.empty()) {
        return;
    }
    TolvaneCommData reply = ReplyTo(record);
    // A translation cut short would replace the user's sentence with half of
    // it: one that does not fit is not sent at all.
    if (!SetCommText(&reply, translation)) {
        host_.ShowStatus(plat::Sjis("訳文が長すぎるため、Word に送れませんでした。"));
        return;
    }
    channel_.SendOrRetry(reply);
}

void CquorinAddinDispatch::ReplyState(const TolvaneCommData& record) {
    const int direction = channel_.IsOpen() ? host_.AddinWindowDirection(false) : -1;
    if (direction < 0) {
        return;
    }
    TolvaneCommData reply = ReplyTo(record);
    // Direction 1 (JE) is sent as 1, and 0 (EJ) as 0.
    SetCommCode(&reply, direction == 1 ? 1 : 0);
    channel_.SendOrRetry(reply);
}

void CquorinAddinDispatch::SendControl(ETolvaneCommControl code) {
    if (!channel_.IsOpen()) {
        // With the channel closed the command does nothing, and no status is shown.
        return;
    }
    TolvaneCommData record;
    record.command = kCommControl;
    SetCommCode(&record, code);
    channel_.SendOrRetry(record);
}

void CquorinAddinDispatch::OnSendFailed() {
    host_.ShowStatus(plat::Sjis("Word アドインへの送信に失敗しました。チャネルが使用中です。"));
}
