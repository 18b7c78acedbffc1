// File dialog filter lists and the edition tests they depend on.
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataFileDialogFilter.h"

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

const std::string& CdataAppParam::GetFileDialogFilter(int commandId, int direction) {
    m_strFileFilter =
        BuildFileDialogFilter(commandId, direction, GetEditionIndex(), IsEditionCortexa() != 0);
    return m_strFileFilter;
}

int CdataAppParam::IsEditionCortexa() const {
    return EqualNoCase(m_strEdition, "Cortexa") ? 1 : 0;
}

int CdataAppParam::IsEditionIpx() const {
    return EqualNoCase(m_strEdition, "IPX") ? 1 : 0;
}
