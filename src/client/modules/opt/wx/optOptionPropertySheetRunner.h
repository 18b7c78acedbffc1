// The options sheet as the document parameters, the translation commands
// and the style manager reach it: a data manager loaded with the
// translation settings, the sheet run on it, and the manager kept until
// the caller has saved its values into a style file.
#pragma once

#include <memory>

#include "client/modules/data/docParam/dataSettingsSheetApi.h"

class CdataAppParam;
class CoptDataMgr;
class wxWindow;

class CoptOptionPropertySheetRunner : public CdataSettingsSheetApi {
  public:
    // settings: the application's, which must outlive the runner; parent:
    // the window the sheet belongs to, the active window when null.
    explicit CoptOptionPropertySheetRunner(CdataAppParam* settings, wxWindow* parent = nullptr);
    ~CoptOptionPropertySheetRunner() override;

    int Run(CRequest& request) override;
    // Nothing before a run.
    void SaveAll(std::string_view styleFile) override;

  private:
    CdataAppParam* settings_;
    wxWindow* parent_;
    std::unique_ptr<CoptDataMgr> manager_;
};
