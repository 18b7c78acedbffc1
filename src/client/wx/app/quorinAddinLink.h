// The program's end of the word-processor add-in's channel among the
// windows: it opens the channel at start-up, brings the poll thread's notices
// to the main frame as "TOLVANE_MSG_RECEIVE_DATA_NOTIFY" (the thread itself
// never touches a window), runs the frame's commands 37260-37263, and keeps
// the add-in's own document window, where the add-in's sentences are
// translated without touching the user's documents.
#pragma once

#include <wx/event.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include <mutex>
#include <string>

#include "client/modules/addin/quorinAddinDispatch.h"
#include "client/modules/addin/quorinAddinHost.h"
#include "client/wx/doc/quorinDocWindow.h"

class CmsgApi;
class CquorinApp;
class CquorinEdit;
class CquorinMainFrame;
class CquorinMessageEvent;

class CquorinAddinLink : public CquorinAddinHost {
  public:
    explicit CquorinAddinLink(CquorinApp& app);
    ~CquorinAddinLink() override;

    // Opens the channel with the frame as the receiver of its notices; false
    // (with the reason shown) when the program runs without it.
    bool Init(CquorinMainFrame& frame, const std::string& productKey, CmsgApi& messages);
    // Closes the channel: the main frame is going.
    void Close();
    // Runs commands 37260-37263; false for any other command.
    bool OnCommand(int commandId);
    // The title the add-in last sent (Shift-JIS).
    const std::string& GetSharedTitle() const { return sharedTitle_; }

    // ---- CquorinAddinHost ----
    void SetAddinTitle(const std::string& title) override;
    int AddinWindowDirection(bool create) override;
    void SetAddinSentence(const std::string& text) override;
    std::string AddinTranslation() override;
    void RegisterAddinPair() override;
    void ShowStatus(const std::string& text) override;

  private:
    // From the poll thread: queues the work for the frame, if it is there.
    void QueueOnFrame(bool sendFailed);
    void OnReceiveNotice(CquorinMessageEvent& event);
    // The add-in sees the program as there while its main window shows.
    void OnFrameShown(wxShowEvent& event);
    CquorinEdit* AddinEdit() const;
    // Shows the add-in's window and gives it the command, as the menu would.
    void RunInAddinWindow(int commandId);

    CquorinApp& app_;
    CquorinAddinDispatch dispatch_;
    std::mutex frameMutex_;
    CquorinMainFrame* frame_ = nullptr;
    wxWeakRef<CquorinDocWindow> window_;
    std::string sharedTitle_;
};
