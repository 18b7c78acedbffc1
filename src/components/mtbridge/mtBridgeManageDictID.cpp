/*
 * Ids come from a cursor that walks the range in a circle, while a set remembers which were handed
 * out. SaveData writes both as one block. LoadData replaces them only after the whole block has
 * passed its checks.
 */
#include "components/mtbridge/mtBridgeManageDictID.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/byteBuffer.h"

int CmtBridgeManageDictID::IssueID() {
    const int range = kLastID - kFirstID + 1;
    // The reserved id never enters the set, so 4079 of the 4080 ids fill it; clearing then lets
    // older ids come round again.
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
    // On entry the length is the capacity without the final NUL: three ids make 12 + 3 * 2 = 18
    // bytes, and 19 are written.
    if (buffer != nullptr && *length >= static_cast<int>(data.size())) {
        std::memcpy(buffer, data.data(), data.size());
        buffer[data.size()] = 0;
    }
    *length = static_cast<int>(data.size());
}

int CmtBridgeManageDictID::LoadData(const std::uint8_t* data, int length) {
    if (length < 0 || (length > 0 && data == nullptr)) {
        return 0;
    }
    if (length == 0) {
        *this = CmtBridgeManageDictID();
        return 1;
    }
    plat::ByteReader reader(data, static_cast<size_t>(length));
    std::string_view magic;
    std::uint32_t next = 0;
    std::uint32_t count = 0;
    reader.Bytes(4, &magic);
    reader.U32(&next);
    // Dividing first keeps count * 2 from wrapping: a count of 0x80000000 would double to 0.
    if (!reader.U32(&count) || magic != "DIDM" || next < kFirstID || next > kLastID ||
        count > reader.Remaining() / 2 || reader.Remaining() != count * 2) {
        return 0;
    }
    std::set<int> issued;
    int previous = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint16_t id = 0;
        reader.U16(&id);
        // The set was saved in ascending order, so an id not above the previous one is a duplicate
        // or damage.
        if (id < kFirstID || id > kLastID || isReserved(id) || id <= previous) {
            return 0;
        }
        issued.insert(issued.end(), id);
        previous = id;
    }
    m_nNext = static_cast<int>(next);
    m_issued = std::move(issued);
    return 1;
}
