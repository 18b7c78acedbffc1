// Build step: makes the shipped technical dictionaries and their
// auto-selection indexes from the EDICT file (EUC-JP). Usage:
// tdic_index_tool <edict> <install tree>. Writes, below the install tree,
// for each subject the dictionaries "ej/optdic/<base>.udc" (English to
// Japanese) and "je/optdic/<base>.jdc" (Japanese to English), the lists
// "ej/dic/DicLstEJ.ini" and "je/dic/DicLstJE.ini" that name them, and the
// indexes "ej/data/edsdb.idp" (English terms) and "je/data/jdsdb.idp"
// (Japanese terms). Each file is written beside its final name and renamed
// over it, so a failed build leaves no half file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "client/modules/tdic/paIndexWriter.h"
#include "client/modules/tdic/tdicSubjectTerms.h"
#include "components/mtbridge/gloss/glossEdictEntry.h"
#include "components/mtbridge/gloss/glossUserDict.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"

namespace fs = std::filesystem;

namespace {

using Entries = std::map<std::string, gloss::CglossUserDict::CEntry>;
using Masks = std::map<std::string, std::uint32_t>;

// The constant false lets a caller report and fail in one expression, as in "return !failed ||
// Fail(...)".
bool Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    return false;
}

// Fills the dictionary under the temporary name, starting from no file there: one left by a
// stopped run is removed first. The inner block ends the life of dict before the rename, so its
// destructor runs while the file still has its temporary name.
bool WriteDictionary(const fs::path& file, const DtdicSubject& subject, const Entries& entries) {
    const fs::path temporary = file.string() + ".tmp";
    std::error_code ignored;
    fs::remove(temporary, ignored);
    {
        gloss::CglossUserDict dict;
        constexpr int kTechnicalKind = 4;
        if (dict.Open(plat::SjisFromUtf8(temporary.string()), true, kTechnicalKind, true) != 0 ||
            dict.SetName(plat::Sjis(subject.nameUtf8)) != 0 ||
            dict.PutMany({entries.begin(), entries.end()}) != 0) {
            return Fail("cannot write " + temporary.string());
        }
    }
    std::error_code failed;
    fs::rename(temporary, file, failed);
    return !failed || Fail("cannot write " + file.string());
}

// The one test after flush covers a failed open, a failed write and a failed flush, since the
// stream keeps its error state. The stream is closed at the end of the block, before the rename.
bool WriteText(const fs::path& file, const std::string& bytes) {
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            return Fail("cannot write " + temporary.string());
        }
    }
    std::error_code failed;
    fs::rename(temporary, file, failed);
    return !failed || Fail("cannot write " + file.string());
}

// Ties dictionaries to terms by bit number: subject i gets bit i, the same bit main sets from
// term.subject. Subject 2 has the mask 4; a term of subjects 0 and 2 has the mask 5, and 5 & 4 is
// not zero, so the term counts for subject 2. A posting has 32 bits, so there can be at most 32
// subjects.
bool WriteIndex(const fs::path& base, const Masks& terms) {
    PaIndexWriter writer;
    const auto subjects = TdicSubjects();
    for (size_t i = 0; i < subjects.size(); ++i) {
        writer.Add(std::string("    ") + subjects[i].baseName, 1u << i);
    }
    for (const auto& [term, mask] : terms) {
        writer.Add(term, mask);
    }
    std::printf("%s: %zu keys\n", base.string().c_str(), writer.KeyCount());
    return writer.Write(base.string()) == 0 || Fail("cannot write " + base.string() + ".idp");
}

// An English term worth counting: two letters or more, also with its first
// letter in capitals as it stands at the start of a sentence.
void AddEnglishTerm(Masks& terms, const std::string& english, std::uint32_t mask) {
    const std::string key = EnglishTermKey(english);
    if (key.size() < 3) {
        return;
    }
    // A new key starts with the mask 0, so the bits of several subjects add up: subject 0 gives 1,
    // and subject 3 later makes it 9.
    terms[key] |= mask;
    // Index keys are compared byte by byte, so the capitalised form needs a key of its own. A key
    // that starts with a capital, a digit or another byte gets no second form.
    if (key[0] >= 'a' && key[0] <= 'z') {
        std::string capital = key;
        capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
        terms[capital] |= mask;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <edict file> <install tree>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream raw;
    raw << in.rdbuf();
    // The whole file is converted before terms are taken from it, so keys, entries and index terms
    // are all Shift-JIS, like the sentences scanned later.
    const std::string edict =
        plat::ConvertCodePage(raw.str(), plat::kCodePageEucJp, plat::kCodePageSjis);
    const std::vector<DtdicSubjectTerm> terms = ExtractSubjectTerms(edict);
    // Stops before anything below the install tree is created or replaced.
    if (terms.empty()) {
        std::fprintf(stderr, "%s holds no tagged senses\n", argv[1]);
        return 1;
    }

    const auto subjects = TdicSubjects();
    std::vector<Entries> englishToJapanese(subjects.size());
    std::vector<Entries> japaneseToEnglish(subjects.size());
    Masks englishTerms;
    Masks japaneseTerms;
    for (const DtdicSubjectTerm& term : terms) {
        const std::uint32_t mask = 1u << term.subject;
        const auto at = static_cast<size_t>(term.subject);
        // emplace keeps the first entry of a key, so when two Japanese words share an English key,
        // the one earlier in terms wins. An empty key leaves out this direction only; the Japanese
        // entry below is still made.
        if (const std::string key = gloss::EnglishKeyOfGloss(term.english); !key.empty()) {
            englishToJapanese[at].emplace(key, gloss::CglossUserDict::CEntry{term.japanese, 0});
        }
        japaneseToEnglish[at].emplace(term.japanese,
                                      gloss::CglossUserDict::CEntry{term.english, 0});
        AddEnglishTerm(englishTerms, term.english, mask);
        // The dictionary takes every term, but the index only those that pass this test, because
        // the Japanese scan asks for runs of kanji and katakana.
        if (IsJapaneseTermRun(term.japanese)) {
            japaneseTerms[term.japanese] |= mask;
        }
    }

    const fs::path root = argv[2];
    for (const char* folder :
         {"ej/optdic", "je/optdic", "ej/dic", "je/dic", "ej/data", "je/data"}) {
        fs::create_directories(root / folder);
    }
    std::string listEJ;
    std::string listJE;
    bool ok = true;
    for (size_t i = 0; i < subjects.size() && ok; ++i) {
        const std::string base = subjects[i].baseName;
        const std::string name = plat::Sjis(subjects[i].nameUtf8);
        // The listed path has no extension, although the files are written as ".udc" and ".jdc".
        // Each line ends with CR LF.
        listEJ += name + ";ej/optdic/" + base + "\r\n";
        listJE += name + ";je/optdic/" + base + "\r\n";
        ok = WriteDictionary(root / "ej/optdic" / (base + ".udc"), subjects[i],
                             englishToJapanese[i]) &&
             WriteDictionary(root / "je/optdic" / (base + ".jdc"), subjects[i],
                             japaneseToEnglish[i]);
        std::printf("%s: %zu + %zu entries\n", base.c_str(), englishToJapanese[i].size(),
                    japaneseToEnglish[i].size());
    }
    // The lists and indexes come last, and the chain stops at the first failure, so a dictionary
    // that could not be written leaves the earlier lists and indexes in place.
    ok = ok && WriteText(root / "ej/dic/DicLstEJ.ini", listEJ) &&
         WriteText(root / "je/dic/DicLstJE.ini", listJE) &&
         WriteIndex(root / "ej/data/edsdb", englishTerms) &&
         WriteIndex(root / "je/data/jdsdb", japaneseTerms);
    return ok ? 0 : 1;
}
