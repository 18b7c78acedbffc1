/*
 * Works out which conditions and bookmark categories a bulk registration covers. Construction
 * copies the counts, presets boxes and ticks and shows the whole document; SelectScope then
 * rebuilds the category list. The condition boxes are shared by all scopes, while category ticks
 * are kept per scope. Ok weighs both against the scope on show and stores the result for the
 * getters; a refusal clears the chosen conditions but leaves the earlier scope and mask.
 */
#include "client/modules/cmd/trm/trmCollectEntryDlgCore.h"

#include <utility>

#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgDisplay.h"
#include "platform/codePage.h"

namespace {

constexpr const char* kMsgNoCondition = "登録対象となる文の条件が選択されていません。";

// The 1 is 64 bits wide before the shift, so bit 31 cannot spread its sign into the upper half of
// a mask.
constexpr std::uint64_t Bit(int category) {
    return std::uint64_t{1} << category;
}

}  // namespace

CtrmCollectEntryDlgCore::CtrmCollectEntryDlgCore(const DtrmCollectEntry& entry, int availability,
                                                 std::vector<std::string> categoryNames,
                                                 CmsgApi& msg)
    : entry_(entry), availability_(availability), names_(std::move(categoryNames)), msg_(msg) {
    const DtrmCollectCounts& document = entry_.CountsOf(kTrmScopeAll);
    for (int c = 0; c < kTrmConditions; ++c) {
        checked_[c] = document.count[c] > 0;
    }
    // Every category present starts ticked, in each scope.
    ticked_ = entry_.masks;
    SelectScope(kTrmScopeAll);
}

void CtrmCollectEntryDlgCore::SelectScope(int scope) {
    shown_ = scope;
    items_.clear();
    const std::uint64_t mask = entry_.MaskOf(scope);
    for (int n = 0; n < kListedCategories; ++n) {
        // Rows and category numbers differ: mask 0x5 lists categories 0 and 2, so row 1 carries
        // number 2. A category without a name is still listed, with an empty one.
        if ((mask & Bit(n)) != 0) {
            items_.push_back({n < static_cast<int>(names_.size()) ? names_[n] : std::string(), n});
        }
    }
}

bool CtrmCollectEntryDlgCore::IsConditionEnabled(int condition) const {
    return entry_.CountsOf(shown_).count[condition] > 0;
}

bool CtrmCollectEntryDlgCore::IsListEnabled() const {
    return IsConditionEnabled(kTrmBookmark) && checked_[kTrmBookmark];
}

bool CtrmCollectEntryDlgCore::IsItemChecked(size_t item) const {
    return item < items_.size() &&
           (ticked_[DtrmCollectEntry::IndexOf(shown_)] & Bit(items_[item].number)) != 0;
}

void CtrmCollectEntryDlgCore::SetItemChecked(size_t item, bool checked) {
    if (item >= items_.size()) {
        return;
    }
    std::uint64_t& ticks = ticked_[DtrmCollectEntry::IndexOf(shown_)];
    const std::uint64_t bit = Bit(items_[item].number);
    ticks = checked ? (ticks | bit) : (ticks & ~bit);
}

void CtrmCollectEntryDlgCore::CheckAllItems(bool checked) {
    for (size_t i = 0; i < items_.size(); ++i) {
        SetItemChecked(i, checked);
    }
}

// A box may stay ticked in a scope where its count is 0; it is left out here. Bookmarks also need
// a ticked row.
bool CtrmCollectEntryDlgCore::CountsCondition(int condition) const {
    if (!checked_[condition] || !IsConditionEnabled(condition)) {
        return false;
    }
    if (condition != kTrmBookmark) {
        return true;
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        if (IsItemChecked(i)) {
            return true;
        }
    }
    return false;
}

bool CtrmCollectEntryDlgCore::Ok(int* focus) {
    bool any = false;
    for (int c = 0; c < kTrmConditions; ++c) {
        chosen_[c] = CountsCondition(c);
        any = any || chosen_[c];
    }
    if (!any) {
        msg_.Display(kMsgStyleCaution, plat::Sjis(kMsgNoCondition));
        *focus = -1;
        // Stops at the first enabled box: counts 0, 0, 3, 1 give focus 2.
        for (int c = 0; c < kTrmConditions && *focus < 0; ++c) {
            *focus = IsConditionEnabled(c) ? c : -1;
        }
        return false;
    }
    scope_ = shown_;
    mask_ = 0;
    if (chosen_[kTrmBookmark]) {
        // Only the listed categories can be unticked; the rest of the
        // scope's mask stays as it is.
        mask_ = entry_.MaskOf(shown_);
        // With mask 0x100000005 and category 2 unticked, 0x100000001 remains.
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!IsItemChecked(i)) {
                mask_ &= ~Bit(items_[i].number);
            }
        }
    }
    return true;
}
