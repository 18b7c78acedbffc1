// The window of a document view: the two editor pane windows stacked in
// it, the boundary bar, the tracking band of a boundary drag, the backup
// timer, and one update-UI handler that asks the view core for the state of
// every command id it is shown. Menu commands reach the core; what it does
// not take goes on up the window chain.
#pragma once

#include <wx/timer.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "client/view/quorinView.h"
#include "client/view/viewCommandState.h"

class CeditNEditWnd;
class CquorinEdit;
class CquorinEditInput;
class CquorinViewDocApi;
class CquorinViewEnvApi;

class CquorinViewWnd : public wxWindow, public CquorinViewHost {
  public:
    CquorinViewWnd(wxWindow* parent, int direction, CquorinViewEnvApi* env,
                   CquorinViewDocApi* document);
    ~CquorinViewWnd() override;

    // Creates the panes over one new store; -1 when the view refuses
    // (no frame, or a pane without store): the window must not be shown.
    int CreatePanes(CquorinChildFrameApi* frame, const char* systemFolder, const char* workFolder);
    CquorinView& Core() { return *view_; }
    CeditNEditWnd* UpperWindow() const { return upperWnd_; }
    CeditNEditWnd* LowerWindow() const { return lowerWnd_; }
    // Who runs the print and preview operations the view starts; true when
    // it took the command. Without one, or for other commands, the
    // operation goes to the parent window as a menu command.
    void SetOperationHandler(std::function<bool(int commandId)> handler) {
        operations_ = std::move(handler);
    }
    // The document's backup interval; 0 stops the timer.
    void SetBackupInterval(int milliseconds);

    // CquorinViewHost
    void GetClientSize(int* width, int* height) override;
    void FocusPane(CquorinEdit* pane) override;
    bool PaneHasFocus(const CquorinEdit* pane) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    bool HasCapture() override;
    using wxWindow::HasCapture;
    void InvertBand(int y) override;
    void CenterPointer() override;
    void PanesMoved() override;
    void PostTermUpdate() override;
    void SetDocModified(bool modified) override;
    void DoBackup() override;
    void BackupChanges() override;
    void RunViewOperation(int commandId) override;

  private:
    // How often the change timer looks: a change is backed up after a pause
    // of at least this long.
    static constexpr int kChangeCheckMs = 2000;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnBackupTimer(wxTimerEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    CeditNEditWnd* WindowOf(const CquorinEdit* pane) const;

    std::unique_ptr<CquorinView> view_;
    CquorinViewEnvApi* env_;
    CquorinViewDocApi* document_;
    CeditNEditWnd* upperWnd_ = nullptr;
    CeditNEditWnd* lowerWnd_ = nullptr;
    CquorinEdit* upper_ = nullptr;
    CquorinEdit* lower_ = nullptr;
    std::unique_ptr<CquorinEditInput> upperInput_;
    std::unique_ptr<CquorinEditInput> lowerInput_;
    wxTimer backupTimer_;
    // Runs with the backup timer: a change is backed up once typing pauses,
    // not only at the interval.
    wxTimer changeTimer_;
    std::function<bool(int)> operations_;
    // The view's state as read in the idle pass numbered snapshotPass_: the
    // menus and every tool of the toolbars ask in one pass.
    DviewStateSnapshot snapshot_;
    std::uint64_t snapshotPass_ = 0;
};
