/*
 * Answers fixed lookup data: file extensions, folders, names and sample texts. Tables that depend
 * on edition and direction hold ten rows in pairs, and EditionTableRow turns the two numbers into
 * a row. The tables are function-local statics, so the references and spans handed out stay valid
 * while the program runs. Texts with characters beyond ASCII are written as UTF-8 and pass through
 * plat::Sjis when their table is built.
 */
#include "client/modules/data/tables/dataStaticTables.h"

#include <array>

#include "platform/codePage.h"

namespace {

constexpr int kEditions = 5;
constexpr int kRows = 2 * kEditions;

// A value other than 1 counts as 0, so the result can index a two-entry table.
int Direction(int direction) {
    return direction == 1 ? 1 : 0;
}

// A table of ten rows given as UTF-8 literals, converted on first use.
using Rows = std::array<std::string, kRows>;

Rows SjisRows(const std::array<const char*, kRows>& utf8) {
    Rows rows;
    for (int i = 0; i < kRows; ++i) {
        rows[i] = plat::Sjis(utf8[i]);
    }
    return rows;
}

// Every edition's native extension letters, the edition's own first.
Rows NativeFilePatterns(const char* separator) {
    static constexpr const char* kOrder[kEditions][3] = {
        {"dh", "ih", "bh"}, {"bh", "dh", "ih"}, {"ih", "dh", "bh"},
        {"dh", "ih", "bh"}, {"dh", "ih", "bh"},
    };
    Rows rows;
    for (int row = 0; row < kRows; ++row) {
        // Rows alternate by direction, and row / 2 is the edition: row 3 with separator ";" gives
        // "*.jbh;*.jdh;*.jih". The first pattern names the same extension that
        // NativeExtensionTable has in that row.
        char letter = row % 2 == 1 ? 'j' : 'e';
        for (int i = 0; i < 3; ++i) {
            rows[row] += std::string(i > 0 ? separator : "") + "*." + letter + kOrder[row / 2][i];
        }
    }
    return rows;
}

}  // namespace

// An edition outside 0 to 4 uses edition 0. Edition 2, direction 1 gives 2 * 2 + 1 = 5, the row of
// ".jih"; edition 7, direction 1 gives row 1.
int EditionTableRow(int edition, int direction) {
    return 2 * (edition >= 0 && edition < kEditions ? edition : 0) + Direction(direction);
}

const std::string& NativeExtensionTable(int edition, int direction) {
    static const Rows rows = {".edh", ".jdh", ".ebh", ".jbh", ".eih",
                              ".jih", ".edh", ".jdh", ".edh", ".jdh"};
    return rows[EditionTableRow(edition, direction)];
}

const std::string& NativeWildcardTable(int edition, int direction) {
    static const Rows rows = NativeFilePatterns(" ");
    return rows[EditionTableRow(edition, direction)];
}

const std::string& NativeFilterPatternTable(int edition, int direction) {
    static const Rows rows = NativeFilePatterns(";");
    return rows[EditionTableRow(edition, direction)];
}

const std::string& LearnDicFolderTable(int edition, int direction) {
    static const Rows rows = SjisRows({"ej/学習", "je/学習", "ej/learn", "je/learn", "ej/特許学習",
                                       "je/特許学習", "ej/学習", "je/学習", "ej/学習", "je/学習"});
    return rows[EditionTableRow(edition, direction)];
}

const std::string& UserDicFolderTable(int edition, int direction) {
    static const Rows rows = {"ej/user",    "je/user", "ej/bioxuser", "je/bioxuser", "ej/ipxuser",
                              "je/ipxuser", "ej/user", "je/user",     "ej/user",     "je/user"};
    return rows[EditionTableRow(edition, direction)];
}

const std::string& DicListFileTable(int edition, int direction) {
    static const std::array<std::string, 2> files = {"ej/dic/DicLstEJ.ini", "je/dic/DicLstJE.ini"};
    // The row modulo 2 is the direction again, so the edition has no effect: edition 3, direction
    // 1 gives row 7 and file 1.
    return files[EditionTableRow(edition, direction) % 2];
}

const std::string& UserDicExtensionTable(int direction) {
    static const std::array<std::string, 2> extensions = {".udc", ".jdc"};
    return extensions[Direction(direction)];
}

const std::string& DirectionFolderTable(int direction) {
    static const std::array<std::string, 2> folders = {"ej/", "je/"};
    return folders[Direction(direction)];
}

// Two blocks of 18 entries, one per direction: direction 1, n = 3 reads index 21. Empty entries
// fill each block after its last name.
const std::string& PartOfSpeechNameTable(int direction, int n) {
    static const std::array<std::string, 36> names = [] {
        static constexpr const char* kUtf8[36] = {
            "名詞",       "自動詞",   "他動詞", "動詞(原形)", "動詞",   "動名詞",
            "過去分詞",   "現在分詞", "形容詞", "副詞",       "副詞句", "前置詞句",
            "従属接続詞", "前置詞",   "単位",   "固有名詞",   "不定",   "",
            "名詞",       "動詞",     "形容詞", "形容動詞",   "副詞",   "格助詞",
            "連体助詞",   "不定",     "",       "",           "",       "",
            "",           "",         "",       "",           "",       ""};
        std::array<std::string, 36> table;
        for (int i = 0; i < 36; ++i) {
            table[i] = plat::Sjis(kUtf8[i]);
        }
        return table;
    }();
    static const std::string none;
    // A bad direction is not mapped to 0 here but gives the empty text. The limit on n keeps
    // direction 0 from reading into the other block.
    if ((direction != 0 && direction != 1) || n < 0 || n >= 18) {
        return none;
    }
    return names[18 * direction + n];
}

// Counts up to the first empty name: 17 for direction 0, 8 for direction 1 and 0 for other values.
// A name placed after a gap would not be counted.
int PartOfSpeechNameCount(int direction) {
    int count = 0;
    while (count < 18 && !PartOfSpeechNameTable(direction, count).empty()) {
        ++count;
    }
    return count;
}

std::span<const std::string_view> PrintTokenTable() {
    static constexpr std::string_view kTokens[] = {"&T", "&f", "&F", "&p", "&P", "&d", "&D",
                                                   "&m", "&M", "&u", "&U", "&v", "&V"};
    return kTokens;
}

const std::string& NoStyleName() {
    static const std::string name = plat::Sjis("<スタイルなし>");
    return name;
}

std::span<const std::string_view> ModeEJGroupKeys() {
    static constexpr std::string_view kKeys[] = {"AUX", "CONJ", "PREP", "ARTPRO", "KATA", "ETC"};
    return kKeys;
}

std::span<const std::string> ModeJEBeVerbTexts() {
    static const std::array<std::string, 4> texts = {
        plat::Sjis("Be …/Take …"), plat::Sjis("Am …/Take …"), plat::Sjis("Are …/Take …"),
        plat::Sjis("Is …/Takes …")};
    return texts;
}

std::span<const std::string> FontSampleTexts() {
    static const std::array<std::string, 2> texts = {plat::Sjis("Aaあぁアァ亜宇"), "AaBbYyZz"};
    return texts;
}

// Only index 1 holds the Latin sample; the first two entries match FontSampleTexts.
std::span<const std::string> FontSampleTextsEx() {
    static const std::array<std::string, 6> texts = [] {
        std::string japanese = plat::Sjis("Aaあぁアァ亜宇");
        return std::array<std::string, 6>{japanese, "AaBbYyZz", japanese,
                                          japanese, japanese,   japanese};
    }();
    return texts;
}

// Each filter alternates a label and its pattern, separated by "|", and "||" ends the list.
const std::string& DicSourceFilterTable(int direction) {
    static const std::array<std::string, 2> filters = {
        plat::Sjis("英日辞書ソースファイル (*.opt)|*.opt|全てのファイル (*.*)|*.*||"),
        plat::Sjis("日英辞書ソースファイル (*.dic)|*.dic|全てのファイル (*.*)|*.*||")};
    return filters[Direction(direction)];
}
