/*
 * Stores what a request needs and what the engine answers, copying texts, information bytes and
 * phrase tables into the block so that no view of the caller's memory is kept. Phrase tables pass
 * through CopyPhraseTable on the way in, which makes their count agree with their length. The
 * translation result is cut to the buffer size set beforehand, so that size must be in place
 * before SetTranslateResult runs. Word-link and dictionary-search requests share the same source,
 * translation and information fields, so preparing one overwrites the other's.
 */
#include "components/mtbridge/mtBridgeParam.h"

#include <algorithm>
#include <cstring>

#include "platform/sjisChar.h"

std::vector<std::int16_t> CopyPhraseTable(std::span<const std::int16_t> table) {
    if (table.empty() || table[0] <= 0) {
        return {0};
    }
    // The count is the smaller of the one claimed and the whole phrases present: a table of 8
    // words claiming 5 phrases holds (8 - 1) / 3 = 2, so 7 words are copied and the count becomes
    // 2.
    const size_t count = std::min<size_t>(static_cast<size_t>(table[0]), (table.size() - 1) / 3);
    std::vector<std::int16_t> copy(table.begin(), table.begin() + 1 + static_cast<long>(count * 3));
    copy[0] = static_cast<std::int16_t>(count);
    return copy;
}

void CmtBridgeParam::SetAttributeMode(std::int32_t up, std::int32_t longSentence,
                                      std::int32_t meirei, std::int32_t desumasu,
                                      std::int32_t nakaguro, std::int32_t properNoun,
                                      std::int32_t compound, std::int32_t apostropheS,
                                      std::int32_t useLearnDic1, std::int32_t useLearnDic2) {
    m_form = kAttributesEJ;
    m_values = {up,         longSentence, meirei,      desumasu,     nakaguro,
                properNoun, compound,     apostropheS, useLearnDic1, useLearnDic2};
    // Drops the texts of an earlier Japanese-to-English or TranSpec call, which share this field.
    m_texts.clear();
}

void CmtBridgeParam::SetAttributeMode(std::int16_t article, std::int32_t unknownRoman,
                                      std::int32_t useLearnDic, std::int32_t notShort,
                                      std::int16_t syugo, std::int16_t siteiru,
                                      std::int16_t syugoIndex, std::string_view subject,
                                      std::int16_t objectIndex, std::string_view object) {
    m_form = kAttributesJE;
    // The values are read back by position, so this order matters. The subject and object go to
    // the texts instead, which leaves objectIndex as value 7, right after syugoIndex.
    m_values = {article, unknownRoman, useLearnDic, notShort,
                syugo,   siteiru,      syugoIndex,  objectIndex};
    m_texts = {std::string(subject), std::string(object)};
}

void CmtBridgeParam::SetAttributeModeTranSpec(std::string_view headword, std::string_view code,
                                              std::string_view labels, std::string_view values) {
    // Replaces the texts only; the form and switch values of an earlier call stay as they were.
    m_texts = {std::string(headword), std::string(code), std::string(labels), std::string(values)};
}

void CmtBridgeParam::SetTranslateOriginalText(int option, std::string_view text) {
    m_nTranslateOption = option;
    m_strTranslateOriginal = std::string(text);
}

void CmtBridgeParam::SetTranslatePhraseOrg(std::span<const std::int16_t> table) {
    m_phraseOrg = CopyPhraseTable(table);
}

// A buffer size of 0 or less means no limit. Only the text is cut; the information and the phrase
// table are kept for the full translation.
void CmtBridgeParam::SetTranslateResult(std::string_view text, std::string_view info,
                                        std::span<const std::int16_t> phraseTrs) {
    m_bTranslateTruncated = false;
    if (m_nBufferSize > 0 && text.size() + 1 > static_cast<size_t>(m_nBufferSize)) {
        // Cut before the first character that would not fit with the NUL.
        const size_t room = static_cast<size_t>(m_nBufferSize) - 1;
        size_t end = 0;
        // Walks from the start because a Shift-JIS trail byte can look like a lead byte, so a cut
        // point cannot be judged on its own. With a buffer of 6 and three double-byte characters,
        // room is 5: end reaches 4, the next step would be 6, and two characters remain.
        while (end < text.size()) {
            const size_t next = end + plat::SjisCharLength(text, end);
            if (next > room) {
                break;
            }
            end = next;
        }
        text = text.substr(0, end);
        m_bTranslateTruncated = true;
    }
    m_strTranslateText = std::string(text);
    m_translateInfo = std::string(info);
    m_phraseTrs = CopyPhraseTable(phraseTrs);
}

int CmtBridgeParam::GetTranslateInfo(std::span<std::uint8_t> buffer) const {
    // All or nothing, since part of the information would be no use to a decoder; no information
    // at all gives 0.
    if (m_translateInfo.size() > buffer.size()) {
        return -1;
    }
    std::memcpy(buffer.data(), m_translateInfo.data(), m_translateInfo.size());
    return static_cast<int>(m_translateInfo.size());
}

int CmtBridgeParam::GetTranslatePhraseTrs(std::span<std::int16_t> table) const {
    if (table.empty()) {
        return -1;
    }
    // Shortening the view first makes CopyPhraseTable drop phrases that the caller's table cannot
    // hold. Three stored phrases (10 words) read into 6 words give one phrase: 4 words are written
    // and 1 is returned. A table never set is empty and reads as count 0.
    const std::vector<std::int16_t> copy =
        CopyPhraseTable(std::span<const std::int16_t>(m_phraseTrs)
                            .first(std::min(m_phraseTrs.size(), table.size())));
    std::copy(copy.begin(), copy.end(), table.begin());
    return copy[0];
}

void CmtBridgeParam::SetEquivText(std::string_view source, std::string_view translation) {
    m_strEquivSource = std::string(source);
    m_strEquivTranslation = std::string(translation);
}

void CmtBridgeParam::SetEquivTranslateInfo(const void* bytes, int length) {
    if (bytes == nullptr || length <= 0) {
        m_equivInfo.clear();
        return;
    }
    // Takes the length from the caller, so zero bytes inside the information survive.
    m_equivInfo.assign(static_cast<const char*>(bytes), static_cast<size_t>(length));
}

void CmtBridgeParam::SetEquivPhraseOrg(std::span<const std::int16_t> table) {
    m_equivPhraseOrg = CopyPhraseTable(table);
}

void CmtBridgeParam::SetEquivPhraseTrs(std::span<const std::int16_t> table) {
    m_equivPhraseTrs = CopyPhraseTable(table);
}

// Either pointer may be null when the caller wants only the other value.
void CmtBridgeParam::GetEquiv(EG_TRAN_EQUIV_T* equiv, int* wordIndex) const {
    if (equiv != nullptr) {
        *equiv = m_equiv;
    }
    if (wordIndex != nullptr) {
        *wordIndex = m_nEquivWord;
    }
}

void CmtBridgeParam::SetFindUnknownWord(std::string_view text, int offset, int length) {
    m_strFindText = std::string(text);
    m_nFindOffset = offset;
    m_nFindLength = length;
}

void CmtBridgeParam::SetSentenceSearchDictionary(std::string_view source, std::string_view ids,
                                                 int /*flag*/) {
    m_strEquivSource = std::string(source);
    // A search has no translation, so what a previous word-link request left in the shared fields
    // is removed.
    m_strEquivTranslation.clear();
    m_equivInfo.clear();
    m_strSearchIds = std::string(ids);
}

bool CmtBridgeParam::SetEquivArray(std::vector<EG_EQUIV_DIC_T> hits) {
    // Clearing before the check means a refused list leaves no hits, not even those of an earlier
    // answer. The new hits move in only once every one has passed.
    m_equivArray.clear();
    for (const EG_EQUIV_DIC_T& hit : hits) {
        if (!RangesFit(hit.equiv)) {
            return false;
        }
    }
    m_equivArray = std::move(hits);
    return true;
}

void CmtBridgeParam::SetGuessAllEquiv(std::string_view source, std::string_view translation,
                                      const void* info, int infoLength, std::string_view ids,
                                      int /*flag*/) {
    // Unlike the sentence search, this one fills the translation and information too; a null or
    // empty information block clears the old one.
    SetEquivText(source, translation);
    SetEquivTranslateInfo(info, infoLength);
    m_strSearchIds = std::string(ids);
}
