// The message service of the import/export object. The store creates the
// object before it may have been given the main frame's service, so the
// service can be bound later; until then messages go to standard error.
#pragma once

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
    int GetResultCode() const { return api_->GetResultCode(); }

  private:
    CmsgApi standardError_;
    CmsgApi* api_;
};
