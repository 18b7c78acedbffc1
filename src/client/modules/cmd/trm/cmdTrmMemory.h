// What the translation-memory commands ask of the memory: hand a pair to its
// pane and read the pane's pair back, register pairs, and close and reopen
// the database new pairs go to around the shared-file steps. The program's
// binding (CtrmAccessManage) stands behind it through CcmdTrmMemoryBinding;
// tests use a fake.
#pragma once

#include <string>

class CcmdTrmMemory {
  public:
    virtual ~CcmdTrmMemory() = default;

    // flag 0: the translation came from the machine translation.
    virtual int TMSetSentencePair(const std::string& source, const std::string& translation,
                                  int flag) = 0;
    // The pair the memory pane offers; empty texts when it offers none.
    virtual void TMGetPanePair(std::string* source, std::string* translation) = 0;
    // Registers the pair last handed over with TMSetSentencePair: 0
    // registered, above 0 already registered, below 0 refused
    // (pellum400::kMemoryInUse: another program holds the memory).
    virtual int TMAddSentencePair() = 0;
    // 0 registered, above 0 already registered, below 0 refused.
    virtual int TMAddSentencePairDirect(const std::string& source, const std::string& translation,
                                        int flag) = 0;
    // The database new pairs go to; empty when there is none.
    virtual std::string TMGetWritableUserDBPath() = 0;
    // 0 on success, negative on failure.
    virtual int TMCloseRegDB() = 0;
    virtual int TMReopenRegDB() = 0;
    virtual int TMSetDocName(const std::string& name) = 0;
};
