// docbridge-convert <source> <target>: writes the text of the document on
// standard input, a regular file of the kind source's name says, to target
// (UTF-8 names) as UTF-8 with a byte-order mark. The document is never opened
// by its name here: docbridge opened it through its held folder, where a link
// another user put in its place, or a fifo, is refused. Exit codes:
// 0 done, 2 a kind of document not handled, 3 the document is damaged, 4 it
// is too large, 5 it is nested too deeply (the reason on standard error for
// each), 6 the target could not be written.
// Run by the docbridge library in a child process with a time-out.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <new>
#include <string>

#include "documentText.h"
#include "textBounds.h"

namespace {

std::string LowerExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return "";
    }
    std::string ext = path.substr(dot);
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    return ext;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: docbridge-convert <source name> <target> < source\n", stderr);
        return 2;
    }
    struct stat input {};
    if (fstat(STDIN_FILENO, &input) != 0 || !S_ISREG(input.st_mode)) {
        std::fputs("the document must come on standard input as a regular file\n", stderr);
        return 2;
    }
    std::string source = argv[1];
    std::string ext = LowerExtension(source);
    std::string text;
    TextBounds bounds;
    try {
        if (ext == ".docx" || ext == ".xlsx" || ext == ".pptx" || ext == ".odt" || ext == ".ods" ||
            ext == ".odp") {
            text = OfficeText(STDIN_FILENO, ext, bounds);
        } else if (ext == ".pdf") {
            text = PdfText(STDIN_FILENO);
        } else if (ext == ".rtf") {
            text = RtfText(STDIN_FILENO);
        } else {
            std::fprintf(stderr, "documents of the kind %s are not handled\n",
                         ext.empty() ? "(none)" : ext.c_str());
            return 2;
        }
        // The other kinds' text is counted whole; an office document's was
        // counted as it grew.
        bounds.Check(text);
    } catch (const DocumentTooLarge& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 4;
    } catch (const std::bad_alloc&) {
        std::fputs("it needs more memory than a conversion may use\n", stderr);
        return 4;
    } catch (const DocumentTooDeep& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 5;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "\xEF\xBB\xBF" << text;
    out.flush();
    if (!out) {
        std::fputs("cannot write the text file\n", stderr);
        return 6;
    }
    return 0;
}
