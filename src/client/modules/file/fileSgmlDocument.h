// An SGML document that an open or an insert reads through the SGML import:
// a ".sgm" or ".sgml" file whose document type declaration names a type that
// a catalogue "<type>.cat" describes, beside the document or in the
// program's folder of document types (common/DTD/, where the scripts'
// pattern step finds its catalogue). Such a document is read only when it
// is valid: it parses against its type without errors or structure
// warnings (a missing or undefined tag); a file without a declared type or
// without its catalogue is read as text, as any other.
#pragma once

#include <string>

struct DfileSgmlDocument {
    // The catalogue the import reads the document with; empty: not SGML.
    std::string catalogue;
    // Why the document cannot be read (Shift-JIS, the parser's messages
    // included); empty when it can.
    std::string refusal;
};

// readPath: the file as the program's text (the open's converted copy, or
// the user's file); path: the user's file, whose folder the catalogue and
// the files the document names are looked for in. typeFolder ends with "/".
DfileSgmlDocument FindSgmlDocument(const std::string& readPath, const std::string& path,
                                   const std::string& typeFolder);
