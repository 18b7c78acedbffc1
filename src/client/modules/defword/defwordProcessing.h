// The process-wide flag that says defined words are being extracted or
// assigned: the document views disable their translation and
// translation-memory commands while it is set. User-interface thread only.
#pragma once

#include <functional>

void BeginDefinedWordProcessing();
void EndDefinedWordProcessing();
bool IsDefinedWordProcessing();
// What refreshes the command states of the toolbars when the flag changes;
// the main frame installs it (empty: nothing to refresh).
void SetDefinedWordProcessingRefresh(std::function<void()> refresh);
