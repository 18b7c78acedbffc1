#include "client/wx/app/quorinCommandPosterWx.h"

#include <wx/event.h>

#include "platform/wx/commandIdWx.h"

void CquorinCommandPosterWx::SetMainWindow(wxEvtHandler* window) {
    std::lock_guard<std::mutex> lock(mutex_);
    main_ = window;
}

void CquorinCommandPosterWx::SetFrameWindow(plat::CommandTarget frame, wxEvtHandler* window) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (window != nullptr) {
        frames_[frame] = window;
    } else {
        frames_.erase(frame);
    }
}

void CquorinCommandPosterWx::PostCommand(plat::CommandTarget target, int commandId) {
    // The lock is held while queueing, so a window that unregisters itself
    // in its destructor cannot go between the look-up and the queue; the
    // toolkit drops a handler's queued events when the handler is deleted.
    std::lock_guard<std::mutex> lock(mutex_);
    wxEvtHandler* window = nullptr;
    int id = commandId;
    if (target == nullptr) {
        window = main_;
        id = platwx::WxIdFromCommand(commandId);
    } else if (auto found = frames_.find(target); found != frames_.end()) {
        window = found->second;
    }
    if (window != nullptr) {
        window->QueueEvent(new wxCommandEvent(wxEVT_MENU, id));
    }
}

void CquorinCommandPosterWx::PostCompletion(std::weak_ptr<plat::CompletionSink> sink,
                                            std::uint32_t sequence) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (main_ == nullptr) {
        return;
    }
    main_->CallAfter([sink = std::move(sink), sequence] {
        if (std::shared_ptr<plat::CompletionSink> live = sink.lock()) {
            live->Complete(sequence);
        }
    });
}
