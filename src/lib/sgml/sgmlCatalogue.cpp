/*
 * Splits a catalogue into lines and answers the questions its readers ask of them: which keyword a
 * line begins with, which path it names, and whether that path can be opened or is the same file
 * as another.
 */
#include "lib/sgml/sgmlCatalogue.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "lib/sgml/sgmlFile.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"

namespace sgmlcat {

// *lines is cleared only after the file has been read, so a failed read leaves the caller's lines
// as they were.
int ReadLines(const std::string& path, std::vector<std::string>* lines, uint64_t* size) {
    std::string bytes;
    if (const int error = plat::ReadWholeFileUpTo(path, kMaxFileBytes, &bytes, size); error != 0) {
        return error;
    }
    lines->clear();
    size_t start = 0;
    // "a\r\n\nb" gives "a", "" and "b": empty lines are kept, a last line needs no line end, and a
    // final line end adds no extra line.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos) {
            end = bytes.size();
        }
        // A catalogue written with CR LF line ends names the same files.
        if (end > start && bytes[end - 1] == '\r') {
            --end;
        }
        lines->push_back(bytes.substr(start, end - start));
        start = next;
    }
    return 0;
}

bool IsCatalogueFile(const std::string& path) {
    std::string ext = GetPathExt(path);
    return ext.size() >= 4 && strncasecmp(ext.c_str(), ".cat", 4) == 0;
}

// With folder "/x/" and column 4, "DTD a.dtd" gives "/x/a.dtd". Nothing is put between the two, so
// the folder must bring its own slash. The size test keeps substr from throwing on a line shorter
// than the column; such a line gives the folder itself.
std::string NamedPath(const std::string& folder, const std::string& line, size_t column) {
    std::string value = line.size() > column ? line.substr(column) : std::string();
    if (!value.empty() && value[0] == '/') {
        return value;
    }
    return folder + value;
}

bool StartsWith(const std::string& line, const char* keyword) {
    return line.compare(0, std::strlen(keyword), keyword) == 0;
}

bool CanRead(const std::string& path) {
    std::FILE* file = sgmlfile::OpenRegular(path);
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

bool IsSameFile(const std::string& path, const std::string& other) {
    std::string one;
    std::string two;
    // A path that cannot be resolved matches nothing, not even itself.
    return plat::CanonicalPath(path, &one) == 0 && plat::CanonicalPath(other, &two) == 0 &&
           one == two;
}

}  // namespace sgmlcat
