// The memory of the translation-memory commands as the program has it: the
// binding to the memory library (CtrmAccessManage).
#pragma once

#include "client/modules/cmd/trm/cmdTrmMemory.h"

class CtrmAccessManage;

class CcmdTrmMemoryBinding : public CcmdTrmMemory {
  public:
    explicit CcmdTrmMemoryBinding(CtrmAccessManage& manage) : manage_(manage) {}

    int TMSetSentencePair(const std::string& source, const std::string& translation,
                          int flag) override;
    void TMGetPanePair(std::string* source, std::string* translation) override;
    int TMAddSentencePair() override;
    int TMAddSentencePairDirect(const std::string& source, const std::string& translation,
                                int flag) override;
    std::string TMGetWritableUserDBPath() override;
    int TMCloseRegDB() override;
    int TMReopenRegDB() override;
    int TMSetDocName(const std::string& name) override;

  private:
    CtrmAccessManage& manage_;
};
