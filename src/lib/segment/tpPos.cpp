/*
 * Fetches a tag's name from memory or from its file and uses it for comparisons and table lookups.
 */
#include "lib/segment/tpPos.h"

#include "lib/segment/spExtTagTbl.h"
#include "lib/segment/tagName.h"

std::string CTPPos::GetName() const {
    // A negative length would turn into a huge size in the casts below.
    if (m_name.IsEmpty() || m_name.GetLength() < 0) {
        return {};
    }
    if (m_name.IsInMemory()) {
        return std::string(m_name.GetBuf(), static_cast<size_t>(m_name.GetLength()));
    }
    std::string name(static_cast<size_t>(m_name.GetLength()) + 1, '\0');
    CPosData range = m_name;
    if (range.Read(name.data()) == nullptr) {
        return {};
    }
    name.pop_back();
    return name;
}

// Two tokens without a readable name compare equal, as both names are empty.
int CTPPos::CompareName(const CTPPos& a, const CTPPos& b) {
    return CompareTagName(a.GetName(), b.GetName());
}

bool CTPPos::IsListed(const CSpExtTagTbl* table, bool* paired) const {
    bool flag = false;
    bool found = table != nullptr && !m_name.IsEmpty() && table->Find(GetName(), &flag);
    // The flag is written for an unlisted name too, as false.
    if (paired != nullptr) {
        *paired = found && flag;
    }
    return found;
}
