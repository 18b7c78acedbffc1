// The read of the file a document opens (a text, or a file of pairs) into a
// staging store on a worker, started as soon as the file and its kind are
// known: the window thread builds the document's window meanwhile, then
// joins the read behind the progress window and takes the staged sentences.
// Until the join the worker owns the staging store and reads only what was
// fixed before it started (the request, the kind, the folders).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/doc/quorinDocStaging.h"
#include "client/doc/quorinDocWorkerLoad.h"

class CdataAppParam;
class CdataNBase;
class CdataNIo;
class CmsgApi;
struct DfileOpenRequest;

// Number of the first sentence of a file the document reads.
inline constexpr int kDocFileFirstSentence = 1;

// Files of pairs, which open and insert read alike: pair text, CSV and
// translation-memory exchange files.
bool IsPairsKind(int kind);
// The kind an opened file of kind is read as on the worker: a file of pairs
// as itself, a text and an Office or PDF document (converted first) as
// text. 0 when no read of it runs there: a native file, which its own
// reader checks whole first, and a kind the open refuses, among them the
// Office kinds an edition without their converter cannot open.
int WorkerReadKind(const CdataAppParam& app, int kind);
// An Office or PDF document whose request brings no converted text yet:
// the document's open converts it, behind its own progress window, before
// the read.
bool IsStillToConvert(const DfileOpenRequest& request, int kind);
// Reads a file of pairs into the store after the sentence (0 opens at the
// start); mode is the reader's: 0 opens, 1 inserts. The pairs read, or a
// negative code.
int ImportPairsFile(CdataNIo& io, int kind, const std::string& path, int after, int mode,
                    int direction);
// Reads and splits the text source after the sentence position; its
// messages name shownPath, the file the user chose.
int ReadSegmented(CdataNIo& io, const std::string& source, const std::string& shownPath,
                  int position);
// Reads an SGML document through the SGML import with its catalogue, its
// tags marked, after the sentence position (0 opens at the start). The
// sentences read, or a negative code.
int ReadSgml(CdataNIo& io, const std::string& source, const std::string& catalogue, int position);
// The request's kind, or the kind its file says when it names none.
int KindToOpen(CdataAppParam& app, const DfileOpenRequest& request);

class CquorinDocOpenRead {
  public:
    // The read of the request's file of kind (KindToOpen) for a document of
    // direction (0 English to Japanese), started now when the open stages it
    // as it is: null for a native file, a kind the open refuses, a document
    // still to convert or a missing file, which the document's open deals
    // with itself.
    static std::unique_ptr<CquorinDocOpenRead> Start(CdataAppParam& app, int direction,
                                                     const DfileOpenRequest& request, int kind,
                                                     CmsgApi& messages);

    // Starts reading source (the request's file of kind, or the text a
    // document of kind was converted to): pairs, else a text.
    CquorinDocOpenRead(CdataAppParam& app, int direction, const DfileOpenRequest& request, int kind,
                       std::string source, CmsgApi& messages);
    CquorinDocOpenRead(const CquorinDocOpenRead&) = delete;
    CquorinDocOpenRead& operator=(const CquorinDocOpenRead&) = delete;

    // Waits for the read behind the progress window, its boxes shown by
    // messages: what it read, a negative code, or kLoadStopped. Once only.
    int Join(CmsgApi& messages);
    // After a Join that read: hands the staged sentences to target, which
    // holds none; 0 or the store's failure.
    short MoveInto(CdataNBase& target) { return staging_.MoveInto(target); }

  private:
    CquorinDocStaging staging_;
    const short init_;
    // Made only when the staging store could be made.
    std::optional<CquorinWorkerLoad> load_;
};
