/*
 * Translates between code page numbers, charset names, display names and positions in the encoding
 * lists. Two constant tables carry everything: kCodePages holds the names, and kChooserList fixes
 * the order of the lists. The functions for files to read build on the plain chooser functions and
 * shift each position by one, because automatic detection takes position 0.
 */
#include "client/modules/data/io/dataCodePage.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "platform/codePage.h"

namespace {

struct CodePageNames {
    int codePage;
    const char* charset;
    const char* display;  // UTF-8
    std::initializer_list<std::string_view> aliases;
};

// Each charset name is repeated among its aliases, because the lookup by name reads the aliases
// alone. A new row without that repetition could not be found by its own name.
const CodePageNames kCodePages[] = {
    {932,
     "Shift_JIS",
     "日本語(シフトJIS)",
     {"Shift_JIS", "MS_Kanji", "csShiftJIS", "csWindows31J", "Shift-JIS", "x-ms-cp932", "x-sjis",
      "sjis", "Windows-31J"}},
    {20127,
     "US-ASCII",
     "ASCII",
     {"US-ASCII", "ANSI_X3.4-1968", "iso-ir-6", "ANSI_X3.4-1986", "ISO_646.irv:1991", "ASCII",
      "ISO646-US", "us", "IBM367", "cp367", "csASCII", "iso-ir-6us"}},
    {50220,
     "ISO-2022-JP",
     "日本語(JIS)",
     {"ISO-2022-JP", "csISO2022JP", "JIS", "ISO2022JP", "jis_encoding", "csjisencoding"}},
    {51932,
     "EUC-JP",
     "日本語(EUC)",
     {"EUC-JP", "Extended_UNIX_Code_Packed_Format_for_Japanese", "csEUCPkdFmtJapanese", "X-EUC",
      "X-EUC-JP", "EUCJIS", "EUC_JP", "EUCJP", "X-EUCJP"}},
    {65001,
     "UTF-8",
     "Unicode(UTF-8)",
     {"UTF-8", "UNICODE-1-1-UTF-8", "UNICODE-2-0-UTF-8", "x-unicode-2-0-utf-8", "UTF8"}},
    {1200, "UTF-16LE", "Unicode(UTF-16LE)", {"UTF-16LE", "UNICODELITTLE"}},
    {1201, "UTF-16BE", "Unicode(UTF-16BE)", {"UTF-16BE", "UNICODEBIG"}},
    {28591,
     "ISO-8859-1",
     "西欧(ISO-8859-1)",
     {"ISO-8859-1", "ISO_8859-1:1987", "iso-ir-100", "latin1", "l1", "IBM819", "CP819",
      "csISOLatin1", "iso8859-1", "8859_1"}},
    {1252, "CP1252", "西欧(Windows-1252)", {"windows-1252", "CP1252"}},
};

// The order is the meaning of every chooser index, so moving an entry changes what an index
// selects. 28591 and 1252 have names above but are not offered here. An entry without a row in
// kCodePages would be listed with an empty name.
constexpr std::array<int, 7> kChooserList = {20127, 932, 50220, 51932, 65001, 1200, 1201};

const CodePageNames* Find(int codePage) {
    for (const CodePageNames& names : kCodePages) {
        if (names.codePage == codePage) {
            return &names;
        }
    }
    return nullptr;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    // The sizes are compared first, since std::equal would otherwise read past the end of a
    // shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::string GetCodePageCharsetName(int codePage) {
    const CodePageNames* names = Find(codePage);
    return names != nullptr ? names->charset : "";
}

std::string GetCodePageDisplayName(int codePage) {
    const CodePageNames* names = Find(codePage);
    return names != nullptr ? plat::Sjis(names->display) : "";
}

int GetCodePageFromCharsetName(std::string_view name) {
    for (const CodePageNames& names : kCodePages) {
        for (std::string_view alias : names.aliases) {
            if (EqualIgnoringAsciiCase(alias, name)) {
                return names.codePage;
            }
        }
    }
    return 0;
}

int GetCodePageByIndex(int index) {
    // A negative index becomes a huge size_t, so at() throws std::out_of_range for it just as for
    // an index of 7.
    return kChooserList.at(static_cast<size_t>(index));
}

int GetCodePageIndex(int codePage) {
    auto it = std::find(kChooserList.begin(), kChooserList.end(), codePage);
    return it != kChooserList.end() ? static_cast<int>(it - kChooserList.begin()) : -1;
}

std::vector<std::string> GetReadingCodePageNames() {
    std::vector<std::string> names{plat::Sjis("自動判定")};
    for (int codePage : kChooserList) {
        names.push_back(GetCodePageDisplayName(codePage));
    }
    return names;
}

int GetReadingCodePageByIndex(int index) {
    // Position 1 is the first real page: 1 gives 20127 and 2 gives 932.
    return index >= 1 && index <= static_cast<int>(kChooserList.size())
               ? kChooserList[static_cast<size_t>(index - 1)]
               : 0;
}

int GetReadingCodePageIndex(int codePage) {
    const int index = GetCodePageIndex(codePage);
    // 932 stands at 1 in the plain list and so at 2 here; 28591 is absent, gives -1 and falls back
    // to 0.
    return index < 0 ? 0 : index + 1;
}
