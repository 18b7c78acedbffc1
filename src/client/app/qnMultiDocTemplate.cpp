/*
 * Builds a document, then its frame, then its content, and shows the result only once all three
 * have succeeded. The host does each step, while the template decides the order and what to undo.
 * A failure returns null before InitialUpdate is reached, and BusyScope's destructor resets the
 * busy flag on each return.
 */
#include "client/app/qnMultiDocTemplate.h"

namespace {

// Sets the busy flag for a scope; every way out clears it.
class BusyScope {
  public:
    explicit BusyScope(CqnDocTemplateHost& host) : host_(host) { host_.SetBusy(true); }
    ~BusyScope() { host_.SetBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    CqnDocTemplateHost& host_;
};

}  // namespace

CquorinDoc* CqnMultiDocTemplate::OpenDocumentFile(const DocumentOpen& open, bool makeVisible,
                                                  bool untitledCounter, const char* title) {
    BusyScope busy(host_);
    CquorinDoc* document = host_.CreateNewDocument();
    if (document == nullptr) {
        host_.ShowCreateFailed();
        return nullptr;
    }
    // Read before the new frame is made, so that the failure paths know which frame to reactivate.
    CquorinFrameWndApi* previous = host_.GetActiveChildFrame();
    if (!host_.CreateNewFrame(document)) {
        host_.ShowCreateFailed();
        host_.DeleteDocument(document);
        host_.SetActiveChildFrame(previous);
        return nullptr;
    }
    if (open) {
        host_.BeginWaitCursor();
        const bool opened = open(document);
        host_.EndWaitCursor();
        if (!opened) {
            host_.DestroyNewFrame();
            host_.SetActiveChildFrame(previous);
            return nullptr;
        }
    } else {
        // Title and embedded state are set before NewDocument runs, so it can already rely on
        // them.
        if (!untitledCounter && title != nullptr) {
            host_.SetTitle(document, title);
        }
        if (!makeVisible) {
            host_.SetEmbedded(document);
        }
        if (!host_.NewDocument(document)) {
            host_.DestroyNewFrame();
            host_.SetActiveChildFrame(previous);
            return nullptr;
        }
        // Counted only after NewDocument succeeded, so a failed attempt uses up no number.
        if (untitledCounter) {
            ++m_nUntitledCount;
        }
    }
    host_.InitialUpdate(document, makeVisible);
    return document;
}

std::string CqnMultiDocTemplate::UntitledTitle() const {
    // With nothing counted yet the number is 1, the same as after the first untitled document.
    return documentName_ + std::to_string(m_nUntitledCount > 0 ? m_nUntitledCount : 1);
}
