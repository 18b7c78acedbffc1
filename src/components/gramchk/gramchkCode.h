// Code in running technical text: identifiers, formulas and commands,
// which no English dictionary or parser knows and a proofreader leaves
// as written.
#pragma once

#include <string>

// Whether the word at start..end is fastened to a sign of code with no
// blank between ("mc^2", "malloc()", "./configure", "x_max").
bool TouchesCode(const std::u16string& text, size_t start, size_t end);

// Whether the sentence speaks of code: it names a function, a command or
// the like, or holds a word fastened to a sign of code.
bool SpeaksOfCode(const std::u16string& text);

// Whether the word at start..end is a word of a command the sentence tells
// the reader to run ("Run make install after ..."): the lower-case words
// right after "run", "type", "enter" or "execute", up to a word that
// joins the rest of the sentence.
bool InCommand(const std::u16string& text, size_t start, size_t end);
