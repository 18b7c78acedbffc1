/*
 * Picks English verbs from small fixed tables keyed by Japanese base forms, and joins an aspect
 * verb to a gloss. The three lookups are independent of each other and compare whole UTF-8
 * strings, so an inflected form finds nothing. An aspect found by the second lookup is what the
 * last function expects, which turns the gloss's first word into its -ing form by spelling rules.
 */
#include "components/mtbridge/gloss/glossJapaneseVerbChoice.h"

#include <algorithm>
#include <utility>

namespace gloss {
namespace {

// Knows lower case only; a capital vowel counts as a consonant.
bool IsVowelLetter(char c) {
    return std::string_view("aeiou").find(c) != std::string_view::npos;
}

// "reading", "writing", "running", "lying".
std::string Gerund(std::string_view verb) {
    // These endings keep their e: "agree" gives "agreeing", "dye" gives "dyeing". The test has to
    // come before the one that drops a final e.
    if (verb == "be" || verb == "see" || verb.ends_with("ee") || verb.ends_with("ye") ||
        verb.ends_with("oe")) {
        return std::string(verb) + "ing";
    }
    // Must also precede the rule for a final e, which would turn "lie" into "liing".
    if (verb.ends_with("ie")) {
        return std::string(verb.substr(0, verb.size() - 2)) + "ying";
    }
    if (verb.size() > 2 && verb.ends_with('e')) {
        return std::string(verb.substr(0, verb.size() - 1)) + "ing";
    }
    // One short syllable ending consonant, vowel, consonant doubles its
    // last letter (run, stop, sit); w, x and y never double.
    if (verb.size() == 3 && !IsVowelLetter(verb[0]) && IsVowelLetter(verb[1]) &&
        !IsVowelLetter(verb[2]) &&
        std::string_view("wxy").find(verb[2]) == std::string_view::npos) {
        return std::string(verb) + verb[2] + "ing";
    }
    return std::string(verb) + "ing";
}

}  // namespace

std::string_view VerbChosenByObject(std::string_view object, std::string_view verb) {
    // A verb that says no more than "do", "put out" or "take in" of its
    // object: English says the verb the object goes with. Games and
    // instruments are played, a sound is made, a picture or a medicine
    // taken.
    struct CChoice {
        std::string_view object;
        std::string_view verb;
        std::string_view english;
    };
    static constexpr CChoice kChoices[] = {
        {"テニス", "する", "play"},
        {"サッカー", "する", "play"},
        {"野球", "する", "play"},
        {"ゴルフ", "する", "play"},
        {"バスケットボール", "する", "play"},
        {"バレーボール", "する", "play"},
        {"卓球", "する", "play"},
        {"ゲーム", "する", "play"},
        {"将棋", "する", "play"},
        {"囲碁", "する", "play"},
        {"トランプ", "する", "play"},
        {"テニス", "やる", "play"},
        {"サッカー", "やる", "play"},
        {"野球", "やる", "play"},
        {"ゲーム", "やる", "play"},
        {"ピアノ", "弾く", "play"},
        {"ギター", "弾く", "play"},
        {"音", "出す", "make"},
        {"騒音", "出す", "make"},
        {"音", "立てる", "make"},
        {"写真", "撮る", "take"},
        {"薬", "飲む", "take"},
        {"シャワー", "浴びる", "take"},
        {"休憩", "取る", "take"},
        {"メモ", "取る", "take"},
        {"宿題", "する", "do"},
        {"質問", "する", "ask"},
        {"ミス", "する", "make"},
        {"約束", "する", "make"},
        {"努力", "する", "make"},
    };
    // Object and verb must both match: 音 with 出す gives "make", while 音 with another verb not
    // listed beside it gives the empty view. The views returned point at string literals, so they
    // stay valid after the call.
    for (const CChoice& choice : kChoices) {
        if (choice.object == object && choice.verb == verb) {
            return choice.english;
        }
    }
    return {};
}

// Callers must tell null from "": null means the verb is not listed, "" that it is listed and
// takes no preposition. Nouns used with する are listed without it, as 参加 is.
const char* PrepositionOfNiBefore(std::string_view verb) {
    static constexpr std::pair<std::string_view, const char*> kVerbs[] = {
        {"会う", ""},   {"出席", ""},     {"答える", ""}, {"似る", ""},   {"従う", ""},
        {"乗る", ""},   {"反対", ""},     {"勝つ", ""},   {"入る", ""},   {"参加", "in"},
        {"住む", "in"}, {"勤める", "at"}, {"着く", "at"}, {"到着", "at"}, {"興味", "in"},
    };
    for (const auto& [japanese, english] : kVerbs) {
        if (japanese == verb) {
            return english;
        }
    }
    return nullptr;
}

std::string_view AspectOfSecondVerb(std::string_view verb) {
    static constexpr std::pair<std::string_view, std::string_view> kAspects[] = {
        {"終える", "finish"}, {"終わる", "finish"},   {"終る", "finish"},
        {"始める", "start"},  {"続ける", "continue"},
    };
    for (const auto& [japanese, english] : kAspects) {
        if (japanese == verb) {
            return english;
        }
    }
    return {};
}

// Only the first word is inflected. With "start" and "write a letter", space is 5, "write" becomes
// "writing", and the remainder " a letter" is added with its own leading blank. For a single word
// find gives npos, so substr takes the whole gloss and nothing is added after it.
std::string WithAspect(std::string_view aspect, std::string_view gloss) {
    const size_t space = gloss.find(' ');
    const std::string_view first = gloss.substr(0, space);
    std::string out = std::string(aspect) + " " + Gerund(first);
    if (space != std::string_view::npos) {
        out += gloss.substr(space);
    }
    return out;
}

}  // namespace gloss
