/*
 * Decides whether a document goes through the SGML import by finding the catalogue for its
 * declared type. FindSgmlCatalogue checks the extension, reads the head of the file, has
 * DeclaredType take the name from it and looks for a catalogue of that name. A step that fails,
 * reading the file included, ends the search with an empty string.
 */
#include "client/modules/file/fileSgmlDocument.h"

#include <strings.h>

#include <string_view>

#include "client/modules/data/io/dataFileHead.h"
#include "lib/sgml/sgmlFile.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"

namespace {

// The prolog a document type declaration is looked for in.
constexpr size_t kPrologBytes = 64 * 1024;

bool IsSgmlExtension(const std::string& path) {
    const std::string ext = GetPathExt(path);
    return strcasecmp(ext.c_str(), ".sgm") == 0 || strcasecmp(ext.c_str(), ".sgml") == 0;
}

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

// The name the document type declaration gives, in lower case; empty when
// the prolog (blanks, comments and processing instructions) has none.
std::string DeclaredType(std::string_view head) {
    // Each pass skips blanks and then one comment or processing instruction; anything else leaves
    // end empty and stops the loop.
    size_t at = 0;
    for (;;) {
        at = head.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos) {
            return "";
        }
        const std::string_view rest = head.substr(at);
        const std::string_view end = rest.substr(0, 4) == "<!--" ? "-->"
                                     : rest.substr(0, 2) == "<?" ? ">"
                                                                 : "";
        if (end.empty()) {
            break;
        }
        const size_t close = head.find(end, at + 2);
        // A comment or instruction still open at the end of the head, perhaps cut off by
        // kPrologBytes, counts as no declaration.
        if (close == std::string_view::npos) {
            return "";
        }
        at = close + end.size();
    }
    constexpr std::string_view kDoctype = "<!DOCTYPE";
    // At least one character must follow the keyword; the length test also keeps strncasecmp
    // within the view.
    if (head.size() - at <= kDoctype.size() ||
        strncasecmp(head.data() + at, kDoctype.data(), kDoctype.size()) != 0) {
        return "";
    }
    at = head.find_first_not_of(" \t\r\n", at + kDoctype.size());
    std::string name;
    // The name stops at the first character IsNameChar refuses, so "<!DOCTYPE Book [" gives
    // "book". No slash can get into it, which matters because it becomes part of a file name.
    for (; at != std::string_view::npos && at < head.size() && IsNameChar(head[at]); ++at) {
        name += static_cast<char>(head[at] >= 'A' && head[at] <= 'Z' ? head[at] + 32 : head[at]);
    }
    return name;
}

}  // namespace

std::string FindSgmlCatalogue(const std::string& readPath, const std::string& path,
                              const std::string& typeFolder) {
    std::string head;
    if (!IsSgmlExtension(path) || ReadFileHead(readPath, kPrologBytes, head) != 0) {
        return "";
    }
    const std::string type = DeclaredType(head);
    if (type.empty()) {
        return "";
    }
    // The document's own folder comes first, so a catalogue there wins over the one in typeFolder.
    for (const std::string& candidate :
         {sgmlfile::DirOf(path) + type + ".cat", typeFolder + type + ".cat"}) {
        if (plat::IsRegularFile(candidate)) {
            return candidate;
        }
    }
    return "";
}
