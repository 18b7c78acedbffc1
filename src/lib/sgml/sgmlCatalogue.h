// The lines of an SGML catalogue: "TRANSLATE", "IGNORE" and "REMOVE" name
// the tag tables and "DTD" the document type files, one file a line, taken
// from the catalogue's folder unless the name is absolute. A file whose name
// does not end in ".cat" is no catalogue: it is itself the document type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sgmlcat {

// A catalogue is a few lines; a document type given in its place some
// hundred kilobytes.
inline constexpr size_t kMaxFileBytes = size_t{16} << 20;

// The lines without their line ends (CR LF or LF); 0, or the errno value
// when the path is not a regular file that can be read: EFBIG, with the
// size it claims in *size when asked, for one larger than kMaxFileBytes.
int ReadLines(const std::string& path, std::vector<std::string>* lines, uint64_t* size = nullptr);
bool IsCatalogueFile(const std::string& path);
// The path a line names: its value from column `column` on.
std::string NamedPath(const std::string& folder, const std::string& line, size_t column);
bool StartsWith(const std::string& line, const char* keyword);
// A file counts when it opens as the parser will open it.
bool CanRead(const std::string& path);
// Both paths lead to one file (a catalogue that names itself as a document
// type, by any spelling or link).
bool IsSameFile(const std::string& path, const std::string& other);

}  // namespace sgmlcat
