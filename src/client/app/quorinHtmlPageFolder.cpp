/*
 * Stores the HTML dialogs' pages as UTF-8 files in a temporary folder of this run. PreparePageFile
 * makes the folder when needed and gives the path that WritePage then fills; after Remove, the
 * next prepare makes a new folder. Paths are kept in Shift-JIS and converted for mkdtemp and
 * remove_all.
 */
#include "client/app/quorinHtmlPageFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/asciiNoCase.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

constexpr std::string_view kCharsetMeta = "<meta charset=\"utf-8\">";

// Where the declaration goes: just inside the head, else after a leading
// document type (a tag before it would switch the page to quirks mode), else
// at the very start.
size_t CharsetPosition(std::string_view page) {
    for (size_t pos = page.find('<'); pos != std::string_view::npos;
         pos = page.find('<', pos + 1)) {
        // The character after "<head" is checked so that "<header>" does not count. In
        // "<html><head><title>" the tag starts at 6 and closes at 11, so the declaration goes in
        // at 12.
        if (plat::AsciiStartsWithNoCase(page.substr(pos), "<head") &&
            (pos + 5 == page.size() || page[pos + 5] == '>' || page[pos + 5] == ' ' ||
             page[pos + 5] == '\t' || page[pos + 5] == '\r' || page[pos + 5] == '\n')) {
            size_t end = page.find('>', pos);
            return end == std::string_view::npos ? page.size() : end + 1;
        }
    }
    size_t first = page.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos &&
        plat::AsciiStartsWithNoCase(page.substr(first), "<!doctype")) {
        size_t end = page.find('>', first);
        return end == std::string_view::npos ? page.size() : end + 1;
    }
    return 0;
}

bool IsUsablePageName(std::string_view name) {
    // A slash could lead out of the folder and a NUL would cut the path short; the length 2 is
    // given because the NUL would otherwise end the literal.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

CquorinHtmlPageFolder& CquorinHtmlPageFolder::OfProcess() {
    static CquorinHtmlPageFolder folder([] {
        std::string temp;
        plat::GetTempFolder(&temp);
        return temp;
    }());
    return folder;
}

int CquorinHtmlPageFolder::makeFolder() {
    // A folder that has vanished since the last call is replaced by one with a new name.
    if (!folder_.empty() && plat::IsFolder(folder_)) {
        return 0;
    }
    std::string disk = plat::Utf8FromSjis(base_);
    if (!disk.empty() && disk.back() != '/') {
        disk += '/';
    }
    disk += "tolvane-html-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable copy with its own
    // terminator.
    std::vector<char> pattern(disk.begin(), disk.end());
    pattern.push_back('\0');
    if (mkdtemp(pattern.data()) == nullptr) {
        return errno != 0 ? errno : EIO;
    }
    folder_ = plat::SjisFromUtf8(pattern.data()) + "/";
    return 0;
}

int CquorinHtmlPageFolder::PreparePageFile(std::string_view pageName, std::string* path) {
    path->clear();
    if (!IsUsablePageName(pageName)) {
        return EINVAL;
    }
    if (int error = makeFolder(); error != 0) {
        return error;
    }
    std::string file = folder_ + std::string(pageName);
    if (int error = plat::ReplaceFileContents(file, "TMP"); error != 0) {
        return error;
    }
    *path = std::move(file);
    return 0;
}

std::string CquorinHtmlPageFolder::Utf8Page(std::string_view sjisHtml) {
    std::string page = plat::Utf8FromSjis(sjisHtml);
    // The position is looked up in the converted page, since conversion changes byte offsets.
    page.insert(CharsetPosition(page), kCharsetMeta);
    return page;
}

int CquorinHtmlPageFolder::WritePage(std::string_view path, std::string_view sjisHtml) {
    if (path.empty()) {
        return ENOENT;
    }
    return plat::ReplaceFileContents(path, Utf8Page(sjisHtml));
}

int CquorinHtmlPageFolder::Remove() {
    if (folder_.empty()) {
        return 0;
    }
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(plat::Utf8FromSjis(folder_)), ec);
    if (ec) {
        return ec.value();
    }
    // Cleared only after success, so a failed removal can be tried again.
    folder_.clear();
    return 0;
}
