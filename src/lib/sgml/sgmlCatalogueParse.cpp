/*
 * Reads a catalogue into two tag table paths and a list of document type files, hands them to the
 * parser, and sorts the outcome into one of four results. ReadCatalogue collects the paths,
 * SgmlParseWithCatalogue sets up the parser before calling Parse, and CSgmlCollectedMessages
 * gathers message text when the parser was made with it.
 */
#include "lib/sgml/sgmlCatalogueParse.h"

#include <cstring>
#include <utility>
#include <vector>

#include "lib/sgml/sgmlCatalogue.h"
#include "lib/sgml/sgmlFile.h"
#include "lib/sgml/sgmlParser.h"

namespace {

bool ReadCatalogue(const std::string& path, std::string* translate, std::string* ignore,
                   std::vector<std::string>* dtds) {
    std::vector<std::string> lines;
    if (sgmlcat::ReadLines(path, &lines) != 0) {
        return false;
    }
    // The read above comes first for this case too, so a document type that cannot be read or is
    // too large gives kNoCatalogue instead of reaching the parser.
    if (!sgmlcat::IsCatalogueFile(path)) {
        dtds->push_back(path);
        return true;
    }
    const std::string folder = sgmlfile::DirOf(path);
    for (const std::string& line : lines) {
        for (auto [keyword, out] :
             {std::pair{"TRANSLATE", translate}, std::pair{"IGNORE", ignore}}) {
            // The value starts after the keyword and one separator: "TRANSLATE" has 9 letters, so
            // its path begins at column 10.
            const size_t column = std::strlen(keyword) + 1;
            // An unreadable file leaves *out empty, so a later line of the same kind can still
            // fill it; once filled, further lines are ignored.
            if (sgmlcat::StartsWith(line, keyword) && out->empty() &&
                sgmlcat::CanRead(sgmlcat::NamedPath(folder, line, column))) {
                *out = sgmlcat::NamedPath(folder, line, column);
            }
        }
        // Document type files add up in catalogue order, unlike the tables. Those past
        // kMaxDtdFiles or not readable are skipped without failing the catalogue.
        if (sgmlcat::StartsWith(line, "DTD") && dtds->size() < CSgmlParser::kMaxDtdFiles &&
            sgmlcat::CanRead(sgmlcat::NamedPath(folder, line, 4))) {
            dtds->push_back(sgmlcat::NamedPath(folder, line, 4));
        }
    }
    return true;
}

}  // namespace

void CSgmlCollectedMessages::Show(const std::string& message, const std::string&) {
    // The separator goes between messages, so "a" and "b" give "a\nb" with no line end after the
    // last.
    if (!text.empty()) {
        text += '\n';
    }
    text += message;
}

ESgmlCatalogueParse SgmlParseWithCatalogue(CSgmlParser& parser, const std::string& catalogue,
                                           const std::string& document,
                                           const std::string& documentFolder) {
    std::string translate;
    std::string ignore;
    std::vector<std::string> dtds;
    if (!ReadCatalogue(catalogue, &translate, &ignore, &dtds)) {
        return ESgmlCatalogueParse::kNoCatalogue;
    }
    parser.SetTagTables(translate.empty() ? nullptr : translate.c_str(),
                        ignore.empty() ? nullptr : ignore.c_str());
    parser.SetDocumentFolder(documentFolder);
    SGML_PARSE_FILES files;
    // The paths are borrowed pointers into document and dtds, so neither may change or go away
    // until Parse returns.
    files.path[SGML_PARSE_FILES::kDocument] = document.c_str();
    for (size_t i = 0; i < dtds.size(); ++i) {
        files.path[SGML_PARSE_FILES::kFirstDtd + i] = dtds[i].c_str();
    }
    // Errors are tested before warnings, so a document with both is kInvalid. Parse may return 0
    // and still have counted errors, which is why both are checked.
    if (parser.Parse(files, SgmlReportCallback(), false) != 0 || parser.TotalErrors() > 0) {
        return ESgmlCatalogueParse::kInvalid;
    }
    return parser.TotalWarnings() > 0 ? ESgmlCatalogueParse::kWarnings
                                      : ESgmlCatalogueParse::kValid;
}
