/*
 * Hands a run's memory requests to the manager it was built with and keeps no state of its own,
 * converting only what differs: a count of active searches becomes busy or not, and integer
 * results become ExactAnswer values.
 */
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

void CcmdTrsMemoryBinding::SearchExactMany(const std::vector<std::string>& sources,
                                           std::vector<std::string>* translations,
                                           std::vector<ExactAnswer>* answers) {
    std::vector<int> found;
    if (!manage_.TMSrchExactMany(sources, translations, &found)) {
        // A failed joint read still yields one answer per source, all unknown, so that each is
        // searched alone instead of counting as a miss.
        answers->assign(sources.size(), ExactAnswer::kUnknown);
        return;
    }
    answers->clear();
    for (int one : found) {
        // Results 1, 0 and -1 become kFound, kNone and kUnknown: only zero says that there is no
        // pair.
        answers->push_back(one > 0    ? ExactAnswer::kFound
                           : one == 0 ? ExactAnswer::kNone
                                      : ExactAnswer::kUnknown);
    }
}

std::vector<std::string> CcmdTrsMemoryBinding::TakeInUse() {
    return manage_.TMTakeSrchInUse();
}

int CcmdTrsMemoryBinding::GetTranType() {
    return manage_.TMGetTranType();
}

void CcmdTrsMemoryBinding::Stop() {
    manage_.TMStop();
}
