// What the translation-memory search commands and notifications need of the
// main frame: the binding, the keyword box and its history, the memory's busy
// state, repainting and the command states. The main frame implements it.
#pragma once

#include <string>

class CtrmAccessManage;

class CtrmSearchFrame {
  public:
    virtual ~CtrmSearchFrame() = default;

    // The binding: with always set whenever it exists, else only once its
    // initialisation has finished.
    virtual CtrmAccessManage* GetTrmAccessManage(bool always) = 0;
    virtual std::string GetKeywordText() = 0;
    // Puts the keyword at the head of the settings' history and refills the
    // box's list.
    virtual void AddKeywordToHistory(const std::string& keyword) = 0;
    // While set, translation commands are refused and the run skips its
    // memory lookups.
    virtual void SetTrmBusy(bool busy) = 0;
    virtual void Repaint() = 0;
    virtual void RefreshCommandStates() = 0;
    // True when the value is one of the program's windows.
    virtual bool IsWindow(void* window) = 0;
};
