/*
 * Runs extraction and then translation over a private copy of the document's words, with m_nKept
 * marking where those words end and the new ones begin. Extract appends its finds behind that
 * mark, Assign translates just that tail, and Outcome turns the state both leave into a message
 * and an offer.
 */
#include "client/modules/defword/defwordExtractFlow.h"

#include <utility>

#include "client/modules/defword/defwordExtractor.h"
#include "client/modules/defword/defwordTableAssign.h"
#include "platform/codePage.h"

CdefwordExtractFlow::CdefwordExtractFlow(const CdataDefinedWordList& words,
                                         std::vector<std::string> sentences, int direction)
    : m_sentences(std::move(sentences)), m_nDirection(direction), m_nKept(words.GetCount()) {
    m_list.CopyFrom(words);
}

int CdefwordExtractFlow::Extract(CdefwordRunControl& control) {
    // The sentences are moved out, so an object can extract only once.
    CdefwordExtractor extractor(std::move(m_sentences), m_nDirection);
    const int result = extractor.Extract(control);
    if (result == 0) {
        m_nCandidates = extractor.GetResults().size();
        m_nFullAt = AppendExtractedWords(m_list, extractor.GetResults());
    }
    return result;
}

int CdefwordExtractFlow::Assign(CdefwordRunControl& control) {
    m_bAssigning = true;
    // The new words go to the table in a list of their own, so the document's words cannot be
    // changed by it.
    CdataDefinedWordList added;
    for (int i = m_nKept; i < m_list.GetCount(); ++i) {
        added.AddCopy(*m_list.GetRecordAt(i));
    }
    const int result = AssignFromWordTable(added, m_nDirection, control);
    if (result == 0) {
        // Removing from the end down to m_nKept leaves the document's words at their indices.
        // After a stop the untranslated tail stays in place.
        while (m_list.GetCount() > m_nKept) {
            m_list.RemoveAt(m_list.GetCount() - 1);
        }
        m_list.AppendCopies(added);
    }
    return result;
}

DdefwordExtractOutcome CdefwordExtractFlow::Outcome(int result) const {
    // m_bAssigning tells which phase ended the run, since both share the result codes.
    if (result != 0) {
        const char* text = m_bAssigning ? (result == 1 ? "訳振り処理が中断されました。"
                                                       : "訳振り中にエラーが発生しました。")
                                        : (result == 1 ? "定義語の抽出処理が中断されました。"
                                                       : "定義語の抽出中にエラーが発生しました。");
        return {plat::Sjis(text), true, false};
    }
    if (m_nCandidates == 0) {
        return {plat::Sjis("定義語は抽出されませんでした。"), false, false};
    }
    // Comes before the test for no new words, so a document already at the limit gets the limit
    // message.
    if (m_nFullAt >= 0) {
        return {ExtractedWordsLimitText(m_nFullAt), true, true};
    }
    // Every word found is one the document has (a saved document opened
    // again): there is nothing to offer.
    if (m_list.GetCount() == m_nKept) {
        return {plat::Sjis("新しい定義語は抽出されませんでした。"), false, false};
    }
    return {std::string(), false, true};
}
