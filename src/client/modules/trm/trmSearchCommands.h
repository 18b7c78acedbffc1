// The main frame's translation-memory search commands and its answers to the
// library's search notifications ("WM_TMEM_SEARCH_NOTIFY"; the low byte of
// the first parameter is the code). Every command first (re)starts the
// memory's initialisation and acts only once it has finished. Searches may
// overlap: the busy state counts the searches that reported their start and
// not yet their end.
//
// Code 3 asks for a machine translation of a request block the library
// prepared: with the block's own engine connection, only while that
// connection is live and only once its lock is taken, translated before the
// handler returns; without one, through the run's command. Either way code 4
// goes back to the block's client window, the block holding the translation
// or the result code that says why there is none.
#pragma once

#include <cstdint>

#include "client/modules/trm/trmSearchFrame.h"

class CmtBridgeParam;

class CtrmSearchCommands {
  public:
    static constexpr int kCmdSearchExact = 36016;
    static constexpr int kCmdSearchFuzzy = 36018;
    static constexpr int kCmdSearchKeyword = 36020;
    static constexpr int kCmdSearchStop = 36115;

    static constexpr int kNotifyStarted = 1;
    static constexpr int kNotifyEnded = 2;
    static constexpr int kNotifyTranslate = 3;
    static constexpr int kNotifyTranslated = 4;
    static constexpr int kNotifyRerun = 10;

    explicit CtrmSearchCommands(CtrmSearchFrame& frame) : frame_(frame) {}

    // True when the id is one of the four commands (handled).
    bool OnCommand(int id);
    // The library's notice: the code in wParam says whether lParam is the
    // window that sent it or the block of a translation it asks for, so it
    // arrives untyped and each code checks it before use.
    void OnSearchNotify(uintptr_t wParam, void* lParam);
    int BusySearches() const { return busy_; }

  private:
    void Translate(CmtBridgeParam* block);

    CtrmSearchFrame& frame_;
    int busy_ = 0;
};
