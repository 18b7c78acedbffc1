// "用語抽出": the terms of the active document found in its terminology
// dictionaries, listed with the dictionary's translation, the translation
// in the text and whether they agree; filtered while extracting, written
// as tab-separated text, and bookmarked.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/modules/tool/yougo/toolYougoExtractor.h"
#include "platform/wx/dialogWx.h"

class CdataAppParam;
class CdataNBase;
class CmtBridgeBase;
class wxButton;
class wxChoice;
class wxGauge;
class wxStaticText;

// What the dialog reads of the active document. Store and engine are asked
// again at every sentence: either may be gone (null).
struct DtoolYougoDocument {
    std::function<CdataNBase*()> store;
    std::function<CmtBridgeBase*()> engine;
    std::function<void()> redraw;  // the editor's rows, after bookmarks
    std::string name;              // Shift-JIS title
    std::string folder;            // Shift-JIS; where the text output is proposed
    CmtBridgeDataDictList dictionaries;
    bool japaneseToEnglish = false;
};

class CtoolYougoExtractDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdList = 6625,
        kIdProgress = 6626,
        kIdTextOutput = 6627,
        kIdDocumentName = 6628,
        kIdPosition = 6629,
        kIdPositionLabel = 6630,
        kIdFilter = 6631,
        kIdFilterLabel = 6632,
        kIdBookmark = 6666,
    };

    CtoolYougoExtractDlg(wxWindow* parent, DtoolYougoDocument document, CdataAppParam* app);
    ~CtoolYougoExtractDlg() override;

  private:
    class CList;

    void OnStart(wxCommandEvent& event);
    void Run();
    void OnTextOutput();
    void OnBookmark();
    void OnClose(wxCloseEvent& event);
    void UpdateControls();
    void ShowProgress();

    DtoolYougoDocument document_;
    CdataAppParam* app_;
    CtoolYougoExtractor extractor_;
    bool running_ = false;
    wxGauge* progress_ = nullptr;
    CList* list_ = nullptr;
    wxButton* start_ = nullptr;
    wxButton* output_ = nullptr;
    wxButton* bookmark_ = nullptr;
    wxButton* close_ = nullptr;
    wxStaticText* positionLabel_ = nullptr;
    wxStaticText* position_ = nullptr;
    wxStaticText* filterLabel_ = nullptr;
    wxChoice* filter_ = nullptr;
};
