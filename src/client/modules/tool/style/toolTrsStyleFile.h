// Writing a style file so that a failure leaves the file as it was: the
// writer fills a staging file beside the target (a copy of the present file
// first, so keys the writer does not touch stay), which then replaces the
// target in one step. The staging name ends in ".tmp", so the style folder's
// listing never takes it for a style.
#pragma once

#include <functional>
#include <string>

// 0 or an errno value.
int ToolSaveStyleFile(const std::string& target,
                      const std::function<void(const std::string& path)>& write);
