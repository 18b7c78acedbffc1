/*
 * Posts the terminology update request as a message without arguments and, on delivery, hands it
 * to the pane that is active then.
 */
#include "client/modules/edit/wx/editNViewMessages.h"

#include <utility>

#include "client/modules/edit/pane/editNEditBase.h"
#include "client/wx/messages/quorinMessageEvent.h"

void PostTermUpdateNotify(wxEvtHandler& view) {
    PostQuorinMessage(view, EquorinMessage::kYougoUpdateDispNotify, 0, 0);
}

void BindTermUpdateNotify(wxEvtHandler& view, std::function<CeditNEditBase*()> activePane) {
    view.Bind(QUORIN_EVT_YOUGO_UPDATE_DISP_NOTIFY,
              [activePane = std::move(activePane)](CquorinMessageEvent& event) {
                  event.SetResult(0);
                  // Asked on each delivery, since the active pane can change between post and
                  // handling.
                  if (CeditNEditBase* pane = activePane()) {
                      pane->OnTermUpdate();
                  }
              });
}
