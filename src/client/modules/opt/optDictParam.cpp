/*
 * Resets a dictionary entry, turns its kind into a label for display and copies its fields into
 * the engine's record.
 */
#include "client/modules/opt/optDictParam.h"

#include "client/modules/data/docParam/dataDocParamDictInfo.h"
#include "platform/codePage.h"

void CoptDictParam::Clear() {
    *this = CoptDictParam();
}

// The label starts as the one for an unknown kind, so an unlisted value still yields text. A basic
// dictionary gives 基本語, or 【基本語】 with bracket set.
void CoptDictParam::GetKindName(std::string& name, bool bracket) const {
    const char* label = "種類不明";
    switch (m_nKind) {
        case kDictKindBasic:
            label = "基本語";
            break;
        case kDictKindUserWrite:
            label = "ユーザー(書込)";
            break;
        case kDictKindUser:
            label = "ユーザー(読込)";
            break;
        case kDictKindOptional:
            label = "専門語";
            break;
        case kDictKindRefused:
            label = "旧ユーザー";
            break;
        case kDictKindSystemUser:
            label = "ユーザー(共有)";
            break;
        default:
            break;
    }
    name = bracket ? plat::Sjis("【") + plat::Sjis(label) + plat::Sjis("】") : plat::Sjis(label);
}

// m_nLoadID is not passed on. Any nonzero m_nUsed or m_nYougo becomes true.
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
