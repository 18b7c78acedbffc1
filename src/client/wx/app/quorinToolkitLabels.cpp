/*
 * Makes a Japanese translations object the process-wide one, unless some translations object is
 * already set.
 */
#include "client/wx/app/quorinToolkitLabels.h"

#include <wx/intl.h>
#include <wx/translation.h>

#include "components/msgdesk/traceApi.h"

void UseJapaneseToolkitLabels() {
    if (wxTranslations::Get() != nullptr) {
        return;
    }
    auto* translations = new wxTranslations;
    translations->SetLanguage(wxLANGUAGE_JAPANESE);
    if (!translations->AddStdCatalog()) {
        CtraceApi::TraceFile(
            "the toolkit's Japanese catalogue was not found; its labels stay in English");
    }
    // The toolkit owns the object from here. It is set even without a catalogue, so a later call
    // returns early and does not trace again.
    wxTranslations::Set(translations);
}
