// The reader of an auto-selection index file: a Patricia trie on disk whose
// nodes hold a key and a list of 32-bit postings. A look-up walks the trie
// from the root, reading one node at a time at its offset; nothing of the
// trie is kept between reads.
//
// The files come with the program, but a damaged one must not take the
// program down: every offset is checked against the file's size, a key over
// PaKey::kMaxLength bytes or a posting chain longer than the file could hold
// is damage, and a look-up that meets damage ends with what it found before.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "client/modules/tdic/paNode.h"
#include "platform/mappedFile.h"

// One posting of a matching key, with that key's length.
struct PaPosting {
    std::uint32_t value = 0;
    int keyLength = 0;
    bool operator==(const PaPosting&) const = default;
};

class PaIndex {
  public:
    static constexpr int kLookupExact = 0;
    static constexpr int kLookupPrefix = 1;

    // Opens basePath + ".idp" for reading (mode 'r', the only mode); false,
    // with nothing kept open, for a missing or unreadable file, a wrong
    // magic, a status byte other than 0 or a root outside the file.
    bool Open(std::string_view basePath, char mode);
    // Reads an index image held by the caller, who keeps it alive until Close.
    bool Open(std::span<const std::uint8_t> image);
    void Close();
    bool IsOpen() const { return !m_image.empty(); }

    // Clears results and appends (posting, key length) for every posting of
    // each matching key: with kLookupExact the key equal to the query, with
    // kLookupPrefix every key the query begins with, shorter keys first.
    // Always true; a damaged node ends the walk.
    bool Lookup(const PaKey& query, int mode, std::vector<PaPosting>& results);

    char GetKeyForm() const { return m_keyForm; }

  private:
    bool openImage(std::span<const std::uint8_t> image);
    bool readU32(std::uint64_t offset, std::uint32_t& value) const;
    bool readNode(std::uint32_t offset, PaNode& node) const;
    static void append(const PaNode& node, std::vector<PaPosting>& results);

    plat::MappedFile m_file;
    std::span<const std::uint8_t> m_image;
    std::uint8_t m_status = 0;
    std::uint8_t m_reserved = 0;
    std::uint32_t m_rootOffset = 0;
    std::uint8_t m_keyFormat[16] = {};
    std::uint8_t m_reservedBlock[16] = {};
    char m_keyForm = 0;
    // Scratch nodes of the walk, kept so that their posting lists keep
    // their room between look-ups.
    PaNode m_prev;
    PaNode m_cur;
    PaNode m_probe;
};
