/*
 * Picks the notification for an act on the list shown; choosing and unlearning depend on the
 * list's kind and tell nothing when there is none.
 */
#include "client/app/rendPaneActions.h"

DrendNotify RendNotifyOf(ErendListAction action, ErendListKind shown) {
    const bool parts = shown == ErendListKind::kPartsOfSpeech;
    switch (action) {
        case ErendListAction::kChoose:
            if (shown == ErendListKind::kNone) {
                return {};
            }
            return {parts, parts ? 5 : 1};
        case ErendListAction::kUnlearn:
            if (shown == ErendListKind::kNone) {
                return {};
            }
            return {parts, parts ? 6 : 2};
        // These last two send equivalents codes whichever list is shown.
        case ErendListAction::kCorrespondence:
            return {false, 3};
        case ErendListAction::kRegister:
            return {false, 4};
    }
    return {};
}
