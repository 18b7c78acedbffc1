// The key file: little-endian 32-bit values, the magic, the number of
// records, then one (command, key) record per key, grouped by command in the
// key set's order.
#include <cerrno>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "client/modules/opt/accel/optAccelDataMgr.h"
#include "platform/fileSystem.h"
#include "platform/fileTooLargeText.h"

namespace {

constexpr const char* kUserFileName = "user.acl";

// Lowest byte goes first whatever the host's byte order, so kFileMagic, 0xF80AA08F, lands in the
// file as 8F A0 0A F8.
void PutDword(std::string* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Reads the value at offset; false (value 0) when fewer than four bytes are left.
bool ReadDword(const std::string& bytes, size_t* offset, std::uint32_t* value) {
    *value = 0;
    // A short read leaves the offset where it was and only zeroes the value, so callers must test
    // the result: zero alone does not mean failure.
    if (bytes.size() < *offset + 4) {
        return false;
    }
    // Each byte goes through unsigned char first; a plain signed char of 0x80 or more would be
    // sign-extended and set all the higher bits of the value.
    for (int i = 0; i < 4; ++i) {
        *value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[*offset + i]))
                  << (8 * i);
    }
    *offset += 4;
    return true;
}

}  // namespace

std::string CoptAccelDataMgr::GetUserAccelPath() const {
    return m_strUserFolder.empty() ? std::string() : m_strUserFolder + kUserFileName;
}

bool CoptAccelDataMgr::ReadAccelFile(std::string_view path, CoptAccelData* keys,
                                     std::string* tooLarge) const {
    if (path.empty() || keys == nullptr) {
        return false;
    }
    // Emptied before the file is opened, so each later failure leaves an empty set and not the
    // caller's old keys. A null or empty argument returns before this point.
    keys->RemoveAll();
    std::string bytes;
    uint64_t size = 0;
    if (const int error = plat::ReadWholeFileUpTo(path, kMaxFileBytes, &bytes, &size); error != 0) {
        if (error == EFBIG && tooLarge != nullptr) {
            *tooLarge = plat::FileTooLargeText(size, kMaxFileBytes);
        }
        return false;
    }
    size_t offset = 0;
    std::uint32_t magic = 0;
    std::uint32_t count = 0;
    if (!ReadDword(bytes, &offset, &magic) || magic != kFileMagic ||
        !ReadDword(bytes, &offset, &count)) {
        return false;
    }
    // Indexes of what was read, so that a long file is read in one pass
    // instead of searching the key set for every record.
    std::unordered_map<std::uint32_t, CoptAccelParam*> commands;
    std::unordered_set<AccelKey> taken;
    // The count comes from the file and is not used to reserve memory. One that is too large
    // simply runs out of bytes in the loop; bytes after the last counted record are ignored.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t command = 0;
        std::uint32_t key = 0;
        if (!ReadDword(bytes, &offset, &command) || !ReadDword(bytes, &offset, &key)) {
            // A truncated file gives nothing at all, not the records read so far.
            keys->RemoveAll();
            return false;
        }
        // The reference lets the first record of a command fill its map slot and later records
        // reuse it. The stored pointers must therefore stay valid while AddCommand adds further
        // commands.
        CoptAccelParam*& param = commands[command];
        if (param == nullptr) {
            param = keys->AddCommand(command);
        }
        // The first record to name a key wins: if Ctrl+S stands under two commands, the second
        // loses it. The command was added above, so one whose keys are all refused still ends up
        // in the set, with no keys.
        if (!IsAssignableKey(key) || !taken.insert(key).second) {
            continue;
        }
        param->AddKey(key);
    }
    return true;
}

bool CoptAccelDataMgr::WriteAccelFile(std::string_view path, const CoptAccelData* keys,
                                      int* error) const {
    if (error != nullptr) {
        *error = 0;
    }
    if (path.empty() || keys == nullptr) {
        return false;
    }
    std::string bytes;
    PutDword(&bytes, kFileMagic);
    // This total has to equal the number of pairs written below, since the reader relies on it. A
    // command without keys writes no record and so is absent when the file is read back.
    PutDword(&bytes, static_cast<std::uint32_t>(keys->GetKeyTotal()));
    for (int e = 0; e < keys->GetCount(); ++e) {
        const CoptAccelParam* param = keys->GetAt(e);
        for (int k = 0; k < param->GetKeyCount(); ++k) {
            PutDword(&bytes, param->GetCommand());
            PutDword(&bytes, param->GetKeyAt(k));
        }
    }
    const int written = plat::ReplaceFileContents(path, bytes);
    if (error != nullptr) {
        *error = written;
    }
    return written == 0;
}

bool CoptAccelDataMgr::SaveUserAccel() const {
    const std::string path = GetUserAccelPath();
    return !path.empty() && WriteAccelFile(path, &m_current);
}
