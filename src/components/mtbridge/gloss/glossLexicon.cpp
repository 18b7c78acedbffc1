/*
 * Collects translation candidates for a word from the user dictionaries, then from the system
 * dictionary while there is room. Both directions share the same path: user entries go in first,
 * and two passes over the system's glosses add those of the wanted part of speech before the
 * others. Candidates with a text already present are dropped, so the earlier source wins. English
 * keys are looked up as given, so callers should normalise them first.
 */
#include "components/mtbridge/gloss/glossLexicon.h"

#include "components/mtbridge/gloss/glossEdictEntry.h"

#include <algorithm>
#include <cctype>

namespace gloss {
namespace {

// Only the text is compared: a later candidate with the same text is lost along with its
// dictionary, part of speech and verb class.
void AddUnique(std::vector<CglossCandidate>& out, CglossCandidate candidate) {
    if (candidate.text.empty()) {
        return;
    }
    for (const CglossCandidate& c : out) {
        if (c.text == candidate.text) {
            return;
        }
    }
    out.push_back(std::move(candidate));
}

// User entries carry no verb class, so JapaneseVerbForm returns such a word as it is.
CglossCandidate UserCandidate(const CglossUserDict::CEntry& entry, int dictId) {
    return {entry.target, dictId, PosOfCode(entry.pos), kVerbNone};
}

}  // namespace

std::string TrimmedWord(std::string_view word) {
    const size_t first = word.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = word.find_last_not_of(" \t\r\n");
    return std::string(word.substr(first, last - first + 1));
}

std::string EnglishKeyOf(std::string_view word) {
    std::string key = TrimmedWord(word);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Works only after trimming and lowering: " To Run " becomes "to run", then "run". A lone "to"
    // stays, since its trailing blank is already gone.
    if (key.starts_with("to ")) {
        key.erase(0, 3);
    }
    return key;
}

void CglossLexicon::addUser(std::string_view word, std::vector<CglossCandidate>& out,
                            size_t most) const {
    // Each dictionary adds at most one candidate, in list order. The pointers are used untested,
    // so the dictionaries must outlive the lexicon's use of them.
    for (const CglossUserDictRef& ref : m_user) {
        if (out.size() >= most) {
            return;
        }
        if (const CglossUserDict::CEntry* entry = ref.dict->Lookup(word)) {
            AddUnique(out, UserCandidate(*entry, ref.dictId));
        }
    }
}

std::vector<CglossCandidate> CglossLexicon::EnglishFor(std::string_view word, std::uint16_t wantPos,
                                                       size_t most,
                                                       std::string_view reading) const {
    std::vector<CglossCandidate> out;
    addUser(word, out, most);
    if (out.size() >= most || !m_system.IsLoaded()) {
        return out;
    }
    std::vector<std::uint32_t> entries = m_system.FindJapanese(word);
    if (!reading.empty()) {
        // The partition is stable, so the dictionary's order survives within both groups. Entries
        // with another reading move back but are not removed; the headword test also accepts words
        // written in kana.
        std::stable_partition(entries.begin(), entries.end(), [&](std::uint32_t e) {
            return m_system.Reading(e) == reading || m_system.Headword(e) == reading;
        });
    }
    // Pass 0 takes the glosses that fit, pass 1 the others. If a verb is wanted and the glosses
    // are noun, verb, noun, the verb comes first, then the two nouns. With wantPos 0 all fit in
    // pass 0 and pass 1 adds nothing.
    for (int pass = 0; pass < 2 && out.size() < most; ++pass) {
        for (std::uint32_t e : entries) {
            for (int g = 0; g < m_system.GlossCount(e) && out.size() < most; ++g) {
                const CglossDictionary::CGloss gl = m_system.Gloss(e, g);
                const bool fits = wantPos == 0 || (gl.pos & wantPos) != 0;
                if (fits == (pass == 0)) {
                    AddUnique(out, {CleanGloss(gl.text), kSystemDictId, gl.pos,
                                    m_system.GetVerbClass(e)});
                }
            }
        }
    }
    return out;
}

// Stops at the first dictionary that has the word and never turns to the system dictionary.
std::optional<CglossCandidate> CglossLexicon::UserEntryFor(std::string_view word) const {
    for (const CglossUserDictRef& ref : m_user) {
        if (const CglossUserDict::CEntry* entry = ref.dict->Lookup(word)) {
            return UserCandidate(*entry, ref.dictId);
        }
    }
    return std::nullopt;
}

std::vector<CglossCandidate> CglossLexicon::JapaneseFor(std::string_view key, std::uint16_t wantPos,
                                                        size_t most) const {
    std::vector<CglossCandidate> out;
    addUser(key, out, most);
    if (out.size() >= most || !m_system.IsLoaded()) {
        return out;
    }
    const std::vector<CglossDictionary::CEnglishHit> hits = m_system.FindEnglish(key);
    for (int pass = 0; pass < 2 && out.size() < most; ++pass) {
        for (const CglossDictionary::CEnglishHit& hit : hits) {
            if (out.size() >= most) {
                break;
            }
            const CglossDictionary::CGloss gl = m_system.Gloss(hit.entry, hit.gloss);
            const bool fits = wantPos == 0 || (gl.pos & wantPos) != 0;
            if (fits == (pass == 0)) {
                AddUnique(out, {std::string(m_system.Equivalent(hit)), kSystemDictId, gl.pos,
                                m_system.GetVerbClass(hit.entry)});
            }
        }
    }
    return out;
}

// Joins the bits of all glosses found; 0 means an unknown word or no dictionary loaded. User
// dictionaries are not asked.
std::uint16_t CglossLexicon::PosOf(std::string_view word, bool japanese) const {
    std::uint16_t pos = 0;
    if (!m_system.IsLoaded()) {
        return pos;
    }
    if (japanese) {
        for (std::uint32_t e : m_system.FindJapanese(word)) {
            for (int g = 0; g < m_system.GlossCount(e); ++g) {
                pos |= m_system.Gloss(e, g).pos;
            }
        }
    } else {
        for (const CglossDictionary::CEnglishHit& hit : m_system.FindEnglish(word)) {
            pos |= m_system.Gloss(hit.entry, hit.gloss).pos;
        }
    }
    return pos;
}

}  // namespace gloss
