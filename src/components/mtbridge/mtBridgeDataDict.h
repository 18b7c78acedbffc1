// One dictionary as the translation engine knows it: its path (without
// extension), display name, kind, id, display colour and two switches.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CmtBridgeManageDictID;

class CmtBridgeDataDict {
  public:
    void SetPathName(std::string_view path) { m_strPathName = std::string(path); }
    const std::string& GetPathName() const { return m_strPathName; }
    void SetDictName(std::string_view name) { m_strDictName = std::string(name); }
    const std::string& GetDictName() const { return m_strDictName; }
    void SetKind(int kind) { m_nKind = kind; }
    int GetKind() const { return m_nKind; }
    void SetID(int id) { m_nID = id; }
    int GetID() const { return m_nID; }
    void SetColor(std::uint32_t color) { m_color = color; }
    std::uint32_t GetColor() const { return m_color; }
    void SetUsed(bool used) { m_bUsed = used; }
    bool IsUsed() const { return m_bUsed; }
    void SetYougo(bool yougo) { m_bYougo = yougo; }
    bool IsYougo() const { return m_bYougo; }

    void Clear() { *this = CmtBridgeDataDict(); }
    // Takes a fresh id from the document's issuer.
    void AssignDictID(CmtBridgeManageDictID& issuer);

    // Display text of the kind (Shift-JIS).
    std::string GetKindName() const;
    // Extension of the dictionary's files for the direction (0 EJ, 1 JE).
    std::string GetDictExt(int direction) const;
    // The file name of a dictionary path: the text after its last "/".
    static std::string GetBaseName(std::string_view path);

    // The two-character text that names a dictionary id in engine answers
    // (6 bits per character, from '0'), and back; -1 for a text that is not one.
    static std::string GetDictIDText(int id);
    static int GetDictID(std::string_view text);

    bool operator==(const CmtBridgeDataDict&) const = default;

  private:
    std::string m_strPathName;
    std::string m_strDictName;
    int m_nKind = 0;
    int m_nID = 0;
    std::uint32_t m_color = 0;  // window text
    bool m_bUsed = false;
    bool m_bYougo = false;
};
