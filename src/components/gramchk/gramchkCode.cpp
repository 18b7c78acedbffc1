/*
 * Spots the code in an English sentence by scanning its UTF-16 text against fixed word lists. The
 * text is cut into runs of letters that keep their offsets, so a run can be matched in lower case
 * and still be checked against the characters around it in the original. One test looks at the
 * neighbours of a single span, another applies that test to the whole sentence, and the third
 * follows the words after a verb such as "run". No state is kept between calls.
 */
#include "components/gramchk/gramchkCode.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr std::u16string_view kCodeSigns = u"=^_/\\()[]{}<>#$`|~@";

// ASCII letters only, so digits, apostrophes and accented letters split a word: "don't" yields
// "don" and "t".
bool Letter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// The word is text[start, end), and lower is never empty, which InCommand needs when it reads
// lower[0].
struct Word {
    size_t start;
    size_t end;
    std::u16string lower;
};

std::vector<Word> WordsOf(const std::u16string& text) {
    std::vector<Word> words;
    // The header has no increment because both paths through the body move i forward themselves.
    for (size_t i = 0; i < text.size();) {
        if (!Letter(text[i])) {
            ++i;
            continue;
        }
        Word word{i, i, {}};
        while (i < text.size() && Letter(text[i])) {
            word.lower += Lower(text[i++]);
        }
        word.end = i;
        words.push_back(std::move(word));
    }
    return words;
}

// Nouns that name a piece of code, whose name stands beside them.
constexpr std::u16string_view kCodeNouns[] = {
    u"command",   u"commands",  u"function", u"functions", u"flag",       u"flags",   u"option",
    u"method",    u"methods",   u"variable", u"variables", u"library",    u"package", u"module",
    u"utility",   u"binary",    u"daemon",   u"macro",     u"subcommand", u"syscall", u"keyword",
    u"parameter", u"argument",  u"script",   u"returns",   u"compiler",   u"pointer", u"terminal",
    u"shell",     u"namespace", u"code"};

// Words that lead a command into the sentence ("Run make install").
constexpr std::u16string_view kCommandVerbs[] = {u"run", u"type", u"enter", u"execute"};

// Words that end a command and join the rest of the sentence.
constexpr std::u16string_view kCommandEnds[] = {
    u"after", u"before", u"when",  u"then", u"and", u"or",   u"to",   u"in",  u"on",
    u"from",  u"with",   u"until", u"once", u"if",  u"as",   u"at",   u"for", u"the",
    u"a",     u"an",     u"this",  u"that", u"it",  u"your", u"each", u"all", u"every"};

// The comparison is exact, so the word must already be in lower case.
template <size_t N>
bool OneOf(const std::u16string_view (&list)[N], const std::u16string& word) {
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

}  // namespace

bool TouchesCode(const std::u16string& text, size_t start, size_t end) {
    const bool before = start > 0 && kCodeSigns.find(text[start - 1]) != std::u16string_view::npos;
    // A full stop that a letter follows is a file's ending ("malloc.h"), not the sentence's end.
    const bool after = end < text.size() &&
                       (kCodeSigns.find(text[end]) != std::u16string_view::npos ||
                        (text[end] == u'.' && end + 1 < text.size() && Letter(text[end + 1])));
    return before || after;
}

bool SpeaksOfCode(const std::u16string& text) {
    const std::vector<Word> words = WordsOf(text);
    return std::any_of(words.begin(), words.end(), [&](const Word& word) {
        return OneOf(kCodeNouns, word.lower) || TouchesCode(text, word.start, word.end);
    });
}

bool InCommand(const std::u16string& text, size_t start, size_t end) {
    const std::vector<Word> words = WordsOf(text);
    // Stopping one short skips a verb with nothing after it; writing size() - 1 instead would wrap
    // around on an empty list.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (!OneOf(kCommandVerbs, words[i].lower)) {
            continue;
        }
        // In "Run make install after", k visits "make" (4..8) and "install" (9..16), then "after"
        // ends the walk.
        for (size_t k = i + 1; k < words.size() && !OneOf(kCommandEnds, words[k].lower); ++k) {
            const bool lower = text[words[k].start] == words[k].lower[0];
            // Only blanks between the words of a command.
            const bool joined =
                std::all_of(text.begin() + static_cast<std::ptrdiff_t>(words[k - 1].end),
                            text.begin() + static_cast<std::ptrdiff_t>(words[k].start),
                            [](char16_t c) { return c == u' '; });
            if (!lower || !joined) {
                // Leaves this command only; a later verb can still start another.
                break;
            }
            // Comes after the checks above, so a word past a comma or digit never counts.
            if (words[k].start <= start && end <= words[k].end) {
                return true;
            }
        }
    }
    return false;
}
