// The key of the auto-selection index: at most 199 bytes of text compared
// byte by byte, read as a string of bits for the trie walk. A key of length
// L has the positions 0 .. 9L: position 9k is the end bit of character
// position k (1 when the key ends there), positions 9k+1 .. 9k+8 are the
// bits of byte k, most significant first. With the end bits no key's bit
// string is a prefix of another's, so every two keys differ at a position
// both have.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class PaKey {
  public:
    static constexpr int kMaxLength = 199;
    // Bit answers for a position past the key's last one.
    static constexpr int kBeyond = 2;

    PaKey() = default;
    explicit PaKey(std::string_view text) { Assign(text); }
    // Keeps the first kMaxLength bytes of a longer text.
    void Assign(std::string_view text);

    int Length() const { return m_nLength; }
    std::string_view View() const { return {m_text, static_cast<size_t>(m_nLength)}; }
    // 0 or 1; kBeyond above the last position; 0 for a negative position.
    int Bit(int position) const { return BitOf(View(), position); }
    bool StartsWith(const PaKey& prefix) const { return View().starts_with(prefix.View()); }
    bool operator==(const PaKey& other) const { return View() == other.View(); }

    static int BitOf(std::string_view text, int position);
    // The first position at which the two texts' bit strings differ; -1 for
    // equal texts.
    static int FirstDifference(std::string_view a, std::string_view b);

  private:
    char m_text[kMaxLength + 1] = {};
    int m_nLength = 0;
};

// Keys are stored scrambled in the index file: each stored byte is the
// plain byte XOR the stored byte after it, the last one XOR a fixed value.
std::string PaScrambleKey(std::string_view plain);
std::string PaUnscrambleKey(std::string_view stored);
