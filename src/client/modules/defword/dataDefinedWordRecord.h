// One defined word of a document: the headword, the translation the engine
// must use for it, and the code of its semantic feature (empty: none).
#pragma once

#include <string>

class CdataDefinedWordRecord {
  public:
    std::string m_strHeadword;
    std::string m_strTranslation;
    std::string m_strSemanticCode;

    bool operator==(const CdataDefinedWordRecord&) const = default;
};
