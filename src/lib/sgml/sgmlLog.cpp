/*
 * Sends each message to the log file while one is open and to the message box otherwise. Error and
 * StructureWarning raise their counts either way, and the counts run on across Open and Close
 * until ResetCounts.
 */
#include "lib/sgml/sgmlLog.h"

#include "lib/segment/segFile.h"
#include "lib/sgml/sgmlMessages.h"
#include "platform/codePage.h"

CSgmlLog::CSgmlLog(CSgmlMessageBox& box) : box_(box) {}

CSgmlLog::~CSgmlLog() {
    Close();
}

bool CSgmlLog::Open(const std::string& path) {
    // The old log is closed first, so after a failed open messages go to the box; path_ then still
    // names the last log opened.
    Close();
    if (path.empty()) {
        return false;
    }
    file_ = OpenSegFile(path.c_str(), "wb");
    if (file_ == nullptr) {
        return false;
    }
    path_ = path;
    return true;
}

void CSgmlLog::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

namespace {

// Each message is one line of the log, whether or not its text brings the
// line end along.
void WriteLine(FILE* file, const char* prefix, std::string_view text) {
    std::fputs(prefix, file);
    std::fwrite(text.data(), 1, text.size(), file);
    // The empty test must come first, as back() needs at least one character.
    if (text.empty() || text.back() != '\n') {
        std::fputs("\r\n", file);
    }
}

}  // namespace

void CSgmlLog::Error(std::string_view text) {
    ++errors_;
    if (file_ != nullptr) {
        WriteLine(file_, "error: ", text);
    } else {
        box_.Show(std::string(text), std::string());
    }
}

void CSgmlLog::Warning(std::string_view text) {
    if (file_ != nullptr) {
        WriteLine(file_, "warning: ", text);
    } else {
        box_.Show(std::string(text), plat::Sjis("警告"));
    }
}

void CSgmlLog::StructureWarning(std::string_view text) {
    ++warnings_;
    Warning(text);
}

void CSgmlLog::SyntaxError(std::string_view displayName, long line, std::string_view token,
                           std::string_view message) {
    // A token of 128 bytes is kept whole; one of 129 is cut to its first 127.
    if (token.size() > 128) {
        token = token.substr(0, 127);
    }
    std::string text = sgmlmsg::AtLine(displayName, line) + plat::Sjis("'エラー文字 = ");
    text += token;
    text += "': ";
    text += message;
    text += "\r\n";
    Error(text);
}

void CSgmlLog::ResetCounts() {
    errors_ = 0;
    warnings_ = 0;
}
