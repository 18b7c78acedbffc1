#include "components/pellum400/wx/tmPaneSide.h"

#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "components/pellum400/engine/tmEngine.h"
#include "components/pellum400/wx/tmPreferenceDialog.h"
#include "components/pellum400/wx/tmResultPane.h"
#include "platform/codePage.h"

namespace pellum {

namespace {

wxString Text(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

std::string ProgramText(const wxString& text) {
    return plat::SjisFromUtf8(text.utf8_string());
}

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
      fileOperation_(std::move(fileOperation)) {}

CtmPaneSide::~CtmPaneSide() {
    notifier_.Detach();
}

bool CtmPaneSide::Create(void* barWindow, void* parentFrame) {
    auto* bar = static_cast<wxWindow*>(barWindow);
    if (bar == nullptr || pane_ != nullptr) {
        return false;
    }
    pane_ = new CtmResultPane(bar);
    if (font_.IsOk()) {
        pane_->SetFont(font_);
    }
    pane_->OnSelect([this](size_t row) { engine_.Select(row); });
    pane_->OnActivate([this](size_t row) {
        engine_.Select(row);
        std::string target;
        if (takeTranslation_ && engine_.SelectedTarget(&target)) {
            takeTranslation_(target);
        }
    });
    pane_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == pane_) {
            Forget();
        }
        event.Skip();
    });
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
    notifier_.Attach(frame, pane_);
    pane_->SetRows(engine_.Results());
    return true;
}

void CtmPaneSide::Forget() {
    notifier_.Detach();
    pane_ = nullptr;
}

bool CtmPaneSide::Show(bool show) {
    if (pane_ == nullptr) {
        return false;
    }
    pane_->Show(show);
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
    return wxTheClipboard->SetData(new wxTextDataObject(
        wxString::FromUTF8(plat::Utf8FromSjis(source) + "\t" + plat::Utf8FromSjis(target))));
}

wxWindow* CtmPaneSide::DialogParent() const {
    return pane_ != nullptr ? wxGetTopLevelParent(pane_) : nullptr;
}

int CtmPaneSide::ImportWithProgress(const std::string& path, TmImportCounts* counts) {
    // The import runs on a thread of its own while this one serves the
    // progress dialog; the engine does not hold its lock meanwhile, so the
    // window's own calls into it go on.
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    std::atomic<int> percent{0};
    int rc = kTmOk;
    std::thread worker([&] {
        rc = engine_.ImportTmx(path, counts, {[&](int read) { percent = read; }, &stop});
        finished = true;
        wxWakeUpIdle();
    });
    {
        wxProgressDialog progress(
            Text("TMXファイルのインポート中"), Text("TMXファイルを読み込んで登録しています..."),
            100, DialogParent(), wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
        while (!finished) {
            // Update serves the dialog's events; false once Cancel was
            // pressed, after which the import stops at its next units.
            if (!progress.Update(std::min(percent.load(), 99)) && !stop) {
                stop = true;
                progress.Update(std::min(percent.load(), 99), Text("中止しています..."));
            }
            wxMilliSleep(kProgressMilliseconds);
        }
    }
    worker.join();
    return rc;
}

int CtmPaneSide::ImportDialog() {
    wxFileDialog dialog(DialogParent(), Text("TMXファイルのインポート"), wxEmptyString,
                        wxEmptyString, kTmxFiles, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) {
        return 0;
    }
    TmImportCounts counts;
    int rc = ImportWithProgress(ProgramText(dialog.GetPath()), &counts);
    if (rc == kTmStopped) {
        wxMessageBox(Text("インポートを中止しました。翻訳メモリは元のままです。"),
                     Text("翻訳メモリ"), wxOK | wxICON_INFORMATION, DialogParent());
        return rc;
    }
    if (rc != kTmOk) {
        wxMessageBox(rc == kTmErrNotMemory
                         ? Text("TMXファイルの形式が正しくないため、何も登録しませんでした。")
                         : Text("TMXファイルを読み込めませんでした。"),
                     Text("翻訳メモリ"), wxOK | wxICON_ERROR, DialogParent());
        return rc;
    }
    wxMessageBox(wxString::Format(Text("%lld 件を登録しました。\n登録済み: %lld 件\n"
                                       "原文か訳文のない単位: %lld 件"),
                                  static_cast<long long>(counts.added),
                                  static_cast<long long>(counts.already),
                                  static_cast<long long>(counts.incomplete)),
                 Text("翻訳メモリ"), wxOK | wxICON_INFORMATION, DialogParent());
    return 0;
}

int CtmPaneSide::ExportDialog() {
    std::vector<std::string> names = engine_.MemoryNames();
    if (names.empty()) {
        wxMessageBox(Text("エクスポートできる翻訳メモリがありません。"), Text("翻訳メモリ"),
                     wxOK | wxICON_INFORMATION, DialogParent());
        return -1;
    }
    wxArrayString choices;
    for (const std::string& name : names) {
        choices.Add(wxString::FromUTF8(plat::Utf8FromSjis(name)));
    }
    wxSingleChoiceDialog which(DialogParent(), Text("エクスポートする翻訳メモリ"),
                               Text("TMXファイルへのエクスポート"), choices);
    if (which.ShowModal() != wxID_OK) {
        return 0;
    }
    wxFileDialog dialog(DialogParent(), Text("TMXファイルへのエクスポート"), wxEmptyString,
                        choices[which.GetSelection()] + ".tmx", kTmxFiles,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) {
        return 0;
    }
    int64_t written = 0;
    int rc = engine_.ExportTmx(static_cast<size_t>(which.GetSelection()),
                               ProgramText(dialog.GetPath()), &written);
    if (rc != kTmOk) {
        wxMessageBox(Text("TMXファイルを書き込めませんでした。元のファイルはそのままです。"),
                     Text("翻訳メモリ"), wxOK | wxICON_ERROR, DialogParent());
        return rc;
    }
    wxMessageBox(
        wxString::Format(Text("%lld 件を書き出しました。"), static_cast<long long>(written)),
        Text("翻訳メモリ"), wxOK | wxICON_INFORMATION, DialogParent());
    return 0;
}

int CtmPaneSide::PreferenceDialog() {
    CtmPreferenceDialog dialog(DialogParent(), engine_.Preferences(), engine_.MemoryList(),
                               [this](const TmMemoryInfo& memory) {
                                   if (!fileOperation_ || fileOperation_(memory) < 0) {
                                       wxMessageBox(
                                           Text("翻訳メモリのファイル操作を行えませんでした。"
                                                "翻訳メモリの一覧はそのままです。"),
                                           Text("翻訳メモリ"), wxOK | wxICON_ERROR, DialogParent());
                                   }
                                   Refresh();
                                   return engine_.MemoryList();
                               });
    if (dialog.ShowModal() != wxID_OK) {
        return 0;
    }
    if (!engine_.SetPreferences(dialog.Values())) {
        wxMessageBox(Text("設定を保存できませんでした。この実行の間だけ使います。"),
                     Text("翻訳メモリ"), wxOK | wxICON_WARNING, DialogParent());
        return -1;
    }
    return 0;
}

void CtmPaneSide::Destroy() {
    if (pane_ != nullptr) {
        CtmResultPane* pane = pane_;
        Forget();
        pane->Destroy();
    }
}

}  // namespace pellum
