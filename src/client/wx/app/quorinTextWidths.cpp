/*
 * Answers text widths from a cache file when it can and measures them in the window when it
 * cannot. The constructor reads the file into kept_ if its header, its fingerprint and its lines
 * all hold. Width then answers from kept_ or by measuring, and notes each one-line text in used_.
 * Check measures the noted texts again if they came from the file, corrects both maps, and writes
 * used_ out when something is new or different. Keep covers the case where new widths would
 * otherwise go unwritten.
 */
#include "client/wx/app/quorinTextWidths.h"

#include <charconv>
#include <cstring>

#include "client/wx/app/quorinCacheFile.h"
#include "platform/fileSystem.h"

namespace {

// Changes when the widths are measured otherwise: older files are then unused.
constexpr const char* kWidthsHeader = "tolvane text widths 1\n";
// A width beyond this is no text of a window's part: the file is damaged.
constexpr int kWidestText = 100000;

// The next line of bytes from at, without its newline; false at the end or
// for a last line without one.
bool NextLine(const std::string& bytes, size_t* at, std::string_view* line) {
    const size_t end = bytes.find('\n', *at);
    if (end == std::string::npos) {
        return false;
    }
    *line = std::string_view(bytes).substr(*at, end - *at);
    *at = end + 1;
    return true;
}

}  // namespace

CquorinTextWidths::CquorinTextWidths(wxWindow& window, std::string file)
    : window_(window), file_(std::move(file)) {
    // The fingerprint comes first: Parse compares the file's second line with it, and Write later
    // puts it in the new file.
    fingerprint_ = Fingerprint(window.GetFont(), window.GetContentScaleFactor());
    std::string bytes;
    fromFile_ = !file_.empty() && plat::ReadWholeFile(file_, &bytes) == 0 &&
                Parse(bytes, fingerprint_, &kept_);
    if (!fromFile_) {
        kept_.clear();
    }
}

std::string CquorinTextWidths::Fingerprint(const wxFont& font, double scale) {
    return font.GetNativeFontInfoDesc().utf8_string() + "|" + std::to_string(scale);
}

std::string CquorinTextWidths::Serialize(const std::string& fingerprint,
                                         const std::map<std::string, int>& widths) {
    std::string bytes = kWidthsHeader;
    bytes += fingerprint + "\n";
    for (const auto& [text, width] : widths) {
        bytes += std::to_string(width) + " " + text + "\n";
    }
    return bytes;
}

bool CquorinTextWidths::Parse(const std::string& bytes, const std::string& fingerprint,
                              std::map<std::string, int>* widths) {
    const size_t header = std::strlen(kWidthsHeader);
    // compare stops at the end of a shorter string, so an empty or cut file just differs from the
    // header.
    if (bytes.compare(0, header, kWidthsHeader) != 0) {
        return false;
    }
    size_t at = header;
    std::string_view line;
    if (!NextLine(bytes, &at, &line) || line != fingerprint) {
        return false;
    }
    // Read aside and moved out at the end, so a damaged line leaves the caller's map as it was.
    std::map<std::string, int> read;
    while (at < bytes.size()) {
        if (!NextLine(bytes, &at, &line)) {
            return false;
        }
        int width = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), width);
        // For "84 Ready" the number stops at the space: the width is 84 and the text "Ready",
        // which may hold spaces itself. A line that is only a number is caught before end is read
        // through, and a number too large for int comes back as an error.
        if (error != std::errc() || end == line.data() + line.size() || *end != ' ' || width < 0 ||
            width > kWidestText) {
            return false;
        }
        read[std::string(end + 1, line.data() + line.size())] = width;
    }
    *widths = std::move(read);
    return true;
}

int CquorinTextWidths::Width(const wxString& text) {
    std::string name = text.utf8_string();
    if (name.find('\n') != std::string::npos) {
        // A kept width is one line of the file.
        return Measure(name);
    }
    // Without a usable file fromFile_ is false, so a text is measured at each call until Check
    // sets it.
    if (auto found = kept_.find(name); fromFile_ && found != kept_.end()) {
        used_[name] = found->second;
        return found->second;
    }
    const int width = Measure(name);
    kept_[name] = width;
    used_[name] = width;
    measuredAny_ = true;
    return width;
}

int CquorinTextWidths::Measure(const std::string& text) const {
    return window_.GetTextExtent(wxString::FromUTF8(text)).x;
}

bool CquorinTextWidths::Check() {
    bool differed = false;
    bool changed = measuredAny_;
    if (fromFile_) {
        // A kept 84 that now measures 90 becomes 90 in used_, which is written, and in kept_,
        // which answers later calls.
        for (auto& [text, given] : used_) {
            const int width = Measure(text);
            if (width != given) {
                given = width;
                kept_[text] = width;
                differed = true;
                changed = true;
            }
        }
    }
    // From here on kept_ answers whatever its origin, and another Check would measure every text
    // in used_ again.
    fromFile_ = true;
    if (changed) {
        Write();
    }
    return differed;
}

void CquorinTextWidths::Keep() {
    if (measuredAny_) {
        Write();
    }
}

void CquorinTextWidths::Write() {
    measuredAny_ = false;
    // Only the widths in use are kept.
    KeepQuorinCacheFile(file_, Serialize(fingerprint_, used_));
}
