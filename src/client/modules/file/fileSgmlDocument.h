// An SGML document that an open or an insert reads through the SGML import:
// a ".sgm" or ".sgml" file whose document type declaration names a type that
// a catalogue "<type>.cat" describes, beside the document or in the
// program's folder of document types (common/DTD/, where the scripts'
// pattern step finds its catalogue). The import parses it once and says
// what its parse found: warnings are told, errors asked about; a file
// without a declared type or without its catalogue is read as text, as any
// other.
#pragma once

#include <string>

// The catalogue the import reads the document with; empty: not SGML.
// readPath: the file as the program's text (the open's converted copy, or
// the user's file); path: the user's file, whose folder the catalogue is
// looked for in. typeFolder ends with "/".
std::string FindSgmlCatalogue(const std::string& readPath, const std::string& path,
                              const std::string& typeFolder);
