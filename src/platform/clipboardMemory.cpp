/*
 * Keeps one text and a map of private blocks behind an open flag. Reads, writes and emptying fail
 * until Open succeeds, while HasText answers even when closed.
 */
#include "platform/clipboardMemory.h"

namespace plat {

bool ClipboardMemory::Open() {
    // Opens do not nest: a second one fails until Close.
    if (failOpen || open_) {
        return false;
    }
    open_ = true;
    return true;
}

bool ClipboardMemory::Empty() {
    if (!open_) {
        return false;
    }
    text_.reset();
    blocks_.clear();
    return true;
}

bool ClipboardMemory::SetText(std::string_view sjis) {
    if (!open_ || failSetText) {
        return false;
    }
    // Private blocks stay; Empty is what clears both.
    text_ = std::string(sjis);
    return true;
}

std::optional<std::string> ClipboardMemory::GetText() {
    if (!open_) {
        return std::nullopt;
    }
    // Empty optional if no text was set since the last Empty.
    return text_;
}

bool ClipboardMemory::SetPrivate(std::string_view format, std::string_view bytes) {
    if (!open_ || failSetPrivate) {
        return false;
    }
    // A second block under the same name replaces the first.
    blocks_[std::string(format)] = std::string(bytes);
    return true;
}

std::optional<std::string> ClipboardMemory::GetPrivate(std::string_view format) {
    if (!open_) {
        return std::nullopt;
    }
    const auto it = blocks_.find(format);
    if (it == blocks_.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace plat
