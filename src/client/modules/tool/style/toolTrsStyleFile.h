// Writing a style file so that a failure leaves the file as it was: the
// writer fills a staging file beside the target (a copy of the present file
// first, so keys the writer does not touch stay), which then replaces the
// target in one step. The staging name ends in ".tmp", so the style folder's
// listing never takes it for a style. It is made new in the target's folder
// held open; one an earlier save left is removed when it is the user's own
// plain file, and anything else in its place (another user's file, a link)
// stays and refuses the save.
#pragma once

#include <functional>
#include <string>

// 0 or an errno value.
int ToolSaveStyleFile(const std::string& target,
                      const std::function<void(const std::string& path)>& write);
