#include "components/docbridge/docbridge.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "components/docbridge/convert/documentText.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/heldFolder.h"
#include "platform/pathUtil.h"

namespace {

// A conversion that runs longer is stopped: the document is taken as hostile.
constexpr int kDefaultTimeoutSeconds = 120;
int g_timeoutSeconds = kDefaultTimeoutSeconds;
const volatile sig_atomic_t* g_stop = nullptr;
// How often the flag is looked at while the converter runs.
constexpr int kStopCheckMs = 200;

bool StopAsked() {
    return g_stop != nullptr && *g_stop != 0;
}

bool CancelAsked(const std::atomic<bool>* cancel) {
    return cancel != nullptr && cancel->load();
}
// Address space and output limits of the converter process: the output is
// the text and its byte-order mark.
constexpr rlim_t kMemoryLimit = rlim_t{4} << 30;
constexpr rlim_t kFileLimit = rlim_t{kMaxDocumentText} + 3;
constexpr size_t kMaxErrorText = 2000;
// The converter's descriptor for the text, and its number as its argument.
constexpr int kTextDescriptor = 3;
constexpr const char* kTextDescriptorArgument = "3";

std::string g_error;    // program text of the last failure
int g_sourceError = 0;  // why the last document could not be opened

int Fail(int code, const std::string& utf8Reason) {
    g_error = plat::SjisFromUtf8(utf8Reason);
    return code;
}

// Why the document was not opened, where the system's words would mislead.
std::string SourceRefusal(int error) {
    switch (error) {
        case ELOOP:
            return "it is a symbolic link in a folder other users may change (or a folder on "
                   "its way is one), so the file it names is not read; open that file directly";
        case ENOTSUP:
            return "it is no regular file (a fifo or a device), and is not read";
        default:
            return std::strerror(error);
    }
}

bool NativePath(const char* sjis, std::string& native) {
    if (sjis == nullptr || *sjis == '\0') {
        return false;
    }
    size_t lost = 0;
    native = plat::Utf8FromSjis(sjis, &lost);
    return lost == 0;
}

// Runs the converter on the opened document, which it reads as its standard
// input, writing the text to the open file text; returns its exit code, -1 when it could not run,
// -2 on time-out, -3 when it died from a signal (its number in signalNumber), -4 when it was
// stopped by the flag, -5 when it was cancelled. Its standard error goes to
// reason.
int RunConverter(const std::string& program, int document, const std::string& source, int text,
                 const std::atomic<bool>* cancel, std::string& reason, int& signalNumber) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return -1;
    }
    pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return -1;
    }
    if (pid == 0) {
        // Child: only async-signal-safe calls until exec. Its own process
        // group, so a time-out also stops whatever the converter started.
        setpgid(0, 0);
        dup2(pipeFds[1], STDERR_FILENO);
        // The document is opened close-on-exec; as standard input it stays
        // open (dup2 onto itself would keep the flag).
        if (document == STDIN_FILENO) {
            fcntl(document, F_SETFD, 0);
        } else {
            dup2(document, STDIN_FILENO);
        }
        if (text == kTextDescriptor) {
            fcntl(text, F_SETFD, 0);
        } else {
            dup2(text, kTextDescriptor);
        }
        int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
        }
#ifndef __SANITIZE_ADDRESS__
        // (AddressSanitizer reserves far more address space than this.)
        struct rlimit memory = {kMemoryLimit, kMemoryLimit};
        setrlimit(RLIMIT_AS, &memory);
#endif
        struct rlimit files = {kFileLimit, kFileLimit};
        setrlimit(RLIMIT_FSIZE, &files);
        struct rlimit core = {0, 0};
        setrlimit(RLIMIT_CORE, &core);
        char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(source.c_str()),
                              const_cast<char*>(kTextDescriptorArgument), nullptr};
        execv(program.c_str(), argv);
        _exit(127);
    }
    close(pipeFds[1]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(g_timeoutSeconds);
    bool timedOut = false;
    bool stopped = false;
    bool cancelled = false;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        stopped = StopAsked();
        cancelled = CancelAsked(cancel);
        if (stopped || cancelled) {
            break;
        }
        struct pollfd pfd = {pipeFds[0], POLLIN, 0};
        int ready =
            poll(&pfd, 1, static_cast<int>(std::min<long long>(left.count(), kStopCheckMs)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            continue;
        }
        char buffer[512];
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;  // the child closed its end: it has ended
        }
        if (reason.size() < kMaxErrorText) {
            reason.append(buffer, static_cast<size_t>(n));
        }
    }
    close(pipeFds[0]);
    // A converter that closed its error output may still be running: the
    // deadline holds for its exit too.
    int status = 0;
    while (!timedOut && !stopped && !cancelled) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        if (done < 0 && errno != EINTR) {
            return -1;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            timedOut = true;
            break;
        }
        stopped = StopAsked();
        cancelled = CancelAsked(cancel);
        struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    if (timedOut || stopped || cancelled) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return timedOut ? -2 : stopped ? -4 : -5;
    }
    if (WIFSIGNALED(status)) {
        signalNumber = WTERMSIG(status);
        return -3;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

extern "C" int DOCB_ConvertText(const char* sourcePath, const char* targetPath) {
    return DOCB_ConvertTextUnlessCancelled(sourcePath, targetPath, nullptr);
}

extern "C" int DOCB_ConvertTextUnlessCancelled(const char* sourcePath, const char* targetPath,
                                               const std::atomic<bool>* cancel) {
    g_error.clear();
    g_sourceError = 0;
    std::string source;
    std::string target;
    if (!NativePath(sourcePath, source) || !NativePath(targetPath, target)) {
        return Fail(DOCB_ERROR_ARGUMENT, "docbridge: a file name is empty or cannot be used");
    }
    // Opened once, through its held folder, and handed to the converter: a
    // link another user put at the name (which would give a file of the
    // user's to be translated), or a fifo (which would hold the conversion),
    // is refused here and never reaches it.
    int document = -1;
    uint64_t size = 0;
    if (const int error = plat::OpenForReading(sourcePath, &document, &size); error != 0) {
        g_sourceError = error;
        return Fail(DOCB_ERROR_ARGUMENT,
                    "docbridge: cannot read the document " + source + ": " + SourceRefusal(error));
    }
    std::string program =
        plat::Utf8FromSjis(GetModuleDir(reinterpret_cast<const void*>(&DOCB_ConvertText))) +
        "docbridge-convert";
    // The text is written through the temporary file's descriptor, made in
    // the target's folder held open: another user who may write there can
    // swap its name for a link, but never turn the writing to the file the
    // link names.
    plat::HeldFolder folder;
    std::string name;
    bool ran = false;
    int result = 0;
    std::string reason;
    int signalNumber = 0;
    int written = plat::HoldFileOf(targetPath, &folder, &name);
    if (written == 0) {
        written = folder.ReplaceWrittenBy(name, [&](int text) {
            ran = true;
            result = RunConverter(program, document, source, text, cancel, reason, signalNumber);
            return result == 0 ? 0 : ECANCELED;
        });
    }
    close(document);
    if (!ran) {
        return Fail(DOCB_ERROR_WRITE, std::string("docbridge: cannot create the text file: ") +
                                          std::strerror(written));
    }
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) {
        reason.pop_back();
    }
    int code = 0;
    switch (result) {
        case 0:
            if (written == 0) {
                return 0;
            }
            code = Fail(DOCB_ERROR_WRITE,
                        std::string("docbridge: cannot write the text file: ") +
                            (written == ESTALE ? "another program put a file in its place meanwhile"
                                               : std::strerror(written)));
            break;
        case 2:
            code = Fail(DOCB_ERROR_FORMAT, "docbridge: " + reason);
            break;
        case 3:
            code = Fail(DOCB_ERROR_CONVERT,
                        "docbridge: the document is damaged and cannot be read: " + reason);
            break;
        case 4:
            code = Fail(DOCB_ERROR_TOO_LARGE,
                        "docbridge: the document is too large to convert: " + reason);
            break;
        case 5:
            code = Fail(DOCB_ERROR_NESTED,
                        "docbridge: the document is too deeply nested to convert: " + reason);
            break;
        case 6:
            code = Fail(DOCB_ERROR_WRITE, "docbridge: " + reason);
            break;
        case -2:
            code = Fail(DOCB_ERROR_TIMEOUT, "docbridge: the conversion went past the time limit (" +
                                                std::to_string(g_timeoutSeconds) +
                                                " s) and was stopped");
            break;
        case -4:
            code = Fail(DOCB_ERROR_STOPPED,
                        "docbridge: the conversion was stopped: the program is closing");
            break;
        case -5:
            code = Fail(DOCB_ERROR_CANCELLED, "docbridge: the conversion was cancelled");
            break;
        case -3:
            code = signalNumber == SIGXFSZ
                       ? Fail(DOCB_ERROR_TOO_LARGE,
                              "docbridge: the document is too large to convert: the text would be "
                              "larger than " +
                                  std::to_string(kMaxDocumentText >> 20) + " MB")
                       : Fail(DOCB_ERROR_CONVERT,
                              "docbridge: the converter broke down on this document (" +
                                  std::string(strsignal(signalNumber)) + ")");
            break;
        default:
            code = Fail(DOCB_ERROR_PROCESS,
                        "docbridge: the converter could not run (" + program + ")");
            break;
    }
    return code;
}

extern "C" void DOCB_SetConvertTimeLimit(int seconds) {
    g_timeoutSeconds = seconds > 0 ? seconds : kDefaultTimeoutSeconds;
}

extern "C" void DOCB_SetStopFlag(const volatile sig_atomic_t* stop) {
    g_stop = stop;
}

extern "C" const char* DOCB_GetConvertTextError() {
    return g_error.c_str();
}

extern "C" int DOCB_GetSourceError() {
    return g_sourceError;
}
