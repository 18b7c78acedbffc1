// The translation parameters of one document as the settings object's frame
// map uses them: the direction and the dictionary list. CdataDocParam
// implements it.
#pragma once

#include "components/mtbridge/mtBridgeDataDictList.h"

class CdataDocParamFrameApi {
  public:
    virtual ~CdataDocParamFrameApi() = default;

    // 0 English to Japanese, 1 Japanese to English.
    virtual int GetDirection() const = 0;
    // The dictionaries of the document in engine order.
    virtual const CmtBridgeDataDictList& GetDictList() const = 0;
};
