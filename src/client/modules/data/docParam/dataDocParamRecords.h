// The small value records of a document's parameters: translation-memory
// switches, English-check values and the document information record.
#pragma once

#include <cstdint>
#include <string>

// Zero is off, any other value on.
struct DdataDocParamTmSearch {
    std::int32_t Exact = 0;
    std::int32_t Near = 0;
    std::int32_t Pattern = 0;
    std::int32_t Quorin = 0;  // machine translation
    std::int32_t OptTranUseTM = 0;

    bool operator==(const DdataDocParamTmSearch&) const = default;
};

struct DdataDocParamSpell {
    std::int32_t SpellCheck = 0;   // 0 spell check alone, else spell and grammar
    std::int32_t SyntaxLevel = 0;  // 0 casual, 1 standard, else formal

    bool operator==(const DdataDocParamSpell&) const = default;
};

// The document's file as the file-properties dialog shows it; the file
// commands fill it when the document is opened or saved.
struct DdataDocParamFileDetail {
    std::uint16_t m_nFileKind = 0;  // 0 while the document has no file
    std::string m_strPath;
    std::string m_strDocName;
    std::int32_t m_nSentCount = 0;
};

struct DdataDocParamDocInfo {
    std::string m_strPlatform;
    std::string m_strAppName;
    std::int16_t m_nFormat = 2;
    std::int16_t m_nDirection = 0;
    std::int16_t m_nFlags = 0;
    std::string m_strText1;
    std::string m_strText2;
    std::int32_t m_nValue1 = 0;
    std::int32_t m_nValue2 = 0;
};
