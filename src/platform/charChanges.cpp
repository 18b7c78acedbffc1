/*
 * Collects the characters a conversion altered and works out their lines later. Note updates the
 * totals, finds or adds the kind and queues the offset; Resolve walks the queue once, counting
 * line feeds between offsets. The current line carries over between calls, so notes must come in
 * output order and be resolved before the output is cut or replaced.
 */
#include "platform/charChanges.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdio>

#include "platform/sjisStandIn.h"

namespace plat {

void CharChanges::Note(char32_t original, size_t at, std::string_view written) {
    if (written == kSjisGeta) {
        ++lost_;
    } else {
        ++changed_;
    }
    auto found = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) {
        return k.original == original && k.written == written;
    });
    if (found == kinds_.end()) {
        // The character is already in the lost or changed total; it gets no kind and no line.
        if (kinds_.size() == kMaxKinds) {
            ++unlisted_;
            return;
        }
        Kind kind;
        kind.original = original;
        kind.written = written;
        kinds_.push_back(std::move(kind));
        found = kinds_.end() - 1;
    }
    ++found->count;
    const auto index = static_cast<size_t>(found - kinds_.begin());
    if (pending_.size() < kMaxPending) {
        pending_.push_back({index, at});
    } else {
        ++found->unplaced;
    }
}

void CharChanges::Resolve(std::string_view out, size_t from) {
    size_t pos = std::min(from, out.size());
    for (const Pending& p : pending_) {
        const size_t at = std::min(std::max(p.at, pos), out.size());
        line_ += static_cast<size_t>(std::count(out.begin() + static_cast<ptrdiff_t>(pos),
                                                out.begin() + static_cast<ptrdiff_t>(at), '\n'));
        pos = at;
        std::vector<size_t>& lines = kinds_[p.kind].lines;
        // Line numbers never fall, so comparing with the last one is enough to keep out
        // duplicates.
        if ((lines.empty() || lines.back() != line_) && lines.size() < kMaxLines) {
            lines.push_back(line_);
        }
    }
    // Line feeds after the last note count too, or the next call would start on too low a line.
    line_ +=
        static_cast<size_t>(std::count(out.begin() + static_cast<ptrdiff_t>(pos), out.end(), '\n'));
    pending_.clear();
}

void CharChanges::ResolveLine() {
    // With empty text no line feed is found, so the queued notes all get the current line.
    Resolve({}, 0);
    ++line_;
}

std::string CharChanges::Describe(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    std::string text = code;
    char name[128];
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n =
        u_charName(static_cast<UChar32>(c), U_UNICODE_CHAR_NAME, name, sizeof name, &err);
    if (U_SUCCESS(err) && n > 0) {
        text += ' ';
        text.append(name, static_cast<size_t>(n));
    }
    return text;
}

}  // namespace plat
