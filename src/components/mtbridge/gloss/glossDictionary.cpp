/*
 * Holds a dictionary index in memory and answers lookups by binary search in its sorted key
 * tables. Shared gives one object for each file; startLoading checks the header at once and leaves
 * the rest to a thread that runs Load. WaitLoaded joins that thread, and a caller must see it
 * succeed before looking anything up, because the lookups neither lock nor wait. Load checks the
 * offsets in the tables once, so the lookups can follow them without further tests.
 */
#include "components/mtbridge/gloss/glossDictionary.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <tuple>

#include "components/mtbridge/gloss/glossIndexWriter.h"
#include "platform/threadPriority.h"

namespace gloss {

namespace {

// How much a load reads, and how many entries it checks, between looks at
// whether the program ends.
constexpr std::streamoff kReadPart = std::streamoff{4} << 20;
constexpr std::uint32_t kCheckPart = 16384;
constexpr const char* kEnding = "the program is ending";

// Puts the number together byte by byte, lowest first, so neither the alignment of the offset nor
// the machine's byte order matters. The caller makes sure that four bytes are there.
std::uint32_t U32(std::string_view bytes, size_t offset) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// The first four bytes of a text as a number that sorts as the texts do
// (bytes unsigned, a shorter text padded with NULs, which no text holds).
std::uint32_t PrefixOf(std::string_view text) {
    std::uint32_t prefix = 0;
    for (size_t i = 0; i < 4; ++i) {
        // "ab" gives 0x61620000, which sorts before "abc" with 0x61626300.
        prefix = prefix << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    return prefix;
}

}  // namespace

CglossDictionary::~CglossDictionary() {
    // The thread works on this object, so it must end before the members go. It is still joinable
    // here only if nobody called WaitLoaded; the release keeps the join from waiting on a load
    // that is itself held back.
    if (m_loader.joinable()) {
        plat::ReleaseBackgroundWork();
        m_loader.join();
    }
}

std::uint32_t CglossDictionary::u32(size_t offset) const {
    return U32(m_data, offset);
}

std::uint16_t CglossDictionary::u16(size_t offset) const {
    const auto* p = reinterpret_cast<const unsigned char*>(m_data.data() + offset);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Offsets count from the start of the pool, and the text runs to its NUL. The view points into the
// loaded block and is good only as long as the dictionary lives.
std::string_view CglossDictionary::text(std::uint32_t offset) const {
    if (offset == kNoText) {
        return {};
    }
    return std::string_view(m_data.data() + m_nPool + offset);
}

std::shared_ptr<const CglossDictionary> CglossDictionary::Shared(const std::string& path,
                                                                 std::string* error) {
    // Two names of one file are one dictionary; a replaced file is another.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        *error = "cannot open " + path;
        return nullptr;
    }
    using Identity = std::tuple<dev_t, ino_t, off_t, std::int64_t>;
    // Device and inode name the file, while size and modification time in nanoseconds tell a
    // rewritten file from the one loaded before.
    const Identity identity{info.st_dev, info.st_ino, info.st_size,
                            std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec};
    static std::mutex mutex;
    static std::map<Identity, std::weak_ptr<const CglossDictionary>> loaded;
    // Held until the load has started, so two callers asking for one file cannot both load it. The
    // wait is short, as only the header and the last byte are read under the lock.
    std::lock_guard<std::mutex> lock(mutex);
    // The map holds weak pointers, so a dictionary goes when its last user lets it go; the expired
    // slot is filled again on the next call.
    std::weak_ptr<const CglossDictionary>& slot = loaded[identity];
    if (std::shared_ptr<const CglossDictionary> dictionary = slot.lock()) {
        return dictionary;
    }
    auto dictionary = std::make_shared<CglossDictionary>();
    // On failure the slot stays empty, and a later call tries the file again.
    if (!dictionary->startLoading(path, error)) {
        return nullptr;
    }
    slot = dictionary;
    // The dictionary goes out while its thread may still be reading; errors found after the header
    // come only from WaitLoaded.
    return dictionary;
}

bool CglossDictionary::startLoading(const std::string& path, std::string* error) {
    // Opening at the end makes tellg give the file's size.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    std::string header(kHeaderSize, '\0');
    char last = 0;
    if (size <= 0) {
        *error = "cannot open " + path;
        return false;
    }
    // A file shorter than the header is not read here; checkHeader gets an empty view for it and
    // refuses it as no index.
    if (static_cast<size_t>(size) >= kHeaderSize &&
        (!file.seekg(0) || !file.read(header.data(), static_cast<std::streamsize>(kHeaderSize)) ||
         !file.seekg(size - 1) || !file.get(last))) {
        *error = "cannot read " + path;
        return false;
    }
    if (!checkHeader(static_cast<size_t>(size) >= kHeaderSize ? header : std::string_view(),
                     static_cast<size_t>(size), last, error)) {
        return false;
    }
    // The path is captured by copy, because the caller's string may be gone when the thread runs.
    // The thread writes m_loadError, which WaitLoaded reads only after the join.
    m_loader = std::thread([this, path] {
        plat::YieldToOtherThreads();
        plat::WaitForBackgroundTurn();
        Load(path, &m_loadError);
    });
    return true;
}

bool CglossDictionary::WaitLoaded(std::string* error) const {
    // A thread may be joined only once. With call_once, other callers arriving meanwhile block
    // until the first has finished the join, and then all read the same result.
    std::call_once(m_loaderJoined, [this] {
        if (m_loader.joinable()) {
            // Needed now: a start still holding background work lets it go.
            plat::ReleaseBackgroundWork();
            m_loader.join();
        }
    });
    // An empty m_loadError here means that no load has reported a failure, as when none was
    // started.
    if (!IsLoaded() && error != nullptr) {
        *error = m_loadError.empty() ? "the dictionary index is not loaded" : m_loadError;
    }
    return IsLoaded();
}

// Each failure leaves both the block and the view empty, so no half-read index remains.
bool CglossDictionary::Load(const std::string& path, std::string* error) {
    m_bytes.reset();
    m_data = {};
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size <= 0) {
        *error = "cannot open " + path;
        return false;
    }
    // The read fills every byte: the block is not cleared first. It goes in
    // parts, so that the program's end need not wait for the rest.
    m_bytes = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(size));
    if (!file.seekg(0)) {
        m_bytes.reset();
        *error = "cannot read " + path;
        return false;
    }
    // The last part is cut to what is left: a file of 10 MiB is read as 4, 4 and 2.
    for (std::streamoff done = 0; done < size; done += kReadPart) {
        if (plat::BackgroundWorkEnded()) {
            m_bytes.reset();
            *error = kEnding;
            return false;
        }
        if (!file.read(m_bytes.get() + done, std::min(kReadPart, size - done))) {
            m_bytes.reset();
            *error = "cannot read " + path;
            return false;
        }
    }
    // The view must be set before the check, which reads through it.
    m_data = std::string_view(m_bytes.get(), static_cast<size_t>(size));
    if (!check(error)) {
        m_bytes.reset();
        m_data = {};
        return false;
    }
    // The prefixes come after the check because building them follows the key offsets unguarded.
    // The numbers 8 and 12 are the record sizes of the two key tables.
    if (!keyPrefixes(m_nJapanese, 8, m_nJapaneseCount, &m_japanesePrefixes) ||
        !keyPrefixes(m_nEnglish, 12, m_nEnglishCount, &m_englishPrefixes)) {
        m_bytes.reset();
        m_data = {};
        *error = kEnding;
        return false;
    }
    return true;
}

bool CglossDictionary::checkHeader(std::string_view header, size_t size, char last,
                                   std::string* error) {
    // The length is tested first, so that the magic and the fields after it can be read.
    if (header.size() < kHeaderSize || std::memcmp(header.data(), kIndexMagic, 8) != 0) {
        *error = "not a dictionary index";
        return false;
    }
    m_nEntryCount = U32(header, 8);
    m_nEntries = U32(header, 12);
    m_nJapaneseCount = U32(header, 16);
    m_nJapanese = U32(header, 20);
    m_nEnglishCount = U32(header, 24);
    m_nEnglish = U32(header, 28);
    m_nPool = U32(header, 32);
    m_nPoolSize = U32(header, 36);
    // The counts are widened to size_t before multiplying, so a large count cannot wrap round in
    // 32 bits and pass. The pool must end exactly where the file does, and its last byte must be
    // NUL, which stops any search for a text's end.
    if (m_nEntries + size_t{m_nEntryCount} * 16 > size ||
        m_nJapanese + size_t{m_nJapaneseCount} * 8 > size ||
        m_nEnglish + size_t{m_nEnglishCount} * 12 > size || m_nPool + m_nPoolSize != size ||
        m_nPoolSize == 0 || last != '\0') {
        *error = "dictionary index tables run past the file";
        return false;
    }
    return true;
}

bool CglossDictionary::check(std::string* error) {
    auto fail = [error](const char* why) {
        *error = why;
        return false;
    };
    // The header is checked again on the bytes now in memory, since the file may have changed
    // after startLoading read it.
    if (!checkHeader(
            m_data.size() >= kHeaderSize ? m_data.substr(0, kHeaderSize) : std::string_view(),
            m_data.size(), m_data.empty() ? '\0' : m_data.back(), error)) {
        return false;
    }
    // Every text offset must start inside the pool (the pool ends with a NUL,
    // so every text ends inside it); gloss blocks must hold their glosses.
    auto inPool = [this](std::uint32_t offset) { return offset < m_nPoolSize; };
    size_t blocksEnd = 0;
    for (std::uint32_t e = 0; e < m_nEntryCount; ++e) {
        if (e % kCheckPart == 0 && plat::BackgroundWorkEnded()) {
            return fail(kEnding);
        }
        // An entry takes 16 bytes: the headword's offset at 0, the reading's at 4, the gloss
        // block's at 8, the gloss count at 12 and the verb class in byte 15.
        const size_t at = entryAt(e);
        const std::uint32_t reading = u32(at + 4);
        if (!inPool(u32(at)) || (reading != kNoText && !inPool(reading))) {
            return fail("dictionary entry names a text outside the pool");
        }
        // The writer puts each entry's glosses after the previous entry's:
        // blocks that overlap would make this walk long for nothing.
        size_t block = u32(at + 8);
        if (block < blocksEnd) {
            return fail("dictionary gloss blocks overlap");
        }
        for (int g = 0; g < u16(at + 12); ++g) {
            // A gloss needs at least three bytes, two for its number and one for the NUL. With the
            // text "dog" it takes 2 + 3 + 1 = 6, and the next one starts right behind it.
            if (block + 3 > m_nPoolSize) {
                return fail("dictionary glosses run past the pool");
            }
            block += 2 + std::strlen(m_data.data() + m_nPool + block + 2) + 1;
        }
        blocksEnd = block;
    }
    for (std::uint32_t k = 0; k < m_nJapaneseCount; ++k) {
        if (k % kCheckPart == 0 && plat::BackgroundWorkEnded()) {
            return fail(kEnding);
        }
        // A Japanese key is 8 bytes: the offset of its text, then the number of its entry.
        if (!inPool(u32(m_nJapanese + k * 8)) || u32(m_nJapanese + k * 8 + 4) >= m_nEntryCount) {
            return fail("dictionary key names nothing");
        }
    }
    for (std::uint32_t k = 0; k < m_nEnglishCount; ++k) {
        if (k % kCheckPart == 0 && plat::BackgroundWorkEnded()) {
            return fail(kEnding);
        }
        const size_t at = m_nEnglish + size_t{k} * 12;
        const std::uint32_t entry = u32(at + 4);
        // An English key is 12 bytes: text offset, entry, gloss number and flags. The gloss number
        // must be below the entry's gloss count, or Gloss would walk out of the entry's block.
        if (!inPool(u32(at)) || entry >= m_nEntryCount || u16(at + 8) >= u16(entryAt(entry) + 12)) {
            return fail("dictionary key names nothing");
        }
    }
    return true;
}

bool CglossDictionary::keyPrefixes(size_t table, size_t stride, std::uint32_t count,
                                   std::vector<std::uint32_t>* prefixes) const {
    // Each key's text lies elsewhere in the pool: on a busy machine, at the
    // loader's low weight, the walk takes long enough to keep an end
    // waiting.
    prefixes->resize(count);
    for (std::uint32_t k = 0; k < count; ++k) {
        if (k % kCheckPart == 0 && plat::BackgroundWorkEnded()) {
            // A stopped walk leaves no partly filled list behind.
            prefixes->clear();
            return false;
        }
        // Looking at four bytes at most spares finding the end of a long text, of which only the
        // prefix is used.
        const char* at = m_data.data() + m_nPool + u32(table + size_t{k} * stride);
        (*prefixes)[k] = PrefixOf(std::string_view(at, strnlen(at, 4)));
    }
    return true;
}

// Gives the first key that is not below the wanted one, or the key count when all are below. The
// table must be sorted by unsigned bytes, the order both PrefixOf and the comparison of texts
// follow.
std::uint32_t CglossDictionary::lowerBound(size_t table, size_t stride,
                                           const std::vector<std::uint32_t>& prefixes,
                                           std::string_view key) const {
    const std::uint32_t wanted = PrefixOf(key);
    std::uint32_t lo = 0;
    std::uint32_t hi = static_cast<std::uint32_t>(prefixes.size());
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        const std::uint32_t prefix = prefixes[mid];
        // Different prefixes settle the order without touching the pool. Only equal ones need the
        // texts: "catacomb" and "catalog" both start with "cata".
        if (prefix != wanted ? prefix < wanted : text(u32(table + size_t{mid} * stride)) < key) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

std::vector<std::uint32_t> CglossDictionary::FindJapanese(std::string_view word) const {
    std::vector<std::uint32_t> found;
    // Equal keys lie side by side in the sorted table, so the walk from the first one collects
    // every entry with this spelling and stops at the next key.
    for (std::uint32_t k = lowerBound(m_nJapanese, 8, m_japanesePrefixes, word);
         k < m_nJapaneseCount && text(u32(m_nJapanese + size_t{k} * 8)) == word; ++k) {
        found.push_back(u32(m_nJapanese + size_t{k} * 8 + 4));
    }
    return found;
}

std::vector<CglossDictionary::CEnglishHit> CglossDictionary::FindEnglish(
    std::string_view key) const {
    std::vector<CEnglishHit> found;
    for (std::uint32_t k = lowerBound(m_nEnglish, 12, m_englishPrefixes, key);
         k < m_nEnglishCount && text(u32(m_nEnglish + size_t{k} * 12)) == key; ++k) {
        const size_t at = m_nEnglish + size_t{k} * 12;
        // The hit keeps the gloss number as well as the entry, so the caller can tell which gloss
        // the key came from.
        found.push_back({u32(at + 4), u16(at + 8), (u16(at + 10) & kKeyReading) != 0});
    }
    return found;
}

std::string_view CglossDictionary::Headword(std::uint32_t entry) const {
    return text(u32(entryAt(entry)));
}

std::string_view CglossDictionary::Reading(std::uint32_t entry) const {
    return text(u32(entryAt(entry) + 4));
}

std::string_view CglossDictionary::Equivalent(const CEnglishHit& hit) const {
    // The reading is used only when the key is marked for it and the entry has one; otherwise the
    // headword stands.
    const std::string_view reading = hit.reading ? Reading(hit.entry) : std::string_view();
    return reading.empty() ? Headword(hit.entry) : reading;
}

VerbClass CglossDictionary::GetVerbClass(std::uint32_t entry) const {
    // The byte is read as unsigned, so a value above 127 does not turn negative.
    return static_cast<VerbClass>(static_cast<unsigned char>(m_data[entryAt(entry) + 15]));
}

int CglossDictionary::GlossCount(std::uint32_t entry) const {
    return u16(entryAt(entry) + 12);
}

// Glosses have no table of their own, so the walk goes over each one before the wanted one. The
// index must be from 0 to GlossCount - 1; nothing here stops it at the end of the entry's block.
CglossDictionary::CGloss CglossDictionary::Gloss(std::uint32_t entry, int index) const {
    // This offset counts from the start of the file, unlike the one in check, which counts from
    // the start of the pool.
    size_t block = m_nPool + u32(entryAt(entry) + 8);
    for (int g = 0; g < index; ++g) {
        block += 2 + std::strlen(m_data.data() + block + 2) + 1;
    }
    return {std::string_view(m_data.data() + block + 2), u16(block)};
}

}  // namespace gloss
