// A document parsed against what its catalogue names: the tag tables (the
// first readable one of each kind) and the document type files; a file that
// is no catalogue is itself the document type. The parser's messages are
// gathered, for the reason of a refusal.
#pragma once

#include <string>

#include "lib/sgml/sgmlMessageBox.h"

class CSgmlParser;

class CSgmlCollectedMessages : public CSgmlMessageBox {
  public:
    void Show(const std::string& message, const std::string& caption) override;
    // The messages, one a line.
    std::string text;
};

// kInvalid: syntax errors, or a file that could not be read; kWarnings: read,
// with a structure that differs from the document type (a missing or
// undefined tag).
enum class ESgmlCatalogueParse { kValid, kWarnings, kInvalid, kNoCatalogue };

// parser: made with the box that gathers its messages. documentFolder: where
// files the document names are found ("": beside the document).
ESgmlCatalogueParse SgmlParseWithCatalogue(CSgmlParser& parser, const std::string& catalogue,
                                           const std::string& document,
                                           const std::string& documentFolder);
