/*
 * Moves pairs between TMX files and a memory. An import opens its own store and adds all units in
 * one transaction, so a stop or an error part-way leaves none of them behind. An export steps
 * through the pairs of a store already open, in order of id, and passes them to the writer through
 * a single reused entry. Both directions take the order of the two languages from the store's
 * source language.
 */
#include "components/pellum400/store/tmTmxExchange.h"

#include "components/memcore/tmApi.h"
#include "components/memcore/tmAutoRelease.h"
#include "components/pellum400/store/tmTmxCodes.h"
#include "components/pellum400/store/tmTmxReadAhead.h"

extern "C" {
int tm_create_file_reader(vntm::TMFileReader** object);
int tm_create_file_writer(vntm::TMFileWriter** object);
int tm_create_entry(vntm::TMEntry** object);
}

namespace pellum {

namespace {

// Any source language other than English is taken as Japanese.
void Languages(const CtmStore& store, int* source, int* target) {
    bool english = store.SourceLanguage() == kTmLangEnglish;
    *source = english ? vntm::kLangEnglish : vntm::kLangJapanese;
    *target = english ? vntm::kLangJapanese : vntm::kLangEnglish;
}

int ImportUnits(CtmStore& store, vntm::TMFileReader& reader, int64_t time, TmImportCounts* counts,
                std::string* error, const TmProgressControl& control) {
    int sourceLanguage;
    int targetLanguage;
    Languages(store, &sourceLanguage, &targetLanguage);
    CtmxReadAhead units(reader, sourceLanguage, targetLanguage);
    // An empty batch ends the loop whether the file is finished or reading broke off; BrokeOff
    // tells the two apart afterwards.
    for (std::vector<TmPairKeys> batch; !(batch = units.Next()).empty();) {
        for (TmPairKeys& pair : batch) {
            int added = store.AddPair(std::move(pair), "tmx", time, nullptr);
            // A pair already registered or refused for its arguments is counted and the import
            // goes on. Any other result ends it at once, and ImportInto then rolls back.
            if (added == kTmOk) {
                ++counts->added;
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
        // Looked at between batches, so a batch once begun is added in full before a stop takes
        // effect.
        if (control.stop != nullptr && control.stop->load()) {
            return kTmStopped;
        }
    }
    return units.BrokeOff(error) ? kTmErrNotMemory : kTmOk;
}

int ImportInto(CtmStore& store, const std::string& tmxPath, int64_t time, TmImportCounts* counts,
               std::string* error, const TmProgressControl& control) {
    vntm::TMAutoRelease<vntm::TMFileReader> reader;
    if (tm_create_file_reader(reader.reset()) != 0 ||
        reader->open(tmxPath.c_str(), vntm::kFormatTmx14, "UTF-8", 0, 0, 0) != 0) {
        return kTmErrOpen;
    }
    if (store.Begin() != kTmOk) {
        reader->close();
        return kTmErrDatabase;
    }
    // The read-ahead built on this reader is local to ImportUnits, so it is destroyed before the
    // reader is closed.
    int rc = ImportUnits(store, *reader.get(), time, counts, error, control);
    reader->close();
    // A stop asked for while the last units were written still counts.
    if (rc == kTmOk && control.stop != nullptr && control.stop->load()) {
        rc = kTmStopped;
    }
    // Everything but complete success is rolled back, a late stop included.
    if (rc == kTmOk) {
        rc = store.Commit();
    } else {
        store.Rollback();
    }
    return rc;
}

}  // namespace

int TmImportTmx(const std::string& memoryPath, const std::string& tmxPath, int64_t time,
                TmImportCounts* counts, std::string* error, const TmProgressControl& control) {
    *counts = {};
    error->clear();
    CtmStore store;
    // A memory of an older kind gets its lists first, under the same
    // progress and stop.
    int rc = store.Open(memoryPath, false, {false, control, true});
    if (rc != kTmOk) {
        return rc;
    }
    // Tested before the TMX file is opened, so a memory that cannot be written costs no reading.
    if (store.IsReadOnly()) {
        return kTmErrReadOnly;
    }
    // The counts are reset inside the lambda so that, should it be run again, they start from zero
    // instead of adding to those of a run rolled back.
    rc = TmRunRepairing(store, [&] {
        *counts = {};
        return ImportInto(store, tmxPath, time, counts, error, control);
    });
    // Pairs that were rolled back must not be reported: 500 added before a stop still give 0. The
    // unordered count is set after this reset and so survives a failure.
    if (rc != kTmOk) {
        *counts = {};
    }
    // The rewriting this store started is given up as it closes: the
    // memory's open store does it, beside the searches.
    counts->unordered = store.Unordered();
    return rc;
}

int TmExportTmx(CtmStore& store, const std::string& tmxPath, int64_t* written, int* error) {
    *written = 0;
    *error = 0;
    if (!store.IsOpen()) {
        return kTmErrOpen;
    }
    int languages[2];
    Languages(store, &languages[0], &languages[1]);
    vntm::TMAutoRelease<vntm::TMFileWriter> writer;
    vntm::TMAutoRelease<vntm::TMEntry> entry;
    // Tested from left to right, so open is called on the writer once both objects exist. The
    // store's source language comes first in the list.
    if (tm_create_file_writer(writer.reset()) != 0 || tm_create_entry(entry.reset()) != 0 ||
        writer->open(tmxPath.c_str(), vntm::kFormatTmx14, "UTF-8", languages, 2, nullptr, 0) != 0) {
        *error = writer ? writer->error() : 0;
        return kTmErrOpen;
    }
    // A memory older than the pairs' codes has none.
    CtmStatement all(store.Db(), store.HasCodes()
                                     ? "SELECT source, target, changed, codes FROM pairs LEFT "
                                       "JOIN pair_codes USING(id) ORDER BY id"
                                     : "SELECT source, target, changed, '' FROM pairs ORDER BY id");
    int rc;
    int64_t count = 0;
    TmCodedText source;
    TmCodedText target;
    while ((rc = all.Step()) == SQLITE_ROW) {
        source.text = all.Text(0);
        target.text = all.Text(1);
        // The source and target texts are reused, so each row must replace their codes as well;
        // the '' of the second query clears them. A list that does not parse ends the export.
        if (!TmReadPairCodes(all.Text(3), &source, &target)) {
            return kTmErrDatabase;
        }
        // Both texts and the date are set anew for each pair, so nothing of the previous pair is
        // carried over.
        TmSetCodedText(*entry.get(), languages[0], source);
        TmSetCodedText(*entry.get(), languages[1], target);
        entry->set_date(all.Int(2));
        if (writer->add(entry.get()) != 0) {
            return kTmErrOpen;
        }
        ++count;
    }
    // The loop ends on any result other than a row; SQLITE_DONE alone means that all pairs were
    // read.
    if (rc != SQLITE_DONE) {
        return kTmErrDatabase;
    }
    // The count is handed out after a successful close, so written stays 0 for an export that
    // failed at any point.
    if (writer->close() != 0) {
        *error = writer->error();
        return kTmErrOpen;
    }
    *written = count;
    return kTmOk;
}

}  // namespace pellum
