// Feedback around long text operations (imports, exports, segmentation):
// the application's wait cursor and its status-bar text. Without a main
// window both do nothing.
#pragma once

#include <cstdint>
#include <string_view>

// Non-zero starts the wait cursor, zero ends it.
void ShowWaitCursor(int16_t on);
void SetStatusText(std::string_view text);
