#include "components/msgdesk/traceApi.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "components/msgdesk/msgFormatter.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"

namespace {

struct Position {
    std::string file = "?";
    int line = 0;
    int level = 0;
};

thread_local Position pending;

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& LogFolder() {
    static std::string folder;  // program text, ends with "/"; guarded by LogMutex
    return folder;
}

std::tm LocalTime(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string FormatTime(const char* format, const std::tm& time) {
    char text[64];
    size_t length = std::strftime(text, sizeof text, format, &time);
    return std::string(text, length);
}

std::string FilePathFor(const std::string& folder, const std::tm& date) {
    return folder + "TOLVANE_LOG_" + FormatTime("%Y%m%d", date) + ".txt";
}

std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

}  // namespace

void CtraceApi::SetLogFolder(std::string_view folder) {
    std::string value = AddBackslash(folder);
    std::lock_guard lock(LogMutex());
    LogFolder() = std::move(value);
}

std::string CtraceApi::GetLogFilePath() {
    std::tm today = LocalTime(std::time(nullptr));
    std::lock_guard lock(LogMutex());
    return LogFolder().empty() ? std::string() : FilePathFor(LogFolder(), today);
}

void CtraceApi::TraceInfo(std::string_view sourceFile, int line, int level) {
    size_t slash = sourceFile.find_last_of('/');
    if (slash != std::string_view::npos) {
        sourceFile.remove_prefix(slash + 1);
    }
    pending = Position{std::string(sourceFile), line, level};
}

void CtraceApi::Write(std::string_view format, std::span<const CmsgArg> args) {
    Position position = std::move(pending);
    pending = Position{};

    auto now = std::chrono::system_clock::now();
    std::tm local = LocalTime(std::chrono::system_clock::to_time_t(now));
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(millis.count()));

    std::string line = FormatTime("%Y-%m-%d %H:%M:%S", local) + fraction + " " + position.file +
                       ":" + std::to_string(position.line) + " [" + std::to_string(position.level) +
                       "] " + plat::Utf8FromSjis(OneLine(CmsgFormatter::Format(format, args))) +
                       "\n";

    std::lock_guard lock(LogMutex());
    if (!LogFolder().empty() && plat::AppendToFile(FilePathFor(LogFolder(), local), line) == 0) {
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
}
