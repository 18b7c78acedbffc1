// The editor pane with loaders: it reads files or memory text into its
// sentence store and writes them out through the store's own import and
// export object (CdataNIo), with the pane's numbering mode, and offers small
// text accessors to printing and the translation-memory pane.
#pragma once

#include <string>

#include "client/modules/edit/pane/editNEditBase.h"

class CdataNIo;

class CeditNEdit : public CeditNEditBase {
  public:
    // Loads and writes: the import object's result, -1 without store.
    virtual int LoadSegmented(int position, const char* data, int length, int flag);
    virtual int ImportPairs(int position, const char* path, int length, int mode);
    virtual int LoadLines(int position, const char* data, int length, int side);
    virtual int InsertSegmented(const char* data, int length, int extra, int flag);
    virtual int InsertPairs(const char* path, int extra, int length);
    virtual int InsertPairsText(const char* path, int length);
    virtual int ImportSgmlTranslate(const char* path, const char* cataloguePath, int a, int b);
    virtual int ImportSgmlIgnore(const char* path, const char* cataloguePath, int a, int b);
    virtual int SaveText(const char* path, int side, int first, int last);
    virtual int ExportPairs(const char* path, int first, int last, int csv);

    // The side's visible text of the sentence; -1 when there is none.
    int GetVisibleText(int sentence, nstore::Side side, char* buffer, int length);
    // True when the store holds exactly one sentence with both sides empty.
    bool IsEmptyDocument();
    // The text of one side from *sentence on, with the separator elements
    // after each sentence, until it ends with a line feed or the last
    // sentence is passed; *sentence becomes the last sentence collected.
    // The length of the text, -1 for side 2 or without store.
    int CollectParagraphText(int side, int* sentence, int last, std::string* text);

  protected:
    CdataNIo* Io() const;
};
