/*
 * Runs one edit as a chain of whole-file steps: read the input, convert it and the script to
 * UTF-8, write both to work files, run sed on them, then read, convert and store its result. Each
 * step returns early with its reason in errorText. The caller's output file is touched only by the
 * last step, so input and output may be the same file.
 */
#include "components/nsview/nsview.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/childProcess.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/fileTooLargeText.h"

namespace {

// A new empty work file in folder; its path, empty on failure.
std::string MakeTempFile(const std::string& folder) {
    size_t lost = 0;
    // The name is appended directly, so folder must end with a slash.
    std::string pattern = plat::Utf8FromSjis(folder, &lost) + "tolvane-sed-XXXXXX";
    if (lost != 0) {
        return {};
    }
    // mkstemp creates the file and writes its final name over the X's, so pattern holds the real
    // path afterwards.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        return {};
    }
    close(fd);
    return plat::SjisFromUtf8(pattern);
}

// sed's message without its trailing line end, as program text; the work
// file's name in it is called what it is. A message past the bound (sed
// echoes what it could not parse: a script may make it any size) is not
// read, and the text says so.
std::string ReadMessage(const std::string& path, const std::string& scriptPath) {
    std::string bytes;
    uint64_t size = 0;
    if (const int error = plat::ReadWholeFileUpTo(path, kNsviewMaxInputBytes, &bytes, &size);
        error != 0) {
        // An empty answer makes nsview() fall back on its general message.
        if (error != EFBIG) {
            return {};
        }
        return plat::Sjis("sed のメッセージ (エラー出力) を読み込めません。\n") +
               plat::FileTooLargeText(size, kNsviewMaxInputBytes,
                                      plat::Sjis("sed スクリプトの誤りを確かめてください。"));
    }
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) {
        bytes.pop_back();
    }
    std::string text = plat::SjisFromUtf8(bytes);
    // scriptPath must not be empty, or this loop would not end; nsview() has checked that by then.
    // A message naming "/tmp/tolvane-sed-Ab12Cd" comes out naming "script". The search can go on
    // from the same place because the word put in holds no slash and so cannot match a full path.
    for (size_t at = text.find(scriptPath); at != std::string::npos;
         at = text.find(scriptPath, at)) {
        text.replace(at, scriptPath.size(), "script");
    }
    return text;
}

// Removes the work files however the run ends.
struct WorkFiles {
    std::string script;
    std::string input;
    std::string result;
    std::string messages;
    ~WorkFiles() {
        for (const std::string* path : {&script, &input, &result, &messages}) {
            // A path is empty when its file could not be made.
            if (!path->empty()) {
                plat::RemoveFile(*path);
            }
        }
    }
};

}  // namespace

int nsview(std::string_view input, std::string_view output, std::string_view script,
           std::string* errorText, std::stop_token stop) {
    errorText->clear();
    if (input.empty() || output.empty()) {
        *errorText = plat::Sjis("入力ファイルと出力ファイルを指定してください。");
        return kNsviewNotRun;
    }
    std::string text;
    uint64_t size = 0;
    if (const int error = plat::ReadWholeFileUpTo(input, kNsviewMaxInputBytes, &text, &size);
        error != 0) {
        *errorText = plat::Sjis("入力ファイルを読み込めません: ") + std::string(input);
        if (error == EFBIG) {
            *errorText += "\n" + plat::FileTooLargeText(size, kNsviewMaxInputBytes);
        }
        return kSedInputError;
    }
    size_t lost = 0;
    const std::string utf8Text = plat::Utf8FromSjis(text, &lost);
    const std::string utf8Script = plat::Utf8FromSjis(script, &lost);
    if (lost != 0) {
        *errorText = plat::Sjis("Shift-JIS でない文字があります: ") + std::string(input);
        return kNsviewNotRun;
    }
    std::string temp;
    if (plat::GetTempFolder(&temp) != 0) {
        temp = "/tmp/";
    }
    // Declared before the files are made, so that a failure halfway, say at the third, still
    // removes the first two. It also outlives the reading of the result and the messages below.
    WorkFiles files;
    files.script = MakeTempFile(temp);
    files.input = MakeTempFile(temp);
    files.result = MakeTempFile(temp);
    files.messages = MakeTempFile(temp);
    // The order matters: the paths are checked before anything is written to them.
    if (files.script.empty() || files.input.empty() || files.result.empty() ||
        files.messages.empty() || plat::ReplaceFileContents(files.script, utf8Script) != 0 ||
        plat::ReplaceFileContents(files.input, utf8Text) != 0) {
        *errorText = plat::Sjis("作業ファイルを作成できません: ") + temp;
        return kNsviewNotRun;
    }
    plat::ChildProcessRun run;
    // The arguments go to sed as a list, and "--" ends its options, so the input path is not taken
    // for one.
    run.argv = {"sed", "--sandbox", "-f", files.script, "--", files.input};
    run.environment = {{"LC_ALL", "C.UTF-8"}};
    run.stdoutPath = files.result;
    run.stderrPath = files.messages;
    run.stop = stop;
    int status = 0;
    // An error here means the run itself failed or was stopped; a complaint from sed arrives in
    // status instead.
    if (int error = plat::RunChildProcess(run, &status); error == ECANCELED) {
        *errorText = plat::Sjis("sed の実行はユーザーによって中止されました。");
        return kNsviewStopped;
    } else if (error != 0) {
        *errorText =
            plat::Sjis("sed を実行できません: ") + plat::SjisFromUtf8(std::strerror(error));
        return kNsviewNotRun;
    }
    if (status != 0) {
        *errorText = ReadMessage(files.messages, files.script);
        if (errorText->empty()) {
            *errorText = plat::Sjis("sed が異常終了しました。");
        }
        // Cut to 16 bits, the width of this function's own codes: 1 stays 1, while a status of -1
        // would become 0xFFFF, equal to kNsviewNotRun.
        return status & 0xFFFF;
    }
    // The script shapes the result: a few commands can make it any size.
    std::string result;
    if (const int error =
            plat::ReadWholeFileUpTo(files.result, kNsviewMaxInputBytes, &result, &size);
        error != 0) {
        *errorText = plat::Sjis("sed の出力を読み込めません: ") + std::string(output);
        if (error == EFBIG) {
            *errorText +=
                "\n" + plat::FileTooLargeText(size, kNsviewMaxInputBytes,
                                              plat::Sjis("出力を増やしすぎていないか、sed "
                                                         "スクリプトを確かめてください。"));
        }
        return kNsviewNotRun;
    }
    const std::string sjis = plat::SjisFromUtf8(result, &lost);
    // Checked before the output is written: an edit can bring in a character that has no Shift-JIS
    // form, and storing the text then would lose it.
    if (lost != 0) {
        *errorText = plat::Sjis("結果に Shift-JIS で表せない文字があります。");
        return kNsviewNotRun;
    }
    if (plat::ReplaceFileContents(output, sjis) != 0) {
        *errorText = plat::Sjis("出力ファイルに書き込めません: ") + std::string(output);
        return kNsviewNotRun;
    }
    return 0;
}
