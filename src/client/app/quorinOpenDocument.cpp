/*
 * Takes a path through a chain of checks and questions put to the host, where each step can end
 * the open with null, and hands what survives to the host's open command. Because null covers
 * refusal, cancelling and a page shown in a web view, two flags tell the caller more; Open resets
 * both at its start. The recovery direction is not reset and applies to later opens too.
 */
#include "client/app/quorinOpenDocument.h"

#include "client/app/quorinOpenDocumentHost.h"
#include "components/msgdesk/msgDisplay.h"

namespace {

// The pre-open dialog's own kind (a bilingual text of unknown layout).
constexpr int kKindAskLayout = 15;

}  // namespace

CquorinDoc* CquorinOpenDocument::Refuse(int style, int messageId) {
    host_.ShowMessage(style, messageId);
    return nullptr;
}

CquorinDoc* CquorinOpenDocument::Open(const std::string& path) {
    m_bRemoveMru = false;
    shownInWebView_ = false;
    if (!host_.FileExists(path)) {
        m_bRemoveMru = true;
        return Refuse(kMsgStyleFailure, kMsgFileNotFound);
    }
    int direction = host_.GetActiveDirection();

    if (host_.IsWebViewActive()) {
        if (host_.IsWebViewableFile(path)) {
            shownInWebView_ = host_.NavigateActiveWebView(path);
            return nullptr;
        }
        return Refuse(kMsgStyleFailure, kMsgNotWebViewable);
    }

    int detectedDirection = -1;
    int contentKind = 0;
    int kind = host_.DetectFileKind(path, &detectedDirection, &contentKind);
    // A mismatch between the two detected kinds is settled by the user, whose answer replaces the
    // kind for every later step.
    if (kind != contentKind) {
        kind = host_.ConfirmBilingualFile(path, contentKind);
        if (kind == 0) {
            // The user cancelled the open.
            return nullptr;
        }
    }

    int codePage = 0;
    const bool sourceText = host_.IsSourceTextKind(kind);
    if (sourceText) {
        if (!host_.PrepareInputFile(path, kind, &codePage)) {
            return nullptr;
        }
    } else {
        if (detectedDirection >= 0) {
            direction = detectedDirection;
        }
        // Still negative here means that neither the file nor an active child frame gave a
        // direction.
        if (direction < 0 && host_.IsWebViewableFile(path)) {
            shownInWebView_ = host_.OpenInNewWebView(path);
            return shownInWebView_ ? nullptr : Refuse(kMsgStyleFailure, kMsgNotWebViewable);
        }
    }

    // In single-server mode both tests must pass: with four documents open a fifth is allowed,
    // with five the open is refused.
    const bool allowed = host_.IsMultiServer()
                             ? host_.CanOpenMoreFrames(direction)
                             : host_.HasFreeRunSlot(direction) &&
                                   host_.CountDocuments(direction) < kMaxDocumentsPerDirection;
    if (!allowed) {
        return Refuse(kMsgStyleCaution, kMsgWindowLimit);
    }

    // A backup keeps the direction of its work: the dialog offers no other.
    const bool recovering = recoverDirection_ >= 0;
    if (kind == kKindAskLayout || sourceText) {
        if (recovering) {
            direction = recoverDirection_;
        }
        DquorinPreOpenChoice choice;
        if (!host_.RunPreOpenDialog(path, kind, direction, sourceText ? codePage : 0, sourceText,
                                    !recovering, &choice)) {
            return nullptr;
        }
        direction = choice.direction;
        codePage = choice.codePage;
        // The flag is inverted: choosing eight-bit turns the conversion off. For another direction
        // the setting stays untouched.
        if (direction == 0) {
            host_.SetEightBitConversion(!choice.eightBit);
        }
        host_.SwitchToDirection(direction);
    }

    // A reported result is not enough; without an active document the open counts as failed.
    if (host_.RunOpenCommand(direction, kind, codePage, path, !recovering)) {
        if (CquorinDoc* document = host_.GetActiveDocument()) {
            host_.FinishOpen(kind);
            return document;
        }
    }
    // Cancelling or reaching the window limit returns earlier, so the entry stays in the recent
    // list in those cases.
    m_bRemoveMru = true;
    return nullptr;
}
