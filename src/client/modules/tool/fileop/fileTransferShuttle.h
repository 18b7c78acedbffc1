// The file transfers of the pages carried out by the file-transfer
// component (fileshuttle): one request block per transfer, with the page's
// callbacks called through the block's context.
#pragma once

#include "client/modules/tool/fileop/fileTransferRequest.h"

class CfileTransferShuttle : public CfileTransferApi {
  public:
    int FileOperation(const DfileTransferRequest& request, MsgOwnerWindow owner) override;
};
