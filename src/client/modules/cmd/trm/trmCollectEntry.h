// The counts behind a bulk registration into the translation memory: per
// scope (the caret's sentence, the selection, the whole document) how many
// sentences with both texts are without lock, translation-locked,
// user-locked and bookmarked, and the union of their bookmark masks; then
// what the registration did. Filled by CcmdTrm::CollectCounts, shown by the
// bulk registration dialog, completed by CcmdTrm::RegisterPairs.
#pragma once

#include <array>
#include <cstdint>

// Scopes of a bulk registration, as bits of the dialog's availability.
inline constexpr int kTrmScopeCaret = 1;
inline constexpr int kTrmScopeSelection = 2;
inline constexpr int kTrmScopeAll = 4;

// The classes a sentence is counted in; the dialog's condition boxes.
enum EtrmCondition { kTrmNoLock, kTrmTranLock, kTrmUserLock, kTrmBookmark, kTrmConditions };

struct DtrmCollectCounts {
    std::array<int, kTrmConditions> count{};

    bool Any() const { return count[0] || count[1] || count[2] || count[3]; }
};

struct DtrmCollectEntry {
    // Index 0 the caret's sentence, 1 the selection, 2 the document.
    std::array<DtrmCollectCounts, 3> counts{};
    int matched = 0;
    int registered = 0;
    int failed = 0;
    int skipped = 0;
    int empty = 0;
    int cancelled = 0;
    // The sentence whose registration found the memory's file held by
    // another program, which ended the registration; 0 when none did.
    int stoppedInUse = 0;
    std::array<std::uint64_t, 3> masks{};

    // Index of a scope bit; the document for anything else.
    static int IndexOf(int scope) {
        return scope == kTrmScopeCaret ? 0 : scope == kTrmScopeSelection ? 1 : 2;
    }
    DtrmCollectCounts& CountsOf(int scope) { return counts[IndexOf(scope)]; }
    const DtrmCollectCounts& CountsOf(int scope) const { return counts[IndexOf(scope)]; }
    std::uint64_t MaskOf(int scope) const { return masks[IndexOf(scope)]; }
};
