// What the bulk phrase dialog (817 "一括フレーズ") decides, free of the window:
// the search text it starts with (the selection, else the word at the caret),
// the direction's find history and flags, the kind rows, which buttons are
// enabled, finding the next match of any search line, setting or releasing a
// phrase at the match, doing so over every match, and what closing does to
// the document. The window (cmd/wx) reads its controls into these calls and
// shows what they answer. Without a pane every action is refused.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "client/modules/cmd/attr/attrPhraseKinds.h"
#include "client/modules/data/store/dataNPosition.h"

class CeditNEditBase;
class CmsgApi;

class CattrPhraseCollectDlgCore {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdMatchCase = 6018,
        kIdRegExp = 6019,
        kIdFindNext = 6024,
        kIdKind = 6530,
        kIdSet = 6533,
        kIdSetAll = 6534,
        kIdRemove = 6535,
        kIdRemoveAll = 6536,
        kIdSearch = 6623,
    };

    // ApplyToAll stops after this many matches whatever the search answers.
    static constexpr int kMaxMatches = 100000;

    // direction: 0 English to Japanese, 1 Japanese to English.
    CattrPhraseCollectDlgCore(CeditNEditBase* pane, int direction, CmsgApi& msg);

    // Takes the start text, the history flags and the kind at the caret.
    void Start();

    CeditNEditBase* GetPane() const { return pane_; }
    int GetDirection() const { return direction_; }
    std::span<const DattrKindRow> GetKindRows() const { return AttrKindRows(direction_); }
    int GetKindRow() const { return kindRow_; }
    void SetKindRow(int row) { kindRow_ = row; }
    const std::string& GetSearchText() const { return searchText_; }
    // An edited search text: the phrase buttons wait for the next search.
    void SetSearchText(const std::string& text);
    bool GetMatchCase() const { return matchCase_; }
    void SetMatchCase(bool on) { matchCase_ = on; }
    bool GetRegExp() const { return regExp_; }
    void SetRegExp(bool on) { regExp_ = on; }
    // The direction's previous search strings joined by "\r\n" (Ctrl+P).
    std::string GetPreviousSearchText() const;

    bool CanFind() const { return pane_ != nullptr && !searchText_.empty(); }
    // "フレーズ指定" and "全てを指定".
    bool CanSet() const { return canSet_; }
    // "フレーズ解除" and "全てを解除".
    bool CanRemove() const { return canRemove_; }

    // "次を検索": true when a match is selected.
    bool FindNextMatch();
    // "フレーズ指定" / "フレーズ解除": true when the match changed (the next
    // match is then searched).
    bool SetPhrase();
    bool RemovePhrase();
    // "全てを指定" / "全てを解除": the number of matches changed; the count
    // is shown and added to the changes.
    int ApplyToAll(bool set);
    int GetChangeCount() const { return changes_; }
    // Several changes drop the store's undo step and mark the document
    // modified.
    void Close();

  private:
    int SearchFlags() const;
    bool StoreLines();
    // The selected match (one side of one sentence), from its start to its
    // end; none without one.
    struct Match {
        nstore::Position from;
        nstore::Position to;
    };
    std::optional<Match> GetMatch() const;
    bool ApplyAtMatch(bool set);
    // One change at the match, then on to the next match.
    bool StepAtMatch(bool set);
    void FollowPane();

    CeditNEditBase* pane_;
    int direction_;
    CmsgApi& msg_;
    std::string searchText_;
    bool matchCase_ = false;
    bool regExp_ = false;
    int kindRow_ = 0;
    bool canSet_ = false;
    bool canRemove_ = false;
    int changes_ = 0;
};
