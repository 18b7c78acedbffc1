/*
 * Places the results pane in a window of the program and runs the dialogs for import, export,
 * deletion and settings around the engine. The constructor hooks this object to the notifier and
 * the engine, Create makes the pane and attaches it to the notifier, and Forget undoes that when
 * the pane goes. pane_ is null before Create and after Forget, and the methods that need the pane
 * check it first. Imports and visible rebuilds run on a worker thread through RunWithProgress.
 * Text exchanged with the engine is Shift-JIS and is converted at this border.
 */
#include "components/pellum400/wx/tmPaneSide.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/thread.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "components/pellum400/engine/tmEngine.h"
#include "components/pellum400/wx/tmExportChoiceDialog.h"
#include "components/pellum400/wx/tmNewMemoryDialog.h"
#include "components/pellum400/wx/tmPreferenceDialog.h"
#include "components/pellum400/wx/tmResultPane.h"
#include "platform/codePage.h"
#include "platform/saveFailureText.h"
#include "platform/wx/fileChooserWx.h"
#include "platform/wx/messageButtonsWx.h"

namespace pellum {

namespace {

wxString Text(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

// The reverse way, from the toolkit's text to the Shift-JIS the engine takes, used for the paths
// the file dialogs return.
std::string ProgramText(const wxString& text) {
    return plat::SjisFromUtf8(text.utf8_string());
}

// Pairs of a description and a pattern: the first shows only .tmx files, the second every file.
constexpr const char* kTmxFiles = "TMX (*.tmx)|*.tmx|*.*|*";
// How often the import's progress dialog is brought up to date.
constexpr int kProgressMilliseconds = 50;

}  // namespace

std::unique_ptr<CtmPaneApi> TmMakePane(CtmEngine& engine,
                                       std::function<void(const std::string&)> takeTranslation,
                                       std::function<int(const TmMemoryInfo&)> fileOperation) {
    return std::make_unique<CtmPaneSide>(engine, std::move(takeTranslation),
                                         std::move(fileOperation));
}

CtmPaneSide::CtmPaneSide(CtmEngine& engine, std::function<void(const std::string&)> takeTranslation,
                         std::function<int(const TmMemoryInfo&)> fileOperation)
    : engine_(engine),
      takeTranslation_(std::move(takeTranslation)),
      fileOperation_(std::move(fileOperation)) {
    // With a window, a large memory of an older kind waits read-only for a
    // rebuild the user sees and can stop, instead of holding up its open.
    engine_.SetRebuildsDeferred(true);
    notifier_.OnRebuildWanted(QueuedRebuild());
    engine_.SetWindowThreadTest([] { return wxIsMainThread(); });
    // The notifier queues this handler, so it can still come up after this object is gone. The
    // weak pointer expires with alive_ and is tested before anything of this object is used.
    notifier_.OnMemoriesInUse(
        [this, alive = std::weak_ptr<bool>(alive_)](const std::vector<std::string>& files) {
            if (!alive.expired()) {
                TellOpenInUse(files);
            }
        });
}

// Makes a call that may wait in an event queue for any length of time. Like the handler in the
// constructor, it does nothing once alive_ has gone. It serves both the notifier and Create.
std::function<void()> CtmPaneSide::QueuedRebuild() {
    return [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) {
            RebuildWaiting();
        }
    };
}

// Takes back every hook the constructor set, since they refer to this object. Calls already queued
// hold their own copies of the handlers and are stopped by the expired weak pointer instead.
CtmPaneSide::~CtmPaneSide() {
    notifier_.OnRebuildWanted(nullptr);
    notifier_.OnMemoriesInUse(nullptr);
    engine_.SetWindowThreadTest(nullptr);
    notifier_.Detach();
}

// Makes the pane as a child of the bar window, which then owns it as toolkit parents do. It
// returns false without a bar or while a pane exists; after Forget it can be called again. Without
// a parent frame the bar's top-level window gets the notifications.
bool CtmPaneSide::Create(void* barWindow, void* parentFrame) {
    auto* bar = static_cast<wxWindow*>(barWindow);
    if (bar == nullptr || pane_ != nullptr) {
        return false;
    }
    pane_ = new CtmResultPane(bar, font_);
    pane_->OnSelect([this](size_t row) { engine_.Select(row); });
    // The row is selected first, because SelectedTarget answers for the engine's current selection
    // and not for a row number.
    pane_->OnActivate([this](size_t row) {
        engine_.Select(row);
        std::string target;
        if (takeTranslation_ && engine_.SelectedTarget(&target)) {
            takeTranslation_(target);
        }
    });
    // Destroy events travel up from child windows, so the end of a control inside the pane arrives
    // here too. Only the pane's own event may clear the pointer.
    pane_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == pane_) {
            Forget();
        }
        event.Skip();
    });
    // A bar that already has a sizer keeps it and the pane joins its other items; setting a new
    // sizer would delete the old one.
    if (bar->GetSizer() == nullptr) {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(pane_, 1, wxEXPAND);
        bar->SetSizer(sizer);
    } else {
        bar->GetSizer()->Add(pane_, 1, wxEXPAND);
    }
    bar->Layout();
    wxWindow* frame =
        parentFrame != nullptr ? static_cast<wxWindow*>(parentFrame) : wxGetTopLevelParent(bar);
    // Attached before the current results are read: rows reported from here on are queued and
    // replace the ones set next. In the other order, rows reported in between would find no pane
    // and be lost.
    notifier_.Attach(frame, pane_);
    pane_->SetRows(engine_.Results());
    // Memories opened before the pane was made; once the window is up.
    pane_->CallAfter(QueuedRebuild());
    return true;
}

// Detaches the notifier before the pointer is cleared, so no search thread posts to the pane
// afterwards. It does not destroy the window.
void CtmPaneSide::Forget() {
    notifier_.Detach();
    pane_ = nullptr;
}

bool CtmPaneSide::Show(bool show) {
    if (pane_ == nullptr) {
        return false;
    }
    pane_->Show(show);
    // The sizer leaves out hidden windows, so the parent is laid out again to give the pane's room
    // away or back.
    pane_->GetParent()->Layout();
    return true;
}

bool CtmPaneSide::Resize(int x, int y, int width, int height) {
    if (pane_ == nullptr) {
        return false;
    }
    pane_->SetSize(x, y, width, height);
    return true;
}

// A size of zero or less stands for the normal font's size, and an empty face leaves the toolkit's
// default face. The font is kept in font_ as well, so a call before Create takes effect when the
// pane is made.
void CtmPaneSide::SetResultFont(std::string_view face, int size) {
    wxFontInfo info(size > 0 ? size : wxNORMAL_FONT->GetPointSize());
    if (!face.empty()) {
        info.FaceName(wxString::FromUTF8(plat::Utf8FromSjis(face)));
    }
    font_ = wxFont(info);
    if (pane_ != nullptr) {
        pane_->SetFont(font_);
        pane_->List()->SetFont(font_);
    }
}

void CtmPaneSide::Refresh() {
    if (pane_ != nullptr) {
        pane_->SetRows(engine_.Results());
    }
}

// Copies source and target with a tab between them, so that a spreadsheet takes them as two cells.
// It returns false when nothing is selected or the clipboard cannot be opened.
bool CtmPaneSide::CopySelected() {
    std::string source;
    std::string target;
    if (!engine_.SelectedSource(&source) || !engine_.SelectedTarget(&target)) {
        return false;
    }
    wxClipboardLocker clipboard;
    if (!clipboard) {
        return false;
    }
    // The clipboard takes ownership of the data object, so it is not deleted here. The locker
    // closes the clipboard when the method returns.
    return wxTheClipboard->SetData(new wxTextDataObject(
        wxString::FromUTF8(plat::Utf8FromSjis(source) + "\t" + plat::Utf8FromSjis(target))));
}

// Only asks; the deletion is left to the caller. No is the default button, so pressing Enter by
// habit deletes nothing, and without a selected pair the answer is false with no question shown.
bool CtmPaneSide::ConfirmDeleteSelected() {
    std::string source;
    std::string target;
    if (!engine_.SelectedSource(&source) || !engine_.SelectedTarget(&target)) {
        return false;
    }
    wxMessageDialog ask(DialogParent(),
                        Text("この対訳を翻訳メモリから削除しますか？削除した対訳は元に戻せません。"
                             "\n\n原文: ") +
                            wxString::FromUTF8(plat::Utf8FromSjis(source)) + Text("\n訳文: ") +
                            wxString::FromUTF8(plat::Utf8FromSjis(target)),
                        Text("翻訳メモリ"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    platwx::JapaneseButtons(ask);
    return ask.ShowModal() == wxID_YES;
}

void CtmPaneSide::TellDeleteInUse(const std::string& file) {
    wxMessageDialog tell(
        DialogParent(),
        Text("翻訳メモリのファイルがほかのプログラムで使用中のため、対訳を削除できま"
             "せんでした。ほかのプログラムが使い終わってから、もう一度削除してくだ"
             "さい。\n\n") +
            wxString::FromUTF8(plat::Utf8FromSjis(file)),
        Text("翻訳メモリ"), wxOK | wxICON_WARNING);
    platwx::JapaneseButtons(tell);
    tell.ShowModal();
}

void CtmPaneSide::TellOpenInUse(const std::vector<std::string>& files) {
    wxString names;
    // Each name starts with a line break, so every file stands on a line of its own below the
    // message.
    for (const std::string& file : files) {
        names += "\n" + wxString::FromUTF8(plat::Utf8FromSjis(file));
    }
    wxMessageDialog tell(DialogParent(),
                         Text("次の翻訳メモリのファイルはほかのプログラムが使用中のため、開けません"
                              "でした。この翻訳メモリを使わずに続けます。ほかのプログラムが使い"
                              "終わってから、プログラムを起動し直してください。\n") +
                             names,
                         Text("翻訳メモリ"), wxOK | wxICON_WARNING);
    platwx::JapaneseButtons(tell);
    tell.ShowModal();
}

// Without a pane the dialogs get no parent from here, so callers must cope with null.
wxWindow* CtmPaneSide::DialogParent() const {
    return pane_ != nullptr ? wxGetTopLevelParent(pane_) : nullptr;
}

// Runs work on a thread of its own while this thread shows the progress and serves the dialog, and
// returns the work's result code. The worker uses this call's local variables by reference, so the
// call must not return before the thread has ended.
int CtmPaneSide::RunWithProgress(const char* title, const wxString& message,
                                 const std::function<int(const TmProgressControl&)>& work) {
    // The engine does not hold its lock during an import or a rebuild, so
    // the window's own calls into it go on.
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    std::atomic<int> percent{0};
    // A plain int is enough: the worker writes it, and this thread reads it only after the join.
    int rc = kTmOk;
    std::thread worker([&] {
        rc = work({[&](int done) { percent = done; }, &stop});
        finished = true;
        wxWakeUpIdle();
    });
    {
        wxProgressDialog progress(Text(title), message, 100, DialogParent(),
                                  wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
        // Counted among the program's modal windows: other requests wait for
        // it, and a request to end the program closes it, which stops the
        // work as Cancel does.
        wxModalDialogHook::CallEnter(&progress);
        wxModalDialogHookExitGuard counted(&progress);
        // Null when there is no parent or it is not a top-level window; the loop then leaves the
        // dialog's place alone.
        auto* frame = dynamic_cast<wxTopLevelWindow*>(DialogParent());
        // Ends only when the work has ended, not when Cancel is pressed, since stopping takes the
        // work some time. The bar is held at 99, because a dialog without wxPD_AUTO_HIDE that
        // reaches its maximum of 100 waits for the user to close it.
        while (!finished) {
            // A rebuild starts as the window first shows: the window manager
            // may put the window, mapped after the dialog, over it.
            if (frame != nullptr && frame->IsActive()) {
                progress.Raise();
            }
            // Update serves the dialog's events; false once Cancel was
            // pressed, after which the work stops at its next step.
            if (!progress.Update(std::min(percent.load(), 99)) && !stop) {
                // Set once: the test of stop above keeps later rounds from coming here again while
                // the work winds down.
                stop = true;
                progress.Update(std::min(percent.load(), 99), Text("中止しています..."));
            }
            wxMilliSleep(kProgressMilliseconds);
        }
    }
    // The dialog is already gone here, so messages the caller shows next do not appear behind it.
    // A thread object destroyed without a join would end the program.
    worker.join();
    return rc;
}

// Returns 0 both after a finished import and when no file was chosen, otherwise the engine's code,
// kTmStopped included. The user has been told of the outcome by then, so the caller need not show
// a message.
int CtmPaneSide::ImportDialog() {
    wxFileDialog dialog(DialogParent(), Text("TMXファイルのインポート"), wxEmptyString,
                        wxEmptyString, kTmxFiles, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (platwx::ShowFileChooser(dialog) != wxID_OK) {
        return 0;
    }
    TmImportCounts counts;
    const std::string path = ProgramText(dialog.GetPath());
    // With several memories the user is told which one took the pairs.
    const std::string memory = MemoryName(engine_.WritableUserPath());
    int rc = RunWithProgress("TMXファイルのインポート中",
                             Text("TMXファイルを読み込んで登録しています..."),
                             [&](const TmProgressControl& control) {
                                 return engine_.ImportTmx(path, &counts, control);
                             });
    if (rc == kTmStopped) {
        wxMessageBox(Text("インポートを中止しました。翻訳メモリは元のままです。"),
                     Text("翻訳メモリ"), wxOK | wxICON_INFORMATION, DialogParent());
        return rc;
    }
    if (rc != kTmOk) {
        // kTmErrNotMemory is shown as a wrong file format and kTmErrReadOnly as a memory that
        // cannot be written; the remaining codes share the general message that the file could not
        // be read.
        wxMessageBox(rc == kTmErrNotMemory
                         ? Text("TMXファイルの形式が正しくないため、何も登録しませんでした。")
                     : rc == kTmErrReadOnly
                         ? Text("翻訳メモリに書き込めないため、何も登録しませんでした。"
                                "翻訳メモリのファイルに書き込みの権限があるか確かめてください。"
                                "索引の作り直しを中止した翻訳メモリは、プログラムを起動し直すと"
                                "作り直してから書き込めるようになります。")
                         : Text("TMXファイルを読み込めませんでした。"),
                     Text("翻訳メモリ"), wxOK | wxICON_ERROR, DialogParent());
        return rc;
    }
    // The casts make the counts match %lld whatever their own integer type is.
    wxMessageBox(wxString::Format(Text("翻訳メモリ「%s」に %lld 件を登録しました。\n"
                                       "登録済み: %lld 件\n原文か訳文のない単位: %lld 件"),
                                  wxString::FromUTF8(memory), static_cast<long long>(counts.added),
                                  static_cast<long long>(counts.already),
                                  static_cast<long long>(counts.incomplete)),
                 Text("翻訳メモリ"), wxOK | wxICON_INFORMATION, DialogParent());
    return 0;
}

// Gives the listed name for a path, in UTF-8 unlike the engine's own texts. A path not in the list
// falls back to its last part: "/data/tm/trade" gives "trade". Without a slash, rfind returns
// npos, adding one wraps to 0, and the whole path is used.
std::string CtmPaneSide::MemoryName(const std::string& path) {
    for (const TmMemoryInfo& memory : engine_.MemoryList()) {
        if (memory.path == path) {
            return plat::Utf8FromSjis(memory.name);
        }
    }
    return plat::Utf8FromSjis(path.substr(path.rfind('/') + 1));
}

void CtmPaneSide::RebuildWaiting() {
    // The progress dialog serves events, so a queued call can arrive while the loop below is still
    // at work. The flag turns it away, or the same memory could be rebuilt twice at once.
    if (pane_ == nullptr || rebuilding_) {
        return;
    }
    rebuilding_ = true;
    for (const std::string& path : engine_.AwaitingRebuild()) {
        // Asked anew for each memory, as the pane may have gone while the dialog before it served
        // events.
        wxWindow* parent = DialogParent();
        const bool shown = parent != nullptr && parent->IsShown();
        const wxString name = wxString::FromUTF8(MemoryName(path));
        // With no visible window the rebuild runs directly on this thread, with no progress and no
        // way to stop it.
        const int rc =
            shown ? RunWithProgress(
                        "翻訳メモリの索引の作成",
                        wxString::Format(Text("翻訳メモリ「%s」は以前の版で作られたため、"
                                              "検索用の索引を作り直しています（初回のみ）..."),
                                         name),
                        [&](const TmProgressControl& control) {
                            return engine_.RebuildMemory(path, control);
                        })
                  : engine_.RebuildMemory(path);
        // Failures are told only when the window is shown. A memory the engine no longer finds is
        // passed over, as there is nothing left to rebuild.
        if (!shown || rc == kTmOk || rc == kTmErrNotFound) {
            continue;
        }
        wxMessageBox(
            wxString::Format(
                rc == kTmStopped
                    ? Text("翻訳メモリ「%"
                           "s」の索引の作り直しを中止しました。ファイルは元のままです。\n"
                           "この翻訳メモリは読み取り専用で開いています（類似文検索と登録はできませ"
                           "ん）。"
                           "次にプログラムを起動したときに、もう一度作り直します。")
                    : Text("翻訳メモリ「%s」の索引を作り直せませんでした。ファイルは元のままで、"
                           "読み取り専用で開いています（類似文検索と登録はできません）。\n"
                           "ディスクの空き容量を確認してから、プログラムを起動し直してください。"),
                name),
            Text("翻訳メモリ"), wxOK | (rc == kTmStopped ? wxICON_INFORMATION : wxICON_ERROR),
            DialogParent());
    }
    rebuilding_ = false;
}

// Returns -1 when there is no memory to export, 0 when the export is done or the user cancelled,
// and otherwise the engine's code.
int CtmPaneSide::ExportDialog() {
    std::vector<std::string> names = engine_.MemoryNames();
    if (names.empty()) {
        wxMessageBox(Text("エクスポートできる翻訳メモリがありません。"), Text("翻訳メモリ"),
                     wxOK | wxICON_INFORMATION, DialogParent());
        return -1;
    }
    wxArrayString choices;
    // The choices keep the order of the names, because the selected row is later handed to
    // ExportTmx as the memory's index.
    for (const std::string& name : names) {
        choices.Add(wxString::FromUTF8(plat::Utf8FromSjis(name)));
    }
    CtmExportChoiceDialog which(DialogParent(), choices);
    if (which.ShowModal() != wxID_OK || which.Selection() == wxNOT_FOUND) {
        return 0;
    }
    // The chosen name is offered as the file name: "trade" gives "trade.tmx".
    wxFileDialog dialog(DialogParent(), Text("TMXファイルへのエクスポート"), wxEmptyString,
                        choices[which.Selection()] + ".tmx", kTmxFiles,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (platwx::ShowFileChooser(dialog) != wxID_OK) {
        return 0;
    }
    int64_t written = 0;
    int error = 0;
    const std::string path = ProgramText(dialog.GetPath());
    // Runs on the calling thread without a progress dialog, so the window does not respond until
    // the file is written.
    int rc = engine_.ExportTmx(static_cast<size_t>(which.Selection()), path, &written, &error);
    if (rc != kTmOk) {
        // The file and why, as the document's TMX export tells it.
        wxMessageBox(Text("TMXファイルを書き込めませんでした。元のファイルはそのままです。\n") +
                         Text(plat::Utf8FromSjis(plat::SaveFailurePlace(path, error)).c_str()),
                     Text("翻訳メモリ"), wxOK | wxICON_ERROR, DialogParent());
        return rc;
    }
    wxMessageBox(
        wxString::Format(Text("%lld 件を書き出しました。"), static_cast<long long>(written)),
        Text("翻訳メモリ"), wxOK | wxICON_INFORMATION, DialogParent());
    return 0;
}

int CtmPaneSide::PreferenceDialog() {
    CtmPreferenceDialog::MemoryActions actions;
    // A missing handler and a negative answer both count as failure. In either case the pane is
    // refreshed and the list read again, so the dialog shows what the engine holds now.
    actions.fileOperation = [this](const TmMemoryInfo& memory) {
        if (!fileOperation_ || fileOperation_(memory) < 0) {
            wxMessageBox(Text("翻訳メモリのファイル操作を行えませんでした。"
                              "翻訳メモリの一覧はそのままです。"),
                         Text("翻訳メモリ"), wxOK | wxICON_ERROR, DialogParent());
        }
        Refresh();
        return engine_.MemoryList();
    };
    // Made with no actions at first: create and choose need the dialog as parent for their own
    // windows, so they are filled in below and handed over before it is shown.
    CtmPreferenceDialog dialog(DialogParent(), engine_.Preferences(), engine_.MemoryList(), {});
    actions.create = [this, &dialog](std::string* made, bool* forRegistration) {
        *made = CreateMemory(&dialog, forRegistration);
        return engine_.MemoryList();
    };
    actions.choose = [this, &dialog](const TmMemoryInfo& memory) {
        return ChooseForRegistration(memory, &dialog);
    };
    dialog.SetActions(std::move(actions));
    if (dialog.ShowModal() != wxID_OK) {
        return 0;
    }
    // Reached only after OK. The actions, however, take effect as they are used, so Cancel does
    // not undo a memory made or chosen in the meantime.
    if (!engine_.SetPreferences(dialog.Values())) {
        wxMessageBox(Text("設定を保存できませんでした。この実行の間だけ使います。"),
                     Text("翻訳メモリ"), wxOK | wxICON_WARNING, DialogParent());
        return -1;
    }
    return 0;
}

// Returns the new memory's path, or empty text when the user gave up. forRegistration is written
// only on success, so the caller must look at the path before using it.
std::string CtmPaneSide::CreateMemory(wxWindow* parent, bool* forRegistration) {
    std::string made;
    TmNewMemory start;
    start.folder = engine_.UserMemoryFolder();
    start.folder.pop_back();  // the last "/"
    start.sourceLanguage = engine_.Direction();
    CtmNewMemoryDialog dialog(
        parent, start, [this, &made, forRegistration](const TmNewMemory& memory) {
            // Folder "/data/tm" and name "trade" give "/data/tm/trade"; the messages below add
            // ".tmdb" to show the file.
            const std::string path = memory.folder + "/" + memory.name;
            const int rc = engine_.CreateMemory(path, memory.name, memory.sourceLanguage);
            if (rc != kTmOk) {
                const std::string folder = plat::Utf8FromSjis(memory.folder);
                const std::string file = plat::Utf8FromSjis(path) + ".tmdb";
                const std::string reason =
                    rc == CtmEngine::kCreateExists
                        ? "同じ名前のファイル " + file +
                              " が既にあります。別の名前を付けてください。"
                    : rc == CtmEngine::kCreateFolderNotWritable
                        ? "フォルダー " + folder +
                              " がないか書き込めないため、翻訳メモリを作成できませんでした。"
                              "書き込めるフォルダーを選んでください。"
                    : rc == kTmErrLink
                        ? "翻訳メモリ " + file +
                              " (またはその途中のフォルダー) は、ほかの人も変更できるフォルダーに"
                              "あるシンボリックリンクなので、作成しませんでした。リンクを通らない"
                              "場所を選んでください。"
                    : rc == kTmErrInUse
                        ? "翻訳メモリ " + file +
                              " がほかのプログラムで使用中のため、作成できませんでした。ほかの"
                              "プログラムが使い終わってから、もう一度作成してください。"
                    : rc == CtmEngine::kCreateListFull
                        ? std::string(
                              "使える翻訳メモリは 32 個までです。使わない翻訳メモリを"
                              "ファイル操作で削除してから作成してください。")
                        : "翻訳メモリ " + file +
                              " を作成できませんでした。ディスクの空きと設定ファイルに"
                              "書き込めるかを確かめてください。";
                wxMessageBox(wxString::FromUTF8(reason), Text("翻訳メモリの新規作成"),
                             wxOK | wxICON_ERROR, wxGetActiveWindow());
                // Keeps the dialog open with its values, so the user can change the name or folder
                // and try again.
                return false;
            }
            made = path;
            *forRegistration = memory.forRegistration;
            return true;
        });
    // The modal result is not needed: made is filled only when the engine made the memory.
    dialog.ShowModal();
    Refresh();
    return made;
}

// Makes the memory the one that takes new pairs. On failure it explains why over the given parent
// and returns false, with a separate text for a memory that cannot be written.
bool CtmPaneSide::ChooseForRegistration(const TmMemoryInfo& memory, wxWindow* parent) {
    const int rc = engine_.ChooseForRegistration(memory.path);
    if (rc == kTmOk) {
        return true;
    }
    const std::string name = plat::Utf8FromSjis(memory.name);
    wxMessageBox(
        wxString::FromUTF8(rc == kTmErrReadOnly
                               ? "翻訳メモリ「" + name +
                                     "」には書き込めないため、登録先にできません。"
                                     "書き込める翻訳メモリを選ぶか、新規作成してください。"
                               : "翻訳メモリ「" + name +
                                     "」を登録先にできませんでした。設定ファイルに書き込めるかを"
                                     "確かめてください。登録先はそのままです。"),
        Text("翻訳メモリの設定"), wxOK | wxICON_ERROR, parent);
    return false;
}

void CtmPaneSide::Destroy() {
    if (pane_ != nullptr) {
        CtmResultPane* pane = pane_;
        // Comes before Destroy, so the notifier has let go of the pane first. The destroy event
        // then finds pane_ null, does not match it and does not call Forget a second time.
        Forget();
        pane->Destroy();
    }
}

}  // namespace pellum
