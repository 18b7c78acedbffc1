/*
 * Finds dictionary terms sentence by sentence and judges whether the translation in the text
 * agrees with the dictionary. Start resets the state and must come before the Step calls, each of
 * which reads one sentence. ReadSentence asks the engine for a dictionary search and a guess at
 * the equivalents, puts the stored pair back, and joins both answers by their place in the source.
 * AddHit turns a joined pair into a record, has MarkOf judge it and applies the filter.
 * FinishMessage then reads the counter, result code and error text to tell how the run ended.
 */
#include "client/modules/tool/yougo/toolYougoExtractor.h"

#include <unicode/uchar.h>

#include <vector>

#include "client/modules/cmd/edit/cmdEditEquivBuffers.h"
#include "client/modules/data/store/dataNBase.h"
#include "components/msgdesk/msgApi.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeParam.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

constexpr nstore::ListMode kMode = nstore::ListMode::kSentences;
constexpr int kBlankScan = 1025;

// Empty text counts as blank. The scan stops after 1025 characters, so a longer run of blanks is
// treated as text.
bool IsBlankSource(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && i < kBlankScan && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    return i == text.size();
}

// Empty parts are kept, and there is always at least one: "a", tab, "b", tab gives "a", "b" and an
// empty part. AddHit relies on this when it reads the first field unchecked.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

// The part of the translation that the hit's translation range covers;
// empty when it has none or the range lies outside the text.
std::string TextTranslationOf(const EG_TRAN_EQUIV_T& equiv, const std::string& translation) {
    // RangesFit is tested before count is used as an index below.
    if (equiv.flag == 0 || !RangesFit(equiv)) {
        return {};
    }
    // The translation range follows the source ranges: with count 2 these are range[0] and
    // range[1], and the translation is range[2].
    const int start = equiv.range[equiv.count][0];
    const int length = equiv.range[equiv.count][1];
    // Ranges count characters, while the string is indexed in bytes. In "AあB", 4 bytes but 3
    // characters, start 1 and length 1 become bytes 1 to 3.
    const auto chars = static_cast<int>(plat::SjisBytesToChars(translation, translation.size()));
    if (start < 0 || length <= 0 || start + length > chars) {
        return {};
    }
    const size_t from = plat::SjisCharsToBytes(translation, static_cast<size_t>(start));
    const size_t to = plat::SjisCharsToBytes(translation, static_cast<size_t>(start + length));
    return translation.substr(from, to - from);
}

// A refused request and an empty list both give an empty string, which MarkOf takes as no answer.
std::string FirstWord(CmtBridgeBase& engine, int type, int wordIndex) {
    CmtBridgeParam block;
    block.SetWord(wordIndex, 0);
    if (engine.Request(type, &block) == 0 || block.GetWordList().IsEmpty()) {
        return {};
    }
    return block.GetWordList().GetAt(0)->GetWord();
}

// English terms may begin a sentence in capitals; the comparison forgives
// the case of the first letter only.
std::u16string LowerFirst(std::string_view sjis) {
    // "Apple pie" and "apple pie" become equal; "apple Pie" still differs from both.
    std::u16string text = plat::Utf16FromSjis(sjis);
    if (!text.empty()) {
        text[0] = static_cast<char16_t>(u_tolower(text[0]));
    }
    return text;
}

}  // namespace

CtoolYougoExtractor::CtoolYougoExtractor(CmtBridgeDataDictList dictionaries, bool japaneseToEnglish,
                                         const CmsgApi* texts)
    : dictionaries_(std::move(dictionaries)),
      japaneseToEnglish_(japaneseToEnglish),
      texts_(texts) {}

void CtoolYougoExtractor::Start(int sentenceCount, int filter) {
    sentenceCount_ = sentenceCount;
    filter_ = filter;
    counter_ = 0;
    result_ = 0;
    errorText_.clear();
    records_.Clear();
}

// False ends the run. Without a store or engine the counter stays where it is; after the last
// sentence it goes one past the count, so the fourth step over 3 sentences leaves it at 4.
bool CtoolYougoExtractor::Step(CdataNBase* store, CmtBridgeBase* engine) {
    result_ = 0;
    if (store == nullptr || engine == nullptr) {
        return false;
    }
    ++counter_;
    if (counter_ > sentenceCount_) {
        return false;
    }
    return ReadSentence(*store, *engine, counter_);
}

bool CtoolYougoExtractor::ReadSentence(CdataNBase& store, CmtBridgeBase& engine, int sentence) {
    DcmdEditEquivBuffers pair;
    const int read = pair.Read(store, sentence, kMode);
    // Returning true passes over this sentence and lets the run go on with the next.
    if (read == 40328 || IsBlankSource(pair.source)) {
        return true;
    }
    std::string source;
    if (store.ReadTranslatableText(sentence, kMode, &source) <= 0) {
        return true;
    }
    const std::string ids = dictionaries_.CreateYougoDicIDs();
    // Without dictionary ids there is nothing to search in, for this sentence or a later one, so
    // the run ends here.
    if (ids.empty()) {
        errorText_ = plat::Sjis("用語週の辞書ID文字列の生成に失敗しました。");
        result_ = -1;
        return false;
    }
    const bool hasInfo = (read == 0 || read == 40204) && pair.infoLength > 0;
    // Reads the result code at once, before the SetEquiv request below can replace it. A code of 0
    // becomes -1, because a zero result_ would let the sentence go on as if nothing had failed.
    const auto refused = [&](unsigned messageId) {
        errorText_ = texts_ != nullptr ? texts_->LoadStringA(messageId) : std::string();
        result_ = engine.GetResultCode();
        if (result_ == 0) {
            result_ = -1;
        }
    };
    CmtBridgeParam search;
    search.SetSentenceSearchDictionary(source, ids, 0);
    CmtBridgeParam guess;
    if (engine.Request(eRequestTypeSentenceSearch, &search) == 0) {
        refused(41201);
    } else {
        // Asked only after the search has succeeded, since a guess is of use only when joined with
        // the search hits.
        guess.SetGuessAllEquiv(source, pair.translation, hasInfo ? pair.info.data() : nullptr,
                               hasInfo ? pair.infoLength : 0, ids, 0);
        if (engine.Request(eRequestTypeGuessAllEquiv, &guess) == 0) {
            refused(41202);
        }
    }
    // The engine's current pair goes back to the stored one whatever the
    // searches did, so that the equivalents asked about below (and the
    // pane's afterwards) belong to this sentence.
    if (read == 0) {
        CmtBridgeParam stored;
        stored.SetEquivText(pair.source, pair.translation);
        stored.SetEquivTranslateInfo(pair.info.data(), pair.infoLength);
        stored.SetEquivPhraseOrg(pair.SourceTable());
        stored.SetEquivPhraseTrs(pair.TranslationTable());
        engine.Request(eRequestTypeSetEquiv, &stored);
    }
    // Tested only after the stored pair has been put back, so a failed sentence restores it too.
    if (result_ != 0) {
        return false;
    }
    // The texts are separated by null characters, and text k belongs to hit k.
    const std::vector<std::string> texts = SplitAt(search.GetDictionaryText(), '\0');
    const std::vector<EG_EQUIV_DIC_T>& hits = search.GetEquivArray();
    for (const EG_EQUIV_DIC_T& g : guess.GetEquivArray()) {
        for (size_t k = 0; k < hits.size(); ++k) {
            // A guess and a hit belong together when they cover the same source place. One guess
            // can match several hits, and each is added; the record list drops exact repeats.
            if (hits[k].equiv.count >= 1 && SameSourcePlace(g.equiv, hits[k].equiv)) {
                AddHit(engine, sentence, g, hits[k], k < texts.size() ? texts[k] : std::string(),
                       pair.translation);
            }
        }
    }
    return true;
}

// searchText holds word, part of speech and translation in that order, separated by tabs. Missing
// trailing fields stay empty.
void CtoolYougoExtractor::AddHit(CmtBridgeBase& engine, int sentence, const EG_EQUIV_DIC_T& guess,
                                 const EG_EQUIV_DIC_T& search, const std::string& searchText,
                                 const std::string& translationText) {
    const std::vector<std::string> fields = SplitAt(searchText, '\t');
    CyougoExtractRecord term;
    term.word = fields[0];
    term.partOfSpeech = fields.size() > 1 ? fields[1] : std::string();
    term.translation = fields.size() > 2 ? fields[2] : std::string();
    term.textTranslation = TextTranslationOf(guess.equiv, translationText);
    const bool guessIsTerm = IsTermDictionary(guess.dictId);
    // The guess's dictionary is preferred when it is a terminology dictionary, otherwise the
    // search's is taken. The ids are passed with their length of 2 because they are bare
    // two-character arrays.
    term.dictId = guessIsTerm ? std::string(guess.dictId, 2) : std::string(search.dictId, 2);
    if (IsTermDictionary(search.dictId)) {
        const CmtBridgeDataDict* dict =
            dictionaries_.GetAtByID(CmtBridgeDataDict::GetDictID(std::string(search.dictId, 2)));
        term.dictName = dict != nullptr ? dict->GetDictName() : std::string();
    }
    // With no translation in the text there is nothing to compare, so the engine is not asked.
    if (term.textTranslation.empty()) {
        term.mark = "--";
    } else {
        term.mark = MarkOf(engine, term, guess.equiv.range[0][0]);
    }
    const bool agree = term.mark == plat::Sjis("○");
    const bool withText = !term.textTranslation.empty();
    // The filter works on what is stored, not on what is displayed: a hit dropped here is gone,
    // and another filter needs a new run.
    switch (filter_) {
        case kYougoAgree:
            // Agreement counts only if the guess itself came from a terminology dictionary; the
            // disagreement filter does not ask for that.
            if (!guessIsTerm || !withText || !agree) {
                return;
            }
            break;
        case kYougoDisagree:
            if (!withText || term.mark != plat::Sjis("×")) {
                return;
            }
            break;
        case kYougoNoTranslation:
            if (withText) {
                return;
            }
            break;
        default:
            break;
    }
    CyougoExtractPos place;
    place.sentence = sentence;
    // The guess's ranges are kept because they include the translation range as well as the
    // source.
    place.range = guess.equiv;
    records_.Add(term, place);
}

// The engine is asked about its current pair, so this depends on ReadSentence having put the
// stored pair back first.
std::string CtoolYougoExtractor::MarkOf(CmtBridgeBase& engine, const CyougoExtractRecord& term,
                                        int position) const {
    CmtBridgeParam at;
    at.SetEquivWhichStart(0, position);
    std::string enginePos;
    std::string engineEquiv;
    if (engine.Request(eRequestTypeGetEquiv, &at) != 0) {
        EG_TRAN_EQUIV_T equiv;
        int wordIndex = -1;
        at.GetEquiv(&equiv, &wordIndex);
        enginePos = FirstWord(engine, eRequestTypeGetHinshiList, wordIndex);
        engineEquiv = FirstWord(engine, eRequestTypeGetWordList, wordIndex);
    }
    bool agree = false;
    // When the engine names both part of speech and equivalent, both must equal the dictionary's.
    // If either is missing, the text itself is compared instead.
    if (!enginePos.empty() && !engineEquiv.empty()) {
        agree = term.translation == engineEquiv && term.partOfSpeech == enginePos;
    } else {
        // From Japanese to English, "Engine" in the text agrees with "engine" in the dictionary;
        // in the other direction the texts must be identical.
        agree = term.textTranslation == term.translation ||
                (japaneseToEnglish_ &&
                 LowerFirst(term.textTranslation) == LowerFirst(term.translation));
    }
    return plat::Sjis(agree ? "○" : "×");
}

// An id that is not among the given dictionaries counts as no terminology dictionary.
bool CtoolYougoExtractor::IsTermDictionary(const char (&id)[2]) const {
    const CmtBridgeDataDict* dict =
        dictionaries_.GetAtByID(CmtBridgeDataDict::GetDictID(std::string(id, 2)));
    return dict != nullptr && dict->IsYougo();
}

// The order of the tests matters: a missing document silences everything else, and a stop
// requested during the last sentence still reports completion, because the counter has already
// reached the count.
std::pair<int, std::string> CtoolYougoExtractor::FinishMessage(bool hadStore) const {
    if (!hadStore) {
        return {-1, {}};
    }
    if (counter_ >= sentenceCount_) {
        return {kMsgStyleWarning, plat::Sjis("用語の抽出が完了しました。")};
    }
    // Step sets result_ to 0 each time, so a zero before the end means that the user stopped the
    // run or the engine was gone.
    if (result_ == 0) {
        return {kMsgStyleCaution, plat::Sjis("用語抽出が中断されました。")};
    }
    if (!errorText_.empty()) {
        return {kMsgStyleCaution, errorText_};
    }
    // Reached when a request failed but no message text could be loaded for it.
    return {kMsgStyleNotice, plat::Sjis("用語抽出を中断しました。")};
}
