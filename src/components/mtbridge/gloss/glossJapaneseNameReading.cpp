#include "components/mtbridge/gloss/glossJapaneseNameReading.h"

#include <algorithm>
#include <cctype>

#include "components/mtbridge/gloss/glossCode.h"
#include "components/mtbridge/gloss/glossNameSpelling.h"
#include "components/mtbridge/gloss/glossPos.h"
#include "platform/codePage.h"

namespace gloss {
namespace {

// A name of katakana parts joined by ・ or ＝ that MeCab keeps as one word
// (デイビッド・ハリス), spelt part by part; empty for any other word.
std::string DottedName(std::string_view utf8) {
    std::string english;
    size_t from = 0;
    bool dotted = false;
    for (;;) {
        size_t dot = std::min(utf8.find("・", from), utf8.find("＝", from));
        const std::string_view part =
            utf8.substr(from, dot == std::string_view::npos ? dot : dot - from);
        if (!IsKatakana(part)) {
            return {};
        }
        english += (english.empty() ? "" : " ") + EnglishNameOf(part);
        if (dot == std::string_view::npos) {
            return dotted ? english : std::string();
        }
        dotted = true;
        from = dot + std::string_view("・").size();  // ＝ is as long
    }
}

// What the word after a name says of it: no title, a title that any
// known name may take, or one only a person takes.
enum class Titled { kNo, kKnown, kAny };

// The English of a part of a name: a katakana name by its spelling, a
// proper noun in kanji by its reading; empty for any other word.
std::string NameOf(const CglossMorpheme& m, Titled titled, const CglossLexicon& lexicon) {
    const std::string surface = plat::Utf8FromSjis(m.surface);
    if (std::string dotted = DottedName(surface); !dotted.empty()) {
        return dotted;
    }
    // A・B・コール博士: initials of the name, in ASCII.
    if (const std::string letter = NarrowSign(m.surface);
        titled != Titled::kNo && letter.size() == 1 &&
        std::isupper(static_cast<unsigned char>(letter[0])) != 0) {
        return letter + ".";
    }
    const bool katakana = IsKatakana(surface);
    const bool proper = m.kind == MorphKind::kNoun && m.detail == "固有名詞";
    // Before a title a known name is one whatever MeCab makes of it
    // (ミラー教授 is no mirror); before a title only a person has
    // (オニール氏) any katakana word is.
    if (!proper &&
        !(titled != Titled::kNo && katakana && (titled == Titled::kAny || IsKnownName(surface)))) {
        return {};
    }
    // 東京: the dictionary knows places and the like; a person's name
    // (田中) MeCab marks as one is read as said.
    if (!katakana && titled == Titled::kNo && m.detail2 != "人名") {
        return {};
    }
    // The translator's own spelling of the name comes first.
    if (const std::optional<CglossCandidate> entry = lexicon.UserEntryFor(m.surface)) {
        return plat::Utf8FromSjis(entry->text);
    }
    return EnglishNameOf(katakana ? surface : plat::Utf8FromSjis(m.reading));
}

}  // namespace

size_t ReadJapaneseName(const std::vector<CglossMorpheme>& morphs, size_t i,
                        const CglossLexicon& lexicon, CglossClauseBuilder& out) {
    static constexpr std::pair<std::string_view, std::string_view> kTitles[] = {
        {"教授", "Prof."},
        {"博士", "Dr."},
        {"医師", "Dr."},
        {"氏", "Mr."},
        {"夫人", "Mrs."},
        {"社長", "President"},
        {"会長", "Chairman"},
        {"大統領", "President"},
        {"首相", "Prime Minister"},
        {"牧師", "Rev."},
        {"さん", ""},
        {"様", ""},
        {"さま", ""},
        {"君", ""},
        {"くん", ""},
        {"ちゃん", ""},
        {"先生", ""},
        {"選手", ""},
    };
    // The parts of the name, then what follows them.
    auto scan = [&](Titled titled, std::vector<std::string>* names) {
        size_t end = i;
        for (size_t j = i; j < morphs.size();) {
            size_t at = j;
            const std::string mark = plat::Utf8FromSjis(morphs[j].surface);
            if (!names->empty() && (mark == "・" || mark == "＝")) {
                ++at;  // ジョン・スミス: one name
            }
            std::string part =
                at < morphs.size() ? NameOf(morphs[at], titled, lexicon) : std::string();
            if (part.empty()) {
                break;
            }
            // An initial's point stands only before more of the name (B氏 is Mr. B).
            const std::string next =
                at + 1 < morphs.size() ? plat::Utf8FromSjis(morphs[at + 1].surface) : std::string();
            if (part.size() == 2 && part[1] == '.' && next != "・" && next != "＝") {
                part.pop_back();
            }
            names->push_back(std::move(part));
            j = end = at + 1;
        }
        return end;
    };
    // Titles only a person takes: what comes before them is a name
    // (テニス選手 is a tennis player, オニール氏 Mr. O'Neill).
    static constexpr std::string_view kPersonTitles[] = {"氏",   "博士", "教授", "夫人",
                                                         "牧師", "さん", "様",   "さま"};
    auto after = [&](size_t end) {
        return end < morphs.size() ? plat::Utf8FromSjis(morphs[end].surface) : std::string();
    };
    std::vector<std::string> names;
    size_t end = scan(Titled::kAny, &names);
    if (std::find(std::begin(kPersonTitles), std::end(kPersonTitles), after(end)) ==
        std::end(kPersonTitles)) {
        names.clear();
        end = scan(Titled::kKnown, &names);
    }
    const std::string_view* title = nullptr;
    for (const auto& [japanese, english] : kTitles) {
        title = after(end) == japanese ? &english : title;
    }
    if (names.empty()) {
        return 0;
    }
    if (title == nullptr) {
        names.clear();
        end = scan(Titled::kNo, &names);
        // ロンドン: the dictionary's word; a kanji name MeCab reads as a
        // person's (山本) is the name, whatever else it may mean.
        const bool kanjiName =
            morphs[i].detail2 == "人名" && !IsKatakana(plat::Utf8FromSjis(morphs[i].surface));
        if (names.empty() || (names.size() == 1 && !kanjiName &&
                              !lexicon.EnglishFor(morphs[i].base, kPosNoun, 1).empty())) {
            return 0;
        }
    }
    std::string english = title != nullptr && !title->empty() ? std::string(*title) : "";
    for (const std::string& part : names) {
        english += (english.empty() ? "" : " ") + part;
    }
    const size_t last = title != nullptr ? end : end - 1;
    CglossClauseUnit& unit = out.NewUnit(morphs[i], morphs[i].base, MorphKind::kNoun);
    out.Extend(unit, morphs[last]);
    unit.text = english;
    unit.literal = true;
    return last + 1 - i;
}

}  // namespace gloss
