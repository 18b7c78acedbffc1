/*
 * Runs the dialogs that register one word, convert or export dictionary sources, register in bulk
 * and select technical dictionaries. The methods gather input in modal dialogs, and the
 * registration and tool methods then pass it to the Tdic functions, where 0 means success. Those
 * two tell the outcome through msg when there is one, and return 1 for work done and 0 for a
 * cancelled or failed run. Bulk work collects all its input in one DtdicEntries before the target
 * is touched, so a failed read changes no dictionary.
 */
#include "client/modules/tdic/wx/tdicDialogs.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "client/modules/cmd/tdic/cmdTdicSharedDict.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDictMessages.h"
#include "client/modules/data/docParam/dataDocParamDictInfo.h"
#include "client/modules/data/tables/dataStaticTables.h"
#include "client/modules/tdic/tdicDictSource.h"
#include "client/modules/tdic/tdicPartOfSpeech.h"
#include "client/modules/tdic/wx/tdicAutoSelectDlg.h"
#include "client/seams/quorinAppServices.h"
#include "components/msgdesk/msgApi.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "platform/codePage.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/dialogWx.h"
#include "platform/wx/fileChooserWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

// The number fills a %d in the text; for a text without one, callers pass 0.
void Tell(CmsgApi* msg, unsigned style, const char* utf8, int number) {
    if (msg != nullptr) {
        msg->Display(style, plat::Sjis(utf8), number);
    }
}

// A dictionary file another program holds: named, for the user to try
// again. True when rc says so.
bool TellInUse(CmsgApi* msg, int rc, const std::string& file) {
    // The result depends on rc alone: it is true even when msg is null and nothing was shown, so a
    // caller can stop without a second message.
    if (rc != mtcode::kDictInUse) {
        return false;
    }
    if (msg != nullptr) {
        msg->Display(kMsgStyleFailure, kMsgDictInUseNotWritten, file);
    }
    return true;
}

// The result of a run over a source file: done, with the lines of the file
// that were left out named, or failed.
// sourceTooLarge: why the source file sourcePath was not read, when it
// was larger than a source may be.
void TellSourceRun(CmsgApi* msg, int rc, const char* doneUtf8, const char* failedUtf8, int count,
                   const std::vector<size_t>& refusedLines, const std::string& sourcePath,
                   const std::string& sourceTooLarge) {
    // This case comes first because it needs its own format: the code fills the %d of the failure
    // text, and the path and the reason follow on lines of their own.
    if (!sourceTooLarge.empty()) {
        if (msg != nullptr) {
            msg->Display(kMsgStyleFailure, plat::Sjis(failedUtf8) + "\n%s\n%s", rc,
                         sourcePath.c_str(), sourceTooLarge.c_str());
        }
    } else if (rc != 0 || refusedLines.empty()) {
        // Refused lines matter only after a success. With rc 0, a count of 12 and none refused,
        // the notice says 12; with rc 5, the failure text shows 5 and the refused lines go
        // unmentioned.
        Tell(msg, rc == 0 ? kMsgStyleNotice : kMsgStyleFailure, rc == 0 ? doneUtf8 : failedUtf8,
             rc == 0 ? count : rc);
    } else if (msg != nullptr) {
        msg->Display(kMsgStyleCaution,
                     plat::Sjis(doneUtf8) + "\n" + TdicRefusedLinesText(refusedLines), count);
    }
}

// The dictionary file of an entry for the direction.
std::string FileOf(const CmtBridgeDataDict& dict, int direction) {
    // The path name is kept without an extension. The direction picks one, so the same dictionary
    // leads to a different file when the extensions differ.
    return dict.GetPathName() + dict.GetDictExt(direction);
}

// The user and technical dictionaries of the set-up, each once.
std::vector<CmtBridgeDataDict> Dictionaries(const DdataDocParamDictInfo& setup, bool writableOnly) {
    std::vector<CmtBridgeDataDict> out;
    // The document's own list comes first, so its entry is the one kept when the shared list has
    // the same path. The shared list may be null, which the loop condition takes care of.
    const CmtBridgeDataDictList* lists[] = {&setup.m_dictList, setup.m_pShared};
    for (const CmtBridgeDataDictList* list : lists) {
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
            const CmtBridgeDataDict& dict = *list->GetAt(i);
            const int kind = dict.GetKind();
            // Kind is checked apart from path, and an unwanted entry is not remembered as seen. If
            // a path is kDictKindUser in the first list and kDictKindUserWrite in the second, a
            // writable-only call still returns the second.
            const bool wanted = writableOnly
                                    ? kind == kDictKindUserWrite
                                    : kind == kDictKindUserWrite || kind == kDictKindUser ||
                                          kind == kDictKindOptional;
            bool known = false;
            for (const CmtBridgeDataDict& seen : out) {
                // Two entries are the same dictionary when their path names are equal; the
                // displayed names play no part.
                known = known || seen.GetPathName() == dict.GetPathName();
            }
            if (wanted && !known) {
                out.push_back(dict);
            }
        }
    }
    return out;
}

// A small modal dialog built row by row, with OK and Cancel.
class CtdicFormDlg : public platwx::Dialog {
  public:
    CtdicFormDlg(wxWindow* parent, const char* utf8Title)
        : platwx::Dialog(parent, plat::WxLiteral(utf8Title),
                         wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
        rows_ = new wxFlexGridSizer(2, Gap(), Gap());
        rows_->AddGrowableCol(1);
    }
    // The caller creates the control with this dialog as its parent, and gets it back with its own
    // type for reading later. A sizer works as well, since wxSizer::Add takes either, which lets
    // one row hold several controls.
    template <class Control>
    Control* Row(const char* utf8Label, Control* control) {
        rows_->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral(utf8Label)), 0,
                   wxALIGN_CENTER_VERTICAL);
        rows_->Add(control, 1, wxEXPAND);
        return control;
    }
    // Call it after the rows are added. ShowModal hides the dialog at the end without destroying
    // it, so the controls can still be read afterwards.
    int Run() {
        SetContent(rows_, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
        SetMinSize(FromDIP(wxSize(420, -1)));
        return ShowModal();
    }

  private:
    wxFlexGridSizer* rows_;
};

// Positions in the choice equal indexes in dicts. For an empty vector nothing is selected and
// GetSelection gives -1, so callers must rule that out before indexing.
wxChoice* DictionaryChoice(wxWindow* parent, const std::vector<CmtBridgeDataDict>& dicts) {
    auto* choice = new wxChoice(parent, wxID_ANY);
    for (const CmtBridgeDataDict& dict : dicts) {
        choice->Append(plat::WxFromSjis(dict.GetDictName()));
    }
    if (!dicts.empty()) {
        choice->SetSelection(0);
    }
    return choice;
}

// A file chosen with the toolkit's file dialog; empty when cancelled.
std::string ChooseFile(wxWindow* parent, const char* utf8Title, bool save) {
    // Saving asks before an existing file is overwritten; opening accepts only a file that exists.
    wxFileDialog dialog(
        parent, plat::WxLiteral(utf8Title), wxEmptyString, wxEmptyString,
        plat::WxLiteral("辞書ソース (*.txt)|*.txt|すべてのファイル (*)|*"),
        save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return platwx::ShowFileChooser(dialog) == wxID_OK ? plat::SjisFromWx(dialog.GetPath())
                                                      : std::string();
}

}  // namespace

// Registers one word, offering the given word, equivalent and part of speech for editing. Without
// a writable user dictionary it returns 0 and shows nothing.
int CtdicDialogs::CreateDicRegDlg(int direction, CmtBridgeBase*, CmsgApi* msg,
                                  const DdataAppParamPath&, DdataDocParamDictInfo& dictInfo,
                                  std::string_view word, std::string_view second, int pos) {
    const CmtBridgeDataDict* target = dictInfo.m_dictList.GetWriteUserDicInfo();
    if (target == nullptr) {
        return 0;
    }
    CtdicFormDlg dialog(parent_, "辞書登録");
    dialog.Row("登録先",
               new wxStaticText(&dialog, wxID_ANY, plat::WxFromSjis(target->GetDictName())));
    auto* source =
        dialog.Row("見出し語(&W)", new wxTextCtrl(&dialog, wxID_ANY, plat::WxFromSjis(word)));
    auto* equivalent =
        dialog.Row("訳語(&T)", new wxTextCtrl(&dialog, wxID_ANY, plat::WxFromSjis(second)));
    auto* part = dialog.Row("品詞(&P)", new wxChoice(&dialog, wxID_ANY));
    // The names are added in table order, so the selected position can be used to look the name up
    // again.
    for (int n = 0; n < PartOfSpeechNameCount(direction); ++n) {
        part->Append(plat::WxFromSjis(PartOfSpeechNameTable(direction, n)));
    }
    // pos is a position in this list, not a stored code. With 8 names, 3 selects the fourth, while
    // -1 or 8 falls back to the first.
    part->SetSelection(pos >= 0 && pos < static_cast<int>(part->GetCount()) ? pos : 0);
    // A dictionary another program holds: the dialog comes back with the
    // entry, for the user to register it again.
    int rc = mtcode::kDictInUse;
    // The in-use code is preset just to enter the loop; 0 or any other failure leaves it. The same
    // dialog object is run again, which is why its fields still hold the entry.
    while (rc == mtcode::kDictInUse) {
        if (dialog.Run() != wxID_OK) {
            return 0;
        }
        const std::string headword = plat::SjisFromWx(source->GetValue());
        const std::string translation = plat::SjisFromWx(equivalent->GetValue());
        // An empty field ends the registration with 0 after the message, without another round of
        // the dialog.
        if (headword.empty() || translation.empty()) {
            Tell(msg, kMsgStyleCaution, "見出し語と訳語を入力して下さい。", 0);
            return 0;
        }
        // The dictionary stores a code for the part of speech, so the list position is turned into
        // a name and the name into the code.
        rc = TdicPutIntoDictionary(FileOf(*target, direction),
                                   {{headword,
                                     {translation, TdicPosCodeOfName(PartOfSpeechNameTable(
                                                       direction, part->GetSelection()))}}});
        // The result is not needed, because rc itself decides whether the loop goes round again.
        TellInUse(msg, rc, FileOf(*target, direction));
    }
    if (rc != 0) {
        Tell(msg, kMsgStyleFailure, "辞書に登録できませんでした。(%d)", rc);
        return 0;
    }
    return 1;
}

int CtdicDialogs::CreateDicToolDlg(EcmdTdicTool tool, int direction, CmtBridgeBase*, CmsgApi* msg,
                                   CmtBridgeManageDictID*, const DdataAppParamPath&,
                                   DdataDocParamDictInfo& dictInfo) {
    const std::vector<CmtBridgeDataDict> all = Dictionaries(dictInfo, false);
    if (tool == EcmdTdicTool::kConvert) {
        const std::string from = ChooseFile(parent_, "変換する辞書ソース", false);
        // The second chooser is skipped when the first was cancelled. to is then empty as well, so
        // one test covers both.
        const std::string to =
            from.empty() ? from : ChooseFile(parent_, "変換後の辞書ソース", true);
        if (to.empty()) {
            return 0;
        }
        DtdicEntries entries;
        std::vector<size_t> refused;
        std::string tooLarge;
        int rc = TdicReadDictSource(from, entries, &refused, &tooLarge);
        // The source has been read into entries by now, and the output is written only if that
        // succeeded.
        if (rc == 0) {
            rc = TdicWriteDictSource(to, TdicSwapDictSource(entries));
        }
        TellSourceRun(msg, rc, "%d 件を変換しました。", "変換できませんでした。(%d)",
                      static_cast<int>(entries.size()), refused, from, tooLarge);
        return rc == 0 ? 1 : 0;
    }
    if (tool == EcmdTdicTool::kDecompile) {
        CtdicFormDlg dialog(parent_, "辞書ソース出力");
        auto* which = dialog.Row("辞書(&D)", DictionaryChoice(&dialog, all));
        // An empty list is tested before the dialog is run, so it never shows and the selection
        // below is a valid index.
        if (all.empty() || dialog.Run() != wxID_OK) {
            return 0;
        }
        const std::string to = ChooseFile(parent_, "出力する辞書ソース", true);
        if (to.empty()) {
            return 0;
        }
        DtdicEntries entries;
        // The direction of the call decides which of the dictionary's files is read.
        int rc = TdicReadDictionary(
            FileOf(all[static_cast<size_t>(which->GetSelection())], direction), entries);
        if (rc == 0) {
            rc = TdicWriteDictSource(to, entries);
        }
        // One number serves both texts: the count of entries after a success, the error code after
        // a failure.
        Tell(msg, rc == 0 ? kMsgStyleNotice : kMsgStyleFailure,
             rc == 0 ? "%d 件を出力しました。" : "出力できませんでした。(%d)",
             rc == 0 ? static_cast<int>(entries.size()) : rc);
        return rc == 0 ? 1 : 0;
    }
    // Targets come from writable and sources from all, so a position in one control must not be
    // used with the other's vector.
    const std::vector<CmtBridgeDataDict> writable = Dictionaries(dictInfo, true);
    CtdicFormDlg dialog(parent_, "辞書一括登録");
    auto* target = dialog.Row("登録先(&T)", DictionaryChoice(&dialog, writable));
    auto* sources =
        dialog.Row("登録元の辞書(&S)", new wxListBox(&dialog, wxID_ANY, wxDefaultPosition,
                                                     wxSize(-1, 120), 0, nullptr, wxLB_EXTENDED));
    for (const CmtBridgeDataDict& dict : all) {
        sources->Append(plat::WxFromSjis(dict.GetDictName()));
    }
    auto* file = new wxTextCtrl(&dialog, wxID_ANY);
    auto* browse = new wxButton(&dialog, wxID_ANY, plat::WxLiteral("参照(&R)..."));
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(file, 1, wxALIGN_CENTER_VERTICAL);
    fileRow->Add(browse, 0, wxLEFT, dialog.Gap());
    dialog.Row("登録元のソース(&F)", fileRow);
    // The handler refers to the local dialog, which outlives every click because Run returns
    // before the dialog goes out of scope. A cancelled chooser leaves the path already in the
    // field.
    platwx::BindAfterClick(*browse, browse->GetId(), [&dialog, file] {
        const std::string chosen = ChooseFile(&dialog, "登録元のソース", false);
        if (!chosen.empty()) {
            file->ChangeValue(plat::WxFromSjis(chosen));
        }
    });
    // Must be tested before Run: without a writable dictionary the target choice has no selection
    // to index with.
    if (writable.empty()) {
        Tell(msg, kMsgStyleCaution, "書き込み可能なユーザー辞書がありません。", 0);
        return 0;
    }
    if (dialog.Run() != wxID_OK) {
        return 0;
    }
    DtdicEntries entries;
    int rc = 0;
    wxArrayInt chosen;
    sources->GetSelections(chosen);
    for (int index : chosen) {
        // The first failure is kept and the remaining dictionaries are not read. If the second of
        // three gives 7, the third is skipped and rc stays 7.
        rc = rc != 0
                 ? rc
                 : TdicReadDictionary(FileOf(all[static_cast<size_t>(index)], direction), entries);
    }
    std::vector<size_t> refused;
    const std::string source = plat::SjisFromWx(file->GetValue());
    std::string tooLarge;
    // The source file is optional and is read after the dictionaries, into the same entries. An
    // empty field is no error.
    if (rc == 0 && !source.empty()) {
        rc = TdicReadDictSource(source, entries, &refused, &tooLarge);
    }
    // A shared target is written as a registration writes it: held, then
    // uploaded and given back.
    const CmtBridgeDataDict& into = writable[static_cast<size_t>(target->GetSelection())];
    // Direction 1 is held as a Japanese-English dictionary, any other as English-Japanese.
    CcmdTdicSharedWrite shared(
        CsharedFileMgr::GetInstance(), msg,
        direction == 1 ? CsharedFileMgr::kTypeDictJE : CsharedFileMgr::kTypeDictEJ,
        into.GetPathName(), into.GetDictName());
    // Prepare is called only when all reading succeeded, so a bad source never holds the target.
    // mayWrite also keeps a refusal by Prepare apart from a read error, as rc is 0 in the first
    // case and not in the second.
    const bool mayWrite = rc == 0 && shared.Prepare();
    if (mayWrite) {
        rc = TdicPutIntoDictionary(FileOf(into, direction), entries);
    }
    // Runs whether or not the write went ahead, and before the outcome is told.
    shared.Finish();
    if (rc == 0 && !mayWrite) {
        return 0;  // the shared-file service said why
    }
    // The test of mayWrite matters: a source dictionary can give the in-use code too, and naming
    // the target's file would then be wrong. Such a read failure goes on to the general text
    // below.
    if (mayWrite && TellInUse(msg, rc, FileOf(into, direction))) {
        return 0;
    }
    // The count is that of the collected entries, from the chosen dictionaries and the source file
    // together, while refused lines can come from the file alone.
    TellSourceRun(msg, rc, "%d 件を登録しました。", "一括登録できませんでした。(%d)",
                  static_cast<int>(entries.size()), refused, source, tooLarge);
    return rc == 0 ? 1 : 0;
}

// Anything but wxID_OK, including closing the window, counts as cancel.
int CtdicDialogs::RunAutoSelectDlg(CeditNEditBase& editor, DdataDocParamDictInfo& dictInfo,
                                   std::uint32_t techColor, const std::string& systemFolder) {
    // Without application services the dialog still runs, with a null parameter set.
    CquorinAppServices* app = QuorinAppServices();
    CtdicAutoSelectDlg dialog(parent_, editor, dictInfo, techColor, systemFolder,
                              app != nullptr ? app->GetAppParam() : nullptr);
    return dialog.ShowModal() == wxID_OK ? kCmdTdicIdOk : kCmdTdicIdCancel;
}
