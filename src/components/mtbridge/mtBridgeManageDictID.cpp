#include "components/mtbridge/mtBridgeManageDictID.h"

#include <cstring>
#include <string>

#include "platform/byteBuffer.h"

int CmtBridgeManageDictID::IssueID() {
    const int range = kLastID - kFirstID + 1;
    if (static_cast<int>(m_issued.size()) >= range - 1) {
        m_issued.clear();
    }
    for (int tries = 0; tries < range; ++tries) {
        int id = m_nNext;
        m_nNext = m_nNext == kLastID ? kFirstID : m_nNext + 1;
        if (!isReserved(id) && m_issued.insert(id).second) {
            return id;
        }
    }
    return kFirstID;
}

void CmtBridgeManageDictID::SaveData(std::uint8_t* buffer, int* length) const {
    std::string data;
    plat::ByteWriter writer(data);
    writer.Bytes("DIDM");
    writer.U32(static_cast<std::uint32_t>(m_nNext));
    writer.U32(static_cast<std::uint32_t>(m_issued.size()));
    for (int id : m_issued) {
        writer.U16(static_cast<std::uint16_t>(id));
    }
    if (buffer != nullptr && *length >= static_cast<int>(data.size())) {
        std::memcpy(buffer, data.data(), data.size());
        buffer[data.size()] = 0;
    }
    *length = static_cast<int>(data.size());
}
