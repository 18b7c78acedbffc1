// The web windows of the program in the main frame's document area, and the
// hidden web documents they translate into: a new window opens titled
// "読み込み中..." with the missing web documents made beside it, the newest
// is found again, the visible one loads pages for the file commands, and a
// window goes on its Close command.
#pragma once

#include <string>
#include <vector>

#include "client/modules/cmd/file/cmdFileWebApi.h"
#include "client/view/quorinWebDocuments.h"
#include "client/wx/web/quorinWebWindow.h"

class CexpWorkbook;
class CquorinDocuments;

class CquorinWebWindows : public CcmdFileWebApi,
                          public CquorinWebDocumentsHostApi,
                          public CquorinWebWindowOwner {
  public:
    CquorinWebWindows(const DquorinWebWindowServices& services, CquorinDocuments& documents);

    // The document area; null when the main frame goes.
    void SetWorkbook(CexpWorkbook* workbook) { workbook_ = workbook; }
    CquorinWebDocuments& WebDocuments() override { return webDocuments_; }

    std::vector<CquorinWebWindow*> Windows() const;
    // The visible web window; null when the visible window is another.
    CquorinWebWindow* Active() const;
    void Activate(CquorinWebWindow& window) override;
    void Close(CquorinWebWindow& window) override;

    // ---- CcmdFileWebApi ----
    bool IsWebWindowActive() override { return Active() != nullptr; }
    bool ActivateNewestWebWindow() override;
    bool OpenWebWindow() override;
    void NavigateActive(const std::string& base, const std::string& keyword, int codePage) override;

    // ---- CquorinWebDocumentsHostApi ----
    CquorinDoc* OpenHiddenDocument(int direction) override;

  private:
    DquorinWebWindowServices services_;
    CquorinDocuments& documents_;
    CquorinWebDocuments webDocuments_{*this};
    CexpWorkbook* workbook_ = nullptr;
};
