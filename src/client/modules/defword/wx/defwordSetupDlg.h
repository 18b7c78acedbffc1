// The defined-word settings of a document (dialog 798 "定義語"): the list of
// words with headword, translation and semantic feature, the in-use switch,
// register, change, delete, copy and paste through the clipboard, the
// import of translations from a file, and the search of a headword in the
// document, and, with the extraction switch on, the extraction of
// candidates from the document. It works on a copy and writes it back only on OK, which also
// marks the document modified and sends the words to the engine. A paste
// parses on a worker that "中止", Cancel or closing stops; the dialog never
// goes while the worker runs.
#pragma once

#include <wx/timer.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/modules/defword/defwordRunControl.h"
#include "client/modules/defword/defwordSetupCore.h"
#include "platform/wx/dialogWx.h"

class CdefwordMgr;
class wxButton;
class wxCheckBox;
class wxListView;
class wxStaticText;

// What the dialog needs of the document the words belong to.
struct DdefwordDocumentLink {
    std::string title;  // Shift-JIS
    std::function<void()> markModified;
    // Selects the next occurrence of the text in the source, from the top
    // when none follows; false when there is none.
    std::function<bool(const std::string&)> findInDocument;
    // With the extraction switch on: loads the pattern files and gives the
    // source of each sentence (Shift-JIS). Without it "単語抽出" is hidden.
    std::function<std::vector<std::string>()> prepareExtraction;
};

class CdefwordSetupDlg : public platwx::Dialog {
  public:
    CdefwordSetupDlg(wxWindow* parent, CdefwordMgr& words, DdefwordDocumentLink link);
    ~CdefwordSetupDlg() override;

    CdefwordSetupCore& Core() { return core_; }
    wxListView* GetList() const { return list_; }
    bool IsPasting() const { return pasteControl_ != nullptr; }

    // The rows the list shows again from the working copy.
    void RefreshList();
    // Shows words (the document's and the extracted ones) in place of the
    // document's, switched on: OK takes them.
    void Offer(const CdataDefinedWordList& words);
    // Extracts candidates into the working copy (the extraction switch on).
    void OnExtract();
    // Starts a paste of the clipboard's text, or stops the running one.
    void OnPaste();
    void OnImportFile(const std::string& path, int separatorKind);

  private:
    std::vector<int> SelectedRows() const;
    void SelectRows(const std::vector<int>& rows);
    void UpdateControls();
    void EditWord(int mode);
    void StopPaste();

    void OnUse(wxCommandEvent& event);
    void OnExtractButton(wxCommandEvent& event);
    void OnRegister(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPasteButton(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnSearch(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnTimer(wxTimerEvent& event);

    CdefwordMgr& words_;
    DdefwordDocumentLink link_;
    CdefwordSetupCore core_;
    wxCheckBox* use_ = nullptr;
    wxListView* list_ = nullptr;
    wxStaticText* count_ = nullptr;
    wxButton* extract_ = nullptr;
    wxButton* search_ = nullptr;
    wxButton* import_ = nullptr;
    wxButton* register_ = nullptr;
    wxButton* modify_ = nullptr;
    wxButton* delete_ = nullptr;
    wxButton* copy_ = nullptr;
    wxButton* paste_ = nullptr;
    wxButton* ok_ = nullptr;

    // The paste worker: it parses the clipboard's text; the timer merges
    // what it parsed on this thread, where the questions can be asked.
    wxTimer timer_;
    std::thread pasteWorker_;
    std::unique_ptr<CdefwordRunControl> pasteControl_;
    std::mutex parsedMutex_;
    bool parsedReady_ = false;
    std::vector<CdataDefinedWordRecord> parsed_;
};
