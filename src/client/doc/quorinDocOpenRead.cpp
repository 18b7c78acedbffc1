/*
 * Decides whether a file can be read on a worker and, if so, runs that read into a staging store.
 * Start tests the request and builds the object, whose constructor makes the store and launches
 * the load; Join then waits for the result, and MoveInto hands the sentences over. The free
 * functions hold the kind tests and the calls to the readers.
 */
#include "client/doc/quorinDocOpenRead.h"

#include <utility>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/file/fileOpenRequest.h"
#include "components/docbridge/docbridge.h"
#include "platform/fileSystem.h"

bool IsPairsKind(int kind) {
    return kind == filekind::kPairText || kind == filekind::kCsv || kind == filekind::kTmx;
}

int WorkerReadKind(const CdataAppParam& app, int kind) {
    if (IsPairsKind(kind)) {
        return kind;
    }
    // PDF passes in either edition, Word and RTF only where IsEditionCortexa() is 0; elsewhere
    // they give 0 and Start returns null.
    const bool office = kind == filekind::kWord || kind == filekind::kRtf;
    return kind == filekind::kText || kind == filekind::kPdf ||
                   (office && app.IsEditionCortexa() == 0)
               ? filekind::kText
               : 0;
}

bool IsStillToConvert(const DfileOpenRequest& request, int kind) {
    return request.source.empty() && CdataAppParam::IsDocbridgeKind(kind) != 0;
}

int ImportPairsFile(CdataNIo& io, int kind, const std::string& path, int after, int mode,
                    int direction) {
    if (kind == filekind::kTmx) {
        // This reader takes no mode, so the caller's is dropped; direction 0 is passed as 1, any
        // other as 0.
        return io.ImportTm(path.c_str(), after, kDocFileFirstSentence, direction == 0 ? 1 : 0);
    }
    return io.ImportPairs(0, path.c_str(), after, mode, kDocFileFirstSentence,
                          kind == filekind::kCsv ? 1 : 0);
}

int ReadSegmented(CdataNIo& io, const std::string& source, const std::string& shownPath,
                  int position) {
    // Set for this one load and reset after it, so that a later read through the same object does
    // not inherit the name.
    io.SetShownPath(shownPath);
    const int loaded = io.LoadSegmented(0, source.c_str(), position, kDocFileFirstSentence);
    io.SetShownPath("");
    return loaded;
}

int ReadSgml(CdataNIo& io, const std::string& source, const std::string& catalogue, int position) {
    // Stays set after the read: CquorinDocStaging::MoveInto copies it to the document's
    // import/export object.
    io.SetImportKind(CdataNIo::kImportSgmlTranslate);
    return io.ImportSgml(source.c_str(), catalogue.c_str(), 1, 0, position);
}

int KindToOpen(CdataAppParam& app, const DfileOpenRequest& request) {
    return request.kind != 0 || request.path.empty() ? request.kind
                                                     : app.FileKindToOpen(request.ReadPath());
}

std::unique_ptr<CquorinDocOpenRead> CquorinDocOpenRead::Start(CdataAppParam& app, int direction,
                                                              const DfileOpenRequest& request,
                                                              int kind, CmsgApi& messages) {
    // The disk is asked last, once the kind has passed. WorkerReadKind only gates here; the
    // original kind goes on, because the constructor must still tell pairs and converted documents
    // apart.
    if (WorkerReadKind(app, kind) == 0 || IsStillToConvert(request, kind) ||
        !plat::IsRegularFile(request.ReadPath())) {
        return nullptr;
    }
    return std::make_unique<CquorinDocOpenRead>(app, direction, request, kind, request.ReadPath(),
                                                messages);
}

CquorinDocOpenRead::CquorinDocOpenRead(CdataAppParam& app, int direction,
                                       const DfileOpenRequest& request, int kind,
                                       std::string source, CmsgApi& messages)
    : staging_(direction == 0, app, &messages), init_(staging_.Init()) {
    // load_ stays empty, so Join returns this code without waiting.
    if (init_ != 0) {
        return;
    }
    // A file of pairs is read as itself; a text, and an Office or PDF
    // document converted to one, as a text.
    const bool pairs = IsPairsKind(kind);
    // The text of a converted document is bounded by the sentences the
    // segmenter cuts, the rule the open splits it by.
    if (!pairs && CdataAppParam::IsDocbridgeKind(kind) != 0) {
        staging_.Io().SetSentenceLimit(DOCB_MAX_SENTENCES);
    }
    // The worker may start here, so the store's settings must be complete by now. The lambda
    // copies what it needs from the request, which may be gone before the read ends. load_ is
    // declared after staging_ and so destroyed first, ending the worker while its store still
    // exists.
    load_.emplace(staging_.Io(), messages,
                  [kind, pairs, direction, shown = request.path, sgml = request.sgmlCatalogue,
                   source = std::move(source)](CdataNIo& io) {
                      // A catalogue decides before the kind does. Position and mode are 0 because
                      // the staging store starts empty.
                      if (!sgml.empty()) {
                          return ReadSgml(io, source, sgml, 0);
                      }
                      return pairs ? ImportPairsFile(io, kind, source, 0, 0, direction)
                                   : ReadSegmented(io, source, shown, 0);
                  });
}

int CquorinDocOpenRead::Join(CmsgApi& messages) {
    return load_ ? load_->Join(messages) : init_;
}
