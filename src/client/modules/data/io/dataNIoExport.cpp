// Plain text and pair exports of the import/export object.
#include <exception>
#include <optional>

#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNIoText.h"
#include "client/modules/data/io/dataNWaitCursor.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "client/modules/data/store/dataNTypes.h"
#include "components/msgdesk/msgApi.h"
#include "lib/fileio/exception.h"
#include "lib/fileio/fileOutput.h"
#include "platform/saveFailureText.h"

namespace {

// A pair-text line must stay one line, or the marker / source / translation
// structure breaks on re-import: inner line breaks become blanks.
std::string OneLine(const char* text) {
    std::string line;
    if (text == nullptr) {
        return line;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\r' && p[1] == '\n') {
            continue;
        }
        line += (*p == '\r' || *p == '\n') ? ' ' : *p;
    }
    return line;
}

}  // namespace

std::optional<std::string> CdataNIo::StoredText(int sentence, nstore::Side side) const {
    const char* text = store_->GetText(sentence, side, nstore::ListMode::kSentences);
    const int length = store_->GetTextLength(sentence, side, nstore::ListMode::kSentences);
    if (text == nullptr || length < 0) {
        return std::nullopt;
    }
    return LfLineBreaks(std::string_view(text, static_cast<size_t>(length)));
}

std::string CdataNIo::LfLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A line break is one LF whatever it was typed as; CR LF is one.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out += c == '\r' ? '\n' : c;
    }
    return out;
}

int CdataNIo::WriteFile(const std::string& path, const std::string& bytes, unsigned failureStyle) {
    try {
        vellum::FileOutput out(path);
        out.Write(bytes);
        out.Close();
    } catch (const vellum::FileIOError& failed) {
        // The file and why, as the window's Save tells it (a link in a team's
        // folder, a folder that takes no files, a full disk).
        messages_.Display(failureStyle, 40230, plat::SaveFailurePlace(path, failed.GetError()));
        return dynamic_cast<const vellum::FileWriteOpenError*>(&failed) != nullptr ? -2000 : -1;
    } catch (const std::exception&) {
        messages_.Display(failureStyle, 40230, path);
        return -1;
    }
    return 0;
}

int CdataNIo::SaveText(const char* path, int side, int first, int last, int numberingMode) {
    (void)numberingMode;  // the range is always in element indexes
    std::string target = path != nullptr ? path : "";
    if (store_ == nullptr || target.empty()) {
        messages_.Display(kMsgStyleFailure, 40001);
        return -2000;
    }
    CdataNWaitCursor waitCursor;
    int count = store_->GetElementCount();
    first = first < 1 ? 1 : first;
    last = (last > count || last < 0) ? count : last;
    std::string bytes;
    std::string previous;
    int lastWritten = 0;
    for (int index = first; index <= last; ++index) {
        // 0x8000 asks for the side a reader sees; another number names no side.
        std::optional<nstore::Side> textSide;
        if (side == 0x8000) {
            textSide = store_->ShownSide(index, nstore::ListMode::kElements);
        } else if (side == 0 || side == 1) {
            textSide = nstore::SideOf(side);
        }
        const char* text = textSide.has_value()
                               ? store_->GetText(index, *textSide, nstore::ListMode::kElements)
                               : nullptr;
        if (text != nullptr && *text != '\0') {
            std::string piece;
            if (textSide == nstore::Side::kSource) {
                piece = SourceJoint(previous, text);
            }
            piece += text;
            bytes += piece;
            lastWritten = static_cast<int>(piece.size());
            previous = text;
        }
        messages_.Progress(index - first, 40091, index - first, last - index);
    }
    int rc = WriteFile(target, WithCrLf(bytes), kMsgStyleFailure);
    if (rc != 0) {
        return rc;
    }
    messages_.Display(kMsgStyleStatus, 40011);
    return lastWritten;
}

int CdataNIo::ExportPairs(const char* path, int first, int last, int numberingMode, int csv) {
    (void)numberingMode;  // pairs are always addressed by sentence number
    CdataNPaneApi* pane = Pane();
    if (pane == nullptr) {
        return -1;
    }
    std::string target = path != nullptr ? path : "";
    if (target.empty()) {
        messages_.Display(kMsgStyleFailure, 40001);
        return -2000;
    }
    CdataNWaitCursor waitCursor;
    int count = store_->GetSentCount();
    first = first < 1 ? 1 : first;
    last = (last > count || last < 0) ? count : last;
    std::string bytes;
    for (int number = first; number <= last; ++number) {
        bool machine = (store_->GetStatus(number, nstore::ListMode::kSentences) &
                        nsent::kOriginMask) == nsent::kOriginMt;
        if (csv != 0) {
            const std::optional<std::string> source = StoredText(number, nstore::Side::kSource);
            const std::optional<std::string> translation =
                StoredText(number, nstore::Side::kTarget);
            if (source.has_value()) {
                bytes += QuoteCsvField(*source);
            }
            bytes += ',';
            if (translation.has_value()) {
                bytes += QuoteCsvField(*translation);
            }
            // Records end with CR LF; a line break inside a field stays LF.
            bytes += machine ? ",\"M\"\r\n" : ",\"H\"\r\n";
        } else {
            // The pane answers both sides in one buffer: the source is
            // taken before the translation overwrites it.
            const std::string source = OneLine(pane->GetSentText(number, 0));
            const std::string translation = OneLine(pane->GetSentText(number, 1));
            bytes += machine ? "--/M\r\n" : "--/H\r\n";
            bytes += source + "\r\n" + translation + "\r\n";
        }
        messages_.Progress(number - first, 40091, number - first, last - number);
    }
    int rc = WriteFile(target, bytes, kMsgStyleFailure);
    if (rc == -1) {
        return -2004;
    }
    if (rc != 0) {
        return rc;
    }
    messages_.Display(kMsgStyleStatus, 40011);
    return 0;
}
