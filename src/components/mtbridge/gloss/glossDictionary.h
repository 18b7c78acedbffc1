// The system dictionary of the glossing engine: the index the build makes
// from EDICT (see glossIndexWriter.h), read whole into memory and checked
// once, then searched by Japanese word or English key. The file is read into
// memory rather than mapped: an installation that rewrites it in place while
// the program runs must not change the checked bytes under the readers.
// Shared gives every user in the process the same checked copy, so the file
// is read and checked once however many engines and windows use it; it
// checks the file's header at once and reads and checks the rest on a thread
// of its own, so that the program's start does not wait for it: its users
// call WaitLoaded before their first look-up.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "components/mtbridge/gloss/glossPos.h"

namespace gloss {

class CglossDictionary {
  public:
    CglossDictionary() = default;
    ~CglossDictionary();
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
    // (and a reason) when the file is missing or its header is not a sound
    // index's. The rest loads in the background.
    static std::shared_ptr<const CglossDictionary> Shared(const std::string& path,
                                                          std::string* error);
    // Waits until a background load has ended (at once when there is none
    // or it has); false when the dictionary is not loaded, and why.
    bool WaitLoaded(std::string* error = nullptr) const;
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
    VerbClass GetVerbClass(std::uint32_t entry) const;
    int GlossCount(std::uint32_t entry) const;
    CGloss Gloss(std::uint32_t entry, int index) const;

  private:
    std::uint32_t u32(size_t offset) const;
    std::uint16_t u16(size_t offset) const;
    std::string_view text(std::uint32_t offset) const;
    // First key of a sorted table (stride bytes a key, text offset first)
    // not below key; prefixes holds the first bytes of each key's text.
    std::uint32_t lowerBound(size_t table, size_t stride,
                             const std::vector<std::uint32_t>& prefixes,
                             std::string_view key) const;
    // The first bytes of each key's text of a table, for the search; false
    // when the program's end stopped the walk.
    bool keyPrefixes(size_t table, size_t stride, std::uint32_t count,
                     std::vector<std::uint32_t>* prefixes) const;
    size_t entryAt(std::uint32_t entry) const { return m_nEntries + size_t{entry} * 16; }
    bool check(std::string* error);
    // The header's tables (the first kHeaderSize bytes) fit a file of size
    // bytes whose last byte is last; the table places are kept.
    bool checkHeader(std::string_view header, size_t size, char last, std::string* error);
    // Checks the file's header, then reads and checks it on the loader.
    bool startLoading(const std::string& path, std::string* error);

    static constexpr size_t kHeaderSize = 8 + 8 * 4;

    std::unique_ptr<char[]> m_bytes;
    std::string_view m_data;
    std::uint32_t m_nEntryCount = 0;
    size_t m_nEntries = 0;
    std::uint32_t m_nJapaneseCount = 0;
    size_t m_nJapanese = 0;
    std::uint32_t m_nEnglishCount = 0;
    size_t m_nEnglish = 0;
    size_t m_nPool = 0;
    size_t m_nPoolSize = 0;
    // The keys' first bytes side by side: a search compares these and reads
    // a key's text only when they are equal, so that most of its steps touch
    // one small array instead of the table and the text pool.
    std::vector<std::uint32_t> m_japanesePrefixes;
    std::vector<std::uint32_t> m_englishPrefixes;

    mutable std::thread m_loader;
    mutable std::once_flag m_loaderJoined;
    std::string m_loadError;
};

}  // namespace gloss
