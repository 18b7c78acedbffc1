// The shared-file download's copy on a worker thread, watched from the
// user-interface thread: the window keeps serving events, a progress dialog
// with a stop button shows once the copy reports its first file, and the
// copy's result comes back on the user-interface thread when it has ended.
#pragma once

#include <functional>

class CquorinDownloadProgress;
class wxWindow;

// copy must touch no window; parent owns the progress dialog.
int RunSharedDownload(wxWindow* parent, const std::function<int()>& copy,
                      CquorinDownloadProgress& progress);
