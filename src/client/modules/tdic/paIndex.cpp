/*
 * Searches a Patricia trie directly in a byte image, either mapped from a file or lent by the
 * caller. Both ways of opening end in openImage, which checks the header and sets the key form
 * that readNode depends on. Lookup then decodes one node at a time, choosing children by the
 * query's bits, and compares whole keys at the end because the walk skips bits. The decoded nodes
 * are members reused by each look-up, so two look-ups on one object must not overlap.
 */
#include "client/modules/tdic/paIndex.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "client/modules/tdic/paIndexFormat.h"

using namespace pa_format;

// Closes first, so a failed call also loses the index that was open before.
bool PaIndex::Open(std::string_view basePath, char mode) {
    Close();
    if (mode != 'r' || m_file.Open(std::string(basePath) + ".idp") != 0) {
        return false;
    }
    if (!openImage(m_file.Bytes())) {
        Close();
        return false;
    }
    return true;
}

bool PaIndex::Open(std::span<const std::uint8_t> image) {
    Close();
    return openImage(image);
}

void PaIndex::Close() {
    // The view may point into the mapped file, so it is dropped before the file is closed.
    m_image = {};
    m_file.Close();
    m_keyForm = 0;
}

bool PaIndex::openImage(std::span<const std::uint8_t> image) {
    // The size test comes first and asks for 116 bytes (100 + 16), which covers each header field
    // read below; that is why the result of readU32 for the root offset can be ignored.
    if (image.size() < kReservedBlockAt + kBlockSize ||
        std::memcmp(image.data(), kMagic.data(), kMagic.size()) != 0 || image[kStatusAt] != 0) {
        return false;
    }
    // Must be set before readU32 is called, which reads through m_image.
    m_image = image;
    m_status = image[kStatusAt];
    m_reserved = image[kStatusAt + 1];
    readU32(kRootAt, m_rootOffset);
    std::memcpy(m_keyFormat, image.data() + kKeyFormAt, kBlockSize);
    std::memcpy(m_reservedBlock, image.data() + kReservedBlockAt, kBlockSize);
    m_keyForm = static_cast<char>(m_keyFormat[0]);
    // The sum is made in 64 bits: a root offset near the top of the 32-bit range would otherwise
    // wrap to a small number and pass.
    if (static_cast<std::uint64_t>(m_rootOffset) + kNodeFixedSize > image.size()) {
        m_image = {};
        return false;
    }
    return true;
}

bool PaIndex::readU32(std::uint64_t offset, std::uint32_t& value) const {
    if (offset + 4 > m_image.size()) {
        return false;
    }
    const std::uint8_t* p = m_image.data() + offset;
    value = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
            static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    return true;
}

bool PaIndex::readNode(std::uint32_t offset, PaNode& node) const {
    std::uint32_t fields[5];
    for (int i = 0; i < 5; ++i) {
        if (!readU32(std::uint64_t{offset} + 4 * static_cast<unsigned>(i), fields[i])) {
            return false;
        }
    }
    node.bitIndex = static_cast<std::int32_t>(fields[0]);
    node.child[0] = fields[1];
    node.child[1] = fields[2];
    // Drops the postings of the node decoded here before, but keeps the vector's room.
    node.postings.assign(1, fields[3]);
    const std::uint64_t keyAt = std::uint64_t{offset} + kNodeFixedSize;
    const size_t left = keyAt <= m_image.size() ? m_image.size() - keyAt : 0;
    const char* keyBytes = reinterpret_cast<const char*>(m_image.data() + keyAt);
    if (m_keyForm == kKeyFormScrambled) {
        if (left < 2) {
            return false;
        }
        // The masks undo sign extension where char is signed. The bytes C7 00 give 199, the
        // longest key allowed; C8 00 give 200 and are refused.
        const size_t length =
            static_cast<size_t>(keyBytes[0] & 0xFF) | static_cast<size_t>(keyBytes[1] & 0xFF) << 8;
        if (length > PaKey::kMaxLength || length > left - 2) {
            return false;
        }
        node.key.Assign(PaUnscrambleKey({keyBytes + 2, length}));
    } else {
        const size_t scan = std::min<size_t>(left, PaKey::kMaxLength + 1);
        const void* end = std::memchr(keyBytes, 0, scan);
        if (end == nullptr) {
            return false;  // no NUL within the longest key, or the file ends
        }
        node.key.Assign({keyBytes, static_cast<size_t>(static_cast<const char*>(end) - keyBytes)});
    }
    // A chain cannot have more cells than the file has room for; one that
    // does loops.
    const size_t maxCells = m_image.size() / kCellSize;
    std::uint32_t next = fields[4];
    for (size_t cells = 0; next != 0; ++cells) {
        std::uint32_t value = 0;
        // The order matters: the value is read at next before next is overwritten with the link
        // stored 4 bytes further on.
        if (cells >= maxCells || !readU32(next, value) || !readU32(std::uint64_t{next} + 4, next)) {
            return false;
        }
        node.postings.push_back(value);
    }
    return true;
}

void PaIndex::append(const PaNode& node, std::vector<PaPosting>& results) {
    for (std::uint32_t value : node.postings) {
        results.push_back({value, node.key.Length()});
    }
}

bool PaIndex::Lookup(const PaKey& query, int mode, std::vector<PaPosting>& results) {
    results.clear();
    if (!IsOpen() || !readNode(m_rootOffset, m_prev) || !readNode(m_prev.child[0], m_cur)) {
        return true;
    }
    const bool prefix = mode == kLookupPrefix;
    // Links that lead down go to a higher bit index; one that does not leads back to the node
    // whose key ends the search. As the index must rise with each step, a damaged trie cannot keep
    // the loop running.
    while (m_cur.bitIndex > m_prev.bitIndex) {
        std::swap(m_prev, m_cur);
        const int b = m_prev.bitIndex;
        const int d = query.Bit(b);
        // For the query "valve " and b = 27, the end bit of character 3 is 0 because the query
        // goes on, so child 1 may hold a three-byte key such as "val". Position 0 is left out
        // because only the empty key ends there.
        if (prefix && b % 9 == 0 && b != 0 && d == 0) {
            // The query goes on past character b/9: child 1 holds the one
            // key that ends there on this path.
            if (!readNode(m_prev.child[1], m_probe)) {
                return true;
            }
            // The trie tests only some bits, so the key found may differ from the query at an
            // earlier, untested one.
            if (m_probe.key.Length() <= query.Length() && query.StartsWith(m_probe.key)) {
                append(m_probe, results);
            }
        }
        // The test for kBeyond must come before child[d], which has only two elements. It also
        // ends the search rightly: a query of 2 bytes has 18 as its last position, so keys below a
        // node testing 20 are longer and cannot match in either mode.
        if (d == PaKey::kBeyond || !readNode(m_prev.child[d], m_cur)) {
            return true;
        }
    }
    const bool match = prefix ? m_cur.key.Length() <= query.Length() && query.StartsWith(m_cur.key)
                              : m_cur.key == query;
    if (match) {
        append(m_cur, results);
    }
    return true;
}
