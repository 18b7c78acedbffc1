/*
 * Turns a name written in kana (UTF-8) into one capitalised word in Latin letters. EnglishNameOf
 * first brings the text to katakana, then looks for it in a fixed table of Western names, and
 * spells it syllable by syllable from a second table when no row matches. An empty string is the
 * sign of failure through the whole chain: a helper that meets a character it can't handle gives
 * up on the entire text rather than return part of it. No state is kept beyond the constant
 * tables, so the functions can be called in any order.
 */
#include "components/mtbridge/gloss/glossNameSpelling.h"

#include <cctype>
#include <utility>

namespace gloss {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Common Western family and given names as Japanese writes them, with the
// variants in common use.
constexpr Pair kNames[] = {
    {"スミス", "Smith"},
    {"ジョンソン", "Johnson"},
    {"ブラウン", "Brown"},
    {"ミラー", "Miller"},
    {"ジョーンズ", "Jones"},
    {"ウィリアムズ", "Williams"},
    {"ウィリアムス", "Williams"},
    {"デイビス", "Davis"},
    {"デービス", "Davis"},
    {"デイヴィス", "Davis"},
    {"ウィルソン", "Wilson"},
    {"テイラー", "Taylor"},
    {"テーラー", "Taylor"},
    {"アンダーソン", "Anderson"},
    {"トーマス", "Thomas"},
    {"ジャクソン", "Jackson"},
    {"ホワイト", "White"},
    {"ハリス", "Harris"},
    {"マーティン", "Martin"},
    {"トンプソン", "Thompson"},
    {"ガルシア", "Garcia"},
    {"マルティネス", "Martinez"},
    {"ロビンソン", "Robinson"},
    {"クラーク", "Clark"},
    {"ロドリゲス", "Rodriguez"},
    {"ルイス", "Lewis"},
    {"リー", "Lee"},
    {"ウォーカー", "Walker"},
    {"ホール", "Hall"},
    {"アレン", "Allen"},
    {"ヤング", "Young"},
    {"キング", "King"},
    {"ライト", "Wright"},
    {"スコット", "Scott"},
    {"グリーン", "Green"},
    {"ベイカー", "Baker"},
    {"ベーカー", "Baker"},
    {"アダムズ", "Adams"},
    {"アダムス", "Adams"},
    {"ネルソン", "Nelson"},
    {"ヒル", "Hill"},
    {"キャンベル", "Campbell"},
    {"ミッチェル", "Mitchell"},
    {"ロバーツ", "Roberts"},
    {"カーター", "Carter"},
    {"フィリップス", "Phillips"},
    {"エバンス", "Evans"},
    {"エヴァンス", "Evans"},
    {"ターナー", "Turner"},
    {"パーカー", "Parker"},
    {"コリンズ", "Collins"},
    {"エドワーズ", "Edwards"},
    {"スチュワート", "Stewart"},
    {"モリス", "Morris"},
    {"マーフィー", "Murphy"},
    {"クック", "Cook"},
    {"ロジャーズ", "Rogers"},
    {"モーガン", "Morgan"},
    {"クーパー", "Cooper"},
    {"ピーターソン", "Peterson"},
    {"リード", "Reed"},
    {"ベイリー", "Bailey"},
    {"ベル", "Bell"},
    {"ケリー", "Kelly"},
    {"ハワード", "Howard"},
    {"ワード", "Ward"},
    {"コックス", "Cox"},
    {"リチャードソン", "Richardson"},
    {"ウッド", "Wood"},
    {"ワトソン", "Watson"},
    {"ブルックス", "Brooks"},
    {"ベネット", "Bennett"},
    {"グレイ", "Gray"},
    {"グレー", "Gray"},
    {"ヒューズ", "Hughes"},
    {"プライス", "Price"},
    {"サンダース", "Sanders"},
    {"マイヤーズ", "Myers"},
    {"ロング", "Long"},
    {"ロス", "Ross"},
    {"フォスター", "Foster"},
    {"ムーア", "Moore"},
    {"シュミット", "Schmidt"},
    {"ウェーバー", "Weber"},
    {"マイヤー", "Meyer"},
    {"ワグナー", "Wagner"},
    {"ベッカー", "Becker"},
    {"ホフマン", "Hoffmann"},
    {"シュナイダー", "Schneider"},
    {"フィッシャー", "Fisher"},
    {"デュポン", "Dupont"},
    {"ベルナール", "Bernard"},
    {"ロッシ", "Rossi"},
    {"キム", "Kim"},
    {"パク", "Park"},
    {"チェン", "Chen"},
    {"ワン", "Wang"},
    {"チャン", "Zhang"},
    {"グエン", "Nguyen"},
    {"シン", "Singh"},
    {"クマール", "Kumar"},
    {"イワノフ", "Ivanov"},
    {"ハンセン", "Hansen"},
    {"ラーセン", "Larsen"},
    {"ゴードン", "Gordon"},
    {"ウォレス", "Wallace"},
    {"マレー", "Murray"},
    {"グラハム", "Graham"},
    {"ハミルトン", "Hamilton"},
    {"ストーン", "Stone"},
    {"ハント", "Hunt"},
    {"ブラック", "Black"},
    {"パーマー", "Palmer"},
    {"ミルズ", "Mills"},
    {"グラント", "Grant"},
    {"ナイト", "Knight"},
    {"フォード", "Ford"},
    {"マーシャル", "Marshall"},
    {"オーウェン", "Owen"},
    {"ハリソン", "Harrison"},
    {"ホームズ", "Holmes"},
    {"チャップマン", "Chapman"},
    {"ローレンス", "Lawrence"},
    {"ディクソン", "Dixon"},
    {"シンプソン", "Simpson"},
    {"ポーター", "Porter"},
    {"ハンター", "Hunter"},
    {"ショー", "Shaw"},
    {"ラッセル", "Russell"},
    {"ウェルズ", "Wells"},
    {"ペリー", "Perry"},
    {"バトラー", "Butler"},
    {"バーンズ", "Barnes"},
    {"ヘンダーソン", "Henderson"},
    {"コールマン", "Coleman"},
    {"ジェンキンス", "Jenkins"},
    {"パウエル", "Powell"},
    {"パターソン", "Patterson"},
    {"サリバン", "Sullivan"},
    {"ヘイズ", "Hayes"},
    {"グリフィン", "Griffin"},
    {"フォックス", "Fox"},
    {"アームストロング", "Armstrong"},
    {"ニュートン", "Newton"},
    {"ケネディ", "Kennedy"},
    {"リンカーン", "Lincoln"},
    {"チャーチル", "Churchill"},
    {"ジョン", "John"},
    {"メアリー", "Mary"},
    {"ジェームズ", "James"},
    {"ジェイムズ", "James"},
    {"ロバート", "Robert"},
    {"マイケル", "Michael"},
    {"ウィリアム", "William"},
    {"デビッド", "David"},
    {"デイビッド", "David"},
    {"デヴィッド", "David"},
    {"リチャード", "Richard"},
    {"ジョセフ", "Joseph"},
    {"チャールズ", "Charles"},
    {"ポール", "Paul"},
    {"マーク", "Mark"},
    {"ジョージ", "George"},
    {"ピーター", "Peter"},
    {"スーザン", "Susan"},
    {"サラ", "Sarah"},
    {"エミリー", "Emily"},
    {"エマ", "Emma"},
    {"アンナ", "Anna"},
    {"リンダ", "Linda"},
    {"エリザベス", "Elizabeth"},
    {"ジェニファー", "Jennifer"},
    {"リサ", "Lisa"},
    {"カレン", "Karen"},
    {"ナンシー", "Nancy"},
    {"ジェーン", "Jane"},
    {"ケイト", "Kate"},
    {"トム", "Tom"},
    {"マイク", "Mike"},
    {"ボブ", "Bob"},
    {"スティーブ", "Steve"},
    {"ケビン", "Kevin"},
    {"ブライアン", "Brian"},
    {"ダニエル", "Daniel"},
    {"クリス", "Chris"},
    {"アリス", "Alice"},
    {"ヘレン", "Helen"},
    {"ローラ", "Laura"},
    {"マリア", "Maria"},
    {"エリック", "Eric"},
    {"フランク", "Frank"},
    {"ヘンリー", "Henry"},
    {"ジャック", "Jack"},
    {"アン", "Anne"},
    {"ジュリア", "Julia"},
};

// Katakana as Hepburn writes it; the pairs of two characters come first so
// that キャ is "kya", not "kiya". Marks of foreign sounds (ファ, ティ, ヴ)
// as loanwords spell them.
constexpr Pair kKana[] = {
    {"キャ", "kya"}, {"キュ", "kyu"}, {"キョ", "kyo"}, {"シャ", "sha"}, {"シュ", "shu"},
    {"ショ", "sho"}, {"シェ", "she"}, {"チャ", "cha"}, {"チュ", "chu"}, {"チョ", "cho"},
    {"チェ", "che"}, {"ニャ", "nya"}, {"ニュ", "nyu"}, {"ニョ", "nyo"}, {"ヒャ", "hya"},
    {"ヒュ", "hyu"}, {"ヒョ", "hyo"}, {"ミャ", "mya"}, {"ミュ", "myu"}, {"ミョ", "myo"},
    {"リャ", "rya"}, {"リュ", "ryu"}, {"リョ", "ryo"}, {"ギャ", "gya"}, {"ギュ", "gyu"},
    {"ギョ", "gyo"}, {"ジャ", "ja"},  {"ジュ", "ju"},  {"ジョ", "jo"},  {"ジェ", "je"},
    {"ビャ", "bya"}, {"ビュ", "byu"}, {"ビョ", "byo"}, {"ピャ", "pya"}, {"ピュ", "pyu"},
    {"ピョ", "pyo"}, {"ファ", "fa"},  {"フィ", "fi"},  {"フェ", "fe"},  {"フォ", "fo"},
    {"ティ", "ti"},  {"ディ", "di"},  {"トゥ", "tu"},  {"ドゥ", "du"},  {"ウィ", "wi"},
    {"ウェ", "we"},  {"ウォ", "wo"},  {"ヴァ", "va"},  {"ヴィ", "vi"},  {"ヴェ", "ve"},
    {"ヴォ", "vo"},  {"デュ", "dyu"}, {"ア", "a"},     {"イ", "i"},     {"ウ", "u"},
    {"エ", "e"},     {"オ", "o"},     {"カ", "ka"},    {"キ", "ki"},    {"ク", "ku"},
    {"ケ", "ke"},    {"コ", "ko"},    {"サ", "sa"},    {"シ", "shi"},   {"ス", "su"},
    {"セ", "se"},    {"ソ", "so"},    {"タ", "ta"},    {"チ", "chi"},   {"ツ", "tsu"},
    {"テ", "te"},    {"ト", "to"},    {"ナ", "na"},    {"ニ", "ni"},    {"ヌ", "nu"},
    {"ネ", "ne"},    {"ノ", "no"},    {"ハ", "ha"},    {"ヒ", "hi"},    {"フ", "fu"},
    {"ヘ", "he"},    {"ホ", "ho"},    {"マ", "ma"},    {"ミ", "mi"},    {"ム", "mu"},
    {"メ", "me"},    {"モ", "mo"},    {"ヤ", "ya"},    {"ユ", "yu"},    {"ヨ", "yo"},
    {"ラ", "ra"},    {"リ", "ri"},    {"ル", "ru"},    {"レ", "re"},    {"ロ", "ro"},
    {"ワ", "wa"},    {"ヲ", "o"},     {"ン", "n"},     {"ガ", "ga"},    {"ギ", "gi"},
    {"グ", "gu"},    {"ゲ", "ge"},    {"ゴ", "go"},    {"ザ", "za"},    {"ジ", "ji"},
    {"ズ", "zu"},    {"ゼ", "ze"},    {"ゾ", "zo"},    {"ダ", "da"},    {"ヂ", "ji"},
    {"ヅ", "zu"},    {"デ", "de"},    {"ド", "do"},    {"バ", "ba"},    {"ビ", "bi"},
    {"ブ", "bu"},    {"ベ", "be"},    {"ボ", "bo"},    {"パ", "pa"},    {"ピ", "pi"},
    {"プ", "pu"},    {"ペ", "pe"},    {"ポ", "po"},    {"ヴ", "vu"},    {"ァ", "a"},
    {"ィ", "i"},     {"ゥ", "u"},     {"ェ", "e"},     {"ォ", "o"},     {"ャ", "ya"},
    {"ュ", "yu"},    {"ョ", "yo"},
};

// Hiragana and katakana lie between U+3041 and U+30FC, which UTF-8 writes in three bytes, so the
// loops here step by this much without working out lengths. A character of another length is
// caught by CodeAt, whose 0 makes the caller reject the text.
constexpr size_t kKanaBytes = 3;

// The code point of the three-byte UTF-8 character at `at`; 0 for any other.
char32_t CodeAt(std::string_view text, size_t at) {
    // The length test comes first, so a text cut off in mid-character gives 0 instead of a read
    // past its end. A lead byte of the form 1110xxxx marks a three-byte character.
    if (at + kKanaBytes > text.size() || (static_cast<unsigned char>(text[at]) & 0xF0) != 0xE0) {
        return 0;
    }
    // Joins 4, 6 and 6 payload bits: ア is E3 82 A2, so 0x3000, 0x80 and 0x22 make 0x30A2.
    return static_cast<char32_t>(((static_cast<unsigned char>(text[at]) & 0x0F) << 12) |
                                 ((static_cast<unsigned char>(text[at + 1]) & 0x3F) << 6) |
                                 (static_cast<unsigned char>(text[at + 2]) & 0x3F));
}

// The reverse of CodeAt. This layout holds for code points from 0x800 to 0xFFFF, and AsKatakana
// passes 0x30A1 to 0x30F6: カ, 0x30AB, becomes E3 82 AB.
std::string Utf8Of(char32_t c) {
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

// The range ends at 0x30FC, the long mark ー, so ラーメン counts as katakana throughout. The 0 that
// CodeAt gives for other characters lies outside the range, so callers need no separate test for
// it.
bool IsKatakanaCode(char32_t c) {
    return c >= 0x30A1 && c <= 0x30FC && c != 0x30FB;  // not the middle dot
}

// Hiragana as katakana: the two blocks run in step.
std::string AsKatakana(std::string_view kana) {
    std::string out;
    for (size_t at = 0; at < kana.size(); at += kKanaBytes) {
        const char32_t c = CodeAt(kana, at);
        // 0x3041 to 0x3096 is ぁ to ゖ, and adding 0x60 lands on ァ to ヶ, as か (0x304B) becomes カ
        // (0x30AB). Katakana passes through unchanged, so mixed text works, and so does hiragana
        // with ー in it.
        if (c >= 0x3041 && c <= 0x3096) {
            out += Utf8Of(c + 0x60);
        } else if (IsKatakanaCode(c)) {
            out += kana.substr(at, kKanaBytes);
        } else {
            // One foreign character rejects the whole text: a name with a kanji or a Latin letter
            // gets no spelling, and neither does one with a middle dot, such as ジョン・スミス.
            return {};
        }
    }
    return out;
}

// Hepburn spelling: ッ doubles the next consonant (ッチ is "tchi"), ー and
// the second vowel of a long o or u are left out, as passports write them
// (さとう is Sato, ゆうこ Yuko).
std::string Romanised(std::string_view katakana) {
    std::string out;
    // Set by ッ and spent on the next syllable. A ッ at the end has nothing to double and leaves no
    // trace: アッ gives "a".
    bool doubled = false;
    for (size_t at = 0; at < katakana.size();) {
        const std::string_view rest = katakana.substr(at);
        if (rest.starts_with("ッ")) {
            doubled = true;
            at += kKanaBytes;
            continue;
        }
        // Skipping ー leaves both out and doubled as they are: コーヒー gives "kohi".
        if (rest.starts_with("ー")) {
            at += kKanaBytes;
            continue;
        }
        std::string_view syllable;
        // The first row that starts the remaining text wins, so this loop depends on the
        // two-character rows standing before the single ones. The position moves by the row's own
        // length, 6 bytes for キャ and 3 for カ.
        for (const auto& [kana, roman] : kKana) {
            if (rest.starts_with(kana)) {
                syllable = roman;
                at += kana.size();
                break;
            }
        }
        // Katakana without a row, such as ヶ or ヰ, gets through AsKatakana but stops here. The
        // position has not moved in that case, so going on would loop forever.
        if (syllable.empty()) {
            return {};
        }
        // The doubled letter goes out before the syllable itself: イッサ gives "issa", and マッチ takes
        // a t and gives "matchi".
        if (doubled) {
            out += syllable.starts_with("ch") ? 't' : syllable[0];
            doubled = false;
        }
        // Judged by the last letter already written, not by the kana, so コウ, ショウ and オオノ lose the
        // second vowel and give "ko", "sho" and "ono". Other vowel pairs stay: ケイ gives "kei" and
        // ニイ "nii".
        const bool longVowel =
            !out.empty() && ((out.back() == 'o' && (syllable == "u" || syllable == "o")) ||
                             (out.back() == 'u' && syllable == "u"));
        if (!longVowel) {
            out += syllable;
        }
    }
    return out;
}

}  // namespace

// Checks without converting. Empty text is not katakana, and a length that is no multiple of three
// can't be whole kana, so both fail before the loop. The long mark ー counts, the middle dot
// doesn't.
bool IsKatakana(std::string_view utf8) {
    if (utf8.empty() || utf8.size() % kKanaBytes != 0) {
        return false;
    }
    for (size_t at = 0; at < utf8.size(); at += kKanaBytes) {
        if (!IsKatakanaCode(CodeAt(utf8, at))) {
            return false;
        }
    }
    return true;
}

// Compares whole names byte for byte and converts nothing, so the hiragana すみす is unknown here
// although EnglishNameOf finds Smith for it.
bool IsKnownName(std::string_view katakana) {
    for (const auto& [kana, english] : kNames) {
        if (kana == katakana) {
            return true;
        }
    }
    return false;
}

// The table goes before the syllable rules because those give a Western name the wrong letters:
// ジョン has a row and gives "John", where the rules would give "Jon". たなか has no row, so it becomes
// タナカ, then "tanaka", then "Tanaka".
std::string EnglishNameOf(std::string_view kana) {
    const std::string katakana = AsKatakana(kana);
    // Covers both an empty name and one that AsKatakana refused.
    if (katakana.empty()) {
        return {};
    }
    // Rows are compared after the conversion, so りさ and リサ both give "Lisa".
    for (const auto& [name, english] : kNames) {
        if (name == katakana) {
            return std::string(english);
        }
    }
    std::string out = Romanised(katakana);
    // Romanised may still give nothing, for a kana without a row or a lone ー, and out[0] needs a
    // character to work on. The inner cast is there because toupper must not be given a negative
    // char.
    if (!out.empty()) {
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    }
    return out;
}

}  // namespace gloss
