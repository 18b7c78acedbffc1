// The document windows of the program in the main frame's document area:
// the two translation templates (EJ and JE) open windows by their steps
// (CqnMultiDocTemplate), the windows are found again by file, activated as
// the user moves between them (the child frame's engine follows), and closed
// after their save question.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "client/app/qnMultiDocTemplate.h"
#include "client/wx/doc/quorinDocWindow.h"

class CexpWorkbook;
class CquorinChildFrameApi;
class CquorinCommandPosterWx;
struct DfileOpenRequest;

class CquorinDocuments : public CqnDocTemplateHost {
  public:
    CquorinDocuments(const DquorinDocWindowServices& services, CquorinCommandPosterWx& poster);
    ~CquorinDocuments() override;

    // The document area the windows live in; null when the main frame goes.
    void SetWorkbook(CexpWorkbook* workbook);

    // A new window of the direction with the request's file, or an empty
    // document (null request); null when nothing opened, and then no window is
    // left behind. The window limit is the caller's.
    CquorinDoc* Open(int direction, const DfileOpenRequest* request, bool visible);
    // The document's answer to the last request opened (OnOpenDocument's
    // result): whether a null Open failed or was stopped by the user.
    int LastOpenResult() const { return lastOpen_; }
    // The open document of the direction whose file is path (canonical
    // comparison) and whose file kind is kind; null when none.
    CquorinDoc* FindOpenDocument(int direction, const std::string& path, int kind) const;
    int Count(int direction) const;
    std::vector<CquorinDocWindow*> Windows() const;
    // The documents of the direction's windows, in tab order.
    std::vector<CquorinDoc*> DocumentsOf(int direction) const;
    CquorinDocWindow* Active() const;
    CquorinDocWindow* WindowOf(const CquorinChildFrameApi* frame) const;
    void Activate(CquorinDocWindow& window);
    // Closes the window after its save question; false when it stays.
    bool Close(CquorinDocWindow& window);
    // Closes every window, each shown while it asks; false when one stays.
    bool CloseAll();
    // Every document re-arms its backup timer from the current interval.
    void ResetBackupTimers();
    bool IsBusy() const { return busy_; }

    // CqnDocTemplateHost
    CquorinDoc* CreateNewDocument() override;
    bool CreateNewFrame(CquorinDoc* document) override;
    void DestroyNewFrame() override;
    void DeleteDocument(CquorinDoc* document) override;
    void ShowCreateFailed() override;
    CquorinFrameWndApi* GetActiveChildFrame() override;
    void SetActiveChildFrame(CquorinFrameWndApi* frame) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void SetBusy(bool busy) override { busy_ = busy; }
    void SetTitle(CquorinDoc* document, const std::string& title) override;
    void SetEmbedded(CquorinDoc* document) override;
    bool NewDocument(CquorinDoc* document) override;
    void InitialUpdate(CquorinDoc* document, bool makeVisible) override;

  private:
    void OnSheetActivated(wxWindow* was, wxWindow* now);
    // Takes the window out of the area and destroys it once its events ran.
    void Discard(CquorinDocWindow* window);

    DquorinDocWindowServices services_;
    CquorinCommandPosterWx& poster_;
    CexpWorkbook* workbook_ = nullptr;
    std::array<CqnMultiDocTemplate, 2> templates_;
    // The window a template call is making, and its direction.
    CquorinDocWindow* pending_ = nullptr;
    int lastOpen_ = 0;
    int pendingDirection_ = 0;
    // An out-of-sight document (the web view's) stays off the Window menu.
    bool pendingVisible_ = true;
    bool busy_ = false;
};
