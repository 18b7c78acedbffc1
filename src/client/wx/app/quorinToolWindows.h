// The tool commands' side of the windows: the syntax-analysis window over a
// document window, the save dialog of the unregistered-word list, the
// word-occurrence list dialog and the keyboard focus of a view.
#pragma once

#include <functional>

#include "client/modules/cmd/tool/cmdToolWindowsApi.h"

class CdataAppParam;
class CquorinApp;
class wxWindow;

class CquorinToolWindows : public CcmdToolWindowsApi {
  public:
    // windowOf: the document window of a view (null when none); dialogs
    // without a view of their own open over parent.
    CquorinToolWindows(CquorinApp& app, CdataAppParam& appParam, wxWindow* parent,
                       std::function<wxWindow*(CquorinViewApi*)> windowOf);

    std::unique_ptr<CquorinAnalysisWindow> OpenAnalysis(CquorinViewApi* view,
                                                        const std::string& data,
                                                        const DquorinWindowRect& savedRect,
                                                        int engineType) override;
    bool AskUnknownWordListPath(int kind, const std::string& folder, std::string* path) override;
    int RunOccurrenceList(CtallyxList& list, CmtBridgeBase* engine, CmsgApi* msg,
                          const std::string& workFile, const std::string& outputName) override;
    void FocusView(CquorinViewApi* view) override;

  private:
    CquorinApp& app_;
    CdataAppParam& appParam_;
    wxWindow* parent_;
    std::function<wxWindow*(CquorinViewApi*)> windowOf_;
};
