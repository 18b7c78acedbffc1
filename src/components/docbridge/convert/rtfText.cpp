/*
 * Converts RTF to UTF-8 text in a single pass. RtfText loads the whole file, and RtfReader::Text
 * walks it, handing control words and plain characters to the methods that act on them. Raw bytes
 * gather in bytes_ until a font change, a group's end or ready-made UTF-8 text calls for Flush,
 * which converts them with the code page then in force. The state is saved at each opening brace
 * and restored at the closing one, so a font choice or a skipped destination ends with its group.
 */
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "documentText.h"
#include "platform/codePageConverter.h"
#include "platform/fileSystem.h"

namespace {

// Groups whose text is not part of the document's body.
const std::set<std::string> kSkippedDestinations = {
    "fonttbl",
    "colortbl",
    "stylesheet",
    "info",
    "pict",
    "object",
    "header",
    "headerl",
    "headerr",
    "headerf",
    "footer",
    "footerl",
    "footerr",
    "footerf",
    "fldinst",
    "themedata",
    "colorschememapping",
    "datastore",
    "latentstyles",
    "listtable",
    "listoverridetable",
    "rsidtbl",
    "xmlnstbl",
    "generator",
    "filetbl",
    "revtbl",
    "pgdsctbl",
    "userprops",
    "nonshppict",
    "shpinst",
    "bkmkstart",
    "bkmkend",
    "atnid",
    "atnauthor",
    "annotation",
    "footnote",
    "template",
    "falt",
    "panose",
    "mmathPr",
    "wgrffmtfilter",
};

// Fonts with charset 0 or 1 are fixed to the western page even if the document names another; the
// 0 returned for unknown ones makes Flush fall back on documentCodePage_.
int CodePageOfCharset(int charset) {
    switch (charset) {
        case 128:
            return plat::kCodePageSjis;
        case 0:
        case 1:
            return plat::kCodePageWestern;
        default:
            return 0;  // unknown: the document's code page
    }
}

// Serves one document: position, output and font table are never reset, so Text is to be called
// once.
class RtfReader {
  public:
    explicit RtfReader(std::string rtf) : rtf_(std::move(rtf)) {}

    std::string Text() {
        if (!rtf_.starts_with("{\\rtf")) {
            throw std::runtime_error("not an RTF document");
        }
        while (pos_ < rtf_.size()) {
            char c = rtf_[pos_++];
            if (c == '{') {
                stack_.push_back(state_);
                state_.fontTableEntry = false;
            } else if (c == '}') {
                // Must come before the state is restored, since the waiting bytes belong to the
                // font of the group that is closing.
                Flush();
                // A closing brace without an open group ends the reading, and what follows it is
                // ignored.
                if (stack_.empty()) {
                    break;
                }
                state_ = stack_.back();
                stack_.pop_back();
            } else if (c == '\\') {
                ControlWord();
            } else if (c != '\r' && c != '\n') {
                // Bare line breaks only lay out the RTF source and are dropped; those of the text
                // come as control words.
                Character(static_cast<unsigned char>(c));
            }
        }
        // Covers a document cut off before its last brace.
        Flush();
        return out_;
    }

  private:
    struct State {
        bool skip = false;
        bool inFontTable = false;
        bool fontTableEntry = false;
        int unicodeSkip = 1;
        int codePage = 0;  // of the current font; 0: the document's
    };

    void Character(unsigned char c) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (state_.skip) {
            return;
        }
        bytes_.push_back(static_cast<char>(c));
    }

    // Converts the waiting bytes as one piece, which keeps double-byte characters whole.
    void Flush() {
        if (bytes_.empty()) {
            return;
        }
        int codePage = state_.codePage != 0 ? state_.codePage : documentCodePage_;
        out_ += plat::ConvertCodePage(bytes_, codePage, plat::kCodePageUtf8);
        bytes_.clear();
    }

    void Emit(const std::string& utf8) {
        if (state_.skip) {
            return;
        }
        // Puts the bytes read earlier into the output first, or the text would come out of order.
        Flush();
        out_ += utf8;
    }

    void EmitCodePoint(long u) {
        if (u < 0) {
            u += 65536;
        }
        std::string utf8;
        auto cp = static_cast<unsigned long>(u);
        if (cp < 0x80) {
            utf8 += static_cast<char>(cp);
        } else if (cp < 0x800) {
            utf8 += static_cast<char>(0xC0 | (cp >> 6));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            // Three bytes cover the rest of the 16-bit range: U+8A9E gives E8 AA 9E.
            utf8 += static_cast<char>(0xE0 | (cp >> 12));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
        Emit(utf8);
    }

    void ControlWord() {
        if (pos_ >= rtf_.size()) {
            return;
        }
        char c = rtf_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            ControlSymbol(c);
            return;
        }
        std::string word;
        while (pos_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[pos_]))) {
            word += rtf_[pos_++];
        }
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        if (pos_ < rtf_.size() && rtf_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        while (pos_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[pos_]))) {
            hasParam = true;
            // The cap stops a long row of digits from overflowing, while the digits are still
            // consumed.
            param = std::min(param * 10 + (rtf_[pos_++] - '0'), 10000000L);
        }
        if (negative) {
            param = -param;
        }
        // Only one space belongs to the control word; a second one is text.
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ') {
            ++pos_;
        }
        Word(word, hasParam, param);
    }

    void ControlSymbol(char c) {
        switch (c) {
            case '\'': {
                if (pos_ + 2 > rtf_.size()) {
                    return;
                }
                unsigned value =
                    static_cast<unsigned>(std::stoul(rtf_.substr(pos_, 2), nullptr, 16));
                pos_ += 2;
                // Goes through Character like a plain byte: \'82\'a0 gives the two halves of one
                // Shift-JIS character, and each counts as one when a fallback is skipped.
                Character(static_cast<unsigned char>(value));
                return;
            }
            case '*':
                // Marks a destination that a reader may ignore if it does not know it; the rest of
                // the group is skipped until its closing brace restores the state.
                state_.skip = true;
                return;
            case '~':
                Emit(" ");
                return;
            case '_':
                Emit("-");
                return;
            case '\\':
            case '{':
            case '}':
                Character(static_cast<unsigned char>(c));
                return;
            case '\r':
            case '\n':
                // A backslash before a line break means the same as \par.
                Emit("\n");
                return;
            default:
                return;
        }
    }

    void Word(const std::string& word, bool hasParam, long param) {
        if (pendingSkip_ > 0 && word != "u") {
            --pendingSkip_;
            return;
        }
        if (kSkippedDestinations.count(word) != 0) {
            if (word == "fonttbl") {
                // The table's text is skipped, but its control words still arrive here, and this
                // flag lets \f and \fcharset fill fontCodePage_.
                state_.inFontTable = true;
            }
            state_.skip = true;
            return;
        }
        if (word == "ansicpg" && hasParam && plat::IsConvertibleCodePage(static_cast<int>(param))) {
            documentCodePage_ = static_cast<int>(param);
        } else if (word == "f" && hasParam) {
            if (state_.inFontTable) {
                // Inside the font table \f names the entry being defined, for the \fcharset that
                // follows; in the body it selects a font.
                currentFontEntry_ = param;
            } else {
                // Bytes read so far belong to the previous font and must be converted with its
                // code page.
                Flush();
                auto it = fontCodePage_.find(param);
                state_.codePage = it != fontCodePage_.end() ? it->second : 0;
            }
        } else if (word == "fcharset" && state_.inFontTable) {
            fontCodePage_[currentFontEntry_] = CodePageOfCharset(static_cast<int>(param));
        } else if (word == "uc" && hasParam) {
            state_.unicodeSkip = static_cast<int>(std::max(0L, param));
        } else if (word == "u" && hasParam) {
            EmitCodePoint(param);
            pendingSkip_ = state_.unicodeSkip;
        } else if (word == "par" || word == "line" || word == "row" || word == "sect" ||
                   word == "page") {
            Emit("\n");
        } else if (word == "tab" || word == "cell") {
            Emit("\t");
        } else if (word == "lquote" || word == "rquote") {
            Emit(word == "lquote" ? "\xE2\x80\x98" : "\xE2\x80\x99");
        } else if (word == "ldblquote" || word == "rdblquote") {
            Emit(word == "ldblquote" ? "\xE2\x80\x9C" : "\xE2\x80\x9D");
        } else if (word == "emdash" || word == "endash") {
            Emit(word == "emdash" ? "\xE2\x80\x94" : "\xE2\x80\x93");
        } else if (word == "bullet") {
            Emit("\xE2\x80\xA2");
        } else if (word == "bin" && hasParam && param > 0) {
            // The raw data may contain braces and backslashes, so it is jumped over unread; a
            // length past the end stops at the end.
            pos_ = std::min(rtf_.size(), pos_ + static_cast<size_t>(param));
        }
    }

    std::string rtf_;
    size_t pos_ = 0;
    State state_;
    std::vector<State> stack_;
    std::string bytes_;
    std::string out_;
    int documentCodePage_ = plat::kCodePageWestern;
    int pendingSkip_ = 0;
    long currentFontEntry_ = -1;
    std::map<long, int> fontCodePage_;
};

}  // namespace

std::string RtfText(int document) {
    std::string rtf;
    if (const int error = plat::ReadAllFromDescriptor(document, &rtf); error != 0) {
        throw std::runtime_error(std::string("cannot read the RTF document: ") +
                                 std::strerror(error));
    }
    return RtfReader(std::move(rtf)).Text();
}
