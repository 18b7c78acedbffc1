// What the syntax-analysis, unregistered-word and word-occurrence commands
// ask of the window layer: the analysis window over a view, the save dialog
// of the unregistered-word list, the word-occurrence list dialog and the
// keyboard focus of a view. The application realises it, in the commands'
// services; without one those commands open nothing.
#pragma once

#include <memory>
#include <string>

#include "client/seams/quorinAnalysisWindow.h"

class CmsgApi;
class CmtBridgeBase;
class CquorinViewApi;
class CtallyxList;

class CcmdToolWindowsApi {
  public:
    virtual ~CcmdToolWindowsApi() = default;

    // Opens the modeless analysis window of the engine's analysis bytes of
    // one sentence over the view, at the saved place when it has one;
    // engineType 0 English to Japanese, 1 Japanese to English. Null when
    // the window cannot be made.
    virtual std::unique_ptr<CquorinAnalysisWindow> OpenAnalysis(CquorinViewApi* view,
                                                                const std::string& data,
                                                                const DquorinWindowRect& savedRect,
                                                                int engineType) = 0;
    // The save dialog of the unregistered-word list (36097) for the
    // translation kind, starting in the folder; false when cancelled.
    virtual bool AskUnknownWordListPath(int kind, const std::string& folder, std::string* path) = 0;
    // The modal word-occurrence list dialog over the list; 1 when the user
    // asked for the list file (written or not: the list's output file
    // says), anything else when the dialog was left without it.
    virtual int RunOccurrenceList(CtallyxList& list, CmtBridgeBase* engine, CmsgApi* msg,
                                  const std::string& workFile, const std::string& outputName) = 0;
    virtual void FocusView(CquorinViewApi* view) = 0;
};
