/*
 * Makes the style current for the active window's direction first, then loads it into that
 * window's parameters and, on request, its engine.
 */
#include "client/app/quorinStyleSelection.h"

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"

bool SelectStyleForActiveFrame(CquorinAppServices& app, std::string_view name, bool apply) {
    CdataAppParam* param = app.GetAppParam();
    CquorinChildFrameApi* frame = app.GetActiveChildFrame();
    if (param == nullptr || frame == nullptr) {
        return false;
    }
    param->SetStyleName(frame->GetTranKind(), name);
    CdataDocParam* docParam = param->GetDocParam(frame);
    // SetStyleName has already run here, so false does not mean that nothing changed: the
    // direction keeps the new style.
    if (docParam == nullptr || app.GetActiveView() == nullptr) {
        return false;
    }
    docParam->SelectStyle(name, false);
    if (apply) {
        docParam->ApplyToEngine(frame->GetEngine(), frame->GetActiveEditor());
    }
    return true;
}
