// File dialog filter lists and the edition tests they depend on.
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataFileDialogFilter.h"
#include "platform/asciiNoCase.h"

// Keeps the filter text in m_strFileFilter and returns a reference to it, so the next call changes
// what an earlier caller still holds; the edition tests compare m_strEdition without regard to
// case.
const std::string& CdataAppParam::GetFileDialogFilter(int commandId, int direction) {
    m_strFileFilter =
        BuildFileDialogFilter(commandId, direction, GetEditionIndex(), IsEditionCortexa() != 0);
    return m_strFileFilter;
}

int CdataAppParam::IsEditionCortexa() const {
    return plat::AsciiEqualNoCase(m_strEdition, "Cortexa") ? 1 : 0;
}

int CdataAppParam::IsEditionIpx() const {
    return plat::AsciiEqualNoCase(m_strEdition, "IPX") ? 1 : 0;
}
