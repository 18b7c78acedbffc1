#include "lib/sgml/sgmlLog.h"

#include "lib/segment/segFile.h"
#include "platform/codePage.h"

CSgmlLog::CSgmlLog(CSgmlMessageBox& box) : box_(box) {}

CSgmlLog::~CSgmlLog() {
    Close();
}

bool CSgmlLog::Open(const std::string& path) {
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

void CSgmlLog::Error(std::string_view text) {
    ++errors_;
    if (file_ != nullptr) {
        std::fputs("error: ", file_);
        std::fwrite(text.data(), 1, text.size(), file_);
    } else {
        box_.Show(std::string(text), std::string());
    }
}

void CSgmlLog::Warning(std::string_view text) {
    if (file_ != nullptr) {
        std::fputs("warning: ", file_);
        std::fwrite(text.data(), 1, text.size(), file_);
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
    if (token.size() > 128) {
        token = token.substr(0, 127);
    }
    std::string text(displayName);
    text += "(" + std::to_string(line) + plat::Sjis("行目): 'エラー文字 = ");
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
