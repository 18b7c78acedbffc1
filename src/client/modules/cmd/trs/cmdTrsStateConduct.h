// The state of a window's run while a sentence is being translated: the
// completion brings the engine's result (or the memory hit's step), which
// is stored before the next sentence goes out. A sentence whose result the
// engine refuses as too long is retried once, split at a comma.
#pragma once

#include <string_view>

#include "client/modules/cmd/trs/cmdTrsState.h"

class CmtBridgeParam;

class CcmdTrsStateConduct : public CcmdTrsState {
  public:
    // Two byte ranges of a sentence: the parts before and after a split.
    struct DcommaSplit {
        int firstStart = 0;
        int firstEnd = 0;
        int secondStart = 0;
        int secondEnd = 0;
    };

    EcmdTrsStateKind Kind() const override { return EcmdTrsStateKind::kConduct; }
    const char* ClassName() const override { return "CcmdTrsStateConduct"; }
    int DoDone(CcmdTrs& cmd) override;
    int DoStop(CcmdTrs& cmd) override;

    // Where a Shift-JIS sentence splits in two near its middle: at a comma
    // or sentence mark, else at a blank (English) or a kana-to-kanji change
    // (Japanese). False when there is no such place.
    static bool FindCommaSplit(std::string_view text, bool englishSource, DcommaSplit* split);

  private:
    // Marks the two parts of the current sentence as automatic phrases of
    // its source; false when there is no split or a phrase is refused.
    static bool MarkCommaPhrases(CcmdTrs& cmd, const char* source);
    // Holds the engine's accepted result for the current sentence, to be
    // stored by the step.
    static void TakeResult(CcmdTrs& cmd, const CmtBridgeParam& block, int rememberedStatus);
    // A refused or missing result; 1 when a retry is under way (final).
    static int Refused(CcmdTrs& cmd, int code, bool* retried);
    // Goes on with the next sentence, or finishes the run.
    static int Advance(CcmdTrs& cmd);
};
