/*
 * Checks style names and converts between a name and its file name. The default style is the
 * special case: it is shown as NoStyleName() but stored under DefaultStyleKey, and the two
 * conversions swap them.
 */
#include "client/modules/data/appParam/dataStyleInfo.h"

#include "platform/codePage.h"
#include "platform/sjisChar.h"

bool CdataStyleInfo::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (size_t i = 0; i < name.size();) {
        size_t len = plat::SjisCharLength(name, i);
        // Only single bytes are tested, as the second byte of a Shift-JIS character may have the
        // value of a backslash.
        if (len == 1) {
            unsigned char c = static_cast<unsigned char>(name[i]);
            if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) {
                return false;
            }
        }
        i += len;
    }
    return true;
}

int CdataStyleInfo::ParseFileName(std::string_view fileName, int* isDefault) {
    // The first match counts, so "a.ini.bak" gives "a".
    size_t pos = fileName.find(StyleFileExtension);
    if (pos == std::string_view::npos) {
        return 0;
    }
    std::string_view title = fileName.substr(0, pos);
    if (title == DefaultStyleKey) {
        m_strName = NoStyleName();
        // Only ever set to 1, so the caller must start it at 0.
        if (isDefault != nullptr) {
            *isDefault = 1;
        }
    } else {
        m_strName = std::string(title);
    }
    return 1;
}

std::string CdataStyleInfo::GetFileName() const {
    std::string title = m_strName == NoStyleName() ? std::string(DefaultStyleKey) : m_strName;
    return title + std::string(StyleFileExtension);
}
