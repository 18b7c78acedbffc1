// The toolkit's print dialog runs a loop of its own, which the program did
// not start and cannot end as it ends its dialogs: a request to end the
// program cancels it first, as its Cancel button would.
#pragma once

namespace platwx {

// Cancels every shown print dialog; false when none was shown.
bool CancelPrintDialogs();

}  // namespace platwx
