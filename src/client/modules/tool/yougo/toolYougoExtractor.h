// The terminology extraction, one sentence at a time: which entries of the
// document's terminology dictionaries occur in the source (engine request
// 34), where their translations stand in the translation (33), what the
// engine itself would use for the word (14, 17, 15), and whether the
// translation agrees with the dictionary. The dialog calls Step until it
// answers false and then shows FinishMessage; the document is only read.
#pragma once

#include <string>
#include <utility>

#include "client/modules/tool/yougo/toolYougoExtractRecord.h"
#include "components/mtbridge/mtBridgeDataDictList.h"

class CdataNBase;
class CmtBridgeBase;
class CmsgApi;

enum EyougoFilter { kYougoAll = 0, kYougoAgree = 1, kYougoDisagree = 2, kYougoNoTranslation = 3 };

class CtoolYougoExtractor {
  public:
    // texts: where the engine refusals' message texts come from (may be null).
    CtoolYougoExtractor(CmtBridgeDataDictList dictionaries, bool japaneseToEnglish,
                        const CmsgApi* texts);

    // Forgets the records and the last error; the next step reads sentence 1.
    void Start(int sentenceCount, int filter);
    // Reads the next sentence. False ends the run: the last sentence is done,
    // the store or the engine is missing (null), or the engine refused
    // (GetResult is its code, GetErrorText says what failed).
    bool Step(CdataNBase* store, CmtBridgeBase* engine);

    int GetCounter() const { return counter_; }
    int GetSentenceCount() const { return sentenceCount_; }
    int GetResult() const { return result_; }
    const std::string& GetErrorText() const { return errorText_; }
    const CyougoExtractRecordList& GetRecords() const { return records_; }

    // The message that ends a run (style, Shift-JIS text); none (style -1)
    // when there was no document to read.
    std::pair<int, std::string> FinishMessage(bool hadStore) const;

  private:
    bool ReadSentence(CdataNBase& store, CmtBridgeBase& engine, int sentence);
    void AddHit(CmtBridgeBase& engine, int sentence, const EG_EQUIV_DIC_T& guess,
                const EG_EQUIV_DIC_T& search, const std::string& searchText,
                const std::string& translationText);
    std::string MarkOf(CmtBridgeBase& engine, const CyougoExtractRecord& term, int position) const;
    bool IsTermDictionary(const char (&id)[2]) const;

    CmtBridgeDataDictList dictionaries_;
    bool japaneseToEnglish_;
    const CmsgApi* texts_;
    int sentenceCount_ = 0;
    int filter_ = kYougoAll;
    int counter_ = 0;
    int result_ = 0;
    std::string errorText_;
    CyougoExtractRecordList records_;
};
