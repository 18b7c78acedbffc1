#include "components/gramchk/gramchkEngine.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>
#include <vector>

#include "components/gramchk/gramchkCode.h"
#include "components/gramchk/gramchkConfusions.h"
#include "components/gramchk/gramchkSlips.h"
#include "components/gramchk/gramchkWordForms.h"
#include "platform/codePage.h"

namespace {

// Seconds link-grammar may spend on one parse; a parse that runs out reports
// the sentence as not checked.
constexpr int kParseSeconds = 1;

std::u16string FromLatin1(const std::string& bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        out += static_cast<char16_t>(c);
    }
    return out;
}

std::string Utf8(const std::u16string& text) {
    std::string out;
    icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
    return out;
}

// Words that are names, codes or identifiers rather than English words.
bool IsCheckedWord(const std::u16string& word) {
    if (word.size() < 2) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        const char16_t c = word[i];
        if (u_isdigit(c) || c == u'_' || (i > 0 && u_isupper(c))) {
            return false;
        }
    }
    return true;
}

// Words with full stops inside made of short parts ("a.m", "e.g", "U.S")
// are abbreviations.
bool IsAbbreviation(const std::u16string& word) {
    if (word.find(u'.') == std::u16string::npos) {
        return false;
    }
    size_t part = 0;
    for (const char16_t c : word) {
        part = c == u'.' ? 0 : part + 1;
        if (part > 3) {
            return false;
        }
    }
    return true;
}

// Abbreviations after which a full stop does not end the sentence.
bool EndsWithAbbreviation(const std::u16string& text) {
    static const std::u16string kTitles[] = {u"Dr",  u"Mr", u"Mrs", u"Ms",  u"Prof",  u"St",
                                             u"etc", u"vs", u"No",  u"Fig", u"approx"};
    size_t end = text.find_last_not_of(u" \t\r\n");
    if (end == std::u16string::npos || text[end] != u'.') {
        return false;
    }
    size_t start = end;
    while (start > 0 && (u_isalpha(text[start - 1]) || text[start - 1] == u'.')) {
        --start;
    }
    const std::u16string word = text.substr(start, end - start);
    return IsAbbreviation(word) ||
           std::find(std::begin(kTitles), std::end(kTitles), word) != std::end(kTitles);
}

// The sentence as the grammar parser reads it, with the sentence's code
// point that each byte comes from.
struct DgcParseText {
    std::string utf8;
    std::vector<int> origin;
};

bool IsArticleAt(const std::u16string& text, size_t at, size_t length) {
    const bool wordStart = at == 0 || !u_isalnum(text[at - 1]);
    const size_t next = at + length;
    return wordStart && next + 1 < text.size() && text[next] == u' ' && u_isalpha(text[next + 1]) &&
           (text[at] == u'a' || text[at] == u'A') && (length == 1 || text[at + 1] == u'n');
}

const std::pair<std::u16string_view, std::u16string_view> kSpelledOut[] = {
    {u"e.g.", u"for example"},
    {u"E.g.", u"For example"},
    {u"i.e.", u"that is"},
    {u"I.e.", u"That is"}};

// Each closed "(...)" aside and a list item's number ("a)", "2)") are
// blanked out: an aside is often a fragment ("see the next step") that does
// not parse with the sentence around it.
// The parser chooses "a" or "an" by the next word's first letter, which
// the style rules do by its sound ("a unicorn", "an hour"), so each article
// is given to it in the spelling it expects.
DgcParseText ParseTextOf(const std::u16string& text) {
    std::u16string plain = text;
    for (size_t marker = plain.find(u')'); marker != std::u16string::npos;
         marker = plain.find(u')', marker + 1)) {
        size_t number = marker;
        while (number > 0 && marker - number < 3 && u_isalnum(plain[number - 1])) {
            --number;
        }
        const size_t before = plain.find_last_not_of(u" \t\r\n", number == 0 ? 0 : number - 1);
        const bool itemStart =
            number == 0 || before == std::u16string::npos ||
            (number != marker && before < number && u_strchr(u".!?:", plain[before]) != nullptr);
        if (number != marker && itemStart) {
            std::fill(plain.begin() + static_cast<std::ptrdiff_t>(number),
                      plain.begin() + static_cast<std::ptrdiff_t>(marker) + 1, u' ');
        }
    }
    for (size_t open = plain.find(u'('); open != std::u16string::npos;
         open = plain.find(u'(', open + 1)) {
        const size_t close = plain.find(u')', open);
        if (close == std::u16string::npos) {
            break;
        }
        std::fill(plain.begin() + static_cast<std::ptrdiff_t>(open),
                  plain.begin() + static_cast<std::ptrdiff_t>(close) + 1, u' ');
        open = close;
    }
    DgcParseText parse;
    auto put = [&](char16_t c, int from) {
        const std::string bytes = Utf8(std::u16string(1, c));
        parse.utf8 += bytes;
        parse.origin.insert(parse.origin.end(), bytes.size(), from);
    };
    for (size_t i = 0; i < plain.size(); ++i) {
        // The parser has no word for the abbreviations of a list's lead-in:
        // it reads the words they stand for.
        const bool wordStart = i == 0 || !u_isalnum(plain[i - 1]);
        const auto spelledOut = std::find_if(
            std::begin(kSpelledOut), std::end(kSpelledOut), [&](const auto& abbreviation) {
                const std::u16string_view written = abbreviation.first;
                return wordStart && plain.compare(i, written.size(), written) == 0 &&
                       (i + written.size() == plain.size() ||
                        !u_isalnum(plain[i + written.size()]));
            });
        if (spelledOut != std::end(kSpelledOut)) {
            for (const char16_t c : spelledOut->second) {
                put(c, static_cast<int>(i));
            }
            i += spelledOut->first.size() - 1;
            continue;
        }
        const size_t length = IsArticleAt(plain, i, 2) ? 2 : IsArticleAt(plain, i, 1) ? 1 : 0;
        if (length == 0) {
            put(plain[i], static_cast<int>(i));
            continue;
        }
        put(plain[i], static_cast<int>(i));
        if (u_strchr(u"aeiouAEIOU", plain[i + length + 1]) != nullptr) {
            put(u'n', static_cast<int>(i));
        }
        i += length - 1;
    }
    return parse;
}

bool IsPunctuation(const std::string& word) {
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return std::ispunct(static_cast<unsigned char>(c)) != 0; });
}

struct WordFormRule {
    int type;
    const char* name;
    const char* message;
    const char* explanation;
};

const WordFormRule kWordFormRules[] = {
    {kGcTypeDoubleComparative, "Double comparative", "比較級が二重になっています。",
     "-er や -est の付いた比較級・最上級の前に more や most は付けません。\n"
     "例: \"more shorter\" -> \"shorter\", \"more better\" -> \"better\""},
    {kGcTypeSingularAfterNumber, "Singular after a number", "二以上の数の後の名詞は複数形です。",
     "two, three などの数の後では、数えられる名詞は複数形になります。\n"
     "例: \"three night\" -> \"three nights\""},
    {kGcTypeEachOfAgreement, "Subject and verb: \"each of\"",
     "\"each of ...\" が主語のとき、動詞は単数形です。",
     "each of, either of, neither of で始まる主語は一つのものを指すので、動詞は三人称単数形に"
     "なります。\n例: \"Each of the rooms have\" -> \"Each of the rooms has\""},
    {kGcTypeFormAfterDo, "Verb form after \"do\"", "do, does, did の後の動詞は原形です。",
     "did や doesn't の後では、動詞は過去形や三人称単数形ではなく原形になります。\n"
     "例: \"didn't went\" -> \"didn't go\", \"doesn't likes\" -> \"doesn't like\""},
    {kGcTypePluralSubject, "Subject and verb: a plural subject",
     "複数の主語には複数形の動詞を使います。",
     "主語が複数のときは \"was\" ではなく \"were\"、\"is\" ではなく \"are\" を使います。\n"
     "例: \"The children was\" -> \"The children were\""},
    {kGcTypeHeadNounAgreement, "Subject and verb: the noun before \"of\"",
     "動詞は \"of\" の前の名詞 (主語の中心) に一致させます。",
     "\"the list of items\" のような主語では、動詞は of の後の名詞ではなく、"
     "前の名詞 (list) に一致します。\n"
     "例: \"The list of items were\" -> \"The list of items was\""},
    {kGcTypePairedSubject, "Subject and verb: \"neither ... nor\"",
     "\"neither A nor B\" では、動詞は B に一致させます。",
     "neither A nor B, either A or B が主語のとき、動詞は動詞に近いほうの B に一致します。\n"
     "例: \"Neither the manager nor the engineers was\" -> \"... the engineers were\""},
    {kGcTypeSubjectVerb, "Subject and verb: the verb's -s form",
     "動詞の形が主語の数に一致していません。",
     "三人称単数の主語 (he, she, it, the system) の現在形の動詞には -s が付き、複数の主語の"
     "動詞には付きません。\n"
     "例: \"The system automatically save\" -> \"saves\", \"The printers needs\" -> \"need\""},
    {kGcTypeNumberOfAgreement, "Subject and verb: \"a number of\"",
     "\"a number of ...\" は複数、\"the number of ...\" は単数の動詞で受けます。",
     "\"a number of\" は「いくつもの」の意味で複数扱い、\"the number of\" は「…の数」で"
     "単数扱いです。\n"
     "例: \"A number of users has asked\" -> \"have asked\""},
    {kGcTypeFormAfterModal, "Verb form after a modal", "助動詞の後の動詞は原形です。",
     "can, will, should, must などの助動詞の後では、動詞は原形になります。\n"
     "例: \"can goes\" -> \"can go\", \"should went\" -> \"should go\""},
    {kGcTypeToAfterModal, "\"to\" after a modal", "助動詞の後に \"to\" は付きません。",
     "must, can, should などの助動詞の後には、to を入れずに動詞の原形を続けます。\n"
     "例: \"must to sign\" -> \"must sign\""},
    {kGcTypeFormAfterTo, "Verb form after \"to\"", "\"to\" の後の動詞は原形です。",
     "want to, plan to, need to などの後では、動詞は -ing 形や過去形ではなく原形になります。\n"
     "例: \"plan to going\" -> \"plan to go\""},
    {kGcTypeParticiple, "Past participle after \"be\"", "受け身では過去分詞を使います。",
     "be 動詞の後の受け身では、過去形ではなく過去分詞を使います。\n"
     "例: \"was wrote\" -> \"was written\", \"were broke\" -> \"were broken\""},
    {kGcTypeConfusedWord, "A word confused with a like one", "文脈に合う別の語と取り違えています。",
     "発音や綴りの似た別の語と取り違えています。前後の語から、名詞・動詞・所有格などのどれが"
     "必要かを確かめてください。\n"
     "例: \"I would advice you\" -> \"advise\", \"Who's bag\" -> \"Whose bag\", "
     "\"in principal\" -> \"in principle\", \"has lead\" -> \"has led\""},
    {kGcTypePronounCase, "Pronoun case", "代名詞の格が文中の役割に合っていません。",
     "前置詞や動詞の目的語になる代名詞は目的格 (me, him, her, us, them)、主語になる代名詞は"
     "主格 (I, he, she, we, they) です。and で結ばれていても同じです。\n"
     "例: \"between you and I\" -> \"between you and me\", \"Me and him went\" -> "
     "\"He and I went\""},
    {kGcTypeLieAndLay, "Verbs of placing and lying", "目的語の有無と動詞が合っていません。",
     "lay (置く), raise (上げる), set (据える) は目的語をとり、lie (横たわる), rise (上がる), "
     "sit (座る) は目的語をとりません。\n"
     "例: \"lay down for a while\" -> \"lie down\", \"Prices raised sharply\" -> "
     "\"Prices rose sharply\""},
    {kGcTypeCountedNoun, "Counted and uncounted nouns",
     "数えられる名詞と数えられない名詞で使う語が違います。",
     "数えられる名詞の複数形には number, many, fewer を、数えられない名詞には amount, much, "
     "less を使います。\n"
     "例: \"amount of people\" -> \"number of people\", \"too much errors\" -> \"too many "
     "errors\""},
    {kGcTypePluralApostrophe, "Apostrophe in a plural", "複数形にアポストロフィは付けません。",
     "名詞の複数形は -s (-es) で作ります。's は所有格です。\n"
     "例: \"The apple's are ripe\" -> \"The apples are ripe\""},
};

}  // namespace

CgcEngine::CgcEngine() : grammar_(kParseSeconds) {}

int CgcEngine::Open(DgcInitBlock& init, std::string* error) {
    if (init.files.empty()) {
        return kGcBadParameters;
    }
    std::error_code ec;
    if (!std::filesystem::exists(init.files[0], ec)) {
        init.failedFile = 0;
        return kGcOpenFailed;
    }
    if (!rules_.Load(init.files[0], error)) {
        init.failedFile = 0;
        return kGcBadDatabase;
    }
    if (!rules_.LoadProfile(init.profilePath)) {
        init.failedFile = 0;
        *error = "cannot read " + init.profilePath;
        return kGcOpenFailed;
    }
    rules_.AddEngineRule(kGcSetSpelling, 1, 3, "Spelling",
                         "この語は英文チェック用の辞書にありません。綴りを確かめてください。\n"
                         "正しい語のときは「無視」で個人用辞書に加えると、次から指摘されません。");
    rules_.AddEngineRule(
        kGcSetGrammar, kGcTypeUnlinked, 3, "Sentence structure",
        "文の構造を解析したところ、この語を文のほかの部分と結び付けられませんでした。\n"
        "主語と動詞の一致 (He go -> He goes)、冠詞や前置詞の抜け、"
        "語順を確かめてください。");
    rules_.AddEngineRule(kGcSetGrammar, kGcTypeNotInTime, 3, "Sentence too complex",
                         "文が長いか複雑なため、制限時間内に構造を解析できませんでした。\n"
                         "文を二つ以上に分けると、読みやすく、チェックもできるようになります。");
    for (const WordFormRule& rule : kWordFormRules) {
        rules_.AddEngineRule(kGcSetGrammar, rule.type, 3, rule.name, rule.explanation);
    }
    if (!speller_.Open(init.hunspellFolder)) {
        init.failedFile = 0;
        *error = "no en_US dictionary in " + init.hunspellFolder;
        return kGcOpenFailed;
    }
    level_ = init.level;
    init.failedFile = kGcNoFileIndex;
    return kGcOk;
}

int CgcEngine::NextSentence(const char* text, int length, int start) const {
    int end = start;
    while (end < length && text[end] != '\0') {
        ++end;
    }
    if (end == start) {
        return 0;
    }
    const std::u16string rest = FromLatin1(std::string(text + start, end - start));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createSentenceInstance(icu::Locale::getUS(), status));
    if (U_FAILURE(status)) {
        return end - start;
    }
    const icu::UnicodeString unicode(false, rest.data(), static_cast<int32_t>(rest.size()));
    breaks->setText(unicode);
    // Blanks and line breaks before a sentence go with it, not alone, and so
    // does the text after an abbreviation.
    int32_t next = breaks->following(0);
    while (next != icu::BreakIterator::DONE && next < static_cast<int32_t>(rest.size()) &&
           (rest.find_first_not_of(u" \t\r\n") >= static_cast<size_t>(next) ||
            EndsWithAbbreviation(rest.substr(0, static_cast<size_t>(next))))) {
        next = breaks->next();
    }
    return next == icu::BreakIterator::DONE ? end - start : next;
}

void CgcEngine::Add(DgcError error, const std::string& word, DgcUser& user) {
    error.word = static_cast<int>(user.words.size());
    user.words.push_back(word);
    findings_.push_back(std::move(error));
}

int CgcEngine::Check(const std::string& sentence, int flags, DgcUser& user) {
    if ((flags & kGcRecheck) == 0) {
        skipped_.clear();
    }
    for (const DgcError& error : findings_) {
        if (error.resolution == 2 && error.word >= 0 &&
            error.word < static_cast<int>(user.words.size())) {
            skipped_.emplace_back(error.ruleSet, error.ruleType, user.words[error.word]);
        }
    }
    findings_.clear();
    user.words.clear();
    user.errors.fill(nullptr);
    const std::u16string text = FromLatin1(sentence);
    CheckSpelling(text, user);
    if ((flags & kGcCheckAll) != 0) {
        CheckStyle(text, (flags & kGcAfterClause) != 0, user);
        CheckWordForms(text, user);
        CheckGrammar(text, (flags & kGcAfterClause) != 0, user);
    }
    std::stable_sort(findings_.begin(), findings_.end(), [](const DgcError& a, const DgcError& b) {
        return !a.wholeSentence && (b.wholeSentence || a.spanStart < b.spanStart);
    });
    // A skipped finding still covers its words for the grammar check above,
    // but is not reported again.
    size_t count = 0;
    for (DgcError& error : findings_) {
        const auto key = std::make_tuple(int{error.ruleSet}, int{error.ruleType},
                                         user.words[static_cast<size_t>(error.word)]);
        if (count < kGcMaxFindings &&
            std::find(skipped_.begin(), skipped_.end(), key) == skipped_.end()) {
            user.errors[count++] = &error;
        }
    }
    return static_cast<int>(count);
}

void CgcEngine::CheckSpelling(const std::u16string& text, DgcUser& user) {
    if (!rules_.Applies(kGcSetSpelling, 1, level_)) {
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale::getUS(), status));
    if (U_FAILURE(status)) {
        return;
    }
    const icu::UnicodeString unicode(false, text.data(), static_cast<int32_t>(text.size()));
    words->setText(unicode);
    bool first = true;
    const bool code = SpeaksOfCode(text);
    int32_t start = words->first();
    for (int32_t end = words->next(); end != icu::BreakIterator::DONE;
         start = end, end = words->next()) {
        if (words->getRuleStatus() < UBRK_WORD_LETTER || words->getRuleStatus() >= UBRK_WORD_KANA) {
            continue;
        }
        const std::u16string word = text.substr(start, end - start);
        // A capital inside a sentence starts a name ("Mr Hargreaves",
        // "Penrith"), which no dictionary holds and no suggestion may change.
        const bool name = first ? IsNameAtStart(text, end, word) : u_isupper(word[0]) != 0;
        first = false;
        const std::string utf8 = Utf8(word);
        if (name || !IsCheckedWord(word) || IsCorrectDotted(word) || speller_.IsCorrect(utf8) ||
            IsTermOfATrade(word) ||
            IsIdentifier(text, static_cast<size_t>(start), static_cast<size_t>(end), code)) {
            continue;
        }
        DgcError error;
        error.ruleSet = kGcSetSpelling;
        error.ruleType = 1;
        error.flags = kGcSpellFinding | kGcMayAddToDict;
        error.hasExplanation = true;
        error.spanStart = start;
        error.spanLength = end - start;
        error.message =
            plat::SjisFromUtf8("\"" + utf8 + "\" はメイン辞書にもユーザー辞書にもありません。");
        error.shortMessage = plat::SjisFromUtf8("\"" + utf8 + "\" の綴り");
        Add(std::move(error), plat::SjisFromUtf8(utf8), user);
    }
}

// An identifier is fastened to a sign of code ("mc^2", "malloc()"), is a
// word of a command ("Run npm install"), is a name of code the rule file
// lists ("malloc", a slip from "mallow"), or
// stands in a sentence that speaks of code and lies more than a slip from
// every word of the dictionary ("kubectl"): a misspelt word beside code
// ("the function retuns NULL") is a slip from the word meant.
bool CgcEngine::IsIdentifier(const std::u16string& text, size_t start, size_t end,
                             bool codeSentence) const {
    const std::string utf8 = Utf8(text.substr(start, end - start));
    if (TouchesCode(text, start, end) || InCommand(text, start, end) || rules_.IsCodeWord(utf8)) {
        return true;
    }
    if (!codeSentence) {
        return false;
    }
    const std::vector<std::string> proposals = speller_.Suggest(utf8, 8);
    return std::none_of(proposals.begin(), proposals.end(), [&](const std::string& proposal) {
        return SlipsBetween(utf8, proposal) <= 1;
    });
}

// A capitalised word that starts the sentence is a given name no
// dictionary holds ("Oluwaseun reviewed the file") when what follows is
// what follows a name: a surname, "and", a verb, or when it has an 's; and
// no word of the dictionary lies one slip away, as one does from a
// misspelling ("Recieved the file").
bool CgcEngine::IsNameAtStart(const std::u16string& text, int32_t end,
                              const std::u16string& word) const {
    if (word.size() < 3 || !u_isupper(word[0]) ||
        !std::all_of(word.begin() + 1, word.end(),
                     [](char16_t c) { return u_islower(c) || c == u'\''; })) {
        return false;
    }
    const bool possessive = word.ends_with(u"'s");
    const std::u16string bare = possessive ? word.substr(0, word.size() - 2) : word;
    size_t from = static_cast<size_t>(end);
    while (from < text.size() && text[from] == u' ') {
        ++from;
    }
    size_t to = from;
    while (to < text.size() && u_isalpha(text[to])) {
        ++to;
    }
    const std::u16string next = text.substr(from, to - from);
    static const std::u16string kAfterNames[] = {u"and",  u"is",    u"was",  u"has",   u"had",
                                                 u"will", u"would", u"can",  u"could", u"should",
                                                 u"may",  u"might", u"must", u"said",  u"says"};
    const bool verb = next.size() > 2 && (next.ends_with(u"ed") || next.ends_with(u"s")) &&
                      speller_.IsCorrect(Utf8(next));
    const bool position =
        possessive || (!next.empty() && u_isupper(next[0])) || verb ||
        std::find(std::begin(kAfterNames), std::end(kAfterNames), next) != std::end(kAfterNames);
    if (!position) {
        return false;
    }
    const std::string utf8 = Utf8(bare);
    for (const std::string& proposal : speller_.Suggest(utf8, 8)) {
        if (SlipsBetween(utf8, proposal) <= 1) {
            return false;
        }
    }
    return true;
}

// A word with full stops inside ("a.m", "e.g", "example.com") is right
// when each of its parts is a word or as short as an abbreviation's.
bool CgcEngine::IsCorrectDotted(const std::u16string& word) const {
    if (word.find(u'.') == std::u16string::npos) {
        return false;
    }
    for (size_t start = 0; start <= word.size();) {
        const size_t dot = std::min(word.find(u'.', start), word.size());
        const std::u16string part = word.substr(start, dot - start);
        if (part.size() > 3 && !speller_.IsCorrect(Utf8(part))) {
            return false;
        }
        start = dot + 1;
    }
    return true;
}

// A long word that no word of the dictionary is a slip or two away from is
// not a misspelling but a word of a trade the dictionary lacks
// ("photoplethysmography"): flagging it only tempts the user to change it.
bool CgcEngine::IsTermOfATrade(const std::u16string& word) const {
    constexpr size_t kLongWord = 10;
    return word.size() >= kLongWord &&
           std::all_of(word.begin(), word.end(), [](char16_t c) { return u_islower(c); }) &&
           speller_.Suggest(Utf8(word), 1).empty();
}

// Whether the text with the correction in place of the span holds only
// words of the dictionary where the correction touches it: a rule that
// proposes a form the dictionary does not know ("more biger" -> "biger")
// proposes a misspelling. The words the span borders on are read whole
// ("an didn't" -> "a didn't").
bool CgcEngine::ProposesOnlyWords(const std::u16string& text, int start, int length,
                                  const std::string& correction) const {
    auto inWord = [&](size_t at) {
        return at < text.size() && (u_isalpha(text[at]) || text[at] == u'\'');
    };
    size_t from = static_cast<size_t>(start);
    while (from > 0 && inWord(from - 1)) {
        --from;
    }
    size_t to = static_cast<size_t>(start + length);
    while (inWord(to)) {
        ++to;
    }
    const std::string result = Utf8(text.substr(from, static_cast<size_t>(start) - from)) +
                               correction +
                               Utf8(text.substr(static_cast<size_t>(start + length),
                                                to - static_cast<size_t>(start + length)));
    std::string word;
    for (const char c : result + " ") {
        if (std::isalpha(static_cast<unsigned char>(c)) != 0 || (c == '\'' && !word.empty())) {
            word += c;
            continue;
        }
        while (!word.empty() && word.back() == '\'') {
            word.pop_back();
        }
        if (word.size() > 1 && !speller_.IsCorrect(word)) {
            return false;
        }
        word.clear();
    }
    return true;
}

// The parser's dictionary is American: a British spelling it does not know
// leaves the word unlinked ("apologised for"). Each is given to it the
// American way, and a hyphened word the dictionary also knows written
// solid ("e-mail") solid, each padded with blanks so that every offset
// stays.
std::u16string CgcEngine::ParserSpelling(const std::u16string& text) const {
    std::u16string american = text;
    for (size_t i = 0; i < american.size();) {
        if (!u_isalpha(american[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < american.size() && u_isalpha(american[end])) {
            ++end;
        }
        size_t joinedEnd = end + 1;
        while (joinedEnd < american.size() && u_isalpha(american[joinedEnd])) {
            ++joinedEnd;
        }
        if (end < american.size() && american[end] == u'-' && joinedEnd > end + 1) {
            std::u16string joined =
                american.substr(i, end - i) + american.substr(end + 1, joinedEnd - end - 1);
            if (speller_.IsCorrect(Utf8(joined))) {
                joined += u' ';
                american.replace(i, joined.size(), joined);
                i = joinedEnd;
                continue;
            }
        }
        const std::u16string word = american.substr(i, end - i);
        const std::string replacement = speller_.AmericanOf(Utf8(word));
        const icu::UnicodeString wide = icu::UnicodeString::fromUTF8(replacement);
        if (!replacement.empty() && static_cast<size_t>(wide.length()) <= word.size()) {
            std::u16string padded(wide.getBuffer(), static_cast<size_t>(wide.length()));
            padded.resize(word.size(), u' ');
            american.replace(i, word.size(), padded);
        }
        i = end;
    }
    return american;
}

void CgcEngine::CheckGrammar(const std::u16string& text, bool afterClause, DgcUser& user) {
    const DgcParseText parse = ParseTextOf(ParserSpelling(text));
    const std::string& utf8 = parse.utf8;
    const bool unlinkedOn = rules_.Applies(kGcSetGrammar, kGcTypeUnlinked, level_);
    const bool inTimeOn = rules_.Applies(kGcSetGrammar, kGcTypeNotInTime, level_);
    if ((!unlinkedOn && !inTimeOn) || utf8.find_first_not_of(" \t\r\n") == std::string::npos) {
        return;
    }
    const DgcGrammarResult result = grammar_.Check(utf8);
    DgcError error;
    error.ruleSet = kGcSetGrammar;
    error.hasExplanation = true;
    if (result.timedOut) {
        if (!inTimeOn) {
            return;
        }
        error.ruleType = kGcTypeNotInTime;
        error.wholeSentence = true;
        error.spanLength = static_cast<int>(text.size());
        error.message = plat::SjisFromUtf8(
            "この文は長いか複雑なため、制限時間内に文法をチェックできませんでした。");
        error.shortMessage = plat::SjisFromUtf8("文法をチェックできない文");
        Add(std::move(error), std::string(), user);
        return;
    }
    // A word that a spelling or style finding already covers explains itself.
    auto covered = [&](int start, int end) {
        return std::any_of(findings_.begin(), findings_.end(), [&](const DgcError& f) {
            return !f.wholeSentence && start < f.spanStart + f.spanLength && f.spanStart < end;
        });
    };
    // The unlinked words as code point spans of the sentence.
    std::vector<std::pair<int, int>> words;
    // Words of English that no linkage takes in; a name, a code or a unit
    // inside the sentence ("12 V DC", "TS-900") is not one the parser knows,
    // and the words around it fail with it.
    int english = 0;
    for (const DgcGrammarWord& word : result.unlinked) {
        const int start = parse.origin[static_cast<size_t>(word.start)];
        const int end = parse.origin[static_cast<size_t>(word.start + word.length - 1)] + 1;
        if (!IsPunctuation(word.text) && !covered(start, end) &&
            !InCommand(text, static_cast<size_t>(start), static_cast<size_t>(end))) {
            words.emplace_back(start, end);
            const std::u16string written = text.substr(start, end - start);
            const bool name = start > 0 && u_isupper(written[0]);
            english += !name && std::none_of(written.begin(), written.end(), u_isdigit) ? 1 : 0;
        }
    }
    // A lone word that no linkage takes in is far more often a gap in the
    // parser's dictionary ("worked loose", "clips onto", a word it only
    // guessed at) than a fault of the text; the faults one word makes are
    // found by the rules that name them. A clause that a colon ends or
    // starts ("You need three tools:", "a saw, a file and tape.") is a
    // sentence's half, not a sentence the parser can link.
    const size_t lastMark = text.find_last_not_of(u" \t\r\n");
    const bool half = afterClause || (lastMark != std::u16string::npos && text[lastMark] == u':');
    if (english < 2 || half || !unlinkedOn) {
        return;
    }
    std::string list;
    for (const auto& [start, end] : words) {
        list += (list.empty() ? "\"" : ", \"") + Utf8(text.substr(start, end - start)) + "\"";
    }
    const int first = words.front().first;
    const int last = words.back().second;
    error.ruleType = kGcTypeUnlinked;
    error.spanStart = first;
    error.spanLength = last - first;
    error.message = plat::SjisFromUtf8(
        "文法上の誤りがある可能性があります。次の語が文のほかの部分と"
        "つながりません: " +
        list);
    error.shortMessage = plat::SjisFromUtf8("文法上の誤り (" + list + ")");
    Add(std::move(error),
        plat::SjisFromUtf8(
            Utf8(text.substr(words.front().first, words.front().second - words.front().first))),
        user);
}

void CgcEngine::CheckWordForms(const std::u16string& text, DgcUser& user) {
    std::vector<DgcWordFormHit> hits = FindWordFormFaults(text, speller_);
    for (DgcWordFormHit& hit : FindConfusedWords(text, speller_)) {
        hits.push_back(std::move(hit));
    }
    for (const DgcWordFormHit& hit : hits) {
        // A style rule that found the same words said it already.
        const bool found = std::any_of(findings_.begin(), findings_.end(), [&](const DgcError& f) {
            return f.spanStart == hit.start && f.spanLength == hit.length;
        });
        if (found || !rules_.Applies(kGcSetGrammar, hit.type, level_)) {
            continue;
        }
        const auto rule = std::find_if(std::begin(kWordFormRules), std::end(kWordFormRules),
                                       [&](const WordFormRule& r) { return r.type == hit.type; });
        DgcError error;
        error.ruleSet = kGcSetGrammar;
        error.ruleType = static_cast<std::uint8_t>(hit.type);
        error.hasExplanation = true;
        error.spanStart = hit.start;
        error.spanLength = hit.length;
        if (!ProposesOnlyWords(text, hit.start, hit.length, hit.correction)) {
            continue;
        }
        error.corrections.push_back(plat::SjisFromUtf8(hit.correction));
        error.message = plat::SjisFromUtf8("\"" + hit.word + "\" は \"" + hit.correction +
                                           "\" の誤りと思われます。" + rule->message);
        error.shortMessage = plat::SjisFromUtf8(rule->name);
        Add(std::move(error), plat::SjisFromUtf8(hit.word), user);
    }
}

void CgcEngine::CheckStyle(const std::u16string& text, bool afterClause, DgcUser& user) {
    const size_t firstWord = text.find_first_not_of(u" \t\r\n");
    for (const DgcStyleHit& hit : rules_.Check(text, level_)) {
        if (afterClause && hit.rule->set == kGcSetPunctuation &&
            hit.rule->type == kGcTypeLowerCaseStart &&
            static_cast<size_t>(hit.start) == firstWord) {
            continue;  // "Note the time: the train leaves at six."
        }
        DgcError error;
        error.ruleSet = static_cast<std::uint8_t>(hit.rule->set);
        error.ruleType = static_cast<std::uint8_t>(hit.rule->type);
        error.hasExplanation = !hit.rule->explanation.empty();
        error.wholeSentence = hit.rule->wholeSentence;
        error.spanStart = hit.start;
        error.spanLength = hit.length;
        if (hit.rule->deleteGroup >= 0 && hit.deleteLength > 0) {
            error.deletion = true;
            error.deleteStart = hit.deleteStart;
            error.deleteLength = hit.deleteLength;
        }
        if (hit.rule->hasReplacement &&
            ProposesOnlyWords(text, hit.start, hit.length, hit.correction)) {
            error.corrections.push_back(plat::SjisFromUtf8(hit.correction));
        }
        error.message = plat::SjisFromUtf8(hit.message);
        error.shortMessage = plat::SjisFromUtf8(hit.rule->name);
        Add(std::move(error), plat::SjisFromUtf8(hit.word), user);
    }
}
