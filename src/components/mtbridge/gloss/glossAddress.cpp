#include "components/mtbridge/gloss/glossAddress.h"

#include <cctype>
#include <span>

namespace gloss {
namespace {

bool IsAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Characters an address or path may hold; a blank, a quote, an angle
// bracket or a byte of a double-byte character ends it.
bool IsAddressChar(char c) {
    // A Shift-JIS lead byte lies above 0x7f, so a scan stops on it and never reaches the second
    // byte, which can look like ASCII.
    return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x7f &&
           c != '"' && c != '<' && c != '>' && c != '`' && c != '{' && c != '}' && c != '|';
}

bool IsLabelChar(char c) {
    return IsAlnum(c) || c == '-' || c == '_';
}

// Endings that make "name.ending" an address or a file name rather than
// two words with a point between them.
constexpr std::string_view kDomainEndings[] = {"com", "org", "net", "edu", "gov", "int", "info",
                                               "biz", "jp",  "uk",  "us",  "de",  "fr",  "cn",
                                               "kr",  "tw",  "eu",  "au",  "ca",  "io"};
constexpr std::string_view kFileEndings[] = {
    "pdf",  "doc", "docx", "xls",  "xlsx", "ppt", "pptx", "txt", "csv", "htm", "html", "xml",
    "json", "ini", "cfg",  "conf", "log",  "exe", "dll",  "zip", "tar", "gz",  "png",  "jpg",
    "jpeg", "gif", "svg",  "mp3",  "mp4",  "cpp", "h",    "py",  "sh",  "md"};

// Only the text after the last point counts, and only that side is lowered: "Report.PDF" matches
// "pdf", so the entries of both tables must be in lower case.
bool EndsWithOneOf(std::string_view name, std::span<const std::string_view> endings) {
    const size_t point = name.rfind('.');
    if (point == std::string_view::npos) {
        return false;
    }
    std::string_view last = name.substr(point + 1);
    for (std::string_view ending : endings) {
        if (last.size() == ending.size()) {
            bool same = true;
            for (size_t k = 0; k < last.size(); ++k) {
                same = same && std::tolower(static_cast<unsigned char>(last[k])) == ending[k];
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

// Labels joined by points ("mail.example.co"): its bytes, 0 when it has
// fewer than two labels or an empty one.
size_t DomainLength(std::string_view text, size_t at) {
    size_t i = at;
    int labels = 0;
    for (;;) {
        const size_t from = i;
        while (i < text.size() && IsLabelChar(text[i])) {
            ++i;
        }
        // Can only happen at the first label, since a point is passed only when a label character
        // follows it.
        if (i == from) {
            return 0;
        }
        ++labels;
        // A point with no label behind it stays outside: "example.com." at the end of a sentence
        // gives 11 bytes, and "a..b" stops after one label and gives 0.
        if (i + 1 < text.size() && text[i] == '.' && IsLabelChar(text[i + 1])) {
            ++i;
            continue;
        }
        return labels >= 2 ? i - at : 0;
    }
}

// The address characters from `from` on, without the marks that close
// the sentence or clause around it (a bracket it opened stays).
size_t RestLength(std::string_view text, size_t at, size_t from) {
    size_t end = from;
    int open = 0;
    while (end < text.size() && IsAddressChar(text[end])) {
        open += text[end] == '(' ? 1 : (text[end] == ')' ? -1 : 0);
        ++end;
    }
    while (end > from) {
        const char last = text[end - 1];
        if (last == ')' && open < 0) {
            ++open;
        } else if (last != '.' && last != ',' && last != ';' && last != ':' && last != '!' &&
                   last != '?' && last != '\'' && last != ']') {
            break;
        }
        --end;
    }
    // Counted from at, not from, so the prefix that the caller has already matched is included.
    return end - at;
}

size_t PrefixedLength(std::string_view text, size_t at) {
    static constexpr std::string_view kSchemes[] = {"https://", "http://", "ftp://", "ftps://",
                                                    "file://",  "mailto:", "www."};
    for (std::string_view scheme : kSchemes) {
        const size_t body = at + scheme.size();
        if (text.substr(at, scheme.size()) == scheme && body < text.size() &&
            IsAddressChar(text[body])) {
            return RestLength(text, at, body);
        }
    }
    return 0;
}

size_t MailLength(std::string_view text, size_t at) {
    size_t i = at;
    while (i < text.size() && (IsLabelChar(text[i]) || text[i] == '.' || text[i] == '+')) {
        ++i;
    }
    // The part before "@" must not be empty or end in a point.
    if (i == at || i >= text.size() || text[i] != '@' || text[i - 1] == '.') {
        return 0;
    }
    const size_t domain = DomainLength(text, i + 1);
    return domain > 0 ? i + 1 + domain - at : 0;
}

// "/usr/local/bin", "~/notes", "./run.sh", "C:\Tools", "\\server\share".
size_t PathLength(std::string_view text, size_t at) {
    // Checks the bound on each look ahead, so the tests below may ask for bytes past the end of
    // the text.
    auto is = [&](size_t i, char c) { return i < text.size() && text[i] == c; };
    size_t body = std::string_view::npos;
    if (is(at, '/') && at + 1 < text.size() && IsLabelChar(text[at + 1])) {
        body = at + 1;
    } else if ((is(at, '~') || is(at, '.')) && is(at + 1, '/')) {
        body = at + 2;
    } else if (is(at, '.') && is(at + 1, '.') && is(at + 2, '/')) {
        body = at + 3;
    } else if (std::isalpha(static_cast<unsigned char>(at < text.size() ? text[at] : ' ')) &&
               is(at + 1, ':') && is(at + 2, '\\')) {
        body = at + 3;
    } else if (is(at, '\\') && is(at + 1, '\\') && at + 2 < text.size() &&
               IsLabelChar(text[at + 2])) {
        body = at + 2;
    }
    if (body == std::string_view::npos) {
        return 0;
    }
    // "/15/2024" after a number is a date, not a path: a path names something.
    const size_t length = RestLength(text, at, body);
    // The search for a letter starts at at, so a drive letter is enough: "C:\2024" counts as a
    // path.
    const std::string_view path = text.substr(at, length);
    for (char c : path) {
        if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
            return length;
        }
    }
    return 0;
}

}  // namespace

size_t AddressLength(std::string_view text, size_t at) {
    // PrefixedLength relies on this check, as substr throws for a start beyond the end of the
    // text.
    if (at >= text.size()) {
        return 0;
    }
    if (size_t n = PrefixedLength(text, at); n > 0) {
        return n;
    }
    if (size_t n = MailLength(text, at); n > 0) {
        return n;
    }
    if (size_t n = PathLength(text, at); n > 0) {
        return n;
    }
    // "example.com/about", "report.pdf": a known ending.
    const size_t domain = DomainLength(text, at);
    if (domain == 0) {
        return 0;
    }
    const std::string_view name = text.substr(at, domain);
    if (EndsWithOneOf(name, kFileEndings)) {
        return domain;
    }
    // DomainLength also accepts "3.5" and "end.Next"; the ending is what tells a name from a
    // number or a missing blank.
    if (!EndsWithOneOf(name, kDomainEndings)) {
        return 0;
    }
    // "example.com/about." has a domain of 11 bytes, and RestLength adds "/about" without the
    // point, 17 in all.
    return at + domain < text.size() && text[at + domain] == '/' ? RestLength(text, at, at + domain)
                                                                 : domain;
}

}  // namespace gloss
