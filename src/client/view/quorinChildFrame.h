// A translation child frame without its window: the engine connection that
// follows the window as the user moves between document windows, the
// progress line with elapsed time, and the tab icon animation of a
// translating window (the run and its watchdog are the translation
// command's, cmd/trs). The window
// (wx/view) does what the frame asks through CquorinChildFrameHost.
#pragma once

#include <string>

#include "client/seams/quorinAnalysisWindow.h"
#include "client/seams/quorinChildFrameApi.h"
#include "platform/commandPoster.h"

class CdataAppParam;
class CdataDocParamAppLink;
class CmsgApi;
class CquorinDoc;
class CquorinView;

// What the frame asks of the engine manager (CmtBridgeManage).
class CquorinEngineLinkApi {
  public:
    virtual ~CquorinEngineLinkApi() = default;
    virtual bool IsUse(int direction, int& acting) = 0;
    virtual bool IsAction(int direction, plat::CommandTarget frame) = 0;
    virtual CmtBridgeBase* Connect(int direction, plat::CommandTarget frame, int timeOut,
                                   int visibleOnly) = 0;
    virtual void SetActivate(int direction, plat::CommandTarget frame, int active) = 0;
    virtual void DisConnect(plat::CommandTarget frame) = 0;
    virtual void Release(plat::CommandTarget frame) = 0;
};

// What the frame asks of its window.
class CquorinChildFrameHost {
  public:
    virtual ~CquorinChildFrameHost() = default;
    // Milliseconds of a steady clock.
    virtual unsigned TickCount() = 0;
    virtual void SetProgressLine(const std::string& text, int percent) = 0;
    virtual void ClearProgressLater(int milliseconds) = 0;
    virtual void ShowProgressLine(bool show) = 0;
    virtual void StartIconTimer(int milliseconds) = 0;
    virtual void StopIconTimer() = 0;
    // The frame's tab shows the running icon or its own.
    virtual void SetTabIcon(bool running) = 0;
    virtual bool IsWindowVisible() = 0;
    virtual void MaximizeInParent() = 0;
    // The pane forgets its input-method side, goes to the line start and
    // the view takes the focus (an idle frame activated).
    virtual void ResetPaneForIdle() = 0;
};

// What the frame asks of the application and the main frame.
class CquorinFrameAppApi {
  public:
    virtual ~CquorinFrameAppApi() = default;
    // The application's active child frame becomes the frame.
    virtual void SetActiveChildFrame(CquorinChildFrameApi* frame) = 0;
    // Windows of the direction that are visible now.
    virtual int CountVisibleFrames(int direction) = 0;
    // The frame that holds the engine of the direction is activated.
    virtual void ActivateEngineHolder(int direction) = 0;
    // The frame's document parameters go to the engine connection.
    virtual void ApplyDocParams(CquorinChildFrameApi* frame, CmtBridgeBase* engine) = 0;
    // The equivalents pane serves the activated frame: it starts empty, so
    // that it shows nothing of another document's sentence.
    virtual void BindEquivalentsPane(CquorinChildFrameApi* frame) = 0;
    // [ENGINE] TimeOut in milliseconds.
    virtual int EngineTimeOut() = 0;
    virtual CmsgApi* GetMsgApi() = 0;
};

class CquorinChildFrame : public CquorinChildFrameApi {
  public:
    // direction: 0 English to Japanese, 1 Japanese to English.
    CquorinChildFrame(int direction, CquorinChildFrameHost* host, CquorinFrameAppApi* app,
                      CquorinEngineLinkApi* engines);
    ~CquorinChildFrame() override;

    void SetView(CquorinView* view) { view_ = view; }
    // The frame's document parameters of its direction, loaded from the
    // user settings and then from its translation style, registered with
    // the settings object for this frame; RemoveDocParams drops them.
    void CreateDocParams(CdataAppParam& app, CdataDocParamAppLink& link);
    void RemoveDocParams(CdataAppParam& app);
    void SetDocument(CquorinDoc* document) { document_ = document; }

    // Engine handling when the frame is activated or deactivated.
    void OnActivate(bool activate);
    // Elapsed milliseconds of the progress.
    unsigned SetProgress(int position, int maximum, const std::string& text, bool showTime,
                         int clearDelay);
    void AnimateIcon(bool on);
    void OnIconTimer();
    // The window is gone: the engine manager forgets it.
    void OnDestroy();

    // CquorinChildFrameApi
    Kind GetFrameWndKind() const override { return kChildFrame; }
    bool IsWindowVisible() const override { return host_->IsWindowVisible(); }
    bool HasVisibleStyle() const override { return host_->IsWindowVisible(); }
    void ShowProgressBar(bool show) override { host_->ShowProgressLine(show); }
    bool IsTranslating() const override;
    void MaximizeInParent() override { host_->MaximizeInParent(); }
    int GetTranKind() const override { return direction_; }
    CmtBridgeBase* GetEngine() const override { return engine_; }
    void SetEngine(CmtBridgeBase* engine) override { engine_ = engine; }
    CquorinViewApi* GetActiveView() const override;
    CquorinDoc* GetActiveDocument() const override { return document_; }
    CcmdDocumentApi* GetCommandDocument() const override;
    CdataSettingsPaneApi* GetActiveEditor() const override;
    bool IsBatchTranslating() const override;
    DquorinAnalysisSlot* GetAnalysisSlot() override { return &analysis_; }

  private:
    // The frame's identity with the engine manager and as a command target.
    plat::CommandTarget Target() const { return static_cast<const CquorinChildFrameApi*>(this); }

    int direction_;
    CquorinChildFrameHost* host_;
    CquorinFrameAppApi* app_;
    CquorinEngineLinkApi* engines_;
    CquorinView* view_ = nullptr;
    CquorinDoc* document_ = nullptr;
    CmtBridgeBase* engine_ = nullptr;
    int percent_ = 0;
    unsigned start_ = 0;
    bool animating_ = false;
    int phase_ = 1;
    DquorinAnalysisSlot analysis_;
};
