/*
 * Keeps ordered lists of commands with their keys and of menu groups with their named commands.
 * The containers own their entries through unique_ptr and hand out plain pointers, which stay
 * valid while entries are added and end when the entry is removed. Searches run from the front and
 * return the first match. The add methods do not look for duplicates, so a caller that needs
 * unique entries searches first. An index outside a list gives null, -1, 0 or false, or does
 * nothing.
 */
#include "client/modules/opt/accel/optAccelData.h"

#include <algorithm>

#include "platform/sjisChar.h"

namespace {

// Shared bounds test of the index methods; it refuses the -1 of a failed search, so such a result
// can be passed on.
template <class T>
bool InRange(const std::vector<T>& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size());
}

}  // namespace

// Code 0x43 with flags 0x09 gives 0x00090043. Bits beyond 16 of the code and 8 of the flags are
// cut off, so neither part can spill into the other.
AccelKey MakeAccelKey(int keyCode, int flags) {
    return (static_cast<AccelKey>(flags) & 0xFF) << 16 | (static_cast<AccelKey>(keyCode) & 0xFFFF);
}

// The reverse of MakeAccelKey: 0x00090043 gives code 0x43 and flags 0x09. Bits 24 to 31 are
// ignored.
void SplitAccelKey(AccelKey key, int* keyCode, int* flags) {
    if (keyCode != nullptr) {
        *keyCode = static_cast<int>(key & 0xFFFF);
    }
    if (flags != nullptr) {
        *flags = static_cast<int>((key >> 16) & 0xFF);
    }
}

// ---- CoptAccelParam ----

int CoptAccelParam::SetKeyAt(int index, AccelKey key) {
    if (!InRange(m_keys, index)) {
        return -1;
    }
    m_keys[index] = key;
    return index;
}

bool CoptAccelParam::SwapKeys(int a, int b) {
    if (!InRange(m_keys, a) || !InRange(m_keys, b)) {
        return false;
    }
    std::swap(m_keys[a], m_keys[b]);
    return true;
}

bool CoptAccelParam::RemoveKeyAt(int index) {
    if (!InRange(m_keys, index)) {
        return false;
    }
    m_keys.erase(m_keys.begin() + index);
    return true;
}

bool CoptAccelParam::InsertKeyAt(int index, AccelKey key) {
    // An index equal to the count is allowed and appends, which is why InRange does not serve
    // here.
    if (index < 0 || index > GetKeyCount()) {
        return false;
    }
    m_keys.insert(m_keys.begin() + index, key);
    return true;
}

AccelKey CoptAccelParam::GetKeyAt(int index) const {
    return InRange(m_keys, index) ? m_keys[index] : 0;
}

bool CoptAccelParam::RemoveKey(AccelKey key) {
    return std::erase(m_keys, key) > 0;
}

int CoptAccelParam::AddKey(AccelKey key) {
    m_keys.push_back(key);
    return GetKeyCount() - 1;
}

int CoptAccelParam::FindKey(AccelKey key) const {
    auto it = std::find(m_keys.begin(), m_keys.end(), key);
    return it == m_keys.end() ? -1 : static_cast<int>(it - m_keys.begin());
}

// ---- CoptAccelData ----

CoptAccelParam* CoptAccelData::Step(int& position, bool forward) const {
    // Position -1 stepped forward gives entry 0, so -1 starts a forward walk. With three entries,
    // 2 steps to 3, which is outside, and becomes -1. A backward walk starts at GetCount(), since
    // -1 stepped back only gives null again.
    position += forward ? 1 : -1;
    if (!InRange(m_entries, position)) {
        position = -1;
        return nullptr;
    }
    return m_entries[position].get();
}

void CoptAccelData::RemoveAt(int index) {
    if (InRange(m_entries, index)) {
        // Destroys the entry, so pointers to it end here, and later entries move down by one.
        m_entries.erase(m_entries.begin() + index);
    }
}

CoptAccelParam* CoptAccelData::GetAt(int index) const {
    return InRange(m_entries, index) ? m_entries[index].get() : nullptr;
}

void CoptAccelData::RemoveKey(AccelKey key) {
    for (const auto& entry : m_entries) {
        // An entry that loses its last key stays in the set with its command.
        entry->RemoveKey(key);
    }
}

void CoptAccelData::CopyFrom(const CoptAccelData& other) {
    // Without this test RemoveAll would empty the source before it is read.
    if (&other == this) {
        return;
    }
    RemoveAll();
    for (const auto& entry : other.m_entries) {
        // Builds new entries instead of sharing them, so later changes to either set leave the
        // other alone.
        CoptAccelParam* copy = AddCommand(entry->GetCommand());
        for (int i = 0; i < entry->GetKeyCount(); ++i) {
            copy->AddKey(entry->GetKeyAt(i));
        }
    }
}

// The index is written only on a hit; after a null result it still holds the caller's value.
CoptAccelParam* CoptAccelData::FindKey(AccelKey key, int* index) const {
    for (const auto& entry : m_entries) {
        const int at = entry->FindKey(key);
        if (at >= 0) {
            if (index != nullptr) {
                *index = at;
            }
            return entry.get();
        }
    }
    return nullptr;
}

CoptAccelParam* CoptAccelData::FindCommand(std::uint32_t command) const {
    for (const auto& entry : m_entries) {
        if (entry->GetCommand() == command) {
            return entry.get();
        }
    }
    return nullptr;
}

CoptAccelParam* CoptAccelData::AddCommand(std::uint32_t command) {
    auto entry = std::make_unique<CoptAccelParam>();
    entry->SetCommand(command);
    m_entries.push_back(std::move(entry));
    // Growth of the vector moves the unique_ptrs, not the entries, so this pointer survives later
    // additions.
    return m_entries.back().get();
}

int CoptAccelData::GetKeyTotal() const {
    int total = 0;
    for (const auto& entry : m_entries) {
        total += entry->GetKeyCount();
    }
    return total;
}

// ---- CoptAccelMenuParam ----

void CoptAccelMenuParam::RemoveAt(int index) {
    if (InRange(m_elements, index)) {
        m_elements.erase(m_elements.begin() + index);
    }
}

CoptAccelMenuElement* CoptAccelMenuParam::GetAt(int index) const {
    return InRange(m_elements, index) ? m_elements[index].get() : nullptr;
}

CoptAccelMenuElement* CoptAccelMenuParam::FindElement(std::uint32_t command, std::string_view name,
                                                      int* index) const {
    for (size_t i = 0; i < m_elements.size(); ++i) {
        const CoptAccelMenuElement& element = *m_elements[i];
        // Both must match, as one command may stand in a group under several names.
        if (element.GetCommand() == command && plat::SjisEqualNoCase(element.GetName(), name)) {
            if (index != nullptr) {
                *index = static_cast<int>(i);
            }
            return m_elements[i].get();
        }
    }
    return nullptr;
}

CoptAccelMenuElement* CoptAccelMenuParam::AddElement(std::uint32_t command, std::string_view name) {
    auto element = std::make_unique<CoptAccelMenuElement>();
    element->SetCommand(command);
    element->SetName(name);
    m_elements.push_back(std::move(element));
    return m_elements.back().get();
}

// Empties the name as well as the elements, so the group has to be named again before it can be
// found.
void CoptAccelMenuParam::Clear() {
    m_strName.clear();
    m_elements.clear();
}

// ---- CoptAccelMenuData ----

int CoptAccelMenuData::FindElements(std::uint32_t command,
                                    std::vector<CoptAccelMenuElement*>* list) const {
    // A null list gives 0, just as a command without elements does.
    if (list == nullptr) {
        return 0;
    }
    list->clear();
    for (const auto& group : m_groups) {
        for (int i = 0; i < group->GetCount(); ++i) {
            if (group->GetAt(i)->GetCommand() == command) {
                // The pointers are borrowed from the groups and end when the element or its group
                // is removed.
                list->push_back(group->GetAt(i));
            }
        }
    }
    return static_cast<int>(list->size());
}

void CoptAccelMenuData::RemoveAt(int index) {
    if (InRange(m_groups, index)) {
        m_groups.erase(m_groups.begin() + index);
    }
}

CoptAccelMenuParam* CoptAccelMenuData::GetAt(int index) const {
    return InRange(m_groups, index) ? m_groups[index].get() : nullptr;
}

void CoptAccelMenuData::GetCommandNames(std::uint32_t command,
                                        std::vector<std::string>* names) const {
    names->clear();
    for (const auto& group : m_groups) {
        for (int i = 0; i < group->GetCount(); ++i) {
            const CoptAccelMenuElement* element = group->GetAt(i);
            if (element->GetCommand() == command) {
                // Group "File" with element "Open" gives "[File] Open". A command found in several
                // places yields several texts.
                names->push_back("[" + group->GetName() + "] " + element->GetName());
            }
        }
    }
}

CoptAccelMenuParam* CoptAccelMenuData::FindGroup(std::string_view name) const {
    for (const auto& group : m_groups) {
        if (plat::SjisEqualNoCase(group->GetName(), name)) {
            return group.get();
        }
    }
    return nullptr;
}

CoptAccelMenuParam* CoptAccelMenuData::AddGroup(std::string_view name) {
    auto group = std::make_unique<CoptAccelMenuParam>();
    group->SetName(name);
    m_groups.push_back(std::move(group));
    return m_groups.back().get();
}
