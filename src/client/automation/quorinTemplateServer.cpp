/*
 * Turns a creation request into one automation object, chosen by the server's index in
 * kAutomationClasses. Index 2 gets an application object built on the host; the other valid
 * indexes open a document through the host and wrap it. Failures come back as automation errors,
 * not as exceptions or null objects.
 */
#include "client/automation/quorinTemplateServer.h"

#include <memory>

#include "client/automation/quorinAppDoc.h"
#include "client/automation/quorinAutomationHost.h"
#include "client/automation/quorinAutomationNames.h"
#include "client/automation/quorinDocObject.h"
#include "client/doc/quorinDoc.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

namespace {

template <class... Args>
void TraceTemplateServer(std::string_view format, const Args&... args) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile(format, args...);
}

}  // namespace

DautoResult CquorinTemplateServer::OnCreateObject() {
    TraceTemplateServer("CquorinTemplateServer::OnCreateObject()\n");
    // Guards the table read below: a negative index, or one equal to the table's size, is refused.
    if (templateIndex_ < 0 || templateIndex_ >= static_cast<int>(std::size(kAutomationClasses))) {
        return DautoResult::Fail(kAutoErrUnknownName, "no such class");
    }
    const DquorinAutomationClass& entry = kAutomationClasses[templateIndex_];
    TraceTemplateServer("CquorinTemplateServer::OnCreateObject() index=%d clsid=%s progid=%s\n",
                        templateIndex_, entry.classId, entry.progId);
    // Read before a document is opened, so that SetCreation gets what was active at the request.
    CquorinDoc* active = host_.GetActiveDocument();
    if (templateIndex_ == 2) {
        auto app = std::make_shared<CquorinAppDoc>(host_);
        app->SetCreation(active);
        TraceTemplateServer("CquorinTemplateServer::OnCreateObject() Root(Title=%s)\n",
                            entry.progId);
        return DautoResult::Of(DautoValue::Object(app));
    }
    // The application object has returned before this test, so it can be created even when no
    // further window may be opened.
    if (host_.IsDocumentLimitReached(templateIndex_)) {
        return DautoResult::Fail(kAutoErrCannotCreate,
                                 plat::Sjis("これ以上ウィンドウを開くことはできません"));
    }
    CquorinDoc* document = host_.OpenDocumentOfKind(templateIndex_);
    if (document == nullptr) {
        return DautoResult::Fail(kAutoErrCannotCreate,
                                 plat::Sjis("ドキュメントを開けませんでした"));
    }
    document->ActivateFrame();
    return DautoResult::Of(DautoValue::Object(std::make_shared<CquorinDocObject>(*document)));
}
