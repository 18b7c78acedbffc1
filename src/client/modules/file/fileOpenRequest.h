// What an open or an insert asks for, made once by whoever starts it (the
// open command's dialog, a file given by name, a batch run, a script) and
// handed as it is to the window and the document: which file, what kind of
// file, which direction, the code page of its text, and the filter and
// script the user chose.
#pragma once

#include <string>

struct DfileOpenRequest {
    // The file the user chose; the document is named after it.
    std::string path;
    // What the document reads in place of path: the converted or filtered
    // copy the open's steps made; empty: path itself.
    std::string source;
    // The file kind (filekind::); 0: what the file's name and contents say.
    int kind = 0;
    // 0 English to Japanese, 1 Japanese to English.
    int direction = 0;
    // The code page of a text; 0 detects it.
    int codePage = 0;
    // The pre-filter, the script that runs it, and the opening script; empty
    // for none.
    std::string filter;
    std::string filterScript;
    std::string script;
    // The SGML catalogue the document is read with, found by the open's
    // steps; empty: not read as SGML.
    std::string sgmlCatalogue;
    // False when the open is for a backup the user already chose to
    // recover: its other backups are not offered on top.
    bool offerLeftovers = true;

    const std::string& ReadPath() const { return source.empty() ? path : source; }
};
