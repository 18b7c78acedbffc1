#include "components/msgdesk/traceApi.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
#include "platform/sjisChar.h"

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
    // The lock of the run that writes "trace.log"; -1 when this run does not.
    int lockFd = -1;
    size_t limit = CtraceApi::kDefaultFileLimit;
    size_t written = 0;
    // The limit was reached: the file has its last line.
    bool full = false;
};

constexpr const char* kLockName = "trace.lock";
constexpr const char* kSecondRunName = "trace.log.second";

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

// The text of one line at most: a name a peer sent (a path of megabytes)
// would otherwise fill the run's file at once and silence the trace.
constexpr size_t kMaxLineText = 4096;

// The text on one line, cut after kMaxLineText bytes at a character's end.
std::string OneLine(std::string text) {
    if (text.size() > kMaxLineText) {
        size_t kept = 0;
        while (kept + plat::SjisCharLength(text, kept) <= kMaxLineText) {
            kept += plat::SjisCharLength(text, kept);
        }
        const size_t cut = text.size() - kept;
        text.resize(kept);
        text += " ... (" + std::to_string(cut) + " more bytes not traced)";
    }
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
    // The trace holds the user's texts.
    bool narrowed = false;
    if (int error = plat::MakePrivateDiskFolder(folder.string(), &narrowed); error != 0) {
        return error;
    }
    // Only the run that holds the folder's lock turns the files over: a run
    // started while another writes must not move that run's file away.
    const std::string lockPath = (folder / kLockName).string();
    int lockFd =
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (lockFd >= 0 && flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd);
        lockFd = -1;
    }
    std::string path;
    if (lockFd >= 0) {
        RotateRunFiles(folder);
        path = (folder / RunFileName(0)).string();
    } else {
        path = (folder / kSecondRunName).string();
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW,
                    S_IRUSR | S_IWUSR);
    if (fd < 0) {
        const int error = errno;
        if (lockFd >= 0) {
            ::close(lockFd);
        }
        return error;
    }
    {
        std::lock_guard lock(LogMutex());
        Log().fd = fd;
        Log().lockFd = lockFd;
        Log().path = std::move(path);
        Log().written = 0;
        Log().full = false;
    }
    // Tracing takes the lock itself: held here, it would wait for ever.
    if (narrowed) {
        TraceInfo(__FILE__, __LINE__, 4);
        TraceFile("trace folder %s was open to others: now the user's alone",
                  plat::SjisFromUtf8(folder.string()));
    }
    return 0;
}

void CtraceApi::StopLogFile() {
    std::lock_guard lock(LogMutex());
    if (Log().fd >= 0) {
        ::close(Log().fd);
    }
    if (Log().lockFd >= 0) {
        ::close(Log().lockFd);
    }
    Log().fd = -1;
    Log().lockFd = -1;
    Log().path.clear();
}

void CtraceApi::SetFileLimit(size_t bytes) {
    std::lock_guard lock(LogMutex());
    Log().limit = bytes;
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
    LogState& log = Log();
    bool written = false;
    if (log.fd >= 0 && log.full) {
        // The run's file is full: the line is dropped, not sent elsewhere.
        written = true;
    } else if (log.fd >= 0 && log.written + line.size() > log.limit) {
        const std::string last = FormatTime("%Y-%m-%d %H:%M:%S", local) + fraction +
                                 " trace log stopped: this run's file reached its limit of " +
                                 std::to_string(log.limit) + " bytes\n";
        WriteAll(log.fd, last, &written);
        log.full = true;
        written = true;
    } else if (log.fd >= 0) {
        WriteAll(log.fd, line, &written);
        log.written += line.size();
    }
    if (!written || log.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}
