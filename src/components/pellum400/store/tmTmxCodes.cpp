/*
 * Carries code ranges between the UTF-16 units of an entry and the UTF-8 bytes of the memory, and
 * between range lists and their stored text. TmCodedTextOf and TmPairCodesText lead towards the
 * memory, TmReadPairCodes and TmSetCodedText back to an entry. Reading a stored list checks its
 * form alone; whether the ranges fit the text is checked when they are set on an entry.
 */
#include "components/pellum400/store/tmTmxCodes.h"

#include <unicode/unistr.h>

#include <charconv>

#include "components/memcore/tmCodeRuns.h"

namespace pellum {

namespace {

void AppendUtf8(std::u16string_view text, std::string* out) {
    // The false makes the string an alias of the caller's units, which need no terminator.
    // toUTF8String appends, so earlier runs in out are kept.
    icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())).toUTF8String(*out);
}

std::u16string Utf16(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    return std::u16string(text.getBuffer(), static_cast<size_t>(text.length()));
}

void AppendCodes(const TmCodedText& text, std::string* out) {
    for (size_t k = 0; k < text.codes.size(); ++k) {
        *out += (k > 0 ? " " : "") + std::to_string(text.codes[k].first) + "," +
                std::to_string(text.codes[k].second);
    }
}

// "0,3 10,4" gives (0,3) and (10,4); an empty list is valid and gives none. On false, the ranges
// read before the bad spot remain in text.
bool ReadCodes(std::string_view list, TmCodedText* text) {
    text->codes.clear();
    const char* at = list.data();
    const char* end = list.data() + list.size();
    while (at < end) {
        size_t first = 0;
        size_t length = 0;
        auto read = std::from_chars(at, end, first);
        if (read.ec != std::errc() || read.ptr == end || *read.ptr != ',') {
            return false;
        }
        read = std::from_chars(read.ptr + 1, end, length);
        if (read.ec != std::errc() || (read.ptr != end && *read.ptr != ' ')) {
            return false;
        }
        text->codes.emplace_back(first, length);
        at = read.ptr == end ? end : read.ptr + 1;
    }
    return true;
}

}  // namespace

TmCodedText TmCodedTextOf(const vntm::TMEntry& entry, int language) {
    TmCodedText coded;
    vntm::TMVisitRuns(entry, language, [&](std::u16string_view run, bool code) {
        // Measured in bytes before and after appending: a plain "é" followed by the code "<b>"
        // gives (2,3), though the code starts at UTF-16 unit 1.
        const size_t first = coded.text.size();
        AppendUtf8(run, &coded.text);
        if (code) {
            coded.codes.emplace_back(first, coded.text.size() - first);
        }
    });
    return coded;
}

void TmSetCodedText(vntm::TMEntry& entry, int language, const TmCodedText& coded) {
    std::u16string text;
    std::vector<vntm::TMCode> codes;
    size_t plain = 0;
    const std::string_view all = coded.text;
    for (const auto& [first, length] : coded.codes) {
        // A range that overlaps the one before or runs past the end is dropped as a code, but its
        // characters still go in as plain text, since plain does not move. Testing first against
        // the size beforehand keeps the subtraction from wrapping.
        if (first < plain || first > all.size() || length > all.size() - first) {
            continue;
        }
        text += Utf16(all.substr(plain, first - plain));
        const size_t at = text.size();
        text += Utf16(all.substr(first, length));
        codes.push_back({at, text.size() - at});
        plain = first + length;
    }
    text += Utf16(all.substr(plain));
    entry.set_text(language, text.c_str());
    entry.set_codes(language, codes.data(), codes.size());
}

std::string TmPairCodesText(const TmCodedText& source, const TmCodedText& target) {
    if (source.codes.empty() && target.codes.empty()) {
        return std::string();
    }
    std::string stored;
    AppendCodes(source, &stored);
    // The bar is written even if one side has no codes: a single source code gives "0,3|".
    stored += '|';
    AppendCodes(target, &stored);
    return stored;
}

bool TmReadPairCodes(std::string_view stored, TmCodedText* source, TmCodedText* target) {
    if (stored.empty()) {
        // Clearing matters to callers that reuse the two texts from pair to pair, as TmExportTmx
        // does.
        source->codes.clear();
        target->codes.clear();
        return true;
    }
    const size_t bar = stored.find('|');
    return bar != std::string_view::npos && ReadCodes(stored.substr(0, bar), source) &&
           ReadCodes(stored.substr(bar + 1), target);
}

}  // namespace pellum
