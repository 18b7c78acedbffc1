// Fills the placeholders of a message or trace text ("%d", "%-8s", "%*x"...)
// with typed arguments. printf's rules apply where argument and placeholder
// agree; where they do not, the argument is shown in its own form (a text
// for "%d" is shown as text, a number for "%s" in decimal). A placeholder
// without an argument stays as written (or is dropped, for texts written so
// that an argument may be left out), an unknown conversion stays, "%n" writes
// nothing, and widths and precisions are held to kMaxWidth, so no text given
// to Format can read past the arguments or make the result grow without end.
// Texts are Shift-JIS: the scan steps by character and a precision never cuts
// a double-byte character.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "components/msgdesk/msgArg.h"

class CmsgFormatter {
  public:
    static constexpr int kMaxWidth = 4096;

    enum class Unfilled { Keep, Drop };

    static std::string Format(std::string_view format, std::span<const CmsgArg> args,
                              Unfilled unfilled = Unfilled::Keep);
};
