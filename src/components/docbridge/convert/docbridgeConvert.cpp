// docbridge-convert <source> <target>: writes the text of the document at
// source (UTF-8 names) to target as UTF-8 with a byte-order mark. Exit codes:
// 0 done, 2 a kind of document not handled, 3 the document is damaged, 4 it
// is too large, 5 it is nested too deeply (the reason on standard error for
// each), 6 the target could not be written.
// Run by the docbridge library in a child process with a time-out.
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
        std::fputs("usage: docbridge-convert <source> <target>\n", stderr);
        return 2;
    }
    std::string source = argv[1];
    std::string ext = LowerExtension(source);
    std::string text;
    TextBounds bounds;
    try {
        if (ext == ".docx" || ext == ".xlsx" || ext == ".pptx" || ext == ".odt" || ext == ".ods" ||
            ext == ".odp") {
            text = OfficeText(source, ext, bounds);
        } else if (ext == ".pdf") {
            text = PdfText(source);
        } else if (ext == ".rtf") {
            text = RtfText(source);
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
