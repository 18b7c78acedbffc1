// Names written in kana, spelt in English: a Western name in katakana by
// its usual English spelling when the engine knows it (スミス is Smith),
// any other by Hepburn romanisation (たなか is Tanaka), so that a name
// comes out as one word of Latin letters rather than kana or the common
// noun it looks like (ブラウン is not "brown" in ブラウン博士).
#pragma once

#include <string>
#include <string_view>

namespace gloss {

// The English spelling of a name in hiragana or katakana (UTF-8),
// capitalised; empty when the text holds anything but kana.
std::string EnglishNameOf(std::string_view kana);

// Whether the name is one the engine knows the English spelling of.
bool IsKnownName(std::string_view katakana);

// Whether the text (UTF-8) is all katakana.
bool IsKatakana(std::string_view utf8);

}  // namespace gloss
