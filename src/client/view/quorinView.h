// The document view of a translation window, free of any toolkit: two
// editor panes over one sentence store, the display mode and the boundary
// between the panes, the active pane that receives the forwarded commands,
// the run record whose busy flag gates the panes' input, the equivalents
// state and popup ids, the registered notifications and the automatic
// backup. Its window (wx/view) turns events into calls here and does what
// the view asks of it through CquorinViewHost.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/modules/cmd/cmdFactory.h"
#include "client/modules/cmd/edit/cmdEquivState.h"
#include "client/modules/cmd/trs/cmdTrsRunInfo.h"
#include "client/modules/edit/pane/editNViewApi.h"
#include "client/seams/quorinViewApi.h"
#include "client/view/quorinViewLayout.h"
#include "client/view/viewCommandState.h"

class CcmdEquivPaneApi;
class CeditNPaneHost;
class CquorinEdit;
class CquorinViewEnvApi;
class CquorinChildFrameApi;

// What the view asks of its window and its document.
class CquorinViewHost {
  public:
    virtual ~CquorinViewHost() = default;
    virtual void GetClientSize(int* width, int* height) = 0;
    // Gives the pane's window the keyboard focus; whether it has it.
    virtual void FocusPane(CquorinEdit* pane) = 0;
    virtual bool PaneHasFocus(const CquorinEdit* pane) = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual bool HasCapture() = 0;
    // Inverts the tracking band at y (drawing it twice erases it).
    virtual void InvertBand(int y) = 0;
    // Moves the pointer to the view's centre (the split command).
    virtual void CenterPointer() = 0;
    // The panes moved: the window places their windows again.
    virtual void PanesMoved() = 0;
    // Posts "WM_YOUGO_UPDATE_DISP_NOTIFY" to the view.
    virtual void PostTermUpdate() = 0;
    virtual void SetDocModified(bool modified) = 0;
    // The document writes its backup.
    virtual void DoBackup() = 0;
    // The document writes its backup if it changed and then stood still.
    virtual void BackupChanges() = 0;
    // The find, print and dialog operations the view starts.
    virtual void RunViewOperation(int commandId) = 0;
};

class CquorinView : public CquorinViewApi, public CeditNViewApi {
  public:
    static constexpr int kInitialMode = kViewModeLower;
    // The height of the boundary bar between the panes.
    static constexpr int kBarThickness = 6;

    // The base view: no direction, none of the direction-only commands. The
    // direction views (quorinViewEJ.h, quorinViewJE.h) add theirs.
    CquorinView(CquorinViewHost* host, CquorinViewEnvApi* env);
    ~CquorinView() override;

    // Creates both panes' stores (the upper pane makes it, the lower pane
    // shares it) and starts in mode 3 with the lower pane active. -1 when
    // there is no frame or either pane fails to create its store.
    int OnCreate(CquorinEdit* upper, CquorinEdit* lower, CquorinChildFrameApi* frame,
                 CeditNPaneHost* upperHost, CeditNPaneHost* lowerHost, const char* systemFolder,
                 const char* workFolder);

    int GetDirection() const { return direction_; }
    CquorinEdit* GetUpper() const { return upper_; }
    CquorinEdit* GetLower() const { return lower_; }
    CquorinEdit* GetActivePane() const { return active_; }
    // Makes the pane the active one and gives it the focus.
    void ActivatePane(CquorinEdit* pane);
    int GetDisplayMode() const;
    int GetUpperHeight() const { return upperHeight_; }
    int GetDragPosition() const { return drag_; }
    int GetBarThickness() const { return barThickness_; }
    // The view's busy flag: a run goes on in the view.
    bool IsBusy() const { return runInfo_.IsBusy(); }
    void SetPrinting(bool printing) { printing_ = printing; }
    bool IsPrinting() const { return printing_; }
    void ClearDocument();

    // The equivalents commands' state on the view, with the popups' bounds.
    DcmdEquivViewState* GetEquivState() override { return &equiv_; }
    void SetEquivBound(unsigned bound) { equiv_.equivRangeEnd = static_cast<int32_t>(bound); }

    // CquorinViewApi
    bool IsPrintPreview() const override { return false; }
    CquorinEditApi* GetActiveEdit() const override;
    DcmdTrsRunInfo* GetRunInfo() override { return &runInfo_; }

    // CeditNViewApi
    void GetClientSize(int* width, int* height) override;
    void SetDocModified(bool modified) override;
    void PostTermUpdate() override;
    bool IsActivePane(const CeditNEditBase* pane) override;
    bool IsTermLiveUpdate() override;
    void UpdateReverseGuidance() override {}
    int ShowProgress(const std::string& title, const std::string& text, int range,
                     int position) override;
    void CloseProgress() override {}

    // Window events.
    void OnSize();
    void OnSetFocus();
    void OnLButtonDown(int y);
    void OnMouseMove(int y);
    void OnLButtonUp(int y);
    void OnLButtonDblClk();
    // The bar's top (-1: the band 0 to 5 of a view without pane) and height.
    int GetBarTop() const;
    // The automatic-backup timer fired.
    void OnBackupTimer();
    // The short timer that watches for changes to back up fired.
    void OnChangeTimer();
    // "WM_YOUGO_UPDATE_DISP_NOTIFY": the active pane's terminology update.
    void OnTermUpdate();
    // "WM_EDIT_CHANGE_EQUIV_NOTIFY" (code); nextIndex and canLearn are what
    // the equivalents pane reports for codes 1 and 2. Always 0.
    int OnChangeEquivNotify(int code, int nextIndex, int canLearn);
    // The equivalents pane's notifications as the window receives them: a
    // sender other than the registered equivalents pane (SetEquivPane) is
    // ignored; the pane is asked what the user chose. Always 0. Only the
    // English-to-Japanese view answers the parts-of-speech one.
    int OnChangeEquivNotify(int code, CcmdEquivPaneApi* sender);
    virtual int OnChangePartsNotify(int code, CcmdEquivPaneApi* sender);

    // Commands: true when the view handled (or deliberately ignored) the id.
    virtual bool OnCommand(int commandId);
    // The state of a command as the menus and toolbars show it.
    DviewCommandState GetCommandState(int commandId);
    // The snapshot the evaluator decides from.
    DviewStateSnapshot Snapshot();

    // The view's own factories (dictionary, tool, find).
    void ReplaceFactory(EcmdFamily family, std::unique_ptr<CcmdFactory> factory);

  protected:
    // direction: kViewDirectionEJ, kViewDirectionJE or kViewDirectionNone.
    CquorinView(int direction, CquorinViewHost* host, CquorinViewEnvApi* env);
    void ForwardIfEngine(int commandId);
    // The equivalents pane acted on a word: only a selection the engine
    // linked to its equivalents (kind bit 0x20) takes it; else the user is
    // told and the lists are cleared.
    bool SelectionFitsEquivalents();
    void WrongSelection();
    // The equivalents pane of the command services; null without one.
    CcmdEquivPaneApi* EquivPane() const;

  private:
    // The view's commands work on the active child frame.
    DcmdContext CommandContext() const;
    void ApplyChange(const DviewLayoutChange& change);
    void SetMode(int mode);

    int direction_;
    CquorinViewHost* host_;
    CquorinViewEnvApi* env_;
    CquorinEdit* upper_ = nullptr;
    CquorinEdit* lower_ = nullptr;
    CquorinEdit* active_ = nullptr;
    DcmdTrsRunInfo runInfo_{};
    int drag_ = -1;
    int upperHeight_ = kUpperCollapsed;
    int barThickness_ = 0;
    bool printing_ = false;
    DcmdEquivViewState equiv_{0, -1, -1, 0, 0, 0};
    std::unique_ptr<CcmdFactory> tdic_;
    std::unique_ptr<CcmdFactory> tool_;
    std::unique_ptr<CcmdFactory> find_;
};
