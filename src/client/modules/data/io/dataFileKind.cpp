/*
 * Classifies files by extension and builds the names of output files. Small constant tables map
 * extensions and output types to kinds and endings. A name for saving comes from two steps:
 * OutputSuffix chooses the ending, and ComposePath puts it in place of the old extension, using
 * SplitFileTitle on both arguments.
 */
#include "client/modules/data/io/dataFileKind.h"

#include <algorithm>

#include "platform/asciiNoCase.h"
#include "platform/pathUtil.h"

int FileKindOfExtension(std::string_view extension, int& direction) {
    struct Native {
        const char* extension;
        int kind;
        int direction;
    };
    static constexpr Native kNative[] = {
        {".ebh", 9, 0}, {".eih", 7, 0}, {".edh", 6, 0},
        {".jbh", 9, 1}, {".jih", 7, 1}, {".jdh", 6, 1},
    };
    // Whole extensions are compared here, and this is the one branch that writes direction, so a
    // caller must set it beforehand if it needs a value for other kinds.
    for (const Native& n : kNative) {
        if (plat::AsciiEqualNoCase(extension, n.extension)) {
            direction = n.direction;
            return n.kind;
        }
    }
    if (plat::AsciiEqualNoCase(extension, ".out")) {
        return 1;
    }
    if (plat::AsciiEqualNoCase(extension, ".csv")) {
        return 13;
    }
    // Three characters, the dot counted, decide: ".html", ".docx" and also
    // ".tmp" (TMX) are recognised this way.
    struct Prefix {
        const char* prefix;
        int kind;
    };
    static constexpr Prefix kPrefixes[] = {
        {".ht", 3}, {".do", 10}, {".pd", 11}, {".rt", 12}, {".tm", 15}, {".tx", 2},
    };
    for (const Prefix& p : kPrefixes) {
        // Any longer extension with the same beginning matches too: ".docx" starts with ".do" and
        // gives 10.
        if (plat::AsciiStartsWithNoCase(extension, p.prefix)) {
            return p.kind;
        }
    }
    return 0;
}

int FileKindOfOutputType(int outputType) {
    static constexpr int kKinds[] = {6, 1, 13, 5, 4, 3, 15};
    // Types count from 1 and the array from 0, so type 3 reads kKinds[2], which is 13.
    return (outputType >= 1 && outputType <= 7) ? kKinds[outputType - 1] : 0;
}

std::string OutputSuffix(int direction, int outputType, bool tagged,
                         std::string_view nativeExtension) {
    struct Endings {
        const char* ej;
        const char* je;
        const char* untagged;
    };
    static constexpr Endings kEndings[] = {
        {"_ej.txt", "_je.txt", ".txt"},  {"_ej.csv", "_je.csv", ".csv"},
        {"_j.txt", "_e.txt", ".txt"},    {"_e.txt", "_j.txt", ".txt"},
        {"_j.html", "_e.html", ".html"}, {".tmx", ".tmx", ".tmx"},
    };
    if (outputType == 1) {
        // An untagged native name needs no direction; a tagged one is refused with an empty string
        // unless the direction is 0 or 1.
        return (!tagged || direction == 0 || direction == 1) ? std::string(nativeExtension) : "";
    }
    if (outputType < 2 || outputType > 7) {
        return "";
    }
    // The table starts at type 2. Type 4 reads kEndings[2], so direction 0 gives "_j.txt" and
    // direction 1 "_e.txt".
    const Endings& e = kEndings[outputType - 2];
    if (!tagged) {
        return e.untagged;
    }
    return direction == 0 ? e.ej : direction == 1 ? e.je : "";
}

void SplitFileTitle(std::string_view path, std::string& folder, std::string& title,
                    std::string& extension) {
    std::string name;
    SplitPathDirName(path, folder, name);
    extension = GetPathExt(name);
    title = name.substr(0, name.size() - extension.size());
}

std::string ComposePath(std::string_view path, std::string_view ending) {
    std::string folder;
    std::string title;
    std::string extension;
    SplitFileTitle(path, folder, title, extension);
    std::string endingFolder;
    std::string endingTitle;
    std::string endingExtension;
    SplitFileTitle(ending, endingFolder, endingTitle, endingExtension);
    // A folder inside ending is dropped. Its title and extension are joined again, so where the
    // split between them falls does not affect the result.
    return folder + title + endingTitle + endingExtension;
}
