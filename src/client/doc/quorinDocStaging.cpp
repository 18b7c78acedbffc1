#include "client/doc/quorinDocStaging.h"

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/store/dataNSentList.h"

CquorinDocStaging::CquorinDocStaging(const CdataNBase& target, CdataAppParam& app,
                                     CmsgApi* messages)
    : target_(target), app_(app), messages_(messages) {}

short CquorinDocStaging::Init() {
    store_.SetMsgApi(messages_);
    const std::string system = app_.GetSystemPath();
    const std::string work = app_.GetWorkPath();
    const CdataNIo* own = target_.GetIo();
    const short rc = store_.Init(nullptr, target_.IsEnglishToJapanese() ? 0x0100 : 0,
                                 system.c_str(), work.empty() ? nullptr : work.c_str(),
                                 own != nullptr ? static_cast<int>(own->GetId()) : 0);
    if (rc == 0) {
        Io().SetMsgApi(messages_);
        Io().SetAppParam(&app_);
    }
    return rc;
}

short CquorinDocStaging::MoveInto(CdataNBase& target, int after) {
    CdataNSentList elements;
    short rc = elements.Create(1);
    const int count = store_.GetElementCount();
    if (rc == 0 && count > 0) {
        rc = store_.CopyToList(1, count, &elements);
    }
    if (rc == 0) {
        rc = target.InsertFromList(after, &elements);
    }
    if (CdataNIo* io = target.GetIo(); io != nullptr && rc == 0) {
        io->SetImportKind(Io().GetImportKind());
        io->SetExtension(Io().GetExtension());
    }
    return rc;
}
