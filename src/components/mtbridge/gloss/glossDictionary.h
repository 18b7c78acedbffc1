// The system dictionary of the glossing engine: the index the build makes
// from EDICT (see glossIndexWriter.h), read whole into memory and checked
// once, then searched by Japanese word or English key. The file is read into
// memory rather than mapped: an installation that rewrites it in place while
// the program runs must not change the checked bytes under the readers.
// Shared gives every user in the process the same checked copy, so the file
// is read and checked once however many engines and windows use it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/gloss/glossPos.h"

namespace gloss {

class CglossDictionary {
  public:
    CglossDictionary() = default;
    CglossDictionary(const CglossDictionary&) = delete;
    CglossDictionary& operator=(const CglossDictionary&) = delete;

    struct CGloss {
        std::string_view text;
        std::uint16_t pos = 0;
    };
    // One English key's hit: an entry and which of its glosses matched.
    struct CEnglishHit {
        std::uint32_t entry;
        std::uint16_t gloss;
        // The equivalent is written as the entry's reading (a word usually
        // written in kana).
        bool reading;
    };

    // False (and a reason) when the file is missing or not a sound index.
    bool Load(const std::string& path, std::string* error);
    // The dictionary of the file, loaded once while anyone holds it; null
    // (and a reason) when it cannot be loaded.
    static std::shared_ptr<const CglossDictionary> Shared(const std::string& path,
                                                          std::string* error);
    bool IsLoaded() const { return !m_data.empty(); }
    size_t GetSize() const { return m_data.size(); }

    // Entries with that headword or reading, common ones first.
    std::vector<std::uint32_t> FindJapanese(std::string_view word) const;
    // Entries with a gloss whose key is that (lower-case) English word, best
    // equivalent first.
    std::vector<CEnglishHit> FindEnglish(std::string_view key) const;

    std::string_view Headword(std::uint32_t entry) const;
    std::string_view Reading(std::uint32_t entry) const;  // empty when none
    // The Japanese an English hit stands for: its headword or its reading.
    std::string_view Equivalent(const CEnglishHit& hit) const;
    bool IsCommon(std::uint32_t entry) const;
    VerbClass GetVerbClass(std::uint32_t entry) const;
    int GlossCount(std::uint32_t entry) const;
    CGloss Gloss(std::uint32_t entry, int index) const;

  private:
    std::uint32_t u32(size_t offset) const;
    std::uint16_t u16(size_t offset) const;
    std::string_view text(std::uint32_t offset) const;
    // First key of a sorted table (stride bytes a key, text offset first)
    // not below key.
    std::uint32_t lowerBound(size_t table, size_t stride, std::uint32_t count,
                             std::string_view key) const;
    size_t entryAt(std::uint32_t entry) const { return m_nEntries + size_t{entry} * 16; }
    bool check(std::string* error);

    std::string m_bytes;
    std::string_view m_data;
    std::uint32_t m_nEntryCount = 0;
    size_t m_nEntries = 0;
    std::uint32_t m_nJapaneseCount = 0;
    size_t m_nJapanese = 0;
    std::uint32_t m_nEnglishCount = 0;
    size_t m_nEnglish = 0;
    size_t m_nPool = 0;
    size_t m_nPoolSize = 0;
};

}  // namespace gloss
