// The desktop's clipboard through the toolkit: Shift-JIS text goes out as
// Unicode text and comes back converted, and the program's private blocks
// travel as formats of their own name. Everything set between Open and
// Close is offered together, since the desktop keeps one offer at a time.
// HasText answers from what is known of the clipboard where it can
// (ClipboardTextKnown), as the menus ask it after every event.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/clipboard.h"

namespace plat {

class ClipboardWx : public Clipboard {
  public:
    bool Open() override;
    void Close() override;
    bool Empty() override;
    bool HasText() override;
    bool SetText(std::string_view sjis) override;
    std::optional<std::string> GetText() override;
    bool SetPrivate(std::string_view format, std::string_view bytes) override;
    std::optional<std::string> GetPrivate(std::string_view format) override;

  private:
    // Asks the clipboard's owner, and keeps the answer for HasText.
    bool AskForText();
    // Offers the staged text and blocks as one composite.
    bool Publish();

    bool open_ = false;
    std::optional<std::string> text_;
    std::map<std::string, std::string, std::less<>> blocks_;
};

}  // namespace plat
