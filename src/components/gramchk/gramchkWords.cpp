/*
 * Cuts a sentence into tokens and answers the questions the word checks ask of them, from whether
 * a word is in a class to whether a noun is singular or plural. Positions stay UTF-16 offsets into
 * the sentence from the cut to the finished hit, so a finding over tokens can be turned back into
 * a stretch of text. Noun number rests on form plus dictionary: a guessed plural or singular
 * counts only when the speller accepts it. Doubt is answered with an unknown number or an empty
 * string.
 */
#include "components/gramchk/gramchkWords.h"

#include <algorithm>

#include "components/gramchk/gramchkSpeller.h"

namespace gramchk {

bool IsOneOf(Words list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

std::vector<Token> Tokens(const std::u16string& s) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < s.size();) {
        const char16_t c = s[i];
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            ++i;
            continue;
        }
        Token token;
        token.start = static_cast<int>(i);
        auto letter = [](char16_t x) {
            return (x >= u'a' && x <= u'z') || (x >= u'A' && x <= u'Z');
        };
        if (letter(c)) {
            // An apostrophe belongs to the word only with a letter after it: "don't" is one token,
            // while "dogs'" gives "dogs" and then "'" alone.
            while (i < s.size() &&
                   (letter(s[i]) || (s[i] == u'\'' && i + 1 < s.size() && letter(s[i + 1])))) {
                token.text += static_cast<char>(s[i]);
                token.lower += static_cast<char>(s[i] >= u'A' && s[i] <= u'Z' ? s[i] + 32 : s[i]);
                ++i;
            }
        } else {
            // A character beyond ASCII is stored as "?", which IsClauseEnd counts as the end of a
            // clause. Its empty lower form matches no word list.
            token.text = c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("?");
            ++i;
        }
        token.length = static_cast<int>(i) - token.start;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool IsClauseEnd(const Token& token) {
    return token.lower.empty() &&
           std::string_view(".,;:!?)").find(token.text[0]) != std::string_view::npos;
}

bool StartsUpper(const std::string& text) {
    return !text.empty() && text[0] >= 'A' && text[0] <= 'Z';
}

bool Known(const CgcSpeller& speller, const std::string& word) {
    return !word.empty() && speller.IsCorrect(word);
}

// The plural of a noun, when the dictionary knows it.
std::string PluralOf(const std::string& noun, const CgcSpeller& speller) {
    std::string plural;
    const char last = noun.back();
    const char beforeLast = noun.size() > 1 ? noun[noun.size() - 2] : ' ';
    // "city" becomes "cities", but "day" has a vowel before the y and becomes "days". The noun
    // must not be empty, since its last letter is read unchecked.
    if (last == 'y' && std::string_view("aeiou").find(beforeLast) == std::string_view::npos) {
        plural = noun.substr(0, noun.size() - 1) + "ies";
    } else if (last == 's' || last == 'x' || last == 'z' || last == 'o' ||
               std::string_view(noun).ends_with("ch") || std::string_view(noun).ends_with("sh")) {
        plural = noun + "es";
    } else {
        plural = noun + "s";
    }
    return Known(speller, plural) ? plural : std::string();
}

Number NumberOf(const std::string& noun, const CgcSpeller& speller) {
    // This test comes first because "people", "police" and "cattle" are also in kNotCounted, which
    // would make them unknown.
    if (IsOneOf(kPluralNouns, noun)) {
        return Number::kPlural;
    }
    if (noun.size() < 3 || IsOneOf(kFunctionWords, noun) || IsOneOf(kNotCounted, noun) ||
        !Known(speller, noun)) {
        return Number::kUnknown;
    }
    if (noun.ends_with('s') && !noun.ends_with("ss") && !noun.ends_with("us") &&
        !noun.ends_with("is") && !noun.ends_with("ics") &&
        !IsOneOf({"news", "series", "species", "means", "whereabouts", "headquarters"}, noun)) {
        // "cities" is tried as "city". "boxes" gives "boxe" here and needs the second try below,
        // which drops "es" to reach "box". Either candidate must also form this very noun again
        // through PluralOf.
        const std::string singular = noun.ends_with("ies") ? noun.substr(0, noun.size() - 3) + "y"
                                                           : noun.substr(0, noun.size() - 1);
        const bool plural = Known(speller, singular) && PluralOf(singular, speller) == noun;
        const std::string shorter = noun.substr(0, noun.size() - 2);
        return plural || (noun.ends_with("es") && Known(speller, shorter) &&
                          PluralOf(shorter, speller) == noun)
                   ? Number::kPlural
                   : Number::kUnknown;
    }
    return PluralOf(noun, speller).empty() ? Number::kUnknown : Number::kSingular;
}

void AddHit(const std::u16string& sentence, const std::vector<Token>& tokens, DgcTokenHit found,
            std::vector<DgcWordFormHit>& hits) {
    DgcWordFormHit hit;
    hit.type = found.type;
    hit.start = tokens[found.from].start;
    // The length runs to the end of the last token, blanks between included: tokens at 3 (length
    // 4) and 8 (length 5) give 13 - 3 = 10.
    hit.length = tokens[found.to].start + tokens[found.to].length - hit.start;
    if (std::any_of(hits.begin(), hits.end(), [&](const DgcWordFormHit& h) {
            return h.start == hit.start && h.length == hit.length;
        })) {
        return;
    }
    for (int k = hit.start; k < hit.start + hit.length; ++k) {
        const char16_t c = sentence[static_cast<size_t>(k)];
        hit.word += static_cast<char>(c < 0x80 ? c : u'?');
    }
    hit.correction = std::move(found.correction);
    hits.push_back(std::move(hit));
}

}  // namespace gramchk
