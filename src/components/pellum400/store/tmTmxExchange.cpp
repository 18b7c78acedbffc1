#include "components/pellum400/store/tmTmxExchange.h"

#include <sys/stat.h>
#include <unicode/unistr.h>

#include <memory>

#include "components/memcore/tmApi.h"
#include "components/memcore/tmAutoRelease.h"
#include "components/pellum400/store/tmKeywordBuild.h"
#include "components/pellum400/store/tmTmxReadAhead.h"

extern "C" {
int tm_create_file_reader(vntm::TMFileReader** object);
int tm_create_file_writer(vntm::TMFileWriter** object);
int tm_create_entry(vntm::TMEntry** object);
}

namespace pellum {

namespace {

std::u16string Utf16(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    return std::u16string(text.getBuffer(), static_cast<size_t>(text.length()));
}

void Languages(const CtmStore& store, int* source, int* target) {
    bool english = store.SourceLanguage() == kTmLangEnglish;
    *source = english ? vntm::kLangEnglish : vntm::kLangJapanese;
    *target = english ? vntm::kLangJapanese : vntm::kLangEnglish;
}

// Whether the keyword index is better built apart: when the memory holds
// fewer pairs than the file is likely to add (a unit takes some hundreds of
// bytes of TMX), indexing them again costs less than the time saved.
bool BuildKeywordsApart(CtmStore& store, const std::string& tmxPath) {
    struct stat info {};
    constexpr int64_t kLeastUnitBytes = 256;
    return stat(tmxPath.c_str(), &info) == 0 && store.Count() < info.st_size / kLeastUnitBytes;
}

// Gives the memory's pairs to the keyword build; false when they cannot be
// read.
bool GiveStoredPairs(CtmStore& store, CtmKeywordBuild& keywords) {
    CtmStatement all(store.Db(), "SELECT id, source, target FROM pairs ORDER BY id");
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW) {
        keywords.Add(all.Int(0), all.Text(1), all.Text(2));
    }
    return rc == SQLITE_DONE;
}

int ImportUnits(CtmStore& store, vntm::TMFileReader& reader, int64_t time,
                CtmKeywordBuild* keywords, TmImportCounts* counts, std::string* error,
                const TmImportControl& control) {
    int sourceLanguage;
    int targetLanguage;
    Languages(store, &sourceLanguage, &targetLanguage);
    CtmxReadAhead units(reader, sourceLanguage, targetLanguage);
    for (std::vector<TmPairKeys> batch; !(batch = units.Next()).empty();) {
        for (TmPairKeys& pair : batch) {
            int64_t id = 0;
            int added = store.AddPair(pair, "tmx", time, &id);
            if (added == kTmOk) {
                ++counts->added;
                if (keywords != nullptr) {
                    keywords->Add(id, std::move(pair.source), std::move(pair.target));
                }
            } else if (added == kTmAlreadyRegistered) {
                ++counts->already;
            } else if (added == kTmErrArgument) {
                ++counts->incomplete;
            } else {
                return added;
            }
        }
        if (control.progress) {
            control.progress(units.Percent());
        }
        if (control.stop != nullptr && control.stop->load()) {
            return kTmStopped;
        }
    }
    return units.BrokeOff(error) ? kTmErrNotMemory : kTmOk;
}

int ImportInto(CtmStore& store, const std::string& tmxPath, int64_t time, TmImportCounts* counts,
               std::string* error, const TmImportControl& control) {
    vntm::TMAutoRelease<vntm::TMFileReader> reader;
    if (tm_create_file_reader(reader.reset()) != 0 ||
        reader->open(tmxPath.c_str(), vntm::kFormatTmx14, "UTF-8", 0, 0, 0) != 0) {
        return kTmErrOpen;
    }
    if (store.Begin() != kTmOk) {
        reader->close();
        return kTmErrDatabase;
    }
    std::unique_ptr<CtmKeywordBuild> keywords;
    if (BuildKeywordsApart(store, tmxPath)) {
        keywords = std::make_unique<CtmKeywordBuild>(store.Path());
        if (!keywords->Valid() || !GiveStoredPairs(store, *keywords)) {
            keywords.reset();
        }
    }
    store.SetKeywordRows(keywords == nullptr);
    int rc = ImportUnits(store, *reader.get(), time, keywords.get(), counts, error, control);
    reader->close();
    if (rc == kTmOk && keywords != nullptr) {
        rc = keywords->Finish();
        rc = rc == kTmOk ? store.TakeKeywordIndex(keywords->Path()) : rc;
    }
    store.SetKeywordRows(true);
    if (rc == kTmOk) {
        rc = store.Commit();
    } else {
        store.Rollback();
    }
    return rc;
}

}  // namespace

int TmImportTmx(const std::string& memoryPath, const std::string& tmxPath, int64_t time,
                TmImportCounts* counts, std::string* error, const TmImportControl& control) {
    *counts = {};
    error->clear();
    CtmStore store;
    int rc = store.Open(memoryPath, false);
    if (rc != kTmOk) {
        return rc;
    }
    if (store.IsReadOnly()) {
        return kTmErrReadOnly;
    }
    rc = TmRunRepairing(store, [&] {
        *counts = {};
        return ImportInto(store, tmxPath, time, counts, error, control);
    });
    if (rc != kTmOk) {
        *counts = {};
    }
    return rc;
}

int TmExportTmx(CtmStore& store, const std::string& tmxPath, int64_t* written) {
    *written = 0;
    if (!store.IsOpen()) {
        return kTmErrOpen;
    }
    int languages[2];
    Languages(store, &languages[0], &languages[1]);
    vntm::TMAutoRelease<vntm::TMFileWriter> writer;
    vntm::TMAutoRelease<vntm::TMEntry> entry;
    if (tm_create_file_writer(writer.reset()) != 0 || tm_create_entry(entry.reset()) != 0 ||
        writer->open(tmxPath.c_str(), vntm::kFormatTmx14, "UTF-8", languages, 2, nullptr, 0) != 0) {
        return kTmErrOpen;
    }
    CtmStatement all(store.Db(),
                     std::string("SELECT ") + kTmPairColumns + " FROM pairs ORDER BY id");
    int rc;
    int64_t count = 0;
    while ((rc = all.Step()) == SQLITE_ROW) {
        TmPair pair = TmPairFromRow(all, 0);
        entry->set_text(languages[0], Utf16(pair.source).c_str());
        entry->set_text(languages[1], Utf16(pair.target).c_str());
        entry->set_date(pair.changed);
        if (writer->add(entry.get()) != 0) {
            return kTmErrOpen;
        }
        ++count;
    }
    if (rc != SQLITE_DONE) {
        return kTmErrDatabase;
    }
    if (writer->close() != 0) {
        return kTmErrOpen;
    }
    *written = count;
    return kTmOk;
}

}  // namespace pellum
