#include "client/modules/cmd/trs/cmdTrsMemoryBinding.h"

#include "client/modules/trm/trmAccessManage.h"

bool CcmdTrsMemoryBinding::IsBusy() {
    return manage_.ActiveSearches() > 0;
}

int CcmdTrsMemoryBinding::Search(CmtBridgeBase* engine, const char* source, char* result, int size,
                                 int flags, std::int16_t* sourcePhrases,
                                 std::int16_t* translationPhrases) {
    return manage_.TMSrch2(engine, source, result, size, flags, sourcePhrases, translationPhrases);
}

int CcmdTrsMemoryBinding::GetTranType() {
    return manage_.TMGetTranType();
}

void CcmdTrsMemoryBinding::Stop() {
    manage_.TMStop();
}
