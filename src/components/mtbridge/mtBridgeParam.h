// The request block of one engine request, built on the caller's stack: what
// the request needs going in, and the engine's answer coming out. Texts are
// Shift-JIS; positions count characters (a double-byte character is one).
// Phrase tables are 16-bit words, count first, then (kind, first, last) per
// phrase. Every read into a caller's buffer takes the buffer's capacity and
// never writes past it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/mtBridgeDataDictList.h"
#include "components/mtbridge/mtBridgeDataWordList.h"
#include "components/mtbridge/mtBridgeEquiv.h"
#include "platform/completionSink.h"

class CmtBridgeBase;

class CmtBridgeParam {
  public:
    enum AttributeForm { kNoAttributes, kAttributesEJ, kAttributesJE };

    // --- dictionaries (requests 20, 28, 29, 30)
    void SetDictList(const CmtBridgeDataDictList& list) { m_dictList = list; }
    const CmtBridgeDataDictList& GetDictList() const { return m_dictList; }

    void SetDictionaryData(const CmtBridgeDataDict& dict) { m_dict = dict; }
    const CmtBridgeDataDict& GetDictionaryData() const { return m_dict; }
    CmtBridgeDataDict& GetDictionaryData() { return m_dict; }

    // --- translation mode (requests 7 and 8)
    // English-to-Japanese mode switches.
    void SetAttributeMode(std::int32_t up, std::int32_t longSentence, std::int32_t meirei,
                          std::int32_t desumasu, std::int32_t nakaguro, std::int32_t properNoun,
                          std::int32_t compound, std::int32_t apostropheS,
                          std::int32_t useLearnDic1, std::int32_t useLearnDic2);
    // Japanese-to-English mode switches.
    void SetAttributeMode(std::int16_t article, std::int32_t unknownRoman, std::int32_t useLearnDic,
                          std::int32_t notShort, std::int16_t syugo, std::int16_t siteiru,
                          std::int16_t syugoIndex, std::string_view subject,
                          std::int16_t objectIndex, std::string_view object);
    // One translation rule (TranSpec): a headword with its code, labels and values.
    void SetAttributeModeTranSpec(std::string_view headword, std::string_view code,
                                  std::string_view labels, std::string_view values);

    // The mode switches in the order they were given (16-bit values widened).
    const std::vector<std::int32_t>& GetAttributeValues() const { return m_values; }
    // The texts of the request: the subject and object of the Japanese-to-
    // English switches, or headword, code, labels and values of a TranSpec rule.
    const std::vector<std::string>& GetAttributeTexts() const { return m_texts; }

    // --- translation (requests 9, 10, 11)
    // The option word chooses the engine's variant (title, passive, ...).
    void SetTranslateOriginalText(int option, std::string_view text);
    int GetTranslateOption() const { return m_nTranslateOption; }
    const std::string& GetTranslateOriginalText() const { return m_strTranslateOriginal; }
    void SetTranslatePhraseOrg(std::span<const std::int16_t> table);
    const std::vector<std::int16_t>& GetTranslatePhraseOrg() const { return m_phraseOrg; }
    // With a sink the translation answers later: the engine posts the
    // request's number (the sequence of request 9) to the sink when the
    // result is ready for request 10. Without one (or with one already
    // gone), request 9 translates before it returns.
    void SetTranslateSink(std::weak_ptr<plat::CompletionSink> sink) {
        m_bTranslateLater = !sink.expired();
        m_translateSink = std::move(sink);
    }
    bool IsTranslatedLater() const { return m_bTranslateLater; }
    const std::weak_ptr<plat::CompletionSink>& GetTranslateSink() const { return m_translateSink; }
    // Alternative translations: at most this many solutions (synchronous 9).
    void SetTranslateMaxSol(int count) { m_nMaxSol = count; }
    // Which solution request 10 fetches, of how many.
    void SetTranslateNSol(int count) { m_nNSol = count; }
    int GetTranslateNSol() const { return m_nNSol; }
    void SetTranslateSolNo(int number) { m_nSolNo = number; }
    int GetTranslateSolNo() const { return m_nSolNo; }
    // In for request 10: the caller's text buffer in bytes (with its NUL).
    // Out of a synchronous 9: the buffer the longest solution needs.
    void SetTranslateBufferSize(int bytes) { m_nBufferSize = bytes; }
    int GetTranslateBufferSize() const { return m_nBufferSize; }
    // The number of the translation request: 9 gives it, 10 tells which
    // request the fetched result belongs to.
    void SetTranslateSequence(std::uint32_t sequence) { m_nSequence = sequence; }
    std::uint32_t GetTranslateSequence() const { return m_nSequence; }

    // The engine's answer to 10 (and 11, 16, 18): the text is cut on a whole
    // character to fit the buffer size (when one is set).
    void SetTranslateResult(std::string_view text, std::string_view info,
                            std::span<const std::int16_t> phraseTrs);
    const std::string& GetTranslateText() const { return m_strTranslateText; }
    bool IsTranslateTruncated() const { return m_bTranslateTruncated; }
    int GetTranslateInfoLength() const { return static_cast<int>(m_translateInfo.size()); }
    // Copies the information bytes; their length, or -1 (nothing written)
    // when the buffer cannot hold them all.
    int GetTranslateInfo(std::span<std::uint8_t> buffer) const;
    const std::string& GetTranslateInfoBytes() const { return m_translateInfo; }
    // Copies the translation's phrase table (count first), whole phrases
    // only; the count copied, -1 for an empty buffer.
    int GetTranslatePhraseTrs(std::span<std::int16_t> table) const;
    const std::vector<std::int16_t>& GetTranslatePhraseTrsTable() const { return m_phraseTrs; }

    // --- word correspondence (requests 12, 14, 16, 18)
    void SetEquivText(std::string_view source, std::string_view translation);
    const std::string& GetEquivSource() const { return m_strEquivSource; }
    const std::string& GetEquivTranslation() const { return m_strEquivTranslation; }
    void SetEquivTranslateInfo(const void* bytes, int length);
    const std::string& GetEquivTranslateInfo() const { return m_equivInfo; }
    void SetEquivPhraseOrg(std::span<const std::int16_t> table);
    void SetEquivPhraseTrs(std::span<const std::int16_t> table);
    const std::vector<std::int16_t>& GetEquivPhraseTrs() const { return m_equivPhraseTrs; }
    // The position asked about: side 0 source, 1 translation.
    void SetEquivWhichStart(int side, int position) {
        m_nWhichSide = side;
        m_nWhichPos = position;
    }
    int GetEquivWhichSide() const { return m_nWhichSide; }
    int GetEquivWhichPosition() const { return m_nWhichPos; }
    void SetEquiv(const EG_TRAN_EQUIV_T& equiv, int wordIndex) {
        m_equiv = equiv;
        m_nEquivWord = wordIndex;
    }
    void GetEquiv(EG_TRAN_EQUIV_T* equiv, int* wordIndex) const;
    // The candidate to apply to a word (16: equivalent, 18: part of speech).
    void SetEquivChangeData(int wordIndex, int choice) {
        m_nChangeWord = wordIndex;
        m_nChangeChoice = choice;
    }
    int GetEquivChangeWord() const { return m_nChangeWord; }
    int GetEquivChangeChoice() const { return m_nChangeChoice; }
    const std::string& GetEquivTranslateText() const { return m_strTranslateText; }

    // --- candidates and learning (requests 15, 17, 19)
    // option: the pane's word option, passed on; -1 when none applies.
    void SetWord(int wordIndex, int option) {
        m_nWord = wordIndex;
        m_nWordOption = option;
    }
    int GetWord() const { return m_nWord; }
    int GetWordOption() const { return m_nWordOption; }
    void SetWordList(const CmtBridgeDataWordList& list, bool canLearn, bool allList) {
        m_wordList = list;
        m_bCanLearn = canLearn;
        m_bAllList = allList;
    }
    const CmtBridgeDataWordList& GetWordList() const { return m_wordList; }
    bool IsCanLearn() const { return m_bCanLearn; }
    bool IsAllList() const { return m_bAllList; }
    // mode 0: the next change is learnt; 1: it applies to this sentence only;
    // 2: forget what was learnt for the word of SetWord.
    void SetLearnWord(int mode, std::string_view text) {
        m_nLearnMode = mode;
        m_strLearnWord = std::string(text);
    }
    int GetLearnMode() const { return m_nLearnMode; }

    // --- unknown words and dictionary hits (requests 31, 33, 34)
    // Searches the text from the offset (characters) for a word no
    // dictionary knows; length is the text's length in characters.
    void SetFindUnknownWord(std::string_view text, int offset, int length);
    const std::string& GetFindText() const { return m_strFindText; }
    int GetFindOffset() const { return m_nFindOffset; }
    int GetFindLength() const { return m_nFindLength; }
    void SetFoundWord(int start, int length) {
        m_nFoundStart = start;
        m_nFoundLength = length;
    }
    int GetFoundStart() const { return m_nFoundStart; }
    int GetFoundLength() const { return m_nFoundLength; }
    // ids: the two-character id texts of the dictionaries to search.
    void SetSentenceSearchDictionary(std::string_view source, std::string_view ids, int flag);
    void SetGuessAllEquiv(std::string_view source, std::string_view translation, const void* info,
                          int infoLength, std::string_view ids, int flag);
    const std::string& GetSearchSource() const { return m_strEquivSource; }
    const std::string& GetSearchTranslation() const { return m_strEquivTranslation; }
    const std::string& GetSearchIds() const { return m_strSearchIds; }
    // NUL-terminated texts, one per hit (34: word, part of speech and
    // translation joined by TAB; 31: the word found).
    void SetDictionaryText(std::string_view text) { m_strDictionaryText = std::string(text); }
    const std::string& GetDictionaryText() const { return m_strDictionaryText; }
    // False, and no hits kept, when a hit names more ranges than its block
    // holds (or a negative count).
    bool SetEquivArray(std::vector<EG_EQUIV_DIC_T> hits);
    const std::vector<EG_EQUIV_DIC_T>& GetEquivArray() const { return m_equivArray; }

    // --- a block that another component prepared and runs through the program
    void SetResultCode(int code) { m_nResultCode = code; }
    int GetResultCode() const { return m_nResultCode; }
    void SetClientWnd(const void* window) { m_clientWnd = window; }
    const void* GetClientWnd() const { return m_clientWnd; }
    void SetParamData(CmtBridgeBase* engine) { m_paramData = engine; }
    CmtBridgeBase* GetParamData() const { return m_paramData; }

    void Clear() { *this = CmtBridgeParam(); }

  private:
    CmtBridgeDataDictList m_dictList;
    CmtBridgeDataDict m_dict;
    AttributeForm m_form = kNoAttributes;
    std::vector<std::int32_t> m_values;
    std::vector<std::string> m_texts;

    int m_nTranslateOption = 0;
    std::string m_strTranslateOriginal;
    std::vector<std::int16_t> m_phraseOrg;
    bool m_bTranslateLater = false;
    std::weak_ptr<plat::CompletionSink> m_translateSink;
    int m_nMaxSol = 0;
    int m_nNSol = 0;
    int m_nSolNo = 0;
    int m_nBufferSize = 0;
    std::uint32_t m_nSequence = 0;
    std::string m_strTranslateText;
    bool m_bTranslateTruncated = false;
    std::string m_translateInfo;
    std::vector<std::int16_t> m_phraseTrs;

    std::string m_strEquivSource;
    std::string m_strEquivTranslation;
    std::string m_equivInfo;
    std::vector<std::int16_t> m_equivPhraseOrg;
    std::vector<std::int16_t> m_equivPhraseTrs;
    int m_nWhichSide = 0;
    int m_nWhichPos = 0;
    EG_TRAN_EQUIV_T m_equiv;
    int m_nEquivWord = -1;
    int m_nChangeWord = -1;
    int m_nChangeChoice = -1;

    int m_nWord = -1;
    int m_nWordOption = 0;
    CmtBridgeDataWordList m_wordList;
    bool m_bCanLearn = false;
    bool m_bAllList = false;
    int m_nLearnMode = 0;
    std::string m_strLearnWord;

    std::string m_strFindText;
    int m_nFindOffset = 0;
    int m_nFindLength = 0;
    int m_nFoundStart = -1;
    int m_nFoundLength = 0;
    std::string m_strSearchIds;
    std::string m_strDictionaryText;
    std::vector<EG_EQUIV_DIC_T> m_equivArray;

    int m_nResultCode = 0;
    const void* m_clientWnd = nullptr;
    CmtBridgeBase* m_paramData = nullptr;
};

// A phrase table as given, cut to whole phrases that the span holds; a
// negative count reads as none.
std::vector<std::int16_t> CopyPhraseTable(std::span<const std::int16_t> table);
