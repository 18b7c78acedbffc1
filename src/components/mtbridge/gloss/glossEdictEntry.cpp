/*
 * Turns one dictionary line into an entry, and one gloss into output text or a search key. A line
 * is cut at its first slash: the part before it gives spellings and readings, and the fields after
 * it are walked left to right. Each bracketed group is tried first as part-of-speech tags and,
 * failing that, as notes, so the tag table decides which way a group goes. Parts of speech, marks
 * and notes carry over from field to field, which makes the order of the walk matter. Nothing is
 * kept between calls.
 */
#include "components/mtbridge/gloss/glossEdictEntry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <utility>

#include "platform/sjisChar.h"

namespace gloss {
namespace {

// One row of the tag table. verb is kVerbNone where the tag says nothing of conjugation, and
// readers take that as "leave the class alone".
struct CTag {
    std::string_view name;
    std::uint16_t pos;
    VerbClass verb;
};

// Names are compared whole, so "v5k" and "v5k-s" need no special order. The count must equal the
// rows: spare rows would have an empty name and match an empty tag. "vs" is a noun with a verb
// class, since the word stands alone as a noun, while "vs-s" and "vs-i" are verbs.
constexpr std::array<CTag, 38> kTags = {{
    {"n", kPosNoun, kVerbNone},
    {"n-adv", kPosNoun | kPosAdverb, kVerbNone},
    {"n-t", kPosNoun, kVerbNone},
    {"n-suf", kPosNoun | kPosAffix, kVerbNone},
    {"n-pref", kPosNoun | kPosAffix, kVerbNone},
    {"pn", kPosPronoun, kVerbNone},
    {"v1", kPosVerb, kVerbIchidan},
    {"v5u", kPosVerb, kVerbU},
    {"v5k", kPosVerb, kVerbKu},
    {"v5k-s", kPosVerb, kVerbIku},
    {"v5g", kPosVerb, kVerbGu},
    {"v5s", kPosVerb, kVerbSu},
    {"v5t", kPosVerb, kVerbTsu},
    {"v5n", kPosVerb, kVerbNu},
    {"v5b", kPosVerb, kVerbBu},
    {"v5m", kPosVerb, kVerbMu},
    {"v5r", kPosVerb, kVerbRu},
    {"v5r-i", kPosVerb, kVerbRu},
    {"v5aru", kPosVerb, kVerbRu},
    {"v5u-s", kPosVerb, kVerbU},
    {"vs", kPosNoun, kVerbSuru},
    {"vs-s", kPosVerb, kVerbSuruOnly},
    {"vs-i", kPosVerb, kVerbSuruOnly},
    {"vk", kPosVerb, kVerbKuru},
    {"vz", kPosVerb, kVerbIchidan},
    {"adj-i", kPosAdjective, kVerbNone},
    {"adj-ix", kPosAdjective, kVerbNone},
    {"adj-na", kPosAdjNa, kVerbNone},
    {"adj-no", kPosAdjNa, kVerbNone},
    {"adj-pn", kPosAdjNa, kVerbNone},
    {"adj-t", kPosAdjNa, kVerbNone},
    {"adv", kPosAdverb, kVerbNone},
    {"adv-to", kPosAdverb, kVerbNone},
    {"prt", kPosParticle, kVerbNone},
    {"conj", kPosConjunction, kVerbNone},
    {"int", kPosInterjection, kVerbNone},
    {"exp", kPosExpression, kVerbNone},
    {"ctr", kPosNumber, kVerbNone},
}};

// Notes that make a sense a word of one register, age or field: English
// output must not pick such a word where a plain one exists.
constexpr std::string_view kMarkedNotes[] = {
    "male", "fem",   "vulg",    "col",    "sl",    "m-sl",   "arch",    "obs",    "obsc",   "rare",
    "hon",  "hum",   "pol",     "X",      "derog", "joc",    "poet",    "chn",    "fam",    "abbr",
    "sens", "id",    "yoji",    "on-mim", "Buddh", "Shinto", "Christn", "MA",     "comp",   "math",
    "ling", "med",   "physics", "chem",   "biol",  "bot",    "zool",    "anat",   "astron", "geol",
    "law",  "mil",   "sumo",    "baseb",  "food",  "engr",   "archit",  "econ",   "bus",    "finc",
    "gram", "music", "sports",  "mahj",   "shogi", "go",     "hanaf",   "net-sl", "dated",  "hist",
};
// Case matters here: "oK" and "ok" are separate notes. These set oddSpelling for the whole entry
// and leave the sense unmarked.
constexpr std::string_view kSpellingNotes[] = {"oK", "iK",    "ik",    "io", "oik",
                                               "ok", "ateji", "gikun", "rK", "sK"};

bool IsNote(std::span<const std::string_view> notes, std::string_view name) {
    return std::find(notes.begin(), notes.end(), name) != notes.end();
}

// Dialect notes read "ksb:", "ktb:", ...
bool IsMarkedNote(std::string_view name) {
    return IsNote(kMarkedNotes, name) || (name.size() == 4 && name.back() == ':');
}

// The first single-byte c from `from` on, stepping by character: the second
// byte of a double-byte character can be '[' (ー is 0x81 0x5B) or ']'.
size_t FindSingleByte(std::string_view s, char c, size_t from = 0) {
    // `from` must be the start of a character, or the steps fall out of line with the double-byte
    // pairs.
    for (size_t i = from; i < s.size(); i += plat::SjisCharLength(s, i)) {
        if (s[i] == c) {
            return i;
        }
    }
    return std::string_view::npos;
}

// The bytes stripped are all below 0x40, where Shift-JIS second bytes begin, so a character is
// never cut in half. Dropping '\r' makes the tail of a CRLF line an empty field.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::vector<std::string> SplitWords(std::string_view s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The `<=` lets an empty string or a trailing separator take one last pass with an empty part,
    // which is then dropped. start ends the loop by passing the size.
    while (start <= s.size()) {
        size_t end = s.find(separator, start);
        if (end == std::string_view::npos) {
            end = s.size();
        }
        std::string_view part = Trim(s.substr(start, end - start));
        // Drop EDICT2-style notes on a headword: "word(P)" keeps "word".
        if (size_t paren = FindSingleByte(part, '('); paren != std::string_view::npos) {
            part = Trim(part.substr(0, paren));
        }
        if (!part.empty()) {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    return parts;
}

// Reads the tags of one "(a,b)" group into pos and verb; false when the
// group holds no part-of-speech tag (a note such as "(uk)" or "(1)").
bool ReadTagGroup(std::string_view group, std::uint16_t& pos, VerbClass& verb) {
    std::uint16_t groupPos = 0;
    VerbClass groupVerb = kVerbNone;
    size_t start = 0;
    while (start <= group.size()) {
        size_t end = group.find(',', start);
        if (end == std::string_view::npos) {
            end = group.size();
        }
        std::string_view name = Trim(group.substr(start, end - start));
        std::uint16_t tagPos = 0;
        VerbClass tagVerb = kVerbNone;
        if (ReadEdictTag(name, &tagPos, &tagVerb)) {
            groupPos |= tagPos;
            // The last tag with a verb class wins, and tags without one do not erase it: "n,vs"
            // and "vs,n" both give kVerbSuru.
            if (tagVerb != kVerbNone) {
                groupVerb = tagVerb;
            }
        }
        // A "v5" tag that the table lacks still counts as a verb, with no class, so the group is
        // not mistaken for a note.
        if (name.starts_with("v5") && groupVerb == kVerbNone) {
            groupPos |= kPosVerb;
        }
        start = end + 1;
    }
    if (groupPos == 0) {
        return false;
    }
    // The group replaces the earlier parts of speech, but the verb class is overwritten only when
    // the group names one. A later "(n)" therefore leaves the entry's class as it was.
    pos = groupPos;
    if (groupVerb != kVerbNone) {
        verb = groupVerb;
    }
    return true;
}

}  // namespace

bool ReadEdictTag(std::string_view name, std::uint16_t* pos, VerbClass* verb) {
    for (const CTag& tag : kTags) {
        if (tag.name == name) {
            *pos = tag.pos;
            *verb = tag.verb;
            return true;
        }
    }
    return false;
}

std::optional<CglossEdictEntry> ParseEdictLine(std::string_view line) {
    // A plain byte search will do, as '/' is 0x2F and cannot be the second byte of a Shift-JIS
    // character. A slash in first place means there is no headword.
    const size_t slash = line.find('/');
    if (slash == std::string_view::npos || slash == 0) {
        return std::nullopt;
    }
    std::string_view head = Trim(line.substr(0, slash));
    CglossEdictEntry entry;
    if (size_t open = FindSingleByte(head, '['); open != std::string_view::npos) {
        size_t close = FindSingleByte(head, ']', open);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        // The readings must be cut out before head is shortened to the part in front of the
        // bracket.
        entry.readings = SplitWords(head.substr(open + 1, close - open - 1), ';');
        head = Trim(head.substr(0, open));
    }
    entry.headwords = SplitWords(head, ';');
    if (entry.headwords.empty()) {
        return std::nullopt;
    }
    // These hold across fields: in "(n) dog/hound/" the second gloss has no group and takes the
    // noun of the first.
    std::uint16_t pos = 0;
    bool marked = false;
    bool usuallyKana = false;
    std::vector<std::string> notes;
    auto readNotes = [&](std::string_view group) {
        size_t start = 0;
        while (start <= group.size()) {
            size_t end = group.find(',', start);
            if (end == std::string_view::npos) {
                end = group.size();
            }
            const std::string_view name = Trim(group.substr(start, end - start));
            // A sense number drops the notes gathered so far. With "(1) (comp) file/(a) record/",
            // "record" still has the note "comp" because "a" is no digit, though its own group has
            // reset marked.
            if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) != 0) {
                notes.clear();
            } else if (name == "uk") {
                usuallyKana = true;
            } else if (IsMarkedNote(name)) {
                marked = true;
                notes.emplace_back(name);
            } else if (IsNote(kSpellingNotes, name)) {
                entry.oddSpelling = true;
            }
            start = end + 1;
        }
    };
    std::string_view rest = line.substr(slash + 1);
    while (!rest.empty()) {
        size_t end = rest.find('/');
        if (end == std::string_view::npos) {
            end = rest.size();
        }
        std::string_view field = Trim(rest.substr(0, end));
        // Without a closing slash, end + 1 would be one past the remaining text, and removing more
        // than there is would be undefined.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Tested before the groups are read, because as a group it would reset the marks and never
        // set common.
        if (field == "(P)") {
            entry.common = true;
            continue;
        }
        if (field.starts_with("EntL")) {
            continue;
        }
        // Leading groups: parts of speech, sense numbers, notes. A field
        // with groups starts a sense; its notes hold until the next one.
        if (!field.empty() && (field.front() == '(' || field.front() == '{')) {
            marked = false;
            usuallyKana = false;
        }
        while (!field.empty() && (field.front() == '(' || field.front() == '{')) {
            const char closer = field.front() == '(' ? ')' : '}';
            size_t close = field.find(closer);
            // An unclosed group ends the tag reading, and the field is kept as gloss text with its
            // bracket.
            if (close == std::string_view::npos) {
                break;
            }
            if (closer == ')') {
                const std::string_view group = field.substr(1, close - 1);
                // Notes are read only from a group without any part of speech. verbClass belongs
                // to the entry, so the last class found in the line stands for all its glosses.
                if (!ReadTagGroup(group, pos, entry.verbClass)) {
                    readNotes(group);
                }
            } else {
                marked = true;  // "{comp}"-style field tags
            }
            field = Trim(field.substr(close + 1));
        }
        // A field made only of groups adds no gloss, yet what it set stays in force for the fields
        // that follow.
        if (!field.empty()) {
            entry.glosses.push_back({std::string(field), pos, marked, usuallyKana, notes});
        }
    }
    if (entry.glosses.empty()) {
        return std::nullopt;
    }
    return entry;
}

bool IsDescriptiveGloss(std::string_view gloss) {
    static constexpr std::string_view kOpenings[] = {
        "counter for", "indicates ", "used to ",   "used for ", "used as ",
        "used in ",    "word used",  "suffix",     "prefix",    "particle",
        "expresses ",  "denotes ",   "honorific ",
    };
    // Only the opening is compared, and case counts, so leading tags must already be gone: "suffix
    // for names" matches, "noun suffix" does not.
    return std::any_of(std::begin(kOpenings), std::end(kOpenings),
                       [&](std::string_view opening) { return gloss.starts_with(opening); });
}

std::string CleanGloss(std::string_view gloss) {
    std::string out;
    // Nested notes are dropped whole. A stray ')' leaves the depth at zero, while an unclosed '('
    // drops everything after it.
    int depth = 0;
    for (char c : gloss) {
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            depth = std::max(0, depth - 1);
        } else if (depth == 0) {
            out += c;
        }
    }
    // Trimmed first so that a removed note cannot hide the prefix: "(vulg) to eat" leaves " to
    // eat", then "eat".
    std::string_view s = Trim(out);
    if (s.starts_with("to ")) {
        s.remove_prefix(3);
    }
    return std::string(s);
}

std::string EnglishKeyOfGloss(std::string_view gloss) {
    std::string key = CleanGloss(gloss);
    for (char& c : key) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string_view k = key;
    // One prefix at most goes here, after CleanGloss may have taken a "to ": "to the sea" becomes
    // "the sea", then "sea". k is a view into key, so key must not change from here on.
    for (std::string_view prefix : {"to ", "a ", "an ", "the "}) {
        if (k.starts_with(prefix)) {
            k.remove_prefix(prefix.size());
            break;
        }
    }
    k = Trim(k);
    int words = 1;
    for (char c : k) {
        if (c == ' ') {
            ++words;
        }
        // Any non-ASCII byte rejects the key, which also covers double-byte text that the
        // lower-casing by bytes may have altered.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return {};
        }
    }
    // Words are counted as spaces plus one: "as soon as possible" makes four and gets no key. The
    // length limit is in bytes, and exactly 32 still passes.
    if (k.empty() || k.size() > 32 || words > 3) {
        return {};
    }
    return std::string(k);
}

}  // namespace gloss
