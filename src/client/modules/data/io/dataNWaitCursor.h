// The wait cursor for as long as a file operation of a document runs.
#pragma once

#include "platform/uiStatus.h"

class CdataNWaitCursor {
  public:
    CdataNWaitCursor() {
        if (plat::UiStatus* status = plat::GetUiStatus()) {
            status->WaitCursor(1);
        }
    }
    ~CdataNWaitCursor() {
        if (plat::UiStatus* status = plat::GetUiStatus()) {
            status->WaitCursor(-1);
        }
    }
    CdataNWaitCursor(const CdataNWaitCursor&) = delete;
    CdataNWaitCursor& operator=(const CdataNWaitCursor&) = delete;
};
