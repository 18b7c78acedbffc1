/*
 * Builds the filter and script lists of a file dialog and turns a chosen combo position back into
 * a path. Load comes first, and again when the direction changes; it replaces both lists and the
 * runner path, which the other methods only read. The name lists put a "none" entry in front, so
 * position n stands for element n - 1.
 */
#include "client/modules/file/fileFilterChoices.h"

#include "client/modules/data/appParam/dataAppParam.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string NoneText() {
    return plat::Sjis("適用しない");
}

}  // namespace

bool IsFilterFileName(const std::string& name) {
    if (name.empty() || name[0] == '.') {
        return false;
    }
    if (EndsWith(name, "~") || EndsWith(name, ".bak") || EndsWith(name, ".orig")) {
        return false;
    }
    // The size test keeps a lone "#" from matching itself as both ends.
    return !(name.size() >= 2 && name.front() == '#' && name.back() == '#');
}

CfileFilterChoices::CfileFilterChoices(CdataAppParam& app, bool writing,
                                       CfileScriptListApi* scripts)
    : m_app(app), m_writing(writing), m_scriptList(scripts) {}

void CfileFilterChoices::Load(int direction) {
    // Ends in a slash because FilterPath appends the bare file name.
    m_folder = m_app.GetUserSubPath(direction) + (m_writing ? "postfilter/" : "prefilter/");
    m_filters.clear();
    plat::FolderListing listing;
    // A listing that fails leaves the filters empty, so the combo shows just "none".
    if (plat::ListFolder(m_folder, "*", &listing) == 0) {
        for (const plat::FolderEntry& entry : listing.entries) {
            if (!entry.isFolder && IsFilterFileName(entry.name)) {
                m_filters.push_back(entry.name);
            }
        }
    }
    m_scripts.clear();
    m_runnerPath.clear();
    const std::string runnerName = plat::Sjis(m_writing ? "後処理フィルタ" : "前処理フィルタ");
    if (m_scriptList != nullptr) {
        for (DfileScriptEntry& entry : m_scriptList->LoadScriptList()) {
            // The runner may be in any category and the first match wins. This must come before
            // the move below, which takes the entry's strings.
            if (entry.name == runnerName && m_runnerPath.empty()) {
                m_runnerPath = entry.path;
            }
            if (entry.category == (m_writing ? 1 : 0)) {
                m_scripts.push_back(std::move(entry));
            }
        }
    }
}

std::vector<std::string> CfileFilterChoices::FilterNames() const {
    std::vector<std::string> names{NoneText()};
    names.insert(names.end(), m_filters.begin(), m_filters.end());
    return names;
}

std::vector<std::string> CfileFilterChoices::ScriptNames() const {
    std::vector<std::string> names{NoneText()};
    for (const DfileScriptEntry& entry : m_scripts) {
        names.push_back(entry.name);
    }
    return names;
}

std::string CfileFilterChoices::FilterPath(int choice) const {
    // With two filters, 1 and 2 give elements 0 and 1, while -1, 0 and 3 give an empty path.
    if (choice < 1 || choice > static_cast<int>(m_filters.size())) {
        return "";
    }
    return m_folder + m_filters[static_cast<size_t>(choice - 1)];
}

std::string CfileFilterChoices::ScriptPath(int choice) const {
    if (choice < 1 || choice > static_cast<int>(m_scripts.size())) {
        return "";
    }
    return m_scripts[static_cast<size_t>(choice - 1)].path;
}
