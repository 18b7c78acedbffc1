#include "client/modules/file/fileSgmlDocument.h"

#include <strings.h>

#include <cstring>
#include <string_view>
#include <utility>

#include "client/modules/data/io/dataFileHead.h"
#include "lib/sgml/sgmlCatalogueParse.h"
#include "lib/sgml/sgmlFile.h"
#include "lib/sgml/sgmlParser.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"

namespace {

// The prolog a document type declaration is looked for in.
constexpr size_t kPrologBytes = 64 * 1024;
// The parser's messages a refusal quotes; the rest are counted.
constexpr size_t kQuotedMessages = 10;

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
        if (close == std::string_view::npos) {
            return "";
        }
        at = close + end.size();
    }
    constexpr std::string_view kDoctype = "<!DOCTYPE";
    if (head.size() - at <= kDoctype.size() ||
        strncasecmp(head.data() + at, kDoctype.data(), kDoctype.size()) != 0) {
        return "";
    }
    at = head.find_first_not_of(" \t\r\n", at + kDoctype.size());
    std::string name;
    for (; at != std::string_view::npos && at < head.size() && IsNameChar(head[at]); ++at) {
        name += static_cast<char>(head[at] >= 'A' && head[at] <= 'Z' ? head[at] + 32 : head[at]);
    }
    return name;
}

// The parser's messages for the user: its two English words in Japanese,
// and no more than the first few messages.
std::string QuotedMessages(const std::string& text) {
    std::string quoted;
    size_t lines = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (++lines > kQuotedMessages) {
            continue;
        }
        for (auto [english, japanese] :
             {std::pair{"parser stack overflow", "構文の入れ子が深すぎます"},
              std::pair{"parse error", "構文エラー"}}) {
            if (const size_t found = line.find(english); found != std::string::npos) {
                line.replace(found, std::strlen(english), plat::Sjis(japanese));
            }
        }
        quoted += "\n" + line;
    }
    if (lines > kQuotedMessages) {
        quoted += "\n" + plat::Sjis("ほか ") + std::to_string(lines - kQuotedMessages) +
                  plat::Sjis(" 件");
    }
    return quoted;
}

}  // namespace

DfileSgmlDocument FindSgmlDocument(const std::string& readPath, const std::string& path,
                                   const std::string& typeFolder) {
    DfileSgmlDocument found;
    std::string head;
    if (!IsSgmlExtension(path) || ReadFileHead(readPath, kPrologBytes, head) != 0) {
        return found;
    }
    const std::string type = DeclaredType(head);
    if (type.empty()) {
        return found;
    }
    const std::string folder = sgmlfile::DirOf(path);
    for (const std::string& candidate : {folder + type + ".cat", typeFolder + type + ".cat"}) {
        if (plat::IsRegularFile(candidate)) {
            found.catalogue = candidate;
            break;
        }
    }
    if (found.catalogue.empty()) {
        return found;
    }
    CSgmlCollectedMessages box;
    CSgmlParser parser(box);
    switch (SgmlParseWithCatalogue(parser, found.catalogue, readPath, folder)) {
        case ESgmlCatalogueParse::kValid:
            break;
        case ESgmlCatalogueParse::kNoCatalogue:
            found.refusal = plat::Sjis("SGML のカタログを読み込めません。\n") + found.catalogue;
            break;
        case ESgmlCatalogueParse::kWarnings:
        case ESgmlCatalogueParse::kInvalid:
            found.refusal = plat::Sjis("SGML 文書が文書型 ") + type +
                            plat::Sjis(" の定義に合っていないため、読み込めません。\n") +
                            found.catalogue + QuotedMessages(box.text);
            break;
    }
    return found;
}
