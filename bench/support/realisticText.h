// Realistic generated text for the benchmarks, the same for the same seed:
// English and Japanese sentences drawn from vocabularies of 50,000 words each
// with Zipf frequencies (the r-th word about 1/r as often as the first), so
// that common words are very common and most words rare, as in real text.
// Sentence lengths follow a log-normal spread like running text (English a
// median of 17 words, from 3 to about 70; Japanese a median of 9 phrases, some
// 40 characters). Japanese mixes kanji compounds, hiragana endings and
// particles, katakana loanwords and Latin names and numbers, with "、" and "。".
// Edit makes a near copy of a sentence: a few words replaced, dropped or added.
// RunningEnglish and RunningJapanese add what running text has beside plain
// words, none of which ends a sentence: titles before names, abbreviations,
// decimals and amounts, phrases in parentheses and quotes, and now and then a
// sentence that is a quotation or ends with one; Japanese also Latin names
// set off by blanks, katakana compounds with a middle dot, dates, times and
// ranges in half- and full-width digits, and titles in 『』.
// All text is UTF-8; every character is in code page 932.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace benchsupport {

class RealisticText {
  public:
    static constexpr size_t kVocabulary = 50000;

    explicit RealisticText(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {
        MakeEnglish();
        MakeJapanese();
        double total = 0;
        cumulative_.reserve(kVocabulary);
        for (size_t r = 1; r <= kVocabulary; ++r) {
            total += 1.0 / static_cast<double>(r);
            cumulative_.push_back(total);
        }
    }

    std::string English() { return Join(EnglishWords(), false); }
    std::string Japanese() { return Join(JapanesePhrases(), true); }

    std::string RunningEnglish() {
        std::vector<std::string> words = EnglishWords();
        std::string mark = words.back();
        words.pop_back();
        auto inside = [&] { return 1 + Next() % words.size(); };
        if (Next() % 4 == 0) {
            static const char* const titles[] = {"Mr.", "Dr.", "Ms.", "Prof.", "St."};
            std::string name = Capitalised(english_[Zipf()]);
            words.insert(words.begin() + static_cast<long>(inside()),
                         std::string(titles[Next() % std::size(titles)]) + " " + name);
        }
        if (Next() % 6 == 0) {
            static const char* const latin[] = {"e.g.", "i.e.", "cf.", "vs.", "approx."};
            words.insert(words.begin() + static_cast<long>(inside()),
                         std::string(latin[Next() % std::size(latin)]) + " " + english_[Zipf()]);
        }
        if (Next() % 8 == 0) {
            // Before a capital these would end the sentence, as they do
            // there in running text.
            static const char* const general[] = {"etc.", "Inc.", "Ltd.",   "a.m.",  "p.m.",
                                                  "U.S.", "Jan.", "Fig. 3", "No. 12"};
            words.insert(words.begin() + static_cast<long>(inside()),
                         std::string(general[Next() % std::size(general)]) + " " +
                             kLowerWords[Next() % std::size(kLowerWords)]);
        }
        if (Next() % 4 == 0) {
            static const char* const amounts[] = {"", "$", "", "v"};
            static const char* const units[] = {"", "%", " MB", " kg", ""};
            words.insert(words.begin() + static_cast<long>(inside()),
                         std::string(amounts[Next() % std::size(amounts)]) +
                             std::to_string(Next() % 1000) + "." + std::to_string(Next() % 100) +
                             units[Next() % std::size(units)]);
        }
        if (Next() % 5 == 0 && words.size() > 3) {
            size_t from = inside() - 1;
            size_t to = std::min(words.size() - 1, from + 1 + Next() % 4);
            words[from] = "(" + words[from];
            words[to] += ")";
        }
        if (Next() % 6 == 0 && words.size() > 3) {
            size_t from = inside() - 1;
            size_t to = std::min(words.size() - 1, from + Next() % 3);
            words[from] = "\"" + words[from];
            words[to] += "\"";
        }
        std::string sentence = Join(words, false);
        switch (Next() % 20) {
            case 0:  // a quoted sentence
                return "\"" + sentence + mark + "\"";
            case 1:  // a sentence that ends inside a quotation
                return sentence + " \"" + english_[Zipf()] + " " + english_[Zipf()] + mark + "\"";
            case 2:  // a sentence that ends with a bracketed remark
                return sentence + " (see " + Capitalised(english_[Zipf()]) + " " +
                       std::to_string(1 + Next() % 40) + ")" + mark;
            default:
                return sentence + mark;
        }
    }

    std::string RunningJapanese() {
        std::vector<std::string> phrases = JapanesePhrases();
        std::string mark = phrases.back();
        phrases.pop_back();
        auto inside = [&] { return Next() % (phrases.size() + 1); };
        if (Next() % 4 == 0) {
            phrases.insert(phrases.begin() + static_cast<long>(inside()),
                           "「" + JapanesePhrase() + JapanesePhrase() + "」と");
        }
        if (Next() % 5 == 0) {
            phrases.insert(phrases.begin() + static_cast<long>(inside()),
                           "（" + japanese_[Zipf()] + "）");
        }
        if (Next() % 5 == 0) {
            static const char* const units[] = {"％", "MB", "円", "倍"};
            phrases.insert(phrases.begin() + static_cast<long>(inside()),
                           std::to_string(Next() % 100) + "." + std::to_string(Next() % 10) +
                               units[Next() % std::size(units)] + "の");
        }
        if (Next() % 12 == 0) {
            // A quotation with its own full stop, carried on by a particle.
            phrases.insert(phrases.begin() + static_cast<long>(inside()),
                           "「" + JapanesePhrase() + JapanesePhrase() + "です。」と");
        }
        if (Next() % 4 == 0) {
            // Latin names set off by blanks, as in "Microsoft Word 2019 で".
            std::string latin = Capitalised(english_[1000 + Next() % 20000]);
            if (Next() % 2 == 0) {
                latin += " " + Capitalised(english_[Zipf()]);
            }
            if (Next() % 3 == 0) {
                latin += " " + std::to_string(Next() % 2030);
            }
            // Not first: a sentence does not start with the blank.
            phrases.insert(phrases.begin() + static_cast<long>(std::max<size_t>(1, inside())),
                           " " + latin + " " + kParticles[Next() % std::size(kParticles)]);
        }
        if (Next() % 6 == 0) {
            // Katakana compounds joined by a middle dot.
            phrases.insert(phrases.begin() + static_cast<long>(inside()),
                           KatakanaWord() + "・" + KatakanaWord() + "の");
        }
        if (Next() % 6 == 0) {
            // Dates and times, in half- and full-width digits, and ranges.
            static const char* const shapes[] = {"%u年%u月%u日に", "%u時%u分から", "%u〜%u日の",
                                                 "第%u章の%u節で"};
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, shapes[Next() % std::size(shapes)],
                          static_cast<unsigned>(1990 + Next() % 40),
                          static_cast<unsigned>(1 + Next() % 12),
                          static_cast<unsigned>(1 + Next() % 28));
            std::string date = buffer;
            if (Next() % 3 == 0) {
                date = FullWidthDigits(date);
            }
            phrases.insert(phrases.begin() + static_cast<long>(inside()), date);
        }
        if (Next() % 10 == 0) {
            // A title in double corner brackets.
            phrases.insert(phrases.begin() + static_cast<long>(inside()),
                           "『" + japanese_[Zipf()] + japanese_[Zipf()] + "』を");
        }
        std::string sentence = Join(phrases, true);
        switch (Next() % 16) {
            case 0:  // a quoted sentence
                return "「" + sentence + mark + "」";
            case 1:
                return sentence + (Next() % 2 == 0 ? "！" : "？");
            default:
                return sentence + mark;
        }
    }

    // English is edited by words, Japanese by phrases.
    std::string Edit(std::string_view sentence, bool japanese, int edits) {
        std::vector<std::string> parts =
            japanese ? SplitJapanese(sentence) : SplitEnglish(sentence);
        for (int e = 0; e < edits && parts.size() > 1; ++e) {
            size_t at = Next() % (parts.size() - 1);  // the closing mark stays
            std::string fresh = japanese ? JapanesePhrase() : english_[Zipf()];
            switch (Next() % 3) {
                case 0:
                    parts[at] = fresh;
                    break;
                case 1:
                    parts.erase(parts.begin() + static_cast<long>(at));
                    break;
                default:
                    parts.insert(parts.begin() + static_cast<long>(at), fresh);
                    break;
            }
        }
        return Join(parts, japanese);
    }

    uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

  private:
    // A katakana word of the vocabulary's kind, not drawn from it.
    std::string KatakanaWord() {
        static const std::vector<std::string> katakana = Characters(kKatakana);
        std::string word;
        for (size_t i = 0, length = 2 + Next() % 4; i < length; ++i) {
            word += katakana[Next() % katakana.size()];
        }
        return word;
    }

    static std::string FullWidthDigits(std::string_view text) {
        std::string out;
        for (char c : text) {
            if (c >= '0' && c <= '9') {
                out += "\xEF\xBC";
                out += static_cast<char>(0x90 + (c - '0'));
            } else {
                out += c;
            }
        }
        return out;
    }

    static std::string Capitalised(std::string word) {
        if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') {
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        }
        return word;
    }

    double Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

    size_t Zipf() {
        double u = Uniform() * cumulative_.back();
        return static_cast<size_t>(std::lower_bound(cumulative_.begin(), cumulative_.end(), u) -
                                   cumulative_.begin());
    }

    // Log-normal around the median, clamped.
    size_t Length(double median, double spread, size_t low, size_t high) {
        double u1 = std::max(Uniform(), 1e-12);
        double u2 = Uniform();
        double normal = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
        auto length = static_cast<size_t>(std::lround(median * std::exp(spread * normal)));
        return std::clamp(length, low, high);
    }

    std::vector<std::string> EnglishWords() {
        size_t count = Length(17, 0.5, 3, 70);
        std::vector<std::string> words;
        for (size_t i = 0; i < count; ++i) {
            uint64_t kind = Next() % 100;
            if (kind < 3) {
                words.push_back(std::to_string(Next() % (kind == 0 ? 100000 : 100)));
            } else {
                words.push_back(english_[Zipf()]);
            }
            if (i + 1 < count && Next() % 12 == 0) {
                words.back() += ',';
            }
        }
        words[0][0] = static_cast<char>(
            words[0][0] >= 'a' && words[0][0] <= 'z' ? words[0][0] - 'a' + 'A' : words[0][0]);
        words.push_back(Next() % 8 == 0 ? "?" : ".");
        return words;
    }

    std::string JapanesePhrase() {
        uint64_t kind = Next() % 100;
        std::string phrase = japanese_[Zipf()];
        if (kind < 70) {
            phrase += kParticles[Next() % std::size(kParticles)];
        } else if (kind < 90) {
            phrase += kEndings[Next() % std::size(kEndings)];
        } else if (kind < 95) {
            phrase += std::to_string(1 + Next() % 500);
        }
        if (Next() % 10 == 0) {
            phrase += "、";
        }
        return phrase;
    }

    std::vector<std::string> JapanesePhrases() {
        size_t count = Length(9, 0.5, 2, 40);
        std::vector<std::string> phrases;
        for (size_t i = 0; i < count; ++i) {
            phrases.push_back(JapanesePhrase());
        }
        phrases.push_back(Next() % 10 == 0 ? "か。" : "。");
        return phrases;
    }

    static std::string Join(const std::vector<std::string>& parts, bool japanese) {
        std::string out;
        for (size_t i = 0; i < parts.size(); ++i) {
            // English marks close up to the word before.
            bool mark = parts[i] == "." || parts[i] == "?";
            if (!japanese && i > 0 && !mark) {
                out += ' ';
            }
            out += parts[i];
        }
        return out;
    }

    static std::vector<std::string> SplitEnglish(std::string_view text) {
        std::vector<std::string> out;
        size_t start = 0;
        while (start < text.size()) {
            size_t space = std::min(text.find(' ', start), text.size());
            if (space > start) {
                out.emplace_back(text.substr(start, space - start));
            }
            start = space + 1;
        }
        if (!out.empty() && out.back().size() > 1 &&
            (out.back().back() == '.' || out.back().back() == '?')) {
            std::string mark(1, out.back().back());
            out.back().pop_back();
            out.push_back(mark);
        }
        return out;
    }

    // Phrases end after a particle, an ending or a comma: cut after every
    // hiragana run that follows something else.
    static std::vector<std::string> SplitJapanese(std::string_view text) {
        std::vector<std::string> out;
        std::string current;
        bool inKana = false;
        for (size_t i = 0; i < text.size();) {
            auto byte = static_cast<unsigned char>(text[i]);
            size_t length = byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            std::string_view character = text.substr(i, length);
            bool hiragana = length == 3 && character >= "ぁ" && character <= "ゖ";
            if (inKana && !hiragana && !current.empty()) {
                out.push_back(std::move(current));
                current.clear();
            }
            current += character;
            inKana = hiragana;
            i += length;
        }
        if (!current.empty()) {
            out.push_back(std::move(current));
        }
        return out;
    }

    static std::vector<std::string> Characters(std::string_view utf8) {
        std::vector<std::string> out;
        for (size_t i = 0; i < utf8.size();) {
            auto byte = static_cast<unsigned char>(utf8[i]);
            size_t length = byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            out.emplace_back(utf8.substr(i, length));
            i += length;
        }
        return out;
    }

    // The commonest words as they are; the rest made of syllables, longer
    // the rarer, each distinct.
    void MakeEnglish() {
        static const char* const common[] = {
            "the",   "of",   "and",    "to",   "a",      "in",    "is",     "that",  "for",
            "it",    "with", "as",     "on",   "be",     "by",    "this",   "are",   "or",
            "from",  "at",   "not",    "you",  "can",    "an",    "which",  "will",  "if",
            "have",  "has",  "all",    "file", "when",   "more",  "data",   "new",   "one",
            "use",   "your", "we",     "they", "their",  "was",   "its",    "other", "these",
            "click", "text", "window", "user", "system", "value", "select", "each",  "set",
            "may",   "must", "then",   "only", "also",   "into",  "than",   "should"};
        static const char* const syllables[] = {
            "ka", "to",  "ri", "men", "sa",  "lo",   "pre", "ver", "an",  "tion", "de",  "con",
            "mi", "ble", "st", "or",  "ex",  "ul",   "pa",  "ne",  "dis", "ing",  "ro",  "ta",
            "ba", "cu",  "fi", "gra", "hel", "jo",   "ly",  "mo",  "nu",  "pi",   "qua", "sen",
            "ti", "un",  "vi", "wa",  "ze",  "ment", "ous", "ive", "al",  "er"};
        english_.assign(std::begin(common), std::end(common));
        std::unordered_set<std::string> seen(english_.begin(), english_.end());
        for (size_t r = english_.size(); english_.size() < kVocabulary; ++r) {
            size_t parts = 1 + (r > 300) + (r > 3000) + (r > 20000) + Next() % 2;
            std::string word;
            for (size_t p = 0; p < parts; ++p) {
                word += syllables[Next() % std::size(syllables)];
            }
            if (seen.insert(word).second) {
                english_.push_back(word);
            }
        }
    }

    // Kanji compounds of one to three characters, katakana words and Latin
    // names and acronyms.
    void MakeJapanese() {
        std::vector<std::string> kanji = Characters(kKanji);
        std::vector<std::string> katakana = Characters(kKatakana);
        std::unordered_set<std::string> seen;
        while (japanese_.size() < kVocabulary) {
            uint64_t kind = Next() % 100;
            std::string word;
            if (kind < 65) {
                size_t length = 1 + (Next() % 10 > 1) + (Next() % 6 == 0);
                for (size_t i = 0; i < length; ++i) {
                    word += kanji[Next() % kanji.size()];
                }
            } else if (kind < 93) {
                size_t length = 2 + Next() % 5;
                for (size_t i = 0; i < length; ++i) {
                    word += katakana[Next() % katakana.size()];
                }
                if (Next() % 3 == 0) {
                    word += "ー";
                }
            } else {
                word = english_[1000 + Next() % 20000];
                if (Next() % 2 == 0) {
                    word[0] = static_cast<char>(word[0] - 'a' + 'A');
                }
            }
            if (seen.insert(word).second) {
                japanese_.push_back(word);
            }
        }
    }

    // Common kanji of everyday text (all in JIS level 1).
    static constexpr const char* kKanji =
        "日一国会人年大十二本中長出三同時政事自行社見月分議後前民生連五発間対上部東者党地合市業内"
        "相方四定今回新場金員九入選立開手米力学問高代明実円関決子動京全目表戦経通外最言氏現理調体"
        "化田当八六約主題下首意法不来作性的要用制治度務強気小七成期公持野協取都和統以機平総加山思"
        "家話世受区領多県続進正安設保改数記院女初北午指権心界支第産結百派点教報済書府活原先共得解"
        "名交資予川向際査勝面委告軍文反元重近千考判認画海参売利組知案道信策集在件団別物側任引使求"
        "所次水半品昨論計死官増係感特情投示変打男基私各始島直両朝革価式確村提運終挙果西勢減台広容"
        "必応演電歳住争談能無再位置企真流格有疑口過局少放税検藤町常校料沢裁状工建語球営空職証土与"
        "急止送援供可役構木割聞身費付施切由説転食比難防補車優夫研収断井何南石足違消境神番規術護展"
        "態導鮮備宅害配副算視条幹独警宮究育席輸訪楽起万着乗店述残想線率病農州武声質念待試族象銀域"
        "助労例衛然早張映限親額監環験追審商葉義伝働形景落欧担好退準賞訴辺造英被株頭技低毎医復仕去";
    static constexpr const char* kKatakana =
        "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"
        "ガギグゲゴザジズゼゾダデドバビブベボパピプペポャュョッ";
    static constexpr const char* kLowerWords[] = {"and", "the", "in", "to", "for", "with", "or"};
    static constexpr const char* kParticles[] = {"の", "に",   "は",   "を", "が",   "で", "と",
                                                 "も", "から", "まで", "へ", "より", "や"};
    static constexpr const char* kEndings[] = {"する",   "します", "した",   "して",     "される",
                                               "された", "です",   "である", "している", "できる",
                                               "なる",   "ない",   "れる",   "ます"};

    uint64_t state_;
    std::vector<std::string> english_;
    std::vector<std::string> japanese_;
    std::vector<double> cumulative_;
};

}  // namespace benchsupport
