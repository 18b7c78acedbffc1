// Bilingual CSV import of the import/export object.
#include "client/modules/data/io/dataCsvReader.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNIoImport.h"
#include "client/modules/data/io/dataNIoText.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNTypes.h"
#include "components/msgdesk/msgDisplay.h"
#include "lib/segment/tagMarkup.h"
#include "platform/codePage.h"

// Adds a separator element and then a sentence pair for each record it can read, all through one
// Import. Malformed records are skipped and counted, while a failed insertion ends the loop and
// leaves the earlier records in the store. A mode other than 0 or 1 marks no pair as translated.
int CdataNIo::ImportCsv(int memoryLength, const char* pathOrText, int position, int mode,
                        int numberingMode) {
    if (store_ == nullptr) {
        return -1;
    }
    std::string text;
    int rc = ReadInput(memoryLength, pathOrText, false, &text);
    extension_.clear();
    if (rc <= 0) {
        return rc;
    }
    Import import(*this, *store_, position, numberingMode);
    if (!import.Begin()) {
        return -1;
    }
    const int lines = static_cast<int>(CountLines(text));
    CsvReader reader;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    int skipped = 0;
    int firstSkippedLine = 0;
    while (at < end) {
        const char* start = at;
        if (!reader.ReadRecord(at, end)) {
            if (skipped++ == 0) {
                firstSkippedLine =
                    static_cast<int>(CountLines(std::string_view(text.data(), at - text.data())));
            }
            reader.SkipLine();
            at = reader.GetPosition();
            continue;
        }
        const std::vector<std::string>& fields = reader.GetFields();
        if (fields.empty()) {
            // A read that yields no fields and does not move would repeat forever, so it ends the
            // loop; an empty record that did advance is passed over.
            if (at == start) {
                break;
            }
            continue;
        }
        std::string source = fields[0];
        std::string translation = fields.size() >= 2 ? fields[1] : std::string();
        uint16_t origin = 0;
        if (fields.size() >= 3 && (fields[2].starts_with("M") || fields[2].starts_with("m"))) {
            origin = nsent::kOriginMt;
        }
        uint16_t status = origin;
        if (mode == 0 && !source.empty() && !translation.empty()) {
            // The translation's marker is cut only when the source carried one: "<$T=>abc" with
            // "<$T>xyz" becomes "abc" with "xyz".
            if (source.starts_with("<$T=>")) {
                source.erase(0, 5);
                if (translation.starts_with("<$T=>")) {
                    translation.erase(0, 5);
                } else if (translation.starts_with("<$T>")) {
                    translation.erase(0, 4);
                }
            }
            // One side scoring below 2 is enough to lock the pair; it stays unlocked only when
            // both sides reach 2.
            if (DetectTagMarkup(source) < 2 || DetectTagMarkup(translation) < 2) {
                status |= nsent::kTranslated | nsent::kTransLock;
            }
        } else if (mode == 1 && !translation.empty()) {
            status |= nsent::kTranslated | nsent::kTransLock;
        }
        // The memo is the source after its marker was cut, not the field as read.
        if (!import.AddSeparator() || !import.AddPair(source, translation, status, &source)) {
            break;
        }
        import.Progress(40082, lines);
    }
    const int inserted = import.End();
    // After a stop the skipped records go unmentioned, as End shows no messages then either.
    if (skipped > 0 && !IsLoadStopped(inserted)) {
        messages_.Display(kMsgStyleWarning,
                          plat::Sjis("形式の正しくないレコード %d 件を読み飛ばしました。"
                                     "最初のレコードは %d 行目にあります。"),
                          skipped, firstSkippedLine);
    }
    return inserted;
}
