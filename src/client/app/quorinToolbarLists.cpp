/*
 * Builds the contents of keyword boxes, a style box and menus as plain lists, from the
 * application's parameters and the lists handed in. Menu items carry a command id made of a fixed
 * first id plus the entry's index, and SelectSearchEngine turns such an id back into the index and
 * stores it. The index is thus the link between the menu shown and the setting, and the next
 * SearchEnginesDropDown checks the engine stored there.
 */
#include "client/app/quorinToolbarLists.h"

#include <algorithm>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataStyleInfoList.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

bool Holds(const std::vector<std::string>& entries, std::string_view keyword) {
    return std::any_of(entries.begin(), entries.end(), [keyword](const std::string& entry) {
        return plat::SjisEqualNoCase(entry, keyword);
    });
}

std::vector<std::string> WebPageNames(const CdataAppParam& app, int limit) {
    std::vector<std::string> names;
    std::string name;
    // The first index that GetWebPage answers with 0 ends the list, even if later ones would have
    // a name.
    for (int i = 0; i < limit && app.GetWebPage(&name, 0, i) != 0; ++i) {
        names.push_back(name);
    }
    return names;
}

}  // namespace

bool InsertKeywordAtTop(std::vector<std::string>& entries, std::string_view keyword) {
    // A keyword already held keeps its place and its spelling: with "ABC" in the list, "abc"
    // changes nothing.
    if (keyword.empty() || Holds(entries, keyword)) {
        return false;
    }
    entries.insert(entries.begin(), std::string(keyword));
    return true;
}

void FillKeywordList(std::vector<std::string>& entries,
                     const std::vector<std::string>& historyNewestFirst) {
    // Entries already in the list stay. When a history repeats a keyword, its oldest occurrence
    // counts: {"ABC", "x", "abc"} gives {"x", "abc"}.
    for (auto it = historyNewestFirst.rbegin(); it != historyNewestFirst.rend(); ++it) {
        InsertKeywordAtTop(entries, *it);
    }
}

int KeywordSelection(const std::vector<std::string>& entries, std::string_view current) {
    if (entries.empty()) {
        return -1;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        // Exact comparison, unlike the insertion: "abc" does not select "ABC" and falls back to
        // the first entry.
        if (entries[i] == current) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

std::vector<std::string> StyleNamesOf(const CdataStyleInfoList& styles, int direction) {
    std::vector<std::string> names;
    if (direction != 0 && direction != 1) {
        return names;
    }
    for (size_t i = 0; i < styles.GetCount(); ++i) {
        if (styles.GetAt(i).m_nKey == direction) {
            names.push_back(styles.GetAt(i).m_strName);
        }
    }
    // Sorted by byte value, so upper-case Latin letters come before lower-case ones; equal names
    // all stay.
    std::sort(names.begin(), names.end());
    return names;
}

int StyleSelection(const std::vector<std::string>& names, std::string_view name) {
    if (names.empty()) {
        return -1;
    }
    auto found = std::find(names.begin(), names.end(), name);
    return found != names.end() ? static_cast<int>(found - names.begin()) : 0;
}

std::vector<DquorinDropDownItem> WebPagesDropDown(const CdataAppParam& app) {
    std::vector<DquorinDropDownItem> items;
    const std::vector<std::string> names = WebPageNames(app, kWebPageMenuCount);
    for (size_t i = 0; i < names.size(); ++i) {
        items.push_back({kWebPageFirstId + static_cast<int>(i), names[i]});
    }
    if (!items.empty()) {
        // A default item has command id 0, the separator. Two pages give four items; with no page
        // the URL item stands alone.
        items.push_back({});
    }
    items.push_back({kOpenUrlCommand, plat::Sjis("URLを開く(&U)...")});
    return items;
}

std::vector<DquorinDropDownItem> SearchEnginesDropDown(CdataAppParam& app) {
    std::vector<DquorinDropDownItem> items;
    std::string name;
    // When the stored index lies outside the engines listed, no item is checked.
    const int current = app.WebSearch().engineIndex;
    for (int i = 0; i < kSearchEngineMenuCount && app.GetWebSearchString(&name, 0, i) != 0; ++i) {
        items.push_back({kSearchEngineFirstId + i, name, i == current, true});
    }
    return items;
}

std::vector<DquorinDropDownItem> HistoryMenuPages(const CdataAppParam& app) {
    std::vector<DquorinDropDownItem> items;
    const std::vector<std::string> names = WebPageNames(app, kWebPageMenuCount);
    for (size_t i = 0; i < names.size(); ++i) {
        // The same ids as in WebPagesDropDown, so both menus give one command for a page. The
        // limit of 9 keeps the access key to a single digit.
        items.push_back({kWebPageFirstId + static_cast<int>(i),
                         "(&" + std::to_string(i + 1) + ") " + names[i]});
    }
    return items;
}

bool SelectSearchEngine(CdataAppParam& app, int commandId) {
    const int index = commandId - kSearchEngineFirstId;
    std::string name;
    // The range is tested before the engine is asked for, so a foreign id never becomes an index
    // there. The name itself is not used, only whether there is one; 37225 asks for engine 5.
    if (index < 0 || index >= kSearchEngineMenuCount ||
        app.GetWebSearchString(&name, 0, index) == 0) {
        return false;
    }
    app.WebSearch().engineIndex = index;
    return true;
}
