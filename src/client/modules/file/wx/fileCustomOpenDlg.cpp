/*
 * Runs the open, insert and save-as dialogs and gathers the answer in m_choice. The constructor
 * loads the remembered choices and registers the dialog as its own customize hook, through which
 * the toolkit has the extra controls added, updated and read back. ShowModal shows the chooser
 * again until the questions about the name are settled, then ChooseFilterAndScript settles the
 * filter and script. What the controls hold is copied to members, so the code after the chooser
 * closes works from those and not from the controls.
 */
#include "client/modules/file/wx/fileCustomOpenDlg.h"

#include <wx/msgdlg.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataCodePage.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/file/fileSaveAsType.h"
#include "client/modules/file/fileTypeKinds.h"
#include "client/modules/file/wx/fileFilterScriptDlg.h"
#include "client/seams/quorinCommandIds.h"
#include "platform/codePageConverter.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"
#include "platform/wx/messageButtonsWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

// EncodingNames passes the indexes 0 to 6 to GetCodePageByIndex, so each of them must stand for a
// code page there.
constexpr int kEncodingCount = 7;
// The toolkit's chooser says nothing when the user picks another file type,
// so the dialog looks this often while it is shown.
constexpr int kTypeWatchMilliseconds = 200;

long DialogStyle(const DcmdFileDialogRequest& request) {
    // Save as asks about overwriting itself, about the name it will write.
    return request.commandId == kCmdFileSaveAs ? 0 : wxFD_FILE_MUST_EXIST;
}

// Proposes a name without a folder: the title loses its direction suffix and gains the output
// suffix of the type. It starts from the request's name each time, so suffixes do not pile up as
// the user tries several types.
std::string SaveAsName(const CdataAppParam& app, const DcmdFileDialogRequest& request,
                       int filterIndex) {
    std::string folder;
    std::string title;
    std::string extension;
    SplitFileTitle(request.fileName, folder, title, extension);
    return CdataAppParam::RemoveDirectionSuffix(title) +
           app.GetOutputSuffix(request.direction, filterIndex, true);
}

}  // namespace

CfileCustomOpenDlg::CfileCustomOpenDlg(wxWindow* parent, CdataAppParam& app,
                                       const DcmdFileDialogRequest& request,
                                       CfileScriptListApi* scripts)
    : CfileCustomDlg(parent, app, request.commandId, request.commandId != kCmdFileSaveAs,
                     request.fileName, DialogStyle(request), request.filter, request.filterIndex),
      m_app(app),
      m_request(request),
      m_filters(app, request.commandId == kCmdFileSaveAs, scripts),
      m_direction(request.direction) {
    m_filterChoice = m_memory.LoadFilterChoice();
    m_scriptChoice = m_memory.LoadScriptChoice();
    if (IsSaveAs()) {
        m_encodingChoice = GetCodePageIndex(plat::kCodePageSjis);
        m_openAfterChoice = m_memory.LoadOpenAfterSave();
        // The type the proposed name was made for. UpdateCustomControls compares against it, so a
        // name the user has typed is replaced only when the type changes.
        m_namedFilterIndex = GetChosenFilterIndex();
        SetFilename(plat::WxFromSjis(SaveAsName(app, request, m_namedFilterIndex)));
    }
    // Comes after the base constructor has set the remembered folder, so a folder in the request
    // wins.
    if (!request.folder.empty()) {
        SetDirectory(plat::WxFromSjis(request.folder));
    }
    // Needed before the dialog is shown, since the toolkit calls the hook then to create the
    // controls.
    SetCustomizeHook(*this);
    m_typeWatch.SetOwner(this);
    Bind(wxEVT_TIMER, &CfileCustomOpenDlg::OnTypeWatch, this, m_typeWatch.GetId());
}

bool CfileCustomOpenDlg::IsSaveAs() const {
    return m_request.commandId == kCmdFileSaveAs;
}

// ShowModal turns the selected position back into a code page, with GetCodePageByIndex for save as
// and GetReadingCodePageByIndex otherwise. The names must therefore keep the order of the matching
// lookup.
std::vector<std::string> CfileCustomOpenDlg::EncodingNames() const {
    if (!IsSaveAs()) {
        return GetReadingCodePageNames();
    }
    std::vector<std::string> names;
    for (int i = 0; i < kEncodingCount; ++i) {
        names.push_back(GetCodePageDisplayName(GetCodePageByIndex(i)));
    }
    return names;
}

void CfileCustomOpenDlg::AddCustomControls(wxFileDialogCustomize& customizer) {
    if (m_request.commandId == kCmdFileOpen) {
        m_ej = customizer.AddRadioButton(wxString::FromUTF8("ＥＪ (英→日)(&E)"));
        m_je = customizer.AddRadioButton(wxString::FromUTF8("ＪＥ (日→英)(&J)"));
        // Without a document's direction the chooser shows EJ chosen, and
        // what it shows is what opens.
        if (m_direction != 1) {
            m_direction = 0;
        }
        (m_direction == 1 ? m_je : m_ej)->SetValue(true);
        // The buttons write m_direction at once, so CurrentKind sees the change and ShowModal can
        // use the value after the chooser has closed.
        m_ej->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_direction = 0; });
        m_je->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_direction = 1; });
    }
    std::vector<wxString> encodings;
    for (const std::string& name : EncodingNames()) {
        encodings.push_back(plat::WxFromSjis(name));
    }
    // The chooser shows a label's text as it stands, without a key (its
    // own Cancel takes Alt+C): the list is reached with Tab.
    m_encodingLabel = customizer.AddStaticText(wxString::FromUTF8("エンコード:"));
    m_encoding = customizer.AddChoice(encodings.size(), encodings.data());
    // Starts from the stored choice, so an encoding picked before a declined question is selected
    // again when the controls are rebuilt.
    m_encoding->SetSelection(m_encodingChoice);

    if (IsSaveAs()) {
        m_openAfter = customizer.AddCheckBox(
            wxString::FromUTF8("保存後関連付けされたアプリケーションでファイルを開く(&O)"));
        m_openAfter->SetValue(m_openAfterChoice);
    }
}

// The kind that decides which controls are enabled while the chooser is shown. It is provisional:
// ShowModal works out the final kind from the confirmed path.
int CfileCustomOpenDlg::CurrentKind() const {
    const int filterIndex = GetChosenFilterIndex();
    int kind = FileKindOfFileType(m_request.commandId, filterIndex, m_direction,
                                  m_app.IsEditionCortexa() != 0);
    const std::string name = plat::SjisFromWx(GetCurrentlySelectedFilename());
    // For open and insert, type 1 and types without a kind leave the decision to the extension of
    // the selected name. In save as the type alone decides.
    if ((kind <= 0 || filterIndex == 1) && !name.empty() && !IsSaveAs()) {
        int direction = -1;
        kind = FileKindOfExtension(GetPathExt(name), direction);
    }
    return kind;
}

void CfileCustomOpenDlg::UpdateCustomControls() {
    if (IsSaveAs()) {
        // The name follows the file type: a new type gives the document's
        // name the ending of that type.
        const int filterIndex = GetChosenFilterIndex();
        // The index is the toolkit's plus one, so a toolkit answer of -1 arrives as 0 and is
        // passed over.
        if (filterIndex >= 1 && filterIndex != m_namedFilterIndex) {
            m_namedFilterIndex = filterIndex;
            SetFilename(plat::WxFromSjis(SaveAsName(m_app, m_request, filterIndex)));
        }
    }
    const int kind = CurrentKind();
    const bool text = IsTextKind(kind);
    // Kept for ChooseFilterAndScript, which runs after the chooser has closed.
    m_textKind = text;
    m_encodingLabel->Enable(text);
    m_encoding->Enable(text);
    // The check box is created for save as only, hence the test.
    if (m_openAfter != nullptr) {
        m_openAfter->Enable(kind != 6);
    }
}

// Save as lists the kinds that are not text, so a new kind counts as text there until it is added;
// the other commands ask IsSourceTextKind.
bool CfileCustomOpenDlg::IsTextKind(int kind) const {
    // Until a type or a name says otherwise the file may be text. Encodings,
    // filters and scripts work on text; a native file goes as it is.
    return kind <= 0 || (IsSaveAs() ? !(kind == 6 || kind == 7 || kind == 9)
                                    : CdataAppParam::IsSourceTextKind(kind) != 0);
}

// Makes the name and type in m_choice agree; false means the user declined and the chooser must be
// shown again. kSwitch changes only the type. After a yes to kAsk only the path changes: "a.csv"
// becomes "a.txt" when the first pattern of the chosen type is "*.txt".
bool CfileCustomOpenDlg::SettleSaveAsType() {
    const DfileSaveAsType type =
        ResolveSaveAsType(m_request.filter, m_choice.filterIndex, m_choice.path);
    if (type.verdict == DfileSaveAsType::kAsk) {
        // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is taken as the
        // name.
        const std::string name = m_choice.path.substr(m_choice.path.rfind('/') + 1);
        const std::string renamed =
            ChangeFileExt(m_choice.path, FileTypeExtension(m_request.filter, type.filterIndex));
        wxMessageDialog ask(
            this,
            wxString::FromUTF8("「") + plat::WxFromSjis(name) +
                wxString::FromUTF8("」の拡張子は、選択されたファイルの種類と合いません。\n「") +
                plat::WxFromSjis(renamed.substr(renamed.rfind('/') + 1)) +
                wxString::FromUTF8("」として保存しますか?"),
            wxString::FromUTF8("名前を付けて保存"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
        platwx::JapaneseButtons(ask);
        if (ask.ShowModal() != wxID_YES) {
            // Puts the name back as it was typed, ready to be corrected in the next round.
            SetFilename(plat::WxFromSjis(name));
            return false;
        }
        m_choice.path = renamed;
    }
    m_choice.filterIndex = type.filterIndex;
    // The type may just have been switched, so the value from UpdateCustomControls can be out of
    // date.
    m_textKind = IsTextKind(FileKindOfFileType(kCmdFileSaveAs, m_choice.filterIndex, m_direction,
                                               m_app.IsEditionCortexa() != 0));
    return true;
}

void CfileCustomOpenDlg::TransferDataFromCustomControls() {
    // No selection (-1) is stored as the first entry, since the choice is used as an index later.
    m_encodingChoice = m_encoding->GetSelection() < 0 ? 0 : m_encoding->GetSelection();
    m_openAfterChoice = m_openAfter != nullptr && m_openAfter->GetValue();
}

// Fills the three script paths of m_choice. It returns false only when the user cancels the filter
// dialog; a file that is not text succeeds with all three empty.
bool CfileCustomOpenDlg::ChooseFilterAndScript() {
    m_choice.filterPath.clear();
    m_choice.filterScriptPath.clear();
    m_choice.scriptPath.clear();
    if (!m_textKind) {
        return true;
    }
    // Without a direction the lists for EJ (0) are loaded.
    m_filters.Load(m_direction < 0 ? 0 : m_direction);
    const std::vector<std::string> filters = m_filters.FilterNames();
    const std::vector<std::string> scripts = m_filters.ScriptNames();
    // The second dialog appears only if one of the lists offers more than one entry; otherwise the
    // remembered choices are used without asking.
    if (filters.size() > 1 || scripts.size() > 1) {
        CfileFilterScriptDlg dialog(GetParent(), GetTitle(), filters, m_filterChoice, scripts,
                                    m_scriptChoice);
        if (dialog.ShowModal() != wxID_OK) {
            return false;
        }
        m_filterChoice = dialog.GetFilterChoice();
        m_scriptChoice = dialog.GetScriptChoice();
    }
    m_choice.filterPath = m_filters.FilterPath(m_filterChoice);
    m_choice.filterScriptPath = m_filters.GetFilterRunnerPath();
    m_choice.scriptPath = m_filters.ScriptPath(m_scriptChoice);
    return true;
}

// Adds the output suffix of the type to a name without an extension. A name with one stays as it
// is, so "report.v2" is written under that name.
std::string CfileCustomOpenDlg::PathToWrite(const std::string& chosen, int filterIndex) const {
    if (!GetPathExt(chosen).empty()) {
        return chosen;
    }
    return chosen + m_app.GetOutputSuffix(m_direction, filterIndex, false);
}

void CfileCustomOpenDlg::OnTypeWatch(wxTimerEvent&) {
    // UpdateCustomControls uses the encoding controls unchecked, so they must exist first. Ticks
    // on which the type has not changed do nothing.
    if (m_encoding != nullptr && GetChosenFilterIndex() != m_watchedFilterIndex) {
        m_watchedFilterIndex = GetChosenFilterIndex();
        UpdateCustomControls();
    }
}

int CfileCustomOpenDlg::ShowModal() {
    for (;;) {
        // Taken before the timer starts, so the first tick does not mistake the initial type for a
        // change.
        m_watchedFilterIndex = GetChosenFilterIndex();
        m_typeWatch.Start(kTypeWatchMilliseconds);
        const int answer = CfileCustomDlg::ShowModal();
        // Stopped before any question is put, as a tick would update controls that belong to the
        // shown chooser.
        m_typeWatch.Stop();
        if (answer != wxID_OK) {
            return answer;
        }
        m_choice.filterIndex = GetChosenFilterIndex();
        m_choice.path = GetChosenPath();
        if (IsSaveAs()) {
            if (!SettleSaveAsType()) {
                continue;
            }
            // Comes after the type is settled, because the suffix depends on it, and before the
            // test for an existing file, which must see the path that will be written.
            m_choice.path = PathToWrite(m_choice.path, m_choice.filterIndex);
            if (plat::FileExists(m_choice.path)) {
                wxMessageDialog ask(this,
                                    plat::WxFromSjis(m_choice.path) +
                                        wxString::FromUTF8("は既に存在します。\n上書きしますか?"),
                                    wxString::FromUTF8("名前を付けて保存"),
                                    wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
                platwx::JapaneseButtons(ask);
                if (ask.ShowModal() != wxID_YES) {
                    // Offers the name with any extension added or changed above, so the user edits
                    // what would have been written.
                    SetFilename(
                        plat::WxFromSjis(m_choice.path.substr(m_choice.path.rfind('/') + 1)));
                    continue;
                }
            }
            // The type written is the one to start with next time.
            m_memory.StoreChoice(m_choice.path, m_choice.filterIndex);
            m_memory.StoreOpenAfterSave(m_openAfterChoice);
            m_choice.openAfterSave = m_openAfterChoice;
        } else if (m_request.commandId == kCmdFileInsert && m_direction != m_request.direction) {
            wxMessageDialog ask(
                this,
                wxString::FromUTF8("指定された以下のファイルは、作業中のウィンドウと翻訳種別が合っ"
                                   "ていません。\n強制的に挿入しますか?\n\n") +
                    plat::WxFromSjis(m_choice.path),
                GetTitle(), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
            platwx::JapaneseButtons(ask);
            if (ask.ShowModal() != wxID_YES) {
                continue;
            }
        }
        if (!ChooseFilterAndScript()) {
            // Cancelling the filter dialog ends the whole dialog instead of going back to the
            // chooser.
            return wxID_CANCEL;
        }
        int direction = -1;
        int contentKind = 0;
        const int detected = m_app.DetectFileKind(m_choice.path, direction, contentKind);
        const int typed = FileKindOfFileType(m_request.commandId, m_choice.filterIndex, m_direction,
                                             m_app.IsEditionCortexa() != 0);
        // Save as goes by the type. For the others a type with a kind of its own wins over
        // detection, except type 1: in the open list index 3 gives 1, while index 1 gives whatever
        // was detected.
        m_choice.kind =
            IsSaveAs() ? typed : (typed > 0 && m_choice.filterIndex != 1 ? typed : detected);
        // A native file says its own direction.
        m_choice.direction = !IsSaveAs() && (direction == 0 || direction == 1) &&
                                     (detected == 6 || detected == 7 || detected == 9)
                                 ? direction
                                 : m_direction;
        m_choice.codePage = IsSaveAs() ? GetCodePageByIndex(m_encodingChoice)
                                       : GetReadingCodePageByIndex(m_encodingChoice);
        // Reached only when nothing was cancelled, so an abandoned round does not change the
        // remembered filter and script.
        m_memory.StoreFilterAndScript(m_filterChoice, m_scriptChoice);
        return answer;
    }
}
