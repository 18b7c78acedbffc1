// The word-occurrence list dialog: the words of the list with their part of
// speech (Japanese) and count, the most frequent first, the totals, a switch
// that lets particles and auxiliary verbs into the list (Japanese), and the
// output button that writes the list file.
#pragma once

#include <string>
#include <vector>

#include "components/tallyx/tallyxList.h"
#include "platform/wx/dialogWx.h"

class CmsgApi;
class CmtBridgeBase;
class wxCheckBox;
class wxListCtrl;
class wxStaticText;

class CtallyxListDlg : public platwx::Dialog {
  public:
    CtallyxListDlg(wxWindow* parent, CtallyxList& list, CmsgApi& msg, std::string outputName);

    // Counts the words of the work file in the engine's source language and
    // runs the dialog: 1 when the list file was written (the list's output
    // file names it), 2 when the dialog was closed without it or the words
    // could not be counted (said through the message service). A failed
    // write is said and leaves the dialog open.
    static int Run(wxWindow* parent, CtallyxList& list, CmtBridgeBase* engine, CmsgApi* msg,
                   const std::string& workFile, const std::string& outputName);

  private:
    void Refill();
    void OnOutput();

    CtallyxList& list_;
    CmsgApi& msg_;
    std::string outputName_;
    std::vector<DtallyxWord> shown_;
    wxListCtrl* words_ = nullptr;
    wxCheckBox* functionWords_ = nullptr;
    wxStaticText* totals_ = nullptr;
};
