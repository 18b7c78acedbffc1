// What the main window's toolbar lists and drop-down menus hold, decided
// without the toolkit: the translation-memory and web keyword boxes, the
// translation-style box, the drop-downs of registered web pages and search
// engines, and the history menu. All texts are Shift-JIS.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CdataAppParam;
class CdataStyleInfoList;

// Keyword boxes: a keyword goes to the top of the list unless the list
// already holds it (compared without regard to case). True when inserted.
bool InsertKeywordAtTop(std::vector<std::string>& entries, std::string_view keyword);
// Fills the list from a history kept newest first: oldest to newest, each at
// the top unless held, so the newest ends on top.
void FillKeywordList(std::vector<std::string>& entries,
                     const std::vector<std::string>& historyNewestFirst);
// The entry to select: the one equal to the current keyword, else the first;
// -1 for an empty list.
int KeywordSelection(const std::vector<std::string>& entries, std::string_view current);

// The style box: the names of the direction's styles, sorted as the box
// shows them; none for a direction other than 0 and 1.
std::vector<std::string> StyleNamesOf(const CdataStyleInfoList& styles, int direction);
// The entry of exactly that name, else the first; -1 for an empty list.
int StyleSelection(const std::vector<std::string>& names, std::string_view name);

// One item of a drop-down or history menu.
struct DquorinDropDownItem {
    int commandId = 0;  // 0: a separator
    std::string text;
    bool checked = false;
    // A check item (the search engines), checked or not.
    bool checkable = false;

    bool operator==(const DquorinDropDownItem&) const = default;
};

inline constexpr int kWebPageFirstId = 37200;
inline constexpr int kWebPageMenuCount = 9;
inline constexpr int kSearchEngineFirstId = 37220;
inline constexpr int kSearchEngineMenuCount = 30;
inline constexpr int kOpenUrlCommand = 36219;

// The registered web pages' drop-down: the 9 newest pages, a separator when
// there is one, and "URLを開く(&U)...".
std::vector<DquorinDropDownItem> WebPagesDropDown(const CdataAppParam& app);
// The search engines' drop-down: the first 30 engines, the current checked.
std::vector<DquorinDropDownItem> SearchEnginesDropDown(CdataAppParam& app);
// The history menu's pages: the 9 newest as "(&n) name".
std::vector<DquorinDropDownItem> HistoryMenuPages(const CdataAppParam& app);
// A search-engine item chose engine (id - 37220): true when it is one.
bool SelectSearchEngine(CdataAppParam& app, int commandId);
