// The editor pane's monolingual exports of a document: the source text,
// the translation text, or the translation as an HTML page (untranslated
// sentences shown in their source, marked), and the source side one
// sentence per line for the translator tools. The pane's ExportText and
// SaveSourceLines call these.
//
// Files are written with CR LF line ends through a temporary file renamed
// over the target. In an HTML page the texts are escaped; a document opened
// from HTML is written without the HTML frame, its markup as it stands.
#pragma once

#include <string>

#include "client/modules/data/store/dataNListMode.h"
#include "components/msgdesk/msgDisplay.h"

class CdataNBase;
class CmsgApi;

class CdataNTextExport {
  public:
    // owner: the pane's child frame, for the messages.
    CdataNTextExport(CdataNBase& store, CmsgApi& messages, MsgOwnerWindow owner = nullptr)
        : store_(store), messages_(messages), owner_(owner) {}

    // mode 0 source, 1 translation, 2 translation with untranslated
    // sentences in source and marked. first/last are element indexes
    // (first < 1 is 1; last < 0 or beyond the end is the last element).
    // 0 written; -2000 empty path or file not creatable; -2004 write failure.
    short ExportText(const char* path, int mode, int first, int last, int html, const char* title,
                     const char* charset);
    // The visible source of each sentence (numberingMode 1) or element on a
    // line of its own, whatever its length. 0; -2000; -2004.
    short SaveSourceLines(const char* path, nstore::ListMode mode);

  private:
    short Write(const std::string& path, const std::string& bytes);

    CdataNBase& store_;
    CmsgApi& messages_;
    MsgOwnerWindow owner_;
};
