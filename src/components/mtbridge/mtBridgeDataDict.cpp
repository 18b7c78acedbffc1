/*
 * Derives texts from a dictionary's numbers: the display name of its kind, the file extension for
 * a direction, and the two-character form of its id with the way back. Of the methods here only
 * AssignDictID changes the object.
 */
#include "components/mtbridge/mtBridgeDataDict.h"

#include "components/mtbridge/mtBridgeManageDictID.h"
#include "platform/codePage.h"

void CmtBridgeDataDict::AssignDictID(CmtBridgeManageDictID& issuer) {
    m_nID = issuer.IssueID();
}

std::string CmtBridgeDataDict::GetKindName() const {
    switch (m_nKind) {
        case 1:
            return plat::Sjis("基本語");
        case 2:
            return plat::Sjis("ユーザー(書込)");
        case 3:
            return plat::Sjis("ユーザー(読込)");
        case 4:
            return plat::Sjis("専門語");
        case 6:
            return plat::Sjis("旧ユーザー");
        case 7:
            return plat::Sjis("ユーザー(共有)");
        case 8:
            return plat::Sjis("学習");
        case 9:
            return plat::Sjis("学習(読込)");
        case 10:
            return plat::Sjis("定義語");
        default:
            return plat::Sjis("種類不明");
    }
}

std::string CmtBridgeDataDict::GetDictExt(int direction) const {
    bool learning = m_nKind == 8 || m_nKind == 9;
    // Only 1 selects the Japanese-to-English extensions; any other direction value gets the
    // English-to-Japanese ones.
    if (direction == 1) {
        return learning ? ".jld" : ".jdc";
    }
    return learning ? ".ldc" : ".udc";
}

std::string CmtBridgeDataDict::GetBaseName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string CmtBridgeDataDict::GetDictIDText(int id) {
    // Two characters hold 12 bits, so ids 0 to 4095 survive the round trip: 100 splits into 1 and
    // 36, written "1T", and GetDictID turns that into 1 << 6 | 36 = 100.
    return {static_cast<char>('0' + ((id >> 6) & 0x3F)), static_cast<char>('0' + (id & 0x3F))};
}

int CmtBridgeDataDict::GetDictID(std::string_view text) {
    // Characters after the second are ignored.
    if (text.size() < 2 || text[0] < '0' || text[0] > '0' + 0x3F || text[1] < '0' ||
        text[1] > '0' + 0x3F) {
        return -1;
    }
    return (text[0] - '0') << 6 | (text[1] - '0');
}
