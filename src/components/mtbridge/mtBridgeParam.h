// The request block of one engine request: the dictionary list to set, one
// dictionary to ask about (and the engine's answer in it), or the translation
// mode switches and one translation rule (TranSpec) for a headword.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/mtBridgeDataDictList.h"

class CmtBridgeParam {
  public:
    enum AttributeForm { kNoAttributes, kAttributesEJ, kAttributesJE };

    void SetDictList(const CmtBridgeDataDictList& list) { m_dictList = list; }
    const CmtBridgeDataDictList& GetDictList() const { return m_dictList; }

    void SetDictionaryData(const CmtBridgeDataDict& dict) { m_dict = dict; }
    const CmtBridgeDataDict& GetDictionaryData() const { return m_dict; }
    CmtBridgeDataDict& GetDictionaryData() { return m_dict; }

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

    AttributeForm GetAttributeForm() const { return m_form; }
    // The mode switches in the order they were given (16-bit values widened).
    const std::vector<std::int32_t>& GetAttributeValues() const { return m_values; }
    // The texts of the request: the subject and object of the Japanese-to-
    // English switches, or headword, code, labels and values of a TranSpec rule.
    const std::vector<std::string>& GetAttributeTexts() const { return m_texts; }

    void Clear() { *this = CmtBridgeParam(); }

  private:
    CmtBridgeDataDictList m_dictList;
    CmtBridgeDataDict m_dict;
    AttributeForm m_form = kNoAttributes;
    std::vector<std::int32_t> m_values;
    std::vector<std::string> m_texts;
};
