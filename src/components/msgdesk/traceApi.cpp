#include "components/msgdesk/traceApi.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "components/msgdesk/msgFormatter.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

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

// The open log file and the echo switch; guarded by LogMutex.
struct LogState {
    int fd = -1;
    std::string path;
    bool echo = false;
};

LogState& Log() {
    static LogState state;
    return state;
}

std::string RunFileName(int age) {
    return age == 0 ? std::string("trace.log") : "trace.log." + std::to_string(age);
}

// Moves each kept run's file one number up; the oldest is overwritten.
void RotateRunFiles(const std::filesystem::path& folder) {
    std::error_code ignored;  // a file that is not there has nothing to move
    for (int age = CtraceApi::kKeptRuns - 1; age > 0; --age) {
        std::filesystem::rename(folder / RunFileName(age - 1), folder / RunFileName(age), ignored);
    }
}

void WriteAll(int fd, const std::string& bytes, bool* ok) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            *ok = false;
            return;
        }
        done += static_cast<size_t>(n);
    }
    *ok = true;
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

std::string CtraceApi::DefaultLogFolder() {
    std::string state = plat::XdgBaseDiskFolder("XDG_STATE_HOME", ".local/state");
    return state.empty() ? std::string() : state + "/tolvane";
}

int CtraceApi::StartLogFile(std::string_view diskFolder) {
    StopLogFile();
    std::filesystem::path folder{std::string(diskFolder)};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return error.value();
    }
    RotateRunFiles(folder);
    std::string path = (folder / RunFileName(0)).string();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno;
    }
    std::lock_guard lock(LogMutex());
    Log().fd = fd;
    Log().path = std::move(path);
    return 0;
}

void CtraceApi::StopLogFile() {
    std::lock_guard lock(LogMutex());
    if (Log().fd >= 0) {
        ::close(Log().fd);
    }
    Log().fd = -1;
    Log().path.clear();
}

std::string CtraceApi::GetLogFilePath() {
    std::lock_guard lock(LogMutex());
    return Log().path;
}

void CtraceApi::SetEchoToStderr(bool on) {
    std::lock_guard lock(LogMutex());
    Log().echo = on;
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
    bool written = false;
    if (Log().fd >= 0) {
        WriteAll(Log().fd, line, &written);
    }
    if (!written || Log().echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}
