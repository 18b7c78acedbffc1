// docbridge-convert <source> <text descriptor>: writes the text of the
// document on standard input, a regular file of the kind source's name (UTF-8)
// says, as UTF-8 with a byte-order mark to the regular file open at the
// descriptor. Neither file is opened by its name here: docbridge opened both
// through their held folders, where a link another user put in the place of
// either, or a fifo, is never followed. Exit codes:
// 0 done, 2 a kind of document not handled, 3 the document is damaged, 4 it
// is too large, 5 it is nested too deeply (the reason on standard error for
// each), 6 the target could not be written.
// Run by the docbridge library in a child process with a time-out.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "documentText.h"
#include "platform/fileSystem.h"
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

// The descriptor the argument names, when it is one of a regular file; -1
// otherwise.
int TextDescriptor(const char* argument) {
    int fd = 0;
    for (const char* c = argument; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9' || fd > 1000) {
            return -1;
        }
        fd = fd * 10 + (*c - '0');
    }
    struct stat info {};
    return *argument != '\0' && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? fd : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: docbridge-convert <source name> <text descriptor> < source\n", stderr);
        return 2;
    }
    const int out = TextDescriptor(argv[2]);
    if (out < 0) {
        std::fputs("the text must go to a regular file open at the descriptor given\n", stderr);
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
    if (plat::WriteAllToDescriptor(out, "\xEF\xBB\xBF") != 0 ||
        plat::WriteAllToDescriptor(out, text) != 0) {
        std::fputs("cannot write the text file\n", stderr);
        return 6;
    }
    return 0;
}
