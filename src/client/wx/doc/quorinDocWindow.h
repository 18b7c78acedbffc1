// One document window of the main frame's document area: the bilingual
// document and the page that shows it (view above, progress line below),
// tied together. The window is the document's first view and the view's
// document; it registers the frame's document parameters with the settings
// object and removes them again when it goes.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <memory>

#include "client/doc/quorinDocViewApi.h"
#include "client/view/quorinViewDocApi.h"

class CdataAppParam;
class CdataAppParamDocLink;
class CquorinDoc;
class CquorinDocHostApi;
class CquorinDocPage;
class CquorinEngineLinkApi;
class CquorinFrameAppApi;
class CquorinViewEnvApi;

// What every document window is given by the application.
struct DquorinDocWindowServices {
    CdataAppParam* app = nullptr;
    CdataAppParamDocLink* docLink = nullptr;
    CquorinViewEnvApi* env = nullptr;
    CquorinFrameAppApi* frameApp = nullptr;
    CquorinEngineLinkApi* engines = nullptr;
    CquorinDocHostApi* docHost = nullptr;
};

class CquorinDocWindow : public wxPanel, public CquorinDocViewApi, public CquorinViewDocApi {
  public:
    // direction: 0 English to Japanese, 1 Japanese to English.
    CquorinDocWindow(wxWindow* parent, int direction, const DquorinDocWindowServices& services);
    ~CquorinDocWindow() override;

    // Makes the panes, the frame's document parameters and the document;
    // false when the view refuses (the window must then be destroyed).
    bool Create();
    int GetDirection() const { return direction_; }
    CquorinDoc& Document() { return *document_; }
    CquorinDocPage& Page() { return *page_; }
    CquorinChildFrameApi* ChildFrame() const;
    // Who closes the window on its Close command (the document area).
    void SetCloseHandler(std::function<void(CquorinDocWindow&)> handler) {
        closeHandler_ = std::move(handler);
    }

    // CquorinDocViewApi
    bool IsPrintPreview() const override { return false; }
    CeditNEditBase* GetEditPane() override;
    void ClearDocument() override;
    void ShowFromStart() override;
    bool IsTranslating() const override;
    bool IsInSpecialState() const override { return false; }
    void ExecutePaneCommand(int commandId, const DcmdArgs& args) override;
    void SetFocus() override;
    CquorinChildFrameApi* GetChildFrame() override { return ChildFrame(); }
    void StartBackupTimer(int milliseconds) override;
    void StopBackupTimer() override;
    void SetFindHistory(const std::vector<std::string>& keywords, uint16_t mode) override;
    bool CanRecordSetupName() const override { return true; }

    // CquorinViewDocApi
    void SetModifiedFlag(bool modified) override;
    void DoBackup() override;
    void BackupChanges() override;

  protected:
    bool TryBefore(wxEvent& event) override;

  private:
    // The event started in this window or one of its children.
    bool IsFromInside(const wxEvent& event) const;
    // Save and Close of the document; false for any other id.
    bool OnDocumentCommand(int commandId);
    // The enabled state of the document's own commands; false for another id.
    bool DocumentCommandState(int commandId, wxUpdateUIEvent& update);

    const int direction_;
    DquorinDocWindowServices services_;
    CquorinDocPage* page_ = nullptr;
    std::unique_ptr<CquorinDoc> document_;
    bool paramsRegistered_ = false;
    std::function<void(CquorinDocWindow&)> closeHandler_;
};
