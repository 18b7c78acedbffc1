// Keyword histories of the translation-memory and web searches, and the
// bookmark categories.
#include <algorithm>
#include <cstdio>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataLogFontText.h"
#include "client/modules/data/appParam/dataNumberedKey.h"
#include "client/modules/util/uiText.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"

namespace {

// Applies to each history on its own, so the memory and web searches can hold 20 keywords apiece.
constexpr size_t kMaxSearchKeywords = 20;
constexpr int kMaxBookmarkCategories = 32;

// Newest first; an existing keyword keeps its place.
int AddKeyword(std::vector<std::string>& history, std::string_view text) {
    // Trimmed before the comparison, so " word " and "word" are one entry. Returns 0 for blank
    // text, and 1 both for a new keyword and for one already there.
    std::string keyword(text);
    TrimBlanks(keyword);
    if (keyword.empty()) {
        return 0;
    }
    if (std::find(history.begin(), history.end(), keyword) != history.end()) {
        return 1;
    }
    if (history.size() >= kMaxSearchKeywords) {
        // Makes room first: a full list of 20 is cut to 19, losing its oldest entry, and the
        // insertion at the front brings it back to 20.
        history.resize(kMaxSearchKeywords - 1);
    }
    history.insert(history.begin(), keyword);
    return 1;
}

// Categories 1..count of the bound section.
std::vector<DdataBookmarkCategory> ReadCategories(const varnel::RegIniAccessor& a, int count) {
    std::vector<DdataBookmarkCategory> categories;
    // The count comes from settings, so it passes the limit of 32 before it drives the loop.
    count = ClampSettingsCount(count, kMaxBookmarkCategories, "CategoryCount");
    for (int i = 1; i <= count; ++i) {
        DdataBookmarkCategory category;
        // Numbers start at 1 and have two digits, as in CategoryName03. A missing name becomes the
        // numbered standard name, and a missing colour black.
        category.name = a.GetString(NumberedKey("CategoryName%02d", i),
                                    NumberedKey(plat::Sjis("ブックマーク %d").c_str(), i));
        category.color =
            ParseColorText(a.GetString(NumberedKey("CategoryColor%02d", i), "0, 0, 0"));
        categories.push_back(category);
    }
    return categories;
}

}  // namespace

int CdataAppParam::AddTmKeyword(std::string_view text) {
    return AddKeyword(m_tmSearch.keywords, text);
}

int CdataAppParam::AddWebKeyword(std::string_view text) {
    std::string keyword(text);
    TrimBlanks(keyword);
    // A zero historyKeyword switches the recording off; the memory search has no such switch.
    if (keyword.empty() || m_webSearch.historyKeyword == 0) {
        return 0;
    }
    return AddKeyword(m_webSearch.keywords, keyword);
}

// The list is emptied first, so a failure returns 0 with an empty list. The -1 marks a missing
// count, which a stored 0 is not.
int CdataAppParam::SetDefaultBookmarkEnv(std::vector<DdataBookmarkCategory>* out) {
    out->clear();
    m_iniDefault.SetSection("BOOKMARK_ENV");
    int count = m_iniDefault.GetInt("CategoryCount", -1);
    if (count == -1) {
        msgApi().Display(0x202u, plat::Sjis("ブックマークの分類情報の初期値が取得できません。"));
        return 0;
    }
    *out = ReadCategories(m_iniDefault, count);
    return 1;
}

void CdataAppParam::LoadBookmarkEnv(const char* file) {
    std::vector<DdataBookmarkCategory> defaults;
    // Without install defaults the bookmarks already held stay unchanged.
    if (SetDefaultBookmarkEnv(&defaults) == 0) {
        return;
    }
    varnel::RegIniAccessor* a = m_secBookmark.Use(file);
    int count = a != nullptr ? a->GetInt("CategoryCount", -1) : -1;
    // The user's list replaces the defaults as a whole: 2 stored categories against 5 defaults
    // give 2. A null accessor also yields -1, so it is not dereferenced here.
    m_bookmarks = count == -1 ? defaults : ReadCategories(*a, count);
}

void CdataAppParam::SaveBookmarkEnv(const char* file) {
    varnel::RegIniAccessor* a = m_secBookmark.Use(file);
    if (a == nullptr) {
        return;
    }
    // Entries of a formerly longer list are not deleted here; the count is what keeps
    // ReadCategories from reading them.
    a->WriteInt("CategoryCount", static_cast<int>(m_bookmarks.size()));
    for (size_t i = 0; i < m_bookmarks.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        a->WriteString(NumberedKey("CategoryName%02d", n), m_bookmarks[i].name);
        a->WriteString(NumberedKey("CategoryColor%02d", n), ColorToText(m_bookmarks[i].color));
    }
}
