// Opening a new document window of one kind (EJ, JE, web) for a file or an
// empty document (CqnMultiDocTemplate::OpenDocumentFile): the document, its
// frame, the open or the new-document set-up, the untitled count and the
// frame's first update. The application-wide busy flag is set for the whole
// call; every way out clears it, and every failure after the frame was made
// gives the previously active child frame back its place.
#pragma once

#include <functional>
#include <string>
#include <utility>

class CquorinDoc;
class CquorinFrameWndApi;

// What a template needs of the document and frame classes of its kind.
class CqnDocTemplateHost {
  public:
    virtual ~CqnDocTemplateHost() = default;

    virtual CquorinDoc* CreateNewDocument() = 0;
    // A frame for the document; false when it cannot be made.
    virtual bool CreateNewFrame(CquorinDoc* document) = 0;
    virtual void DestroyNewFrame() = 0;
    virtual void DeleteDocument(CquorinDoc* document) = 0;
    // The framework's message 61700: the document could not be created.
    virtual void ShowCreateFailed() = 0;

    virtual CquorinFrameWndApi* GetActiveChildFrame() = 0;
    virtual void SetActiveChildFrame(CquorinFrameWndApi* frame) = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    virtual void SetBusy(bool busy) = 0;

    virtual void SetTitle(CquorinDoc* document, const std::string& title) = 0;
    virtual void SetEmbedded(CquorinDoc* document) = 0;
    virtual bool NewDocument(CquorinDoc* document) = 0;
    virtual void InitialUpdate(CquorinDoc* document, bool makeVisible) = 0;
};

class CqnMultiDocTemplate {
  public:
    // Reads a file into the document made for it; true when it opened. It
    // comes with each call, so what the open brings along (the read started
    // while the window is made) goes with it to the document.
    using DocumentOpen = std::function<bool(CquorinDoc* document)>;

    // documentName (Shift-JIS) starts the titles of untitled documents.
    explicit CqnMultiDocTemplate(CqnDocTemplateHost& host, std::string documentName = {})
        : host_(host), documentName_(std::move(documentName)) {}

    // open empty: an empty document, titled title unless untitledCounter is
    // set (then it counts as untitled). Null when nothing opened.
    CquorinDoc* OpenDocumentFile(const DocumentOpen& open, bool makeVisible, bool untitledCounter,
                                 const char* title);
    int GetUntitledCount() const { return m_nUntitledCount; }
    // The title of the untitled document counted last: the document name
    // and its number, so that the windows of both directions differ.
    std::string UntitledTitle() const;

  private:
    CqnDocTemplateHost& host_;
    std::string documentName_;
    int m_nUntitledCount = 0;
};
