// A clipboard held in memory: the program's clipboard until the desktop's
// takes over, and the clipboard of tests (each operation can be made to fail).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/clipboard.h"

namespace plat {

class ClipboardMemory : public Clipboard {
  public:
    bool Open() override;
    void Close() override { open_ = false; }
    bool Empty() override;
    bool HasText() override { return text_.has_value(); }
    bool SetText(std::string_view sjis) override;
    std::optional<std::string> GetText() override;
    bool SetPrivate(std::string_view format, std::string_view bytes) override;
    std::optional<std::string> GetPrivate(std::string_view format) override;

    bool IsOpen() const { return open_; }
    bool failOpen = false;
    bool failSetText = false;
    bool failSetPrivate = false;

  private:
    bool open_ = false;
    std::optional<std::string> text_;
    std::map<std::string, std::string, std::less<>> blocks_;
};

}  // namespace plat
