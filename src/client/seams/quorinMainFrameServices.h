// What the lower modules ask of the main frame: the translation-style list of
// the toolbar, the tray icon of automation runs, the translation-memory
// binding and the frame's message service. The main frame implements it and
// registers itself when it is created; until then QuorinMainFrameServices()
// is null.
#pragma once

#include <string_view>

#include "components/msgdesk/msgApi.h"

class CtrmAccessManage;

class CquorinMainFrameServices {
  public:
    virtual ~CquorinMainFrameServices() = default;

    // Refills the toolbar's style list of the direction and selects the style.
    virtual void FillStyleCombo(std::string_view styleName, int direction) = 0;
    // Makes the style current for the active frame's direction, loads it into
    // that frame's document parameters and, with apply, applies it to the
    // active editor.
    virtual void SelectStyle(std::string_view styleName, bool apply) = 0;
    // Enables or disables (and empties) the toolbar's style list.
    virtual void EnableStyleCombo(bool enable) = 0;
    virtual void ShowTrayIcon(bool show) = 0;
    virtual void AnimateTrayIcon(bool run) = 0;
    // The translation-memory binding; null while its start-up runs unless
    // always is set.
    virtual CtrmAccessManage* GetTrmAccessManage(bool always) = 0;
    // The message service that shows the settings and document messages.
    virtual CmsgApi* GetMsgApi() = 0;
};

namespace quorin_detail {
inline CquorinMainFrameServices*& MainFrameServicesSlot() {
    static CquorinMainFrameServices* services = nullptr;
    return services;
}
}  // namespace quorin_detail

inline void SetQuorinMainFrameServices(CquorinMainFrameServices* services) {
    quorin_detail::MainFrameServicesSlot() = services;
}
inline CquorinMainFrameServices* QuorinMainFrameServices() {
    return quorin_detail::MainFrameServicesSlot();
}

// The message service an object shows its messages with: its own when it was
// given one, else the main frame's; before the main frame exists, one that
// still reaches the user.
inline CmsgApi& MsgApiOrMainFrame(CmsgApi* own) {
    if (own != nullptr) {
        return *own;
    }
    CquorinMainFrameServices* services = QuorinMainFrameServices();
    CmsgApi* api = services != nullptr ? services->GetMsgApi() : nullptr;
    if (api != nullptr) {
        return *api;
    }
    static CmsgApi fallback;
    return fallback;
}
