/*
 * Moves dictionary entries between tab-separated source text and user dictionary files, with
 * DtdicEntries as the common form. Reading a source loads the whole file, settles its encoding,
 * lets SjisLines convert it line by line and then splits each line at its tabs. Lines that cannot
 * be used are left out and reported by number, which TdicRefusedLinesText puts into words. Both
 * readers append to the caller's entries and add nothing when they return an error, so several
 * files can be gathered into one list before it is swapped, written or put into a dictionary.
 */
#include "client/modules/tdic/tdicDictSource.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "client/modules/data/io/dataTextSource.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"
#include "platform/fileSystem.h"
#include "platform/fileTooLargeText.h"

namespace {

constexpr size_t kListedLines = 20;

// The file's lines in Shift-JIS, each with whether it converted whole. A
// UTF-16 line ends at a line-feed unit; in the other encodings a line-feed
// byte is never part of another character.
std::vector<std::pair<std::string, bool>> SjisLines(const std::string& bytes, int codePage) {
    std::vector<std::pair<std::string, bool>> lines;
    const bool wide = codePage == plat::kCodePageUtf16Le || codePage == plat::kCodePageUtf16Be;
    const size_t unit = wide ? 2 : 1;
    // Offset of the 0x0A byte within a UTF-16 unit: a line feed is 0A 00 in little-endian and 00
    // 0A in big-endian order.
    const size_t feedAt = codePage == plat::kCodePageUtf16Be ? 1 : 0;
    std::unique_ptr<plat::CodePageConverter> converter;
    size_t start = 0;
    // Code page 0 means the bytes are taken as Shift-JIS already and need no converter.
    if (codePage != 0) {
        converter = std::make_unique<plat::CodePageConverter>(codePage, plat::kCodePageSjis);
        const std::string_view bom = codePage == plat::kCodePageUtf8      ? "\xEF\xBB\xBF"
                                     : codePage == plat::kCodePageUtf16Le ? "\xFF\xFE"
                                     : codePage == plat::kCodePageUtf16Be ? "\xFE\xFF"
                                                                          : "";
        // A byte order mark left in place would become part of the first line's headword.
        start = !bom.empty() && bytes.starts_with(bom) ? bom.size() : 0;
    }
    while (start < bytes.size()) {
        size_t end = start;
        // Advances by whole units and checks both bytes of a UTF-16 unit. The character U+300A,
        // stored as 0A 30 in little-endian order, therefore does not end a line.
        while (end + unit <= bytes.size() &&
               !(bytes[end + feedAt] == '\n' && (!wide || bytes[end + 1 - feedAt] == '\0'))) {
            end += unit;
        }
        // Takes the line feed into the chunk; the clamp covers a last line without one and an odd
        // byte at the end of a UTF-16 file.
        end = std::min(end + unit, bytes.size());
        const std::string_view chunk(bytes.data() + start, end - start);
        std::string line;
        size_t lost = 0;
        if (converter != nullptr) {
            // Lost() is a running total over the file, so the difference before and after is this
            // line's share.
            const size_t before = converter->Lost();
            converter->Convert(chunk, end == bytes.size(), line);
            lost = converter->Lost() - before;
        } else {
            line.assign(chunk);
            // Only the count of unreadable characters is wanted; the converted text is thrown
            // away.
            plat::Utf16FromSjis(line, &lost);
        }
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        // Blank lines are kept as well, so that index + 1 stays the line number reported to the
        // user.
        lines.emplace_back(std::move(line), lost == 0);
        start = end;
    }
    return lines;
}

size_t LinesNotWhole(const std::vector<std::pair<std::string, bool>>& lines) {
    return static_cast<size_t>(
        std::ranges::count_if(lines, [](const auto& line) { return !line.second; }));
}

}  // namespace

int TdicReadDictSource(const std::string& path, DtdicEntries& entries,
                       std::vector<size_t>* refusedLines, std::string* tooLarge) {
    std::string bytes;
    uint64_t size = 0;
    const int error = plat::ReadWholeFileUpTo(path, kTdicMaxSourceBytes, &bytes, &size);
    if (error != 0) {
        if (error == EFBIG && tooLarge != nullptr) {
            *tooLarge = plat::FileTooLargeText(size, kTdicMaxSourceBytes);
        }
        return error;
    }
    // The encoding is that of the bytes read: a file saved over meanwhile
    // never lends the encoding its bytes are decoded with.
    const int codePage = bytes.empty() ? 0 : DetectTextSourceCodePageOf(bytes);
    if (codePage < 0) {
        return EILSEQ;
    }
    auto lines = SjisLines(bytes, codePage);
    // The detector reads a byte that is no Shift-JIS character as a sign of
    // a Western file, and then every Japanese line would be refused: the
    // encoding is the one in which fewer lines of the whole file are lost.
    if (codePage == plat::kCodePageWestern || codePage == plat::kCodePageLatin1) {
        auto sjis = SjisLines(bytes, 0);
        // Only a strictly smaller loss switches to Shift-JIS; with equal counts the detected
        // Western encoding stands.
        if (LinesNotWhole(sjis) < LinesNotWhole(lines)) {
            lines = std::move(sjis);
        }
    }
    for (size_t number = 1; number <= lines.size(); ++number) {
        const auto& [line, whole] = lines[number - 1];
        // A blank line is passed over without being reported as refused.
        if (line.empty()) {
            continue;
        }
        const size_t first = line.find('\t');
        const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        const std::string source = line.substr(0, first);
        // For "cat<TAB>neko<TAB>5" the tabs are at 3 and 8, so the target is the 4 characters from
        // 4 and the number is read from 9. Without a second tab the length is larger than what
        // remains, and substr takes the rest of the line.
        const std::string target =
            first == std::string::npos ? std::string() : line.substr(first + 1, second - first - 1);
        if (!whole || source.empty() || target.empty()) {
            if (refusedLines != nullptr) {
                refusedLines->push_back(number);
            }
            continue;
        }
        // A missing or non-numeric third column gives 0, the code for no part of speech.
        const int pos = second == std::string::npos ? 0 : std::atoi(line.c_str() + second + 1);
        entries.push_back({source, {target, static_cast<std::int16_t>(pos)}});
    }
    return 0;
}

// With 23 refused lines the text lists the first 20 numbers and ends with " ほか3行".
std::string TdicRefusedLinesText(const std::vector<size_t>& refusedLines) {
    std::string numbers;
    for (size_t i = 0; i < refusedLines.size() && i < kListedLines; ++i) {
        numbers += (i == 0 ? "" : ", ") + std::to_string(refusedLines[i]);
    }
    if (refusedLines.size() > kListedLines) {
        numbers += plat::Sjis(" ほか") + std::to_string(refusedLines.size() - kListedLines) +
                   plat::Sjis("行");
    }
    return plat::Sjis(
               "次の行は読み込めませんでした(見出し語か訳語がないか、読めない文字があります):\n") +
           numbers;
}

// Writes the three columns that TdicReadDictSource splits again, with the part of speech as its
// decimal code.
int TdicWriteDictSource(const std::string& path, const DtdicEntries& entries) {
    std::string bytes;
    for (const auto& [source, entry] : entries) {
        bytes += source + "\t" + entry.target + "\t" + std::to_string(entry.pos) + "\r\n";
    }
    return plat::ReplaceFileContents(path, bytes);
}

// Keeps the order and drops nothing, so swapping twice gives back the original list.
DtdicEntries TdicSwapDictSource(const DtdicEntries& entries) {
    DtdicEntries swapped;
    swapped.reserve(entries.size());
    for (const auto& [source, entry] : entries) {
        swapped.push_back({entry.target, {source, entry.pos}});
    }
    return swapped;
}

int TdicReadDictionary(const std::string& file, DtdicEntries& entries) {
    gloss::CglossUserDict dict;
    const int rc = dict.Open(file, false, 0, false);
    if (rc != 0) {
        return rc;
    }
    // Copied out because the dictionary object ends with this call.
    entries.insert(entries.end(), dict.GetEntries().begin(), dict.GetEntries().end());
    return 0;
}

int TdicPutIntoDictionary(const std::string& file, const DtdicEntries& entries) {
    gloss::CglossUserDict dict;
    const int rc = dict.Open(file, false, 0, true);
    // PutMany gets the whole list in one call, and only if the dictionary opened for writing.
    return rc != 0 ? rc : dict.PutMany(entries);
}
