// What the command factories ask of the editor pane that owns them: the
// translation child frame the pane lives in. The editor pane implements it.
#pragma once

class CquorinChildFrameApi;

class CquorinEditApi {
  public:
    virtual ~CquorinEditApi() = default;

    // The pane's translation child frame; null while the pane has none.
    virtual CquorinChildFrameApi* GetParentChildFrame() const = 0;
};
