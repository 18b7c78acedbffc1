/*
 * Turns a document's elements into one text in memory and writes it to a file in a single step at
 * the end. ExportText walks a range of elements, picks source or translation for each, and carries
 * the end of the previous text along to decide which blanks go between them. SaveSourceLines
 * instead puts each visible source on its own line. Both build with bare line feeds and finish in
 * Write, which converts the line ends, shows the outcome and supplies the return code.
 */
#include "client/modules/data/io/dataNTextExport.h"

#include <exception>
#include <vector>

#include "client/modules/data/io/dataNIoText.h"
#include "client/modules/data/io/dataNWaitCursor.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNTypes.h"
#include "components/msgdesk/msgApi.h"
#include "lib/fileio/exception.h"
#include "lib/fileio/fileOutput.h"
#include "lib/fileio/htmlEscape.h"
#include "platform/codePage.h"
#include "platform/saveFailureText.h"
#include "platform/sjisChar.h"

namespace {

// Lets a null text or argument build a std::string, which a null pointer must not do.
const char* Or(const char* text) {
    return text != nullptr ? text : "";
}

// True for one to three blanks and nothing else; an empty text is not a blank run.
bool IsBlankRun(std::string_view text) {
    return !text.empty() && text.size() <= 3 && text.find_first_not_of(' ') == std::string::npos;
}

// The last character of a text, for the spacing of English translations;
// 0 when there is none.
char LastSingleByte(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    // An offset short of the last byte means a two-byte character. It is reported as 0x7F, which
    // equals none of the characters ExportText tests, so the next translation gets the ordinary
    // single blank.
    size_t last = plat::SjisLastCharOffset(text);
    return last + 1 == text.size() ? text[last] : 0x7F;
}

// Japanese punctuation after which a translation of blanks only is dropped.
bool EndsWithJapanesePunctuation(std::string_view text) {
    static const std::vector<std::string> marks = {plat::Sjis("。"), plat::Sjis("．"),
                                                   plat::Sjis("！"), plat::Sjis("？"),
                                                   plat::Sjis("、"), plat::Sjis("，")};
    // ends_with compares bytes, so the last character must first be known to start two bytes from
    // the end. In Shift-JIS "。" is 81 42, and a character whose second byte is 81 followed by "B"
    // would otherwise match it.
    if (text.size() < 2 || plat::SjisLastCharOffset(text) != text.size() - 2) {
        return false;
    }
    for (const std::string& mark : marks) {
        if (text.ends_with(mark)) {
            return true;
        }
    }
    return false;
}

}  // namespace

short CdataNTextExport::Write(const std::string& path, const std::string& bytes) {
    try {
        vellum::FileOutput out(path);
        // The one place where line ends are converted, so callers must pass bytes with plain line
        // feeds or finished CR LF pairs.
        out.Write(WithCrLf(bytes));
        out.Close();
    } catch (const vellum::FileIOError& failed) {
        // The file and why, as the window's Save tells it.
        messages_.Display(owner_, kMsgStyleFileError, 40230,
                          plat::SaveFailurePlace(path, failed.GetError()));
        // One handler serves both cases: a file that could not be opened gives -2000, a later
        // failure -2004.
        return dynamic_cast<const vellum::FileWriteOpenError*>(&failed) != nullptr ? -2000 : -2004;
    } catch (const std::exception&) {
        messages_.Display(owner_, kMsgStyleFileError, 40230, path);
        return -2004;
    }
    messages_.Display(kMsgStyleStatus, 40009);
    return 0;
}

short CdataNTextExport::ExportText(const char* path, int mode, int first, int last, int html,
                                   const char* title, const char* charset) {
    std::string target = Or(path);
    if (target.empty()) {
        messages_.Display(owner_, 0x2302, 40220);
        return -2000;
    }
    // Applied to document texts only; the page's own markup is appended unescaped.
    auto escape = [html](std::string_view text) {
        return html != 0 ? vellum::EscapeHtml(text) : std::string(text);
    };
    CdataNWaitCursor waitCursor;
    std::string bytes;
    if (html != 0) {
        bytes += "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
        bytes += vellum::EscapeHtml(Or(charset));
        bytes += "\">\n<title>";
        bytes += vellum::EscapeHtml(Or(title));
        bytes += "</title>\n</head>\n<body>\n";
    }
    const bool englishTranslation = !store_.IsEnglishToJapanese();
    const int count = store_.GetElementCount();
    first = first < 1 ? 1 : first;
    // With 10 elements, first 0 and last -1 give 1 to 10. If first ends up above last the loop
    // does not run, and only the HTML frame, or an empty file, is written.
    last = (last > count || last < 0) ? count : last;
    std::string previousSource;
    char lastTranslationChar = 0;        // English translations
    bool atLineStart = true;             // English translations
    std::string previousTranslationEnd;  // Japanese translations
    for (int index = first; index <= last; ++index) {
        std::string source =
            Or(store_.GetText(index, nstore::Side::kSource, nstore::ListMode::kElements));
        std::string translation =
            Or(store_.GetText(index, nstore::Side::kTarget, nstore::ListMode::kElements));
        std::string written;
        if (mode == 0 || (mode == 2 && translation.empty())) {
            if (!source.empty()) {
                // The joint is chosen from the unescaped texts, since escaping could change the
                // characters it looks at.
                written = SourceJoint(previousSource, source) + escape(source);
                if (mode == 2) {
                    written = "<font color=\"red\"><sup><small>*</small></sup></font>" + written;
                }
            }
        } else if (!translation.empty()) {
            if (englishTranslation) {
                // A line begins with its first word, and a line break or a
                // blank of the translation's own takes no blank before it.
                std::string joint = " ";
                // After "Done." the text "Next" becomes "Done.  Next" with two blanks; after
                // "Done," it gets one. At a line start, or when either side already supplies a
                // blank, it gets none.
                if (atLineStart || translation.front() == '\n' || translation.front() == ' ') {
                    joint.clear();
                } else if (lastTranslationChar == '.' || lastTranslationChar == '!' ||
                           lastTranslationChar == '?') {
                    joint = "  ";
                } else if (lastTranslationChar == ' ') {
                    joint.clear();
                }
                written = joint + escape(translation);
            } else if (!(IsBlankRun(translation) &&
                         EndsWithJapanesePunctuation(previousTranslationEnd))) {
                // A translation of one to three blanks right after "。" or a similar mark is left
                // out, as full-width punctuation carries its own spacing.
                written = escape(translation);
            }
        }
        if (englishTranslation) {
            lastTranslationChar = translation.empty() ? 0 : LastSingleByte(translation);
            // An element that wrote nothing leaves the flag alone, so after "A.\n" and an empty
            // translation the next one still starts its line without a blank.
            if (!written.empty()) {
                atLineStart = lastTranslationChar == '\n';
            }
            // The line break is now remembered by atLineStart, so the character is cleared.
            if (lastTranslationChar == '\n') {
                lastTranslationChar = 0;
            }
        }
        // Updated even when nothing was written: the next element is compared with its direct
        // neighbour, not with the last text that reached the output.
        previousTranslationEnd = translation;
        previousSource = source;
        bytes += written;
        // HTML shows a line feed as a blank, so a separator element whose output begins with one
        // also needs a <br> to break the line on the page.
        if (html != 0 &&
            (store_.GetStatus(index, nstore::ListMode::kElements) & nsent::kSeparator) != 0 &&
            written.starts_with("\n")) {
            bytes += "<br>\n";
        }
    }
    if (html != 0) {
        bytes += "\n</body>\n</html>\n";
    }
    return Write(target, bytes);
}

short CdataNTextExport::SaveSourceLines(const char* path, nstore::ListMode mode) {
    std::string target = Or(path);
    if (target.empty()) {
        messages_.Display(owner_, 0x2302, 40220);
        return -2000;
    }
    CdataNWaitCursor waitCursor;
    // The count has to come from the same numbering as mode, because each address below is looked
    // up in that mode.
    const int count =
        mode == nstore::ListMode::kSentences ? store_.GetSentCount() : store_.GetElementCount();
    std::string bytes;
    std::vector<char> buffer;
    for (int address = 1; address <= count; ++address) {
        int length = store_.GetTextLength(address, nstore::Side::kSource, mode);
        // One extra byte holds the terminating zero, and a length of zero or less still gives a
        // valid one-byte buffer.
        buffer.assign(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
        std::string text;
        if (store_.GetVisibleText(address, nstore::Side::kSource, buffer.data(),
                                  static_cast<int>(buffer.size()), mode) >= 0) {
            text = buffer.data();
        }
        bytes += text;
        // A text that ends in a line feed gets no second one, while an empty or unreadable text
        // still yields an empty line, so the entries after it keep their place.
        if (text.empty() || text.back() != '\n') {
            bytes += '\n';
        }
    }
    return Write(target, bytes);
}
