#include "client/modules/opt/optDictParam.h"

CmtBridgeDataDict CoptDictParam::ToDict() const {
    CmtBridgeDataDict dict;
    dict.Clear();
    dict.SetKind(m_nKind);
    dict.SetDictName(m_strName);
    dict.SetPathName(m_strPath);
    dict.SetUsed(m_nUsed != 0);
    dict.SetColor(m_color);
    dict.SetID(m_nID);
    dict.SetYougo(m_nYougo != 0);
    return dict;
}
