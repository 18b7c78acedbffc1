// The translation memory of a run as the program has it: the binding to the
// memory library (CtrmAccessManage). The memory counts as busy while one of
// its searches runs, as the main frame reports it.
#pragma once

#include "client/modules/cmd/trs/cmdTrsMemory.h"

class CtrmAccessManage;

class CcmdTrsMemoryBinding : public CcmdTrsMemory {
  public:
    explicit CcmdTrsMemoryBinding(CtrmAccessManage& manage) : manage_(manage) {}

    bool IsBusy() override;
    int Search(CmtBridgeBase* engine, const char* source, char* result, int size, int flags,
               std::int16_t* sourcePhrases, std::int16_t* translationPhrases) override;
    void SearchExactMany(const std::vector<std::string>& sources,
                         std::vector<std::string>* translations,
                         std::vector<ExactAnswer>* answers) override;
    std::vector<std::string> TakeInUse() override;
    int GetTranType() override;
    void Stop() override;

  private:
    CtrmAccessManage& manage_;
};
