#include "components/mtbridge/mtBridgeParam.h"

void CmtBridgeParam::SetAttributeMode(std::int32_t up, std::int32_t longSentence,
                                      std::int32_t meirei, std::int32_t desumasu,
                                      std::int32_t nakaguro, std::int32_t properNoun,
                                      std::int32_t compound, std::int32_t apostropheS,
                                      std::int32_t useLearnDic1, std::int32_t useLearnDic2) {
    m_form = kAttributesEJ;
    m_values = {up,         longSentence, meirei,      desumasu,     nakaguro,
                properNoun, compound,     apostropheS, useLearnDic1, useLearnDic2};
    m_texts.clear();
}

void CmtBridgeParam::SetAttributeMode(std::int16_t article, std::int32_t unknownRoman,
                                      std::int32_t useLearnDic, std::int32_t notShort,
                                      std::int16_t syugo, std::int16_t siteiru,
                                      std::int16_t syugoIndex, std::string_view subject,
                                      std::int16_t objectIndex, std::string_view object) {
    m_form = kAttributesJE;
    m_values = {article, unknownRoman, useLearnDic, notShort,
                syugo,   siteiru,      syugoIndex,  objectIndex};
    m_texts = {std::string(subject), std::string(object)};
}

void CmtBridgeParam::SetAttributeModeTranSpec(std::string_view headword, std::string_view code,
                                              std::string_view labels, std::string_view values) {
    m_texts = {std::string(headword), std::string(code), std::string(labels), std::string(values)};
}
