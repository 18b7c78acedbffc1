// The add-in object: what the word processor's toolbar, the program's remote
// commands and the monitor's notices do. On connection it reads the settings
// and the installed editions, sets the toolbar and starts the monitor; the
// four sentence buttons work while the program is there. The sentence
// buttons select and highlight sentences with the Japanese segmenter, send
// one to the program (command 2), and write the program's translation back
// as a bilingual segment (command 3), after which the add-in may move on and
// ask the program to register the pair (command 5, code 1). Optimise turns
// every segment back into plain target text.
//
// Everything runs on the word processor's user-interface thread except the
// monitor, which shares only the flags of CaddinSharedState.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "addin/tolvane/TolvaneAddin/addinHighlight.h"
#include "addin/tolvane/TolvaneAddin/addinHostApi.h"
#include "addin/tolvane/TolvaneAddin/addinMonitor.h"
#include "addin/tolvane/TolvaneAddin/addinSettings.h"
#include "addin/tolvane/TolvaneAddin/addinTiming.h"
#include "addin/tolvane/TolvaneAddin/optionDlg.h"
#include "lib/addinChannel/tolvaneCommData.h"
#include "lib/settings/regIniAccessor.h"

class CtolvaneAddinCommMgr;

// A sentence of this many bytes or more is not sent.
inline constexpr std::size_t kAddinMaxSendBytes = 1000;

class CConnect {
  public:
    // Results of ReplaceSelection.
    enum EreplaceResult { kNothingToReplace = 0, kNoTranslation = 1, kReplaced = 2 };
    // Results of StandardizeSelection.
    enum Estandardize {
        kSelectionAsIs = 0,
        kSelectionOneSegment = 1,
        kSelectionStandardize = 2,
        kSelectionRefused = 3,
    };

    // user: the add-in's settings key; machine: "SOFTWARE\Varnel\Tolvane".
    CConnect(CaddinHostApi& host, CtolvaneAddinCommMgr& channel, varnel::RegIniAccessor& user,
             const varnel::RegIniAccessor& machine, DaddinTiming timing = {});
    ~CConnect();
    CConnect(const CConnect&) = delete;
    CConnect& operator=(const CConnect&) = delete;

    // ---- connection ----
    // Reads the settings and the editions, sets the toolbar, starts the
    // monitor. True when connected.
    bool OnConnection();
    // Stops the monitor (waiting for it), sends the caption once more and
    // keeps the chosen edition.
    void OnDisconnection();
    bool IsRunning() const { return state_.running; }

    // ---- toolbar ----
    void OnNextBtnClick() { SelectSentence(true); }
    void OnForwardBtnClick() { SelectSentence(false); }
    void OnSendBtnClick() { SendSelection(); }
    void OnReceiveBtnClick() { ReceiveAndReplace(); }
    void OnRunBtnClick() { ActivateMainProgram(); }
    void OnOptimizeBtnClick() { Optimise(); }
    // The settings dialog's logic; the host shows its window.
    COptionDlg& OptionDialog() { return option_; }
    // An item of the edition menu was chosen.
    void OnEditionClick(int index);

    // ---- notices of the monitor, on the user-interface thread ----
    void HandleNotice(const DaddinNotice& notice);

    // ---- the sentence work ----
    // Selects the next (or previous) sentence and highlights it; false when
    // there is none in that direction (the selection is then highlighted as
    // it stands) or no document.
    bool SelectSentence(bool next);
    // Clears the highlight once the selection has left the sentence.
    void ClearSentenceHighlight();
    bool SendSelection();
    void ReceiveAndReplace();
    EreplaceResult ReplaceSelection();
    // Takes a waiting record and runs a control code; false when none waited.
    bool OnReceiveData();
    bool RequestRegisterTM();
    void Optimise();

    // ---- state, for the host and tests ----
    bool IsProgramPresent() const { return state_.present; }
    const std::string& SelectedProductKey() const { return selectedKey_; }

  private:
    struct SentRange {
        CaddinDocumentApi* document = nullptr;
        int start = 0;
        int end = 0;
        // With hidden text, to find it again before replacing.
        std::string text;
    };

    void ChooseEdition(int index);
    void EnableButtons(bool present);
    void ActivateMainProgram();
    void CheckDocumentCaption();
    bool SendDocumentCaption();

    Estandardize StandardizeSelection(CaddinDocumentApi& document, int* p, int* q);
    void StandardizeRange(CaddinDocumentApi& document, int p, int* q);
    // The sent range where it stands now; false when its text has gone.
    bool LocateSentRange(CaddinDocumentApi& document, int* start, int* end);
    std::string RequestTranslation();
    void SeparateSegment(CaddinDocumentApi& document, int end);
    void OptimiseText(CaddinTextApi& text);

    CaddinHostApi& host_;
    CtolvaneAddinCommMgr& channel_;
    varnel::RegIniAccessor& user_;
    const varnel::RegIniAccessor& machine_;
    const DaddinTiming timing_;
    CaddinSharedState state_;
    CaddinMonitor monitor_;
    COptionDlg option_;

    std::vector<DaddinEdition> editions_;
    int chosen_ = -1;
    std::string selectedName_;
    std::string selectedKey_;

    std::string caption_;
    // The caption waits to be sent until the channel takes it.
    bool captionPending_ = false;
    std::uint32_t generation_ = 0;

    CaddinHighlight highlight_;
    SentRange sent_;
};
