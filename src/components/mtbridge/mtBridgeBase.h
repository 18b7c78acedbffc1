// One connection to the translation engine, as the document parameters use
// it: requests with a request block, and the result code of a refused one.
// The engine behind it comes with the translation run.
#pragma once

#include "components/mtbridge/mtBridgeParam.h"

enum EmtBridgeRequestType {
    eRequestTypeSetAttributeMode = 7,
    eRequestTypeSetTranSpec = 8,
    eRequestTypeSetDictList = 20,
    eRequestTypeGetDictKind = 28,
    eRequestTypeSetDictInfo = 29,
    eRequestTypeGetDictInfo = 30,
};

class CmtBridgeBase {
  public:
    virtual ~CmtBridgeBase() = default;

    // Non-zero when the engine accepted the request; then the block holds
    // its answer. Otherwise GetResultCode tells why.
    virtual int Request(int type, CmtBridgeParam* block) = 0;
    virtual int GetResultCode() const = 0;

    // The index, in the list sent, of the dictionary a refused list request
    // names; -1 when the code names none.
    static int RefusedDictIndex(int resultCode) {
        return (resultCode <= -4020 && resultCode >= -4039) ? -4020 - resultCode : -1;
    }
};
