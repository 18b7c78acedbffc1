// What the translation-memory commands ask of the main frame: the memory
// (initialised again first when it needs to be), the memory bar, the title
// the word-processor add-in last sent, and the frame's modal state, which
// keeps other commands away while a bulk registration runs. The main frame
// implements it and puts it in the commands' services once its memory bar
// exists; until then it is null and the commands that need it do nothing.
#pragma once

#include <string>

class CcmdTrmMemory;

class CcmdTrmHost {
  public:
    virtual ~CcmdTrmHost() = default;

    // Null while the memory is not loaded or its start-up has not finished.
    virtual CcmdTrmMemory* GetMemory() = 0;
    virtual bool IsTmBarVisible() = 0;
    virtual void ShowTmBar() = 0;
    virtual std::string GetSharedTitle() = 0;
    virtual void SetModal(bool modal) = 0;
};
