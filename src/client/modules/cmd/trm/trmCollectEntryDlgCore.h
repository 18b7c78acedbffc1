// What the bulk registration dialog (797 "翻訳メモリ一括登録") decides, free of
// the window: which scopes can be chosen, which condition boxes are enabled
// and ticked in the scope shown, the bookmark categories listed for it with
// their ticks (remembered per scope), and on OK the chosen scope, conditions
// and bookmark mask, or the refusal when no condition is chosen. The window
// (cmd/wx) copies these into its controls and turns clicks into calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "client/modules/cmd/trm/trmCollectEntry.h"

class CmsgApi;

class CtrmCollectEntryDlgCore {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdScopeAll = 6441,
        kIdScopeSelection = 6442,
        kIdScopeCaret = 6443,
        kIdTranslationLock = 6444,
        kIdUserLock = 6445,
        kIdNoLock = 6446,
        kIdBookmark = 6498,
        kIdCheckAll = 6646,
        kIdUncheckAll = 6648,
        kIdList = 6649,
    };

    // Categories 0 to 31 can be listed.
    static constexpr int kListedCategories = 32;

    struct Category {
        std::string name;
        int number = 0;
    };

    // availability: the scope bits that have sentences. categoryNames: by
    // category number, as the document's store gives them.
    CtrmCollectEntryDlgCore(const DtrmCollectEntry& entry, int availability,
                            std::vector<std::string> categoryNames, CmsgApi& msg);

    const DtrmCollectEntry& Entry() const { return entry_; }
    bool IsScopeEnabled(int scope) const { return (availability_ & scope) != 0; }
    int GetShownScope() const { return shown_; }
    void SelectScope(int scope);

    bool IsConditionEnabled(int condition) const;
    bool IsConditionChecked(int condition) const { return checked_[condition]; }
    void SetConditionChecked(int condition, bool checked) { checked_[condition] = checked; }
    // The category list and its two buttons follow the bookmark box.
    bool IsListEnabled() const;
    const std::vector<Category>& GetListItems() const { return items_; }
    bool IsItemChecked(size_t item) const;
    void SetItemChecked(size_t item, bool checked);
    void CheckAllItems(bool checked);

    // OK: true when the dialog may end; otherwise the message was shown and
    // *focus is the condition box to focus (-1 when none is enabled).
    bool Ok(int* focus);
    // What OK chose.
    int GetScope() const { return scope_; }
    bool GetCondition(int condition) const { return chosen_[condition]; }
    std::uint64_t GetMask() const { return mask_; }

  private:
    bool CountsCondition(int condition) const;

    DtrmCollectEntry entry_;
    int availability_;
    std::vector<std::string> names_;
    CmsgApi& msg_;
    int shown_ = kTrmScopeAll;
    std::array<bool, kTrmConditions> checked_{};
    // Per scope, the bits of the ticked categories.
    std::array<std::uint64_t, 3> ticked_{};
    std::vector<Category> items_;
    int scope_ = kTrmScopeAll;
    std::array<bool, kTrmConditions> chosen_{};
    std::uint64_t mask_ = 0;
};
