// What the command factories ask of the editor pane that owns them: the
// translation child frame the pane lives in and the pane's core. The editor
// pane implements it.
#pragma once

class CeditNEditBase;
struct DcmdEquivPaneState;
class CquorinChildFrameApi;

class CquorinEditApi {
  public:
    virtual ~CquorinEditApi() = default;

    // The pane's translation child frame; null while the pane has none.
    virtual CquorinChildFrameApi* GetParentChildFrame() const = 0;
    // The toolkit-free pane the window shows (find, replace, selections);
    // null while the window has none.
    virtual CeditNEditBase* GetEditCore() const = 0;
    // What the equivalents commands keep on the pane (cmd/cmdEquivState.h);
    // null for a pane that keeps none, and the equivalents commands then do
    // nothing.
    virtual DcmdEquivPaneState* GetEquivPaneState() { return nullptr; }
};
