// The message service of the import/export object. The store creates the
// object before it may have been given the main frame's service, so the
// service can be bound later; until then messages go to standard error.
#pragma once

#include <chrono>
#include <string>

#include "components/msgdesk/msgApi.h"

class CdataNIoMessages {
  public:
    CdataNIoMessages() : api_(&standardError_) {}
    explicit CdataNIoMessages(CmsgApi& api) : api_(&api) {}
    CdataNIoMessages(const CdataNIoMessages&) = delete;
    CdataNIoMessages& operator=(const CdataNIoMessages&) = delete;

    // Null returns to standard error.
    void Bind(CmsgApi* api) { api_ = api != nullptr ? api : &standardError_; }

    template <class... Args>
    void Display(const Args&... args) {
        api_->Display(args...);
    }
    // A progress note of a long read or write, on the status line, where
    // done items of it are handled: none before the eleventh, so that short
    // work shows none, then at most every kProgressInterval. Each note is a
    // round trip to the window system; one every ten sentences made the
    // window's open of a long text take several times the store's own load.
    template <class... Args>
    void Progress(int done, unsigned id, const Args&... args) {
        if (done < kFirstProgressAt) {
            shownProgress_ = false;
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (shownProgress_ && now - lastProgress_ < kProgressInterval) {
            return;
        }
        shownProgress_ = true;
        lastProgress_ = now;
        api_->Display(kMsgStyleStatus, id, args...);
    }
    int GetResultCode() const { return api_->GetResultCode(); }
    // A message's text, to lead a text of the caller's.
    std::string LoadString(unsigned id) const { return api_->LoadStringA(id); }

  private:
    static constexpr int kFirstProgressAt = 11;
    static constexpr std::chrono::milliseconds kProgressInterval{100};

    CmsgApi standardError_;
    CmsgApi* api_;
    bool shownProgress_ = false;
    std::chrono::steady_clock::time_point lastProgress_;
};
