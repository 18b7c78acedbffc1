// One connection to the translation engine: requests with a request block,
// and the result code of a refused one. Only a translation request with a
// completion sink answers later; every other request has its answer in
// the block when Request returns.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "components/mtbridge/mtBridgeParam.h"

enum EmtBridgeRequestType {
    eRequestTypeLock = 3,
    eRequestTypeUnLock = 4,
    eRequestTypeSetAttributeMode = 7,
    eRequestTypeSetTranSpec = 8,
    eRequestTypeTranslate = 9,
    eRequestTypeTranslateResult = 10,
    eRequestTypeGetTranslateInfo = 11,
    eRequestTypeSetEquiv = 12,
    eRequestTypeBreakTranslate = 13,
    eRequestTypeGetEquiv = 14,
    eRequestTypeGetWordList = 15,
    eRequestTypeChangeEquiv = 16,
    eRequestTypeGetHinshiList = 17,
    eRequestTypeChangeHinshi = 18,
    eRequestTypeLearnWord = 19,
    eRequestTypeSetDictList = 20,
    eRequestTypeGetDictKind = 28,
    eRequestTypeSetDictInfo = 29,
    eRequestTypeGetDictInfo = 30,
    eRequestTypeFindUnknownWord = 31,
    eRequestTypeGuessAllEquiv = 33,
    eRequestTypeSentenceSearch = 34,
};

class CmtBridgeBase {
  public:
    virtual ~CmtBridgeBase() = default;

    // Non-zero when the engine accepted the request; then the block holds
    // its answer. Otherwise GetResultCode tells why.
    virtual int Request(int type, CmtBridgeParam* block) = 0;
    virtual int GetResultCode() const = 0;
    // The direction of the engine: 0 English to Japanese, 1 Japanese to English.
    virtual int GetEngineType() const = 0;

    // A caller that takes an asynchronous translation's answer itself, as
    // soon as it is there, holds the completion: a translation that
    // completes while held posts nothing, and the release posts the
    // completion of one that completed meanwhile and was not read. An
    // engine that cannot hold posts as always.
    virtual void HoldCompletion() {}
    virtual void ReleaseCompletion() {}
    // Waits up to `wait` for the pending asynchronous translation; true when
    // its answer is ready for request 10. An engine that cannot tell
    // answers false at once.
    virtual bool WaitForTranslation(std::chrono::microseconds /*wait*/) { return false; }
    // The sentences the caller expects to send next, in the order it will
    // send them, as their requests 9 will carry them; each call tells the
    // whole list again, and what agrees with the list before stays
    // expected. An engine that can translates them in turn while it is
    // idle, so that each request is answered without waiting for the
    // engine; a request for another text, or one after a change of the
    // dictionaries or defined words, is translated as always. An engine
    // that cannot ignores them.
    virtual void TranslateAhead(const std::vector<std::string>& /*sources*/) {}

    // The index, in the list sent, of the dictionary a refused list request
    // names; -1 when the code names none.
    static int RefusedDictIndex(int resultCode) {
        return (resultCode <= -4020 && resultCode >= -4039) ? -4020 - resultCode : -1;
    }
    // The same for a dictionary another program holds locked: it is not
    // broken, and may be used once the other program lets it go.
    static int InUseDictIndex(int resultCode) {
        return (resultCode <= -4040 && resultCode >= -4059) ? -4040 - resultCode : -1;
    }
};
