// The keyboard shortcuts as data: a key set (CoptAccelData) is an ordered
// list of commands, each with its keys in order (the first is the one the
// menus show); the menu data (CoptAccelMenuData) is the program's menus as
// groups of named commands, under which the user picks a command.
//
// A key value packs a Windows virtual-key code (bits 0-15) with the
// accelerator flags (bits 16-23: 0x01 virtual key, 0x02 no menu highlight,
// 0x04 Shift, 0x08 Ctrl, 0x10 Alt). Texts are Shift-JIS.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using AccelKey = std::uint32_t;

inline constexpr int kAccelNoHighlight = 0x02;

AccelKey MakeAccelKey(int keyCode, int flags);
// Either output may be null.
void SplitAccelKey(AccelKey key, int* keyCode, int* flags);

// One command of a key set with its keys.
class CoptAccelParam {
  public:
    // Index of the replaced key; -1 for an index outside the keys.
    int SetKeyAt(int index, AccelKey key);
    // False when either index is outside the keys.
    bool SwapKeys(int a, int b);
    bool RemoveKeyAt(int index);
    // Puts the key at the index (0 to the key count).
    bool InsertKeyAt(int index, AccelKey key);
    void SetCommand(std::uint32_t command) { m_nCommand = command; }
    std::uint32_t GetCommand() const { return m_nCommand; }
    // 0 for an index outside the keys.
    AccelKey GetKeyAt(int index) const;
    int GetKeyCount() const { return static_cast<int>(m_keys.size()); }
    // Removes every occurrence; true when one was removed.
    bool RemoveKey(AccelKey key);
    // Appends without looking for a duplicate; the new key's index.
    int AddKey(AccelKey key);
    // The index of the first occurrence, or -1.
    int FindKey(AccelKey key) const;

  private:
    std::uint32_t m_nCommand = 0;
    std::vector<AccelKey> m_keys;
};

class CoptAccelData {
  public:
    CoptAccelData() = default;
    CoptAccelData(const CoptAccelData&) = delete;
    CoptAccelData& operator=(const CoptAccelData&) = delete;

    // Moves the position one step; the entry there, or null with the
    // position set to -1 when it leaves the entries.
    CoptAccelParam* Step(int& position, bool forward) const;
    CoptAccelParam* GetPrev(int& position) const { return Step(position, false); }
    void RemoveAt(int index);
    // Null for an index outside the entries.
    CoptAccelParam* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // The key disappears from every entry.
    void RemoveKey(AccelKey key);
    // Becomes an exact copy of the other set: entries and keys in its order.
    void CopyFrom(const CoptAccelData& other);
    void RemoveAll() { m_entries.clear(); }
    // The first entry holding the key, and the key's index in it.
    CoptAccelParam* FindKey(AccelKey key, int* index = nullptr) const;
    CoptAccelParam* FindCommand(std::uint32_t command) const;
    // Appends an entry without keys; callers look for an existing one first.
    CoptAccelParam* AddCommand(std::uint32_t command);
    // The number of keys over all entries.
    int GetKeyTotal() const;

  private:
    std::vector<std::unique_ptr<CoptAccelParam>> m_entries;
};

// One named command: its menu path below the group, levels joined by " / ".
class CoptAccelMenuElement {
  public:
    void SetName(std::string_view name) { m_strName = name; }
    std::string GetName() const { return m_strName; }
    void SetCommand(std::uint32_t command) { m_nCommand = command; }
    std::uint32_t GetCommand() const { return m_nCommand; }

  private:
    std::string m_strName;
    std::uint32_t m_nCommand = 0;
};

// One menu group, named after a top-level menu.
class CoptAccelMenuParam {
  public:
    void SetName(std::string_view name) { m_strName = name; }
    std::string GetName() const { return m_strName; }
    void RemoveAt(int index);
    CoptAccelMenuElement* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_elements.size()); }
    // The element with the command and the name (Latin letters without
    // case), and its index.
    CoptAccelMenuElement* FindElement(std::uint32_t command, std::string_view name,
                                      int* index = nullptr) const;
    CoptAccelMenuElement* AddElement(std::uint32_t command, std::string_view name);
    void Clear();

  private:
    std::vector<std::unique_ptr<CoptAccelMenuElement>> m_elements;
    std::string m_strName;
};

class CoptAccelMenuData {
  public:
    CoptAccelMenuData() = default;
    CoptAccelMenuData(const CoptAccelMenuData&) = delete;
    CoptAccelMenuData& operator=(const CoptAccelMenuData&) = delete;

    // Every element carrying the command, groups and elements in order.
    int FindElements(std::uint32_t command, std::vector<CoptAccelMenuElement*>* list) const;
    void RemoveAt(int index);
    CoptAccelMenuParam* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_groups.size()); }
    // "[group] name" for every element carrying the command.
    void GetCommandNames(std::uint32_t command, std::vector<std::string>* names) const;
    // Latin letters compared without case.
    CoptAccelMenuParam* FindGroup(std::string_view name) const;
    CoptAccelMenuParam* AddGroup(std::string_view name);
    void RemoveAll() { m_groups.clear(); }

  private:
    std::vector<std::unique_ptr<CoptAccelMenuParam>> m_groups;
};
