/*
 * Creates the view object that fits a translation direction and hands its ownership to the caller,
 * passing host and environment on unchanged to the chosen constructor.
 */
#include "client/view/quorinDirectionView.h"

#include "client/view/quorinViewEJ.h"
#include "client/view/quorinViewJE.h"

std::unique_ptr<CquorinView> CreateDirectionView(int direction, CquorinViewHost* host,
                                                 CquorinViewEnvApi* env) {
    switch (direction) {
        case kViewDirectionEJ:
            return std::make_unique<CquorinViewEJ>(host, env);
        case kViewDirectionJE:
            return std::make_unique<CquorinViewJE>(host, env);
        default:
            return std::make_unique<CquorinView>(host, env);
    }
}
