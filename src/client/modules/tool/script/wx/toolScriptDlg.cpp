/*
 * Builds the script editor window and carries each user action through to the disk or the runner.
 * The state is the pair folder_ and file_ plus the editor's own modified flag: an empty file_
 * means a new text without a name, and the two strings are joined directly to form the path.
 * Actions that would replace, run or close the text first go through AskSave and stop when it
 * answers false. Run hands the saved file to process_, whose end arrives later in OnScriptEnd and
 * makes the Run button available again.
 */
#include "client/modules/tool/script/wx/toolScriptDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

#include <cstring>
#include <utility>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/tool/script/toolScriptEditorCore.h"
#include "client/modules/tool/script/toolScriptManager.h"
#include "client/script/scriptInterpreter.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinMainFrameServices.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/messageButtonsWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

// The text as a path of the program; false for one without a Shift-JIS form.
bool ToSjis(const wxString& text, std::string* out) {
    // Counts what had no Shift-JIS form. Out is filled even when the answer is false, so callers
    // must test the result before using the path.
    size_t lost = 0;
    *out = plat::SjisFromUtf8(text.utf8_string(), &lost);
    return lost == 0;
}

// Keeps the rule that a folder can be joined to a file name directly: "/home/u" becomes
// "/home/u/". An empty folder stays empty, since adding a slash would turn it into the root.
std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// Sets the main frame's tray icon; without a main frame it does nothing.
void Tray(bool animate, bool show) {
    if (CquorinMainFrameServices* frame = QuorinMainFrameServices()) {
        frame->AnimateTrayIcon(animate);
        frame->ShowTrayIcon(show);
    }
}

// The look of one style number of a lexer; the numbers have a meaning only together with the lexer
// set beside them.
struct DlexerStyle {
    int style;
    wxColour colour;
    bool bold;
};

// The colouring of each language: its lexer, keywords and styles.
void Colour(wxStyledTextCtrl& editor, EtoolScriptLanguage language) {
    const wxColour comment(0, 128, 0);
    const wxColour keyword(0, 0, 192);
    const wxColour text(163, 21, 21);
    const wxColour number(128, 0, 128);
    // Copies the default style over all the others, which removes the colours of the previous
    // language. Style numbers are shared between lexers, so old colours would otherwise show up on
    // unrelated parts of the new text.
    editor.StyleClearAll();
    switch (language) {
        case EtoolScriptLanguage::kPython:
            editor.SetLexer(wxSTC_LEX_PYTHON);
            editor.SetKeyWords(0,
                               "False None True and as assert async await break class continue "
                               "def del elif else except finally for from global if import in is "
                               "lambda nonlocal not or pass raise return try while with yield");
            for (const DlexerStyle& s : {DlexerStyle{wxSTC_P_COMMENTLINE, comment, false},
                                         {wxSTC_P_COMMENTBLOCK, comment, false},
                                         {wxSTC_P_WORD, keyword, true},
                                         {wxSTC_P_STRING, text, false},
                                         {wxSTC_P_CHARACTER, text, false},
                                         {wxSTC_P_TRIPLE, text, false},
                                         {wxSTC_P_TRIPLEDOUBLE, text, false},
                                         {wxSTC_P_NUMBER, number, false},
                                         {wxSTC_P_DEFNAME, keyword, false},
                                         {wxSTC_P_CLASSNAME, keyword, false}}) {
                editor.StyleSetForeground(s.style, s.colour);
                editor.StyleSetBold(s.style, s.bold);
            }
            return;
        case EtoolScriptLanguage::kShell:
            editor.SetLexer(wxSTC_LEX_BASH);
            editor.SetKeyWords(0,
                               "if then else elif fi case esac for while until do done in "
                               "function return exit local export set shift");
            for (const DlexerStyle& s : {DlexerStyle{wxSTC_SH_COMMENTLINE, comment, false},
                                         {wxSTC_SH_WORD, keyword, true},
                                         {wxSTC_SH_STRING, text, false},
                                         {wxSTC_SH_CHARACTER, text, false},
                                         {wxSTC_SH_NUMBER, number, false}}) {
                editor.StyleSetForeground(s.style, s.colour);
                editor.StyleSetBold(s.style, s.bold);
            }
            return;
        case EtoolScriptLanguage::kPerl:
            // This language and the ones below set a lexer but no colours, so their text appears
            // in the default style left by the clearing above.
            editor.SetLexer(wxSTC_LEX_PERL);
            return;
        case EtoolScriptLanguage::kRuby:
            editor.SetLexer(wxSTC_LEX_RUBY);
            return;
        case EtoolScriptLanguage::kJavaScript:
            // Scintilla's C++ lexer also serves JavaScript.
            editor.SetLexer(wxSTC_LEX_CPP);
            return;
        case EtoolScriptLanguage::kLua:
            editor.SetLexer(wxSTC_LEX_LUA);
            return;
        case EtoolScriptLanguage::kKeep:
            // The styles are already cleared by this point, so a caller that wants to keep the
            // colouring must not call at all; ApplyLanguage sees to that.
            return;
    }
}

}  // namespace

// Creates the controls first, then binds the handlers, then fills the list, and shows the window
// last. The function given to process_ queues calls on the application object, which is how the
// end of a script reaches the user-interface thread; once the application object is gone the call
// is dropped.
CtoolScriptDlg::CtoolScriptDlg(wxWindow* parent, CdataAppParam& app)
    : platwx::Dialog(parent, plat::WxLiteral("スクリプト"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      app_(app),
      folder_(CtoolScriptManager(app).CommonScriptFolder()),
      process_([](std::function<void()> call) {
          if (wxTheApp != nullptr) {
              wxTheApp->CallAfter(std::move(call));
          }
      }) {
    auto* content = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("ファイル(&F):")));
    files_ = new wxListBox(this, kIdFiles, wxDefaultPosition, FromDIP(wxSize(180, 320)));
    left->Add(files_, 1, wxEXPAND | wxTOP, Gap());
    body->Add(left, 0, wxEXPAND | wxRIGHT, Margin());
    editor_ = new wxStyledTextCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(560, 320)));
    editor_->StyleSetFont(wxSTC_STYLE_DEFAULT,
                          wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    editor_->SetMarginType(0, wxSTC_MARGIN_NUMBER);
    // Wide enough for line numbers of four digits.
    editor_->SetMarginWidth(0, editor_->TextWidth(wxSTC_STYLE_LINENUMBER, "_9999"));
    editor_->SetTabWidth(4);
    editor_->SetUseTabs(false);
    body->Add(editor_, 1, wxEXPAND);
    content->Add(body, 1, wxEXPAND | wxBOTTOM, Margin());

    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    folderRow->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("フォルダ(&D)：")), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    folderField_ = new wxTextCtrl(this, kIdFolder, plat::WxFromSjis(folder_));
    folderRow->Add(folderField_, 1, wxALIGN_CENTER_VERTICAL);
    folderRow->Add(new wxButton(this, kIdBrowse, plat::WxLiteral("参照(&B)...")), 0, wxLEFT, Gap());
    content->Add(folderRow, 0, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    run_ = new wxButton(this, kIdRun, plat::WxLiteral("実行(&R)"));
    buttons->Add(run_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    buttons->Add(new wxButton(this, kIdNew, plat::WxLiteral("新規(&N)")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    save_ = new wxButton(this, kIdSave, plat::WxLiteral("保存(&S)"));
    buttons->Add(save_, 0, wxALIGN_CENTER_VERTICAL);
    buttons->AddStretchSpacer();
    buttons->Add(ButtonRow(platwx::kButtonCancel));
    SetContent(content, buttons);

    Bind(wxEVT_LISTBOX, &CtoolScriptDlg::OnSelect, this, kIdFiles);
    Bind(wxEVT_TEXT, &CtoolScriptDlg::OnFolder, this, kIdFolder);
    const std::pair<int, void (CtoolScriptDlg::*)(wxCommandEvent&)> commands[] = {
        {kIdBrowse, &CtoolScriptDlg::OnBrowse},
        {kIdRun, &CtoolScriptDlg::OnRun},
        {kIdNew, &CtoolScriptDlg::OnNew},
        {kIdSave, &CtoolScriptDlg::OnSave},
    };
    for (const auto& [id, handler] : commands) {
        // The handler is copied into the lambda because the loop variable is gone by the time of a
        // click. The handlers get an empty event, so they must not read anything from it.
        platwx::BindAfterClick(*this, id, [this, handler = handler] {
            wxCommandEvent event;
            (this->*handler)(event);
        });
    }
    // Cancel takes the same way as the window's close button, so OnClose gets to ask about a
    // modified text.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CtoolScriptDlg::OnClose, this);

    Centre();
    Tray(false, true);
    FillFileList();
    // No file is open yet, although FillFileList may have selected an entry.
    run_->Disable();
    Colour(*editor_, EtoolScriptLanguage::kPython);
    SetEditorTitle();
    // Until this is set, OnSelect and OnFolder ignore their events, so nothing that happens during
    // construction opens a file or changes the folder.
    initialised_ = true;
    Show();
}

// The body runs before the members are destroyed, so the tray icon is hidden first and process_ is
// stopped after that.
CtoolScriptDlg::~CtoolScriptDlg() {
    Tray(false, false);
}

// Yields 0 or 1 from the active child frame, and -1 when there is no application, no frame or a
// frame of another kind.
int CtoolScriptDlg::ActiveDirection() const {
    CquorinAppServices* app = QuorinAppServices();
    CquorinChildFrameApi* frame = app != nullptr ? app->GetActiveChildFrame() : nullptr;
    const int direction = frame != nullptr ? frame->GetTranKind() : -1;
    return direction == 0 || direction == 1 ? direction : -1;
}

// Lists folder_ again and selects by file_. SetSelection sends no list event, so the selected
// entry is not necessarily the open file: with an empty file_ the first name is selected while the
// editor stays as it was.
void CtoolScriptDlg::FillFileList() {
    files_->Clear();
    const std::vector<std::string> names = ListScriptFiles(folder_);
    for (const std::string& name : names) {
        files_->Append(plat::WxFromSjis(name));
    }
    // Only a user's choice opens a file.
    const int selection = SelectScriptFile(names, file_);
    if (selection >= 0) {
        files_->SetSelection(selection);
    }
}

void CtoolScriptDlg::SetEditorTitle() {
    SetTitle(plat::WxFromSjis(ScriptEditorTitle(folder_, file_)));
}

bool CtoolScriptDlg::AskSave() {
    if (!editor_->IsModified()) {
        return true;
    }
    wxMessageDialog question(this, plat::WxFromSjis(ScriptSaveQuestion(folder_, file_)), GetTitle(),
                             wxYES_NO | wxCANCEL | wxICON_EXCLAMATION);
    platwx::JapaneseButtons(question);
    switch (question.ShowModal()) {
        case wxID_YES:
            // A failed or cancelled save counts as Cancel, so the caller does not go on and lose
            // the text.
            if (!Save()) {
                return false;
            }
            FillFileList();
            return true;
        case wxID_NO:
            return true;
        default:
            return false;
    }
}

// Writes the editor's text and reports a failure itself, so callers only pass the result on. A
// successful SaveFile also marks the text unmodified, which AskSave and Run rely on.
bool CtoolScriptDlg::WriteTo(const std::string& path) {
    if (!editor_->SaveFile(plat::WxFromSjis(path))) {
        wxMessageBox(plat::WxFromSjis(path + plat::Sjis(" に保存できませんでした。")), GetTitle(),
                     wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}

// A text without a name goes to SaveAs, which updates the title, list and buttons itself.
bool CtoolScriptDlg::Save() {
    if (file_.empty()) {
        return SaveAs();
    }
    if (!WriteTo(folder_ + file_)) {
        return false;
    }
    SetEditorTitle();
    return true;
}

bool CtoolScriptDlg::SaveAs() {
    wxFileDialog dialog(this, plat::WxLiteral("名前を付けて保存"), plat::WxFromSjis(folder_),
                        plat::WxFromSjis(file_),
                        "Python (*.py)|*.py|Shell (*.sh)|*.sh|Perl (*.pl)|*.pl|Ruby (*.rb)|*.rb|"
                        "JavaScript (*.js)|*.js|Lua (*.lua)|*.lua|All Files (*)|*",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    std::string path;
    if (!ToSjis(dialog.GetPath(), &path)) {
        wxMessageBox(plat::WxLiteral("このファイル名は使用できません。"), GetTitle(),
                     wxOK | wxICON_ERROR, this);
        return false;
    }
    // The file is written before folder_ and file_ change, so a failure leaves the dialog on the
    // old file.
    if (!WriteTo(path)) {
        return false;
    }
    // The file is where the user put it: its folder becomes the list's.
    const size_t slash = path.rfind('/');
    // "/home/u/a.py" has its last slash at 7, giving the folder "/home/u/" and the file "a.py".
    folder_ = path.substr(0, slash + 1);
    file_ = path.substr(slash + 1);
    // ChangeValue sends no text event, so OnFolder does not run and list the folder a second time.
    folderField_->ChangeValue(plat::WxFromSjis(folder_));
    FillFileList();
    ApplyLanguage(file_);
    run_->Enable(!process_.IsRunning());
    SetEditorTitle();
    return true;
}

// A name with an unknown extension leaves the present colouring alone. Otherwise the whole text is
// styled again, from 0 to the end (-1), because a new lexer does not by itself restyle what is
// already there.
void CtoolScriptDlg::ApplyLanguage(const std::string& name) {
    const EtoolScriptLanguage language = ScriptLanguageOf(name);
    if (language != EtoolScriptLanguage::kKeep) {
        Colour(*editor_, language);
        editor_->Colourise(0, -1);
    }
}

// Loads a file of folder_ into the editor. It asks nothing about the text it replaces, so the
// caller must have gone through AskSave.
void CtoolScriptDlg::OpenFile(const std::string& name) {
    file_ = name;
    if (file_.empty()) {
        return;
    }
    const std::string path = folder_ + file_;
    // A read-only editor refuses changes, the loading of a text included, and the previous file
    // may have left it so.
    editor_->SetReadOnly(false);
    if (!editor_->LoadFile(plat::WxFromSjis(path))) {
        wxMessageBox(plat::WxFromSjis(path + plat::Sjis(" を読み込めませんでした。")), GetTitle(),
                     wxOK | wxICON_ERROR, this);
    }
    // Without this, Undo could bring the previous file's text back under the new name.
    editor_->EmptyUndoBuffer();
    // While a script runs the button stays disabled; OnScriptEnd enables it afterwards.
    run_->Enable(!process_.IsRunning());
    ApplyLanguage(file_);
    const bool readOnly = plat::IsReadOnlyFile(path);
    // Only after loading may the editor take on the file's own protection; Save is disabled along
    // with it.
    editor_->SetReadOnly(readOnly);
    save_->Enable(!readOnly);
    SetEditorTitle();
    editor_->SetFocus();
}

void CtoolScriptDlg::OnSelect(wxCommandEvent&) {
    if (!initialised_) {
        return;
    }
    std::string name;
    const int selection = files_->GetSelection();
    // Choosing the open file again does nothing, as loading it would throw away unsaved edits. The
    // name is copied out here because a Yes in AskSave refills the list.
    if (selection == wxNOT_FOUND || !ToSjis(files_->GetString(selection), &name) || name == file_) {
        return;
    }
    if (!AskSave()) {
        // The text stays: so does the list's choice of it.
        const int current = files_->FindString(plat::WxFromSjis(file_), true);
        // A new text has no entry in the list, and neither does a file of another folder, so the
        // selection is removed.
        if (current == wxNOT_FOUND) {
            files_->DeselectAll();
        } else {
            files_->SetSelection(current);
        }
        return;
    }
    OpenFile(name);
}

// Runs at each change of the field, so a half-typed folder is listed too and may simply give an
// empty list. Text without a Shift-JIS form leaves the previous folder in force.
void CtoolScriptDlg::OnFolder(wxCommandEvent&) {
    std::string folder;
    if (!initialised_ || !ToSjis(folderField_->GetValue(), &folder)) {
        return;
    }
    folder_ = WithSlash(folder);
    FillFileList();
}

void CtoolScriptDlg::OnBrowse(wxCommandEvent&) {
    wxDirDialog dialog(this, plat::WxLiteral("フォルダの選択"), plat::WxFromSjis(folder_));
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    // ChangeValue sends no event, so OnFolder is called by hand; it reads the field, which must
    // therefore be set first.
    folderField_->ChangeValue(dialog.GetPath());
    wxCommandEvent enter;
    OnFolder(enter);
}

void CtoolScriptDlg::OnRun(wxCommandEvent&) {
    Run();
}

void CtoolScriptDlg::Run() {
    if (file_.empty() || process_.IsRunning()) {
        return;
    }
    // A text left modified is not what would run.
    if (!AskSave() || editor_->IsModified()) {
        return;
    }
    const plat::ChildProcessRun run =
        ScriptEditorRun(ScriptRunnerPath(), folder_ + file_, ActiveDirection());
    // Relies on ScriptEditorRun giving three arguments.
    CtraceApi::TraceFile("szCommandLine = %s %s %s\n", run.argv[0].c_str(), run.argv[1].c_str(),
                         run.argv[2].c_str());
    Tray(true, true);
    // Start returns at once with 0 or an errno value. On an error the icon stops its animation and
    // Run stays enabled for another try.
    const int error = process_.Start(run, [this](int) { OnScriptEnd(); });
    if (error != 0) {
        Tray(false, true);
        wxMessageBox(
            plat::WxFromSjis(folder_ + file_ + "\n" + plat::SjisFromUtf8(std::strerror(error))),
            GetTitle(), wxOK | wxICON_ERROR, this);
        return;
    }
    // The end of even a very short script is queued for the event loop, so OnScriptEnd cannot run
    // before this line and its Enable is not undone.
    run_->Disable();
}

// Comes for any exit code. The user may have chosen New while the script ran, and then there is no
// file to run.
void CtoolScriptDlg::OnScriptEnd() {
    Tray(false, true);
    run_->Enable(!file_.empty());
}

void CtoolScriptDlg::OnNew(wxCommandEvent&) {
    if (!AskSave()) {
        return;
    }
    file_.clear();
    // Must come before ClearAll, which has no effect on a read-only editor.
    editor_->SetReadOnly(false);
    editor_->ClearAll();
    editor_->EmptyUndoBuffer();
    // Marks the empty text as unmodified, so leaving it untouched raises no save question.
    editor_->SetSavePoint();
    // A read-only file opened before may have disabled the button.
    save_->Enable();
    run_->Disable();
    SetEditorTitle();
    files_->DeselectAll();
    editor_->SetFocus();
}

void CtoolScriptDlg::OnSave(wxCommandEvent&) {
    if (Save()) {
        FillFileList();
    }
}

void CtoolScriptDlg::OnClose(wxCloseEvent& event) {
    // A close that cannot be vetoed asks nothing, because a Cancel could not be honoured; unsaved
    // text is then lost.
    if (event.CanVeto() && !AskSave()) {
        event.Veto();
        return;
    }
    Destroy();
}
