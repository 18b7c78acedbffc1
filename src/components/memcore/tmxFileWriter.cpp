/*
 * Builds a whole TMX document as one string in memory and hands it to the file system in a single
 * step. open checks its arguments and the target path before it changes the path, the languages or
 * the string, then starts the string with the header. add appends one unit per call, and close
 * ends the body and writes the file. add and close return -1 unless an open has succeeded before
 * them, and a closed writer can be opened again. Plain text is escaped by AppendXmlText and
 * segments by AppendSegment.
 */
#include "components/memcore/tmxFileWriter.h"

#include <strings.h>

#include <cerrno>
#include <ctime>

#include "components/memcore/tmLanguage.h"
#include "components/memcore/tmUtf.h"
#include "components/memcore/tmxEntry.h"
#include "components/memcore/tmxMarkup.h"
#include "components/memcore/tmxProperties.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace memcore {

namespace {

// "YYYYMMDDThhmmssZ", the TMX form of a UTC time.
std::string TmxDate(int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc;
    // gmtime_r fails when the year does not fit its field; add then leaves creationdate out.
    if (gmtime_r(&time, &utc) == nullptr) {
        return std::string();
    }
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// 0, or the errno value that says why no file can be written at the path.
int Replaceable(const char* path) {
    // A path that loses characters on the way from Shift-JIS gives EILSEQ, one that converts to
    // nothing ENOENT.
    size_t lost = 0;
    std::string disk = plat::Utf8FromSjis(path, &lost);
    if (lost != 0 || disk.empty()) {
        return lost != 0 ? EILSEQ : ENOENT;
    }
    return plat::ReplaceableDiskFile(disk);
}

}  // namespace

int TmxFileWriter::open(const char* path, int format, const char* encoding, const int* languages,
                        int count, const vntm::TMProperties* properties, int flags) {
    // Cleared first, so that after a -1 a value of 0 means refused arguments and any other value
    // says why the path cannot be used.
    error_ = 0;
    if (open_ || path == nullptr || format != vntm::kFormatTmx14 || encoding == nullptr ||
        strcasecmp(encoding, "UTF-8") != 0 || languages == nullptr || count < 1 || flags != 0) {
        return -1;
    }
    std::vector<int> list(languages, languages + count);
    // Checked once here, because the header and add use the code of each language without testing
    // it for empty.
    for (int language : list) {
        if (CodeFromLanguage(language).empty()) {
            return -1;
        }
    }
    if (error_ = Replaceable(path); error_ != 0) {
        return -1;
    }
    path_ = path;
    languages_ = std::move(list);
    bytes_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\">\n";
    bytes_ +=
        "<header creationtool=\"Tolvane\" creationtoolversion=\"1.0\" segtype=\"sentence\" "
        "o-tmf=\"Tolvane\" adminlang=\"en-US\" srclang=\"";
    bytes_ += CodeFromLanguage(languages_.front());
    bytes_ += "\" datatype=\"plaintext\">\n";
    // TMX keeps user-defined property types apart with the "x-" prefix.
    if (auto* items = dynamic_cast<const TmxProperties*>(properties)) {
        for (const auto& [name, value] : items->Items()) {
            bytes_ += "<prop type=\"";
            // "note" is written as "x-note", while "x-note" stays as it is.
            if (!name.starts_with(u"x-")) {
                bytes_ += "x-";
            }
            AppendXmlText(&bytes_, name);
            bytes_ += "\">";
            AppendXmlText(&bytes_, value);
            bytes_ += "</prop>\n";
        }
    }
    bytes_ += "</header>\n<body>\n";
    open_ = true;
    return 0;
}

int TmxFileWriter::add(const vntm::TMEntry* entry) {
    if (!open_ || entry == nullptr) {
        return -1;
    }
    bytes_ += "<tu";
    if (auto* unit = dynamic_cast<const TmxEntry*>(entry)) {
        if (unit->Date() != 0) {
            std::string date = TmxDate(unit->Date());
            if (!date.empty()) {
                bytes_ += " creationdate=\"" + date + "\"";
            }
        }
        if (!unit->User().empty()) {
            bytes_ += " creationid=\"";
            AppendXmlText(&bytes_, unit->User());
            bytes_ += "\"";
        }
    }
    bytes_ += ">\n";
    for (int language : languages_) {
        const char16_t* text = entry->text(language);
        // A null text means the entry lacks this language. An entry that lacks them all still
        // gives an empty <tu>.
        if (text == nullptr) {
            continue;
        }
        bytes_ += "<tuv xml:lang=\"" + CodeFromLanguage(language) + "\"><seg>";
        size_t count = 0;
        const vntm::TMCode* codes = entry->codes(language, &count);
        AppendSegment(&bytes_, text, codes, count);
        bytes_ += "</seg></tuv>\n";
    }
    bytes_ += "</tu>\n";
    return 0;
}

int TmxFileWriter::close() {
    if (!open_) {
        return -1;
    }
    bytes_ += "</body>\n</tmx>\n";
    error_ = plat::ReplaceFileContents(path_, bytes_);
    // The writer closes even when the write failed, so another try has to start again from open.
    open_ = false;
    bytes_.clear();
    bytes_.shrink_to_fit();
    return error_ == 0 ? 0 : -1;
}

}  // namespace memcore
