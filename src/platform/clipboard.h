// The system clipboard as the program uses it: Shift-JIS text, plus small
// blocks in private formats named by the program. Open / Close bracket every
// use, as the desktop's clipboard requires.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

class Clipboard {
  public:
    virtual ~Clipboard() = default;

    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Empties the clipboard and takes ownership of it; needs Open.
    virtual bool Empty() = 0;
    virtual bool HasText() = 0;
    virtual bool SetText(std::string_view sjis) = 0;
    virtual std::optional<std::string> GetText() = 0;
    virtual bool SetPrivate(std::string_view format, std::string_view bytes) = 0;
    virtual std::optional<std::string> GetPrivate(std::string_view format) = 0;
};

}  // namespace plat
