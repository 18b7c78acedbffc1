// The members scripts call on a document.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>

#include "client/doc/quorinDoc.h"
#include "client/doc/quorinDocHostApi.h"
#include "client/doc/quorinDocViewApi.h"
#include "client/doc/quorinStoreSnapshot.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataReadFailureText.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/file/fileCommandArgs.h"
#include "client/modules/file/fileOpenSteps.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "components/msgdesk/msgApi.h"
#include "components/mtbridge/mtBridgeManage.h"
#include "platform/clipboard.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

constexpr int kNumberSentences = 1;
// "The file cannot be opened or read."
constexpr unsigned kMsgUnreadable = 40001;
// Asks whether to go on although the clipboard's content does not match the document's translation
// direction.
constexpr std::string_view kClipDirection =
    "クリップボードの内容と翻訳種別が異なっていますが、処理を続行しますか？";
constexpr std::string_view kClipInvalid =
    "クリップボードに不正なデータを含むため処理を中断します。";

struct DkindWord {
    std::string_view word;
    int value;
};

// The comparison lowers only the caller's letters, so table words must be written in lower case:
// "CSV" finds "csv", but a table entry "Csv" would never match. Lengths must agree too, so "tex"
// does not find "text". An unknown or empty word gives 0, which callers take as no choice made.
int ValueOfWord(std::string_view word, std::initializer_list<DkindWord> table) {
    for (const DkindWord& entry : table) {
        if (std::ranges::equal(word, entry.word, [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            })) {
            return entry.value;
        }
    }
    return 0;
}

// The automation-busy flag for the duration of a script's load.
class CautomationBusy {
  public:
    explicit CautomationBusy(CquorinDocHostApi* host) : host_(host) {
        if (host_ != nullptr) {
            host_->SetAutomationBusy(true);
        }
    }
    // Runs on each way out of a load, early returns included, so the flag cannot stay set after a
    // failure.
    ~CautomationBusy() {
        if (host_ != nullptr) {
            host_->SetAutomationBusy(false);
        }
    }
    // A copy would clear the flag when it died, while the load was still running.
    CautomationBusy(const CautomationBusy&) = delete;
    CautomationBusy& operator=(const CautomationBusy&) = delete;

  private:
    CquorinDocHostApi* host_;
};

}  // namespace

long CquorinDoc::trpGetSentCount() const {
    const CdataNBase* store = GetStore();
    return store != nullptr ? store->GetSentCount() : 0;
}

// The override serves one load: it is used, then set back to -1, which stands for none. The next
// load without a new override takes the installed setting, or keeps the present value where none
// is installed.
void CquorinDoc::ApplyEightBitOverride() {
    if (eightBitOverride_ >= 0) {
        app_.File().eightBitConv = eightBitOverride_;
        eightBitOverride_ = -1;
    } else {
        app_.File().eightBitConv =
            app_.GetInstallDefaults().GetInt("FILE", "EightBitConv", app_.File().eightBitConv);
    }
}

// Bit 1 of flags inserts into the document instead of opening, and bit 2 empties the store first.
// The result is 1 on success; a stopped open passes on kDocOpenStopped, so callers must test for 1
// and not for non-zero.
short CquorinDoc::trmLoad(std::string_view path, std::string_view kind, short flags) {
    // The engine and the host's commands serve the active window only: a
    // script holding documents of both directions works on each in turn.
    ActivateFrame();
    if (path.empty()) {
        const bool cortexa = app_.IsEditionCortexa() != 0;
        // The numbers depend on the edition: without "doc" and "rtf" the later entries move up, so
        // "pdf" is 6 in one list and 7 in the other. A word missing from the edition's list gives
        // 0.
        int filter =
            cortexa
                ? ValueOfWord(
                      kind,
                      {{"text", 2}, {"out", 3}, {"csv", 4}, {"html", 5}, {"pdf", 6}, {"tmx", 7}})
                : ValueOfWord(kind, {{"text", 2},
                                     {"out", 3},
                                     {"csv", 4},
                                     {"html", 5},
                                     {"doc", 6},
                                     {"pdf", 7},
                                     {"rtf", 8},
                                     {"tmx", 9}});
        if (host_ != nullptr) {
            DfileCommandArgs args;
            args.first = static_cast<std::uint16_t>(filter);
            host_->RunFileCommand(kCmdFileOpen, &args);
        }
        // Says only that the request was handled, not that a file was opened. An eight-bit
        // override is still pending here, for a later load.
        return 1;
    }
    CautomationBusy busy(host_);
    ApplyEightBitOverride();
    DfileOpenRequest request;
    request.path = path;
    request.direction = direction_;
    request.kind = ValueOfWord(kind, {{"text", filekind::kText},
                                      {"out", filekind::kPairText},
                                      {"csv", filekind::kCsv},
                                      {"html", filekind::kHtml},
                                      {"doc", filekind::kWord},
                                      {"pdf", filekind::kPdf},
                                      {"rtf", filekind::kRtf}});
    // "tmx" is not in this table, so it is settled from the path here, like an unknown or empty
    // word.
    if (request.kind == 0) {
        request.kind = app_.FileKindToOpen(path);
    }
    // A script's file is converted as a file the user opens: Office and PDF
    // documents to text, and a text of any encoding to the program's own.
    // A missing file is the load's to report.
    CfileOpenSteps steps(app_, request, nullptr);
    const DfileStepResult converted =
        plat::IsRegularFile(path) ? steps.Convert() : DfileStepResult{};
    // A message can come with a conversion that worked: it is then shown as a caution and the load
    // goes on.
    if (!converted.message.empty()) {
        Msg().Display(converted.Failed() ? kMsgStyleFailure : kMsgStyleCaution, "%s",
                      converted.message);
    }
    if (converted.Failed()) {
        return 0;
    }
    CdataNBase* store = GetStore();
    CquorinStoreSnapshot snapshot;
    const bool emptyFirst = (flags & 2) != 0 && store != nullptr;
    if (emptyFirst) {
        // Taken after the conversion, so a file that cannot be converted costs the document
        // nothing. Without a snapshot there would be no way back, so the store is not emptied.
        if (snapshot.Take(*store) != 0) {
            return 0;
        }
        CquorinStoreSnapshot::Empty(*store);
    }
    const int rc = (flags & 1) != 0 ? OnInsertDocument(steps.LoadRequest())
                                    : OnOpenDocument(steps.LoadRequest());
    // With flags 3, a failed insert restores its own snapshot, which is the emptied store; only
    // this outer one brings the former contents back. A stopped open is undone here as well.
    if (rc != 1 && emptyFirst) {
        snapshot.Restore(*store);
    }
    return static_cast<short>(rc);
}

// With a path it saves directly; without one it hands the type to the Save As command and returns
// 1 whatever comes of it.
short CquorinDoc::trmSave(std::string_view path, std::string_view kind) {
    int type = ValueOfWord(
        kind, {{"trf", 1}, {"out", 2}, {"csv", 3}, {"tra", 4}, {"org", 5}, {"html", 6}});
    if (path.empty()) {
        if (host_ != nullptr) {
            ActivateFrame();
            DfileCommandArgs args;
            args.first = static_cast<std::uint16_t>(type);
            host_->RunFileCommand(kCmdFileSaveAs, &args);
        }
        return 1;
    }
    if (type != 0) {
        // The result is not used: OnSaveDocument takes the kind to write from the current kind
        // held in app_.
        app_.GetFileKindForOutput(type);
    } else {
        // A kind word the member does not know: the name's own extension
        // says what to write (".edh" the bilingual file).
        ResetCurrentKind();
        // CurrentKind looks at the name only while the current kind is 0, so without the reset
        // before it a kind left by earlier work would decide the format.
        CurrentKind(path);
    }
    const int rc = OnSaveDocument(path);
    // The kind was meant for this save alone; left set, it would keep a later CurrentKind from
    // looking at its path.
    ResetCurrentKind();
    return static_cast<short>(rc);
}

void CquorinDoc::trmClose() {
    if (host_ != nullptr && GetChildFrame() != nullptr) {
        // Keep this the last step, since the document may go with its window.
        host_->CloseFrame(GetChildFrame());
    }
}

// Starts the translation and pumps messages until it ends. The 1 it returns says that no run is
// active any more and the document still exists, not that each sentence was translated.
short CquorinDoc::trmTranslate() {
    CquorinChildFrameApi* frame = GetChildFrame();
    CmtBridgeManage* manage = host_ != nullptr ? host_->GetEngineManage() : nullptr;
    if (frame == nullptr || manage == nullptr || GetEditPane() == nullptr) {
        return 0;
    }
    ActivateFrame();
    // The window may close while messages are pumped: nothing of the
    // document is touched once it has gone.
    const int direction = direction_;
    // Copied to a local because the loop below must not read a member of a document that may be
    // gone.
    CquorinDocHostApi* host = host_;
    const std::weak_ptr<CquorinDoc* const> alive = Lifetime();
    // Windows of the direction that run a translation now.
    const auto running = [manage, direction] {
        int acting = 0;
        manage->IsUse(direction, acting);
        return acting > 0;
    };
    view_->SetFocus();
    host->SendMainCommand(kCmdTranslateAll);
    // A run that did not start (engine in error, another run, nothing to
    // translate) has left the engine idle.
    if (!running()) {
        return 0;
    }
    while (!alive.expired() && running()) {
        host->WaitForMessages();
    }
    return alive.expired() ? 0 : 1;
}

// Shared frame of the script loads: load returns a negative number on failure, and 0 or more
// counts as success. The snapshot is taken for inserts too, so a read that fails halfway leaves no
// partial text behind.
short CquorinDoc::ScriptLoad(bool replace, const std::function<int(CdataNIo&)>& load) {
    CdataNBase* store = GetStore();
    if (store == nullptr || store->GetIo() == nullptr) {
        return 0;
    }
    CautomationBusy busy(host_);
    ApplyEightBitOverride();
    CquorinStoreSnapshot snapshot;
    if (snapshot.Take(*store) != 0) {
        return 0;
    }
    if (replace) {
        CquorinStoreSnapshot::Empty(*store);
    }
    if (load(*store->GetIo()) < 0) {
        snapshot.Restore(*store);
        return 0;
    }
    store->ClearUndo();
    store->SetModified();
    return 1;
}

// The source goes in first, because its sentences are what the translation is then laid against
// from sentence 1. Both reads share one ScriptLoad, so a translation that fails also takes back
// the source.
short CquorinDoc::trmLoadPair(std::string_view sourcePath, std::string_view translationPath) {
    const std::string source(sourcePath);
    const std::string translation(translationPath);
    return ScriptLoad(true, [&](CdataNIo& io) {
        const int rc = io.LoadSegmented(0, source.c_str(), 0, kNumberSentences);
        return rc < 0 ? rc : io.LoadText(0, translation.c_str(), 1, kNumberSentences, 1, 0);
    });
}

short CquorinDoc::trmLoadLine(std::string_view path, short flags) {
    CeditNEditBase* pane = GetEditPane();
    if (pane == nullptr) {
        return 0;
    }
    // Only bit 1 without bit 2 inserts: flags 1 keeps the contents, while 0, 2 and 3 replace them.
    const bool replace = (flags & 2) != 0 || (flags & 1) == 0;
    int position = 0;
    if (!replace) {
        // A caret in sentence 5 gives position 4; a caret at 0 would give -1 and is held at 0.
        position = std::max(0, pane->Caret().sentence - 1);
    }
    const std::string file(path);
    const short rc = ScriptLoad(replace, [&](CdataNIo& io) {
        return io.LoadLines(0, file.c_str(), position, 0, kNumberSentences);
    });
    if (rc == 1) {
        ResetCurrentKind();
    }
    return rc;
}

// Reads and converts the whole file before opening the clipboard, so an unreadable or empty file
// leaves the clipboard as it was.
short CquorinDoc::trmCopyFileToClip(std::string_view path) {
    plat::Clipboard* clipboard = host_ != nullptr ? host_->GetClipboard() : nullptr;
    if (clipboard == nullptr || GetEditPane() == nullptr) {
        return 0;
    }
    std::string bytes;
    uint64_t size = 0;
    if (const int error =
            plat::ReadWholeFileUpTo(path, CdataNIo::kMaxInputFileBytes, &bytes, &size);
        error != 0) {
        Msg().Display(kMsgStyleFailure, "%s\n%s\n%s", Msg().LoadStringA(kMsgUnreadable), path,
                      ReadFailureText(error, size, CdataNIo::kMaxInputFileBytes));
        return 0;
    }
    if (bytes.empty()) {
        return 0;
    }
    std::string text;
    // Leaves a sixteenth over for the added line ends, so 16000 bytes reserve 17000; a file of
    // very short lines just makes the string grow.
    text.reserve(bytes.size() + bytes.size() / 16);
    size_t position = 0;
    int state = 1;
    std::string line;
    while (true) {
        // A negative state means there is no line to add; 0 means this line is the last and is
        // still added. The text therefore ends in a line break even if the file does not.
        position = ReadTextLine(&line, bytes, position, &state);
        if (state < 0) {
            break;
        }
        text += line;
        text += "\r\n";
        if (state == 0) {
            break;
        }
    }
    if (!clipboard->Open()) {
        return 0;
    }
    const bool done = clipboard->Empty() && clipboard->SetText(text);
    clipboard->Close();
    return done ? 1 : 0;
}

short CquorinDoc::trmCopyClipToFile(std::string_view path) {
    plat::Clipboard* clipboard = host_ != nullptr ? host_->GetClipboard() : nullptr;
    if (clipboard == nullptr || !clipboard->Open()) {
        return 0;
    }
    const std::optional<std::string> clip = clipboard->GetText();
    // Closed before the file is written and checked, since that can show a message box and would
    // hold the clipboard for as long as it stays open.
    clipboard->Close();
    if (!clip) {
        return 0;
    }
    return writeTextFile(path, *clip);
}

// Writes the text with plain line feeds, then checks the written file, so a refusal returns 0 with
// the new file already in place. "a\r\nb\rc" becomes "a\nb\nc".
short CquorinDoc::writeTextFile(std::string_view path, std::string_view clip) {
    std::string text;
    text.reserve(clip.size());
    for (size_t i = 0; i < clip.size(); ++i) {
        const char c = clip[i];
        if (c == '\r') {
            text += '\n';
            if (i + 1 < clip.size() && clip[i + 1] == '\n') {
                ++i;
            }
        } else {
            text += c;
        }
    }
    if (plat::ReplaceFileContents(path, text) != 0) {
        return 0;
    }
    int sourceIsJapanese = -1;
    std::string error;
    if (app_.AnalyzeInputFile(path, filekind::kText, sourceIsJapanese, error) == 0) {
        Msg().Display(kMsgStyleFailure, plat::Sjis(kClipInvalid));
        return 0;
    }
    // A negative value means the language was not settled, and nothing is asked. In a document of
    // direction 0, English to Japanese, Japanese text gives 1 and brings up the question.
    if (sourceIsJapanese >= 0 && sourceIsJapanese != direction_) {
        Msg().Display(kMsgStyleConfirm, plat::Sjis(kClipDirection));
        if (Msg().GetResultCode() != kMsgAnswerYes) {
            return 0;
        }
    }
    return 1;
}

short CquorinDoc::trmIsEmptyClip() {
    plat::Clipboard* clipboard = host_ != nullptr ? host_->GetClipboard() : nullptr;
    if (clipboard == nullptr || GetEditPane() == nullptr || !clipboard->Open()) {
        // A clipboard that cannot be opened, or a document without a pane, counts as empty.
        return 1;
    }
    const bool has = clipboard->HasText();
    clipboard->Close();
    return has ? 0 : 1;
}

void CquorinDoc::OpenTextPath(std::string_view path) {
    if (path.empty() || GetEditPane() == nullptr) {
        return;
    }
    ActivateFrame();
    // The clipboard goes to the file first: a document is replaced only by
    // text that arrived.
    if (trmCopyClipToFile(path) == 1) {
        openAndTranslate(path);
    }
}

void CquorinDoc::OpenTextPath(std::string_view path, std::string_view text) {
    if (path.empty() || GetEditPane() == nullptr) {
        return;
    }
    ActivateFrame();
    if (writeTextFile(path, text) == 1) {
        openAndTranslate(path);
    }
}

void CquorinDoc::openAndTranslate(std::string_view path) {
    DfileOpenRequest request;
    request.path = path;
    request.kind = filekind::kText;
    request.direction = direction_;
    if (OnOpenDocument(request) != 1) {
        return;
    }
    if (host_ != nullptr) {
        // The command acts on the active window, which both callers have made this document's; the
        // translation is not waited for.
        host_->SendMainCommand(kCmdTranslateAll);
    }
    // Must follow OnOpenDocument, which clears the flag.
    SetModifiedFlag(true);
}
