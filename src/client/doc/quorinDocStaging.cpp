/*
 * Holds a load in a store of its own and moves the elements to the document's store afterwards.
 * Init comes first; Io() is used only once it has returned 0.
 */
#include "client/doc/quorinDocStaging.h"

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataNIo.h"

CquorinDocStaging::CquorinDocStaging(bool englishToJapanese, CdataAppParam& app, CmsgApi* messages)
    : englishToJapanese_(englishToJapanese), app_(app), messages_(messages) {}

short CquorinDocStaging::Init() {
    // Set before Init so that the store has it while being made; an empty work folder is passed
    // below as null.
    store_.SetMsgApi(messages_);
    const std::string system = app_.GetSystemPath();
    const std::string work = app_.GetWorkPath();
    // Numbered apart from the documents' stores, so that its work files
    // never take a document's names.
    const short rc = store_.Init(nullptr, englishToJapanese_ ? 0x0100 : 0, system.c_str(),
                                 work.empty() ? nullptr : work.c_str(), 0);
    if (rc == 0) {
        Io().SetMsgApi(messages_);
        Io().SetAppParam(&app_);
    }
    return rc;
}

short CquorinDocStaging::MoveInto(CdataNBase& target) {
    const short rc = target.TakeElementsOf(store_);
    // After a failed move the target keeps its own import kind and extension.
    if (CdataNIo* io = target.GetIo(); io != nullptr && rc == 0) {
        io->SetImportKind(Io().GetImportKind());
        io->SetExtension(Io().GetExtension());
    }
    return rc;
}
