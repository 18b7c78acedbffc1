/*
 * Numbers the bits of a key for the trie and codes keys for storage. BitOf and FirstDifference
 * count positions alike, nine to a byte, so a difference found by one can be tested with the
 * other. The two scrambling functions undo each other and must share the same chain value.
 */
#include "client/modules/tdic/paKey.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The chaining value of the last key byte; readers and writers share it.
constexpr unsigned char kScrambleChain = 0x5A;

}  // namespace

void PaKey::Assign(std::string_view text) {
    m_nLength = static_cast<int>(std::min<size_t>(text.size(), kMaxLength));
    std::memcpy(m_text, text.data(), static_cast<size_t>(m_nLength));
    m_text[m_nLength] = '\0';
}

int PaKey::BitOf(std::string_view text, int position) {
    if (position < 0) {
        return 0;
    }
    const int length = static_cast<int>(text.size());
    // For "ab", 18 is the end bit and 19 is beyond. Past this test, a position with j other than 0
    // lies within the text, so the byte read below exists.
    if (position > 9 * length) {
        return kBeyond;
    }
    const int k = position / 9;
    const int j = position % 9;
    if (j == 0) {
        return k == length ? 1 : 0;
    }
    const auto byte = static_cast<unsigned char>(text[static_cast<size_t>(k)]);
    return (byte >> (8 - j)) & 1;
}

int PaKey::FirstDifference(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t k = 0; k <= common; ++k) {
        const bool aEnds = k == a.size();
        const bool bEnds = k == b.size();
        if (aEnds != bEnds) {
            return static_cast<int>(9 * k);
        }
        if (aEnds) {
            return -1;
        }
        const auto x = static_cast<unsigned char>(a[k] ^ b[k]);
        if (x != 0) {
            // For "cat" and "car", 0x74 ^ 0x72 is 0x06 with five leading zeros, so the result is
            // 18 + 1 + 5 = 24.
            return static_cast<int>(9 * k + 1) + std::countl_zero(x);
        }
    }
    return -1;
}

std::string PaScrambleKey(std::string_view plain) {
    std::string stored(plain);
    unsigned char next = kScrambleChain;
    // Runs from the end because each byte needs the stored byte after it: for "ab", 0x62 ^ 0x5A
    // gives 0x38, then 0x61 ^ 0x38 gives 0x59.
    for (size_t k = stored.size(); k-- > 0;) {
        next = static_cast<unsigned char>(static_cast<unsigned char>(plain[k]) ^ next);
        stored[k] = static_cast<char>(next);
    }
    return stored;
}

std::string PaUnscrambleKey(std::string_view stored) {
    std::string plain(stored);
    // Reads only stored, never plain, so bytes already decoded do not disturb the next ones.
    for (size_t k = 0; k < stored.size(); ++k) {
        const unsigned char next =
            k + 1 < stored.size() ? static_cast<unsigned char>(stored[k + 1]) : kScrambleChain;
        plain[k] = static_cast<char>(static_cast<unsigned char>(stored[k]) ^ next);
    }
    return plain;
}
