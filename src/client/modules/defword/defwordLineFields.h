// One defined word as a line of text: headword, translation and semantic
// display name, separated by TAB (the copied rows, ".tsv" files) or ","
// (".csv" files). Fields are taken by position, so an empty translation
// column stays empty; in a comma line a field may be quoted ("a, b", with ""
// for a quote).
#pragma once

#include <string>
#include <string_view>

struct DdefwordLineFields {
    std::string headword;
    std::string translation;
    std::string semanticName;
};

// Line ends are not part of the line. Blanks around each field are trimmed;
// separators after the third field become blanks of the display name.
DdefwordLineFields SplitDefwordLine(std::string_view line, char separator);

// Applies the input rules in fix mode to what was read from outside: the
// headword and the translation keep within the engine's limits and carry no
// half-width katakana and no line break; an EJ headword also keeps no leading
// space nor escaped bracket. direction: 0 EJ, 1 JE.
void FixDefwordHeadword(std::string& headword, int direction);
void FixDefwordTranslation(std::string& translation, int direction);

// The text of a file or the clipboard as Shift-JIS: a UTF-8 text (with or
// without its byte-order mark) is converted; anything else is taken as
// Shift-JIS already.
std::string DefwordTextAsSjis(std::string_view text);
