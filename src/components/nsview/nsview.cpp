#include "components/nsview/nsview.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/childProcess.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

// A new empty file in folder with the prefix; its path, empty on failure.
std::string MakeTempFile(const std::string& folder, std::string_view prefix) {
    size_t lost = 0;
    std::string pattern = plat::Utf8FromSjis(folder, &lost) + std::string(prefix) + "XXXXXX";
    if (lost != 0) {
        return {};
    }
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        return {};
    }
    close(fd);
    return plat::SjisFromUtf8(pattern);
}

std::string FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string("./")
                                           : std::string(path.substr(0, slash + 1));
}

// sed's message without its trailing line end, as program text.
std::string ReadMessage(const std::string& path) {
    std::string bytes;
    if (plat::ReadWholeFile(path, &bytes) != 0) {
        return {};
    }
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) {
        bytes.pop_back();
    }
    return plat::SjisFromUtf8(bytes);
}

// Removes the work files however the run ends.
struct WorkFiles {
    std::string script;
    std::string result;
    std::string messages;
    ~WorkFiles() {
        for (const std::string* path : {&script, &result, &messages}) {
            if (!path->empty()) {
                plat::RemoveFile(*path);
            }
        }
    }
};

}  // namespace

int nsview(std::string_view input, std::string_view output, std::string_view script,
           std::string* errorText) {
    errorText->clear();
    if (input.empty() || output.empty()) {
        *errorText = plat::Sjis("入力ファイルと出力ファイルを指定してください。");
        return kNsviewNotRun;
    }
    std::string temp;
    if (plat::GetTempFolder(&temp) != 0) {
        temp = "/tmp/";
    }
    WorkFiles files;
    files.script = MakeTempFile(temp, "tolvane-sed-");
    files.messages = MakeTempFile(temp, "tolvane-sed-");
    // The result is written beside the output, so that it can replace it.
    files.result = MakeTempFile(FolderOf(output), ".tolvane-sed-");
    if (files.script.empty() || files.messages.empty() || files.result.empty() ||
        plat::ReplaceFileContents(files.script, script) != 0) {
        *errorText = plat::Sjis("作業ファイルを作成できません: ") + std::string(output);
        return kNsviewNotRun;
    }
    plat::ChildProcessRun run;
    run.argv = {"sed", "--sandbox", "-f", files.script, "--", std::string(input)};
    run.stdoutPath = files.result;
    run.stderrPath = files.messages;
    int status = 0;
    if (int error = plat::RunChildProcess(run, &status); error != 0) {
        *errorText =
            plat::Sjis("sed を実行できません: ") + plat::SjisFromUtf8(std::strerror(error));
        return kNsviewNotRun;
    }
    if (status != 0) {
        *errorText = ReadMessage(files.messages);
        if (errorText->empty()) {
            *errorText = plat::Sjis("sed が異常終了しました。");
        }
        return status & 0xFFFF;
    }
    if (plat::RenameFile(files.result, output) != 0) {
        *errorText = plat::Sjis("出力ファイルに書き込めません: ") + std::string(output);
        return kNsviewNotRun;
    }
    files.result.clear();
    return 0;
}
