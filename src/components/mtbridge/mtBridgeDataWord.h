// One candidate of a word: an equivalent (or a part of speech) with the
// dictionary it came from. Dictionary id 0 means no dictionary knows the word.
#pragma once

#include <string>
#include <string_view>

class CmtBridgeDataWord {
  public:
    CmtBridgeDataWord() = default;
    CmtBridgeDataWord(std::string_view word, int dictId, std::string_view dictName)
        : m_strWord(word), m_nDictID(dictId), m_strDictName(dictName) {}

    const std::string& GetWord() const { return m_strWord; }
    int GetDictID() const { return m_nDictID; }
    const std::string& GetDictName() const { return m_strDictName; }

    bool operator==(const CmtBridgeDataWord&) const = default;

  private:
    std::string m_strWord;
    int m_nDictID = 0;
    std::string m_strDictName;
};
