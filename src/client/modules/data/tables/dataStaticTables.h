// The program's constant tables: file extensions, file-dialog patterns and
// dictionary folders by edition and direction, the per-direction names, the
// part-of-speech names, the print header and footer tokens and the other
// constant strings. Each is built on its first use, so no table depends on
// the order in which static objects come into being; none changes later.
//
// Edition tables are read at row 2 x edition + direction (editions GENX 0,
// BIOX 1, IPX 2, Cortexa 3, Jurix 4; direction 0 English to Japanese, 1
// Japanese to English). An edition outside 0-4, as before the settings
// object has determined it, reads the GENX row; a direction other than 1
// reads the English-to-Japanese entry. Texts are Shift-JIS; folders use "/".
#pragma once

#include <span>
#include <string>
#include <string_view>

// The row of the edition tables.
int EditionTableRow(int edition, int direction);

// The native bilingual file's extension: ".edh" / ".jdh" ...
const std::string& NativeExtensionTable(int edition, int direction);
// The native extensions of all editions, the edition's own first, separated
// by blanks ("*.edh *.eih *.ebh") and by semicolons ("*.edh;*.eih;*.ebh").
const std::string& NativeWildcardTable(int edition, int direction);
const std::string& NativeFilterPatternTable(int edition, int direction);
// Relative to the system folder.
const std::string& LearnDicFolderTable(int edition, int direction);
const std::string& UserDicFolderTable(int edition, int direction);
const std::string& DicListFileTable(int edition, int direction);

// ".udc" / ".jdc".
const std::string& UserDicExtensionTable(int direction);
// "ej/" / "je/".
const std::string& DirectionFolderTable(int direction);

// Name n (0-17) of the direction's part-of-speech row; a row ends at its
// first empty name, and every name after it is empty too. "" outside the
// table.
const std::string& PartOfSpeechNameTable(int direction, int n);
// The number of names before the row's first empty one.
int PartOfSpeechNameCount(int direction);

// The 13 header and footer tokens, "&T" first.
std::span<const std::string_view> PrintTokenTable();
inline constexpr std::string_view PrintFieldSeparator = "|";

inline constexpr std::string_view StyleFileExtension = ".ini";
inline constexpr std::string_view DefaultStyleKey = "#default#";
// "<スタイルなし>".
const std::string& NoStyleName();

// Key prefixes of the word-level options: "AUX" ... "ETC" for EJ, "ETC" for JE.
std::span<const std::string_view> ModeEJGroupKeys();
inline constexpr std::string_view ModeJEGroupKey = "ETC";
// The four "Be …/Take …" forms of the JE translation mode's report.
std::span<const std::string> ModeJEBeVerbTexts();

std::span<const std::string> FontSampleTexts();
std::span<const std::string> FontSampleTextsEx();
// The dictionary-source file dialog's filter of the direction.
const std::string& DicSourceFilterTable(int direction);
