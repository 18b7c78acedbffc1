// Posted commands and completions on the toolkit's event queue. A command
// posted to the main window (target null) arrives there as a menu command
// with the toolkit's id; one posted to a child frame arrives at the frame's
// document window with the program's id, which its view decides. A
// completion is a call queued on the main window that finds its sink, or
// nothing when the sink's owner let it go meanwhile. Any thread may post; a
// target that is gone by then receives nothing.
#pragma once

#include <map>
#include <mutex>

#include "platform/commandPoster.h"

class wxEvtHandler;

class CquorinCommandPosterWx : public plat::CommandPoster {
  public:
    void SetMainWindow(wxEvtHandler* window);
    // The window that receives what is posted to the frame; null removes it.
    void SetFrameWindow(plat::CommandTarget frame, wxEvtHandler* window);

    void PostCommand(plat::CommandTarget target, int commandId) override;
    void PostCompletion(std::weak_ptr<plat::CompletionSink> sink, std::uint32_t sequence) override;

  private:
    std::mutex mutex_;
    wxEvtHandler* main_ = nullptr;
    std::map<plat::CommandTarget, wxEvtHandler*> frames_;
};
