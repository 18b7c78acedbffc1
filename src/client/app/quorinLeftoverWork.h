// What a start offers of the work the last run ended on without saving. A
// recent document with backups left is opened again, and its open offers
// them; one already open (named on the command line) offered them as it
// opened, and is not opened a second time. A backup is offered by one
// document only: a bilingual document and the text it was first opened
// from share the name its backup is kept under, and the document, not the
// text, offers it. The work folder's other backups are of untitled
// documents: a new window of their direction offers them.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

// What the choice needs to know of the files and of the open documents.
class CquorinLeftoverSource {
  public:
    virtual ~CquorinLeftoverSource() = default;
    virtual bool IsRegularFile(const std::string& path) = 0;
    virtual bool IsOpenDocument(const std::string& path) = 0;
    // Whether the file is a document of the program's own format.
    virtual bool IsNativeDocument(const std::string& path) = 0;
    // The backups left of the document at path in the native format of the
    // direction (0 EJ, 1 JE); with an empty path, those of untitled ones.
    virtual std::vector<std::string> LeftoversOf(const std::string& path, int direction) = 0;
};

struct DquorinLeftoverWork {
    // Recent documents to open again, in the recent list's order.
    std::vector<std::string> documents;
    // The backups each of them offers: those no document before it offered.
    std::map<std::string, std::vector<std::string>> backupsOf;
    // Whether a new window of the direction is to offer untitled backups.
    std::array<bool, 2> untitled{};
};

DquorinLeftoverWork FindLeftoverWork(const std::vector<std::string>& recentFiles,
                                     CquorinLeftoverSource& source);
