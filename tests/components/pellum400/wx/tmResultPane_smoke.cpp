// Smoke test of the library's window side under Xvfb: the pane is made in a
// bar of a small frame as the library makes it, a similar search runs on a
// thread of its own, and the frame must receive "search started" and
// "search ended" as registered-message events carrying the pane while the
// pane fills with the rows, the differing words marked. A screenshot is taken
// (TM_PANE_SHOT) and checked to show more than a blank window. The selected
// row is copied to the clipboard and read back. The preference dialog is
// built and worked without being shown.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "components/pellum400/engine/tmEngine.h"
#include "components/pellum400/engine/tmPaneApi.h"
#include "components/pellum400/wx/tmExportChoiceDialog.h"
#include "components/pellum400/wx/tmLibraryEvent.h"
#include "components/pellum400/wx/tmPaneSide.h"
#include "components/pellum400/wx/tmPreferenceDialog.h"
#include "components/pellum400/wx/tmResultPane.h"
#include "platform/codePage.h"
#include "support/runProgram.h"
#include "support/tempDir.h"

namespace {

int g_result = 1;

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    g_result = 1;
}

class SmokeApp : public wxApp {
  public:
    bool OnInit() override {
        engine_.SetNames(dir_.File("t.ini"), "/c/", dir_.Folder());
        engine_.Init();
        engine_.AddPair("Save the file before you close the window.",
                        plat::Sjis("ウィンドウを閉じる前にファイルを保存してください。"), "user");
        engine_.AddPair("Save the document before you close the window.",
                        plat::Sjis("ウィンドウを閉じる前に文書を保存してください。"), "user");
        engine_.AddPair("Close the window.", plat::Sjis("ウィンドウを閉じます。"), "user");
        side_ = pellum::TmMakePane(
            engine_, [](const std::string&) {}, [](const pellum::TmMemoryInfo&) { return 0; });
        engine_.SetNotifier(&side_->Notifier());

        frame_ =
            new wxFrame(nullptr, wxID_ANY, "Translation memory", wxPoint(0, 0), wxSize(820, 240));
        auto* bar = new wxPanel(frame_);
        frame_->Bind(wxEVT_THREAD, [this](wxThreadEvent& event) {
            uintptr_t code = 0;
            void* window = nullptr;
            if (!pellum::TmReadLibraryEvent(event, pellum::kTmSearchNotifyName, &code, &window)) {
                return;
            }
            codes_.push_back(static_cast<int>(code));
            windows_.push_back(window);
            if (codes_.size() == 2) {
                CallAfter([this] { Check(); });
            }
        });
        // The font is set before the pane is made, as the program does, and
        // changed once it is up.
        side_->SetResultFont(plat::Sjis("IPAGothic"), 14);
        if (!side_->Create(bar, frame_)) {
            Fail("no pane");
            return false;
        }
        auto* pane = static_cast<pellum::CtmPaneSide*>(side_.get())->Pane();
        if (pane->List()->GetFont().GetPointSize() != 14 || !ScoreLabelFits(*pane)) {
            Fail("the pane was not made in its font");
        }
        side_->SetResultFont(plat::Sjis("IPAGothic"), 16);
        frame_->Show();
        search_ = std::thread(
            [this] { engine_.SearchSimilar("Save the file before you close this window."); });
        return true;
    }

    int OnExit() override {
        if (search_.joinable()) {
            search_.join();
        }
        return wxApp::OnExit();
    }

  private:
    // The similarity column shows its whole label in the pane's font.
    static bool ScoreLabelFits(pellum::CtmResultPane& pane) {
        wxDataViewColumn* score = pane.List()->GetColumn(pellum::CtmResultPane::kScore);
        return score->GetWidth() >=
               pane.List()->GetTextExtent(score->GetTitle()).x + pane.List()->FromDIP(12);
    }

    // The source and translation columns share the pane's width beside the
    // similarity and a memory name column that fits its title and names
    // (the list reports the last column drawn to its end).
    static bool SentencesFillThePane(pellum::CtmResultPane& pane) {
        wxDataViewCtrl& list = *pane.List();
        using Column = pellum::CtmResultPane::Column;
        const int names =
            std::max(list.GetTextExtent(list.GetColumn(Column::kMemory)->GetTitle()).x,
                     list.GetTextExtent("user").x);
        const int share = (pane.GetClientSize().GetWidth() -
                           list.GetColumn(Column::kScore)->GetWidth() - names - list.FromDIP(28)) /
                          2;
        return std::abs(list.GetColumn(Column::kSource)->GetWidth() - share) <= 2 &&
               list.GetColumn(Column::kTarget)->GetWidth() ==
                   list.GetColumn(Column::kSource)->GetWidth();
    }

    void Check() {
        search_.join();
        wxYield();
        wxMilliSleep(300);
        wxYield();
        g_result = 0;
        auto* pane = static_cast<pellum::CtmPaneSide*>(side_.get())->Pane();
        void* paneWindow = static_cast<wxWindow*>(pane);
        if (codes_ != std::vector<int>{1, 2} || windows_[0] != paneWindow ||
            windows_[1] != paneWindow) {
            Fail("the frame was not told of the search");
        }
        std::string out;
        const char* shot = std::getenv("TM_PANE_SHOT");
        std::string file = shot != nullptr ? shot : dir_.File("pane.png");
        if (testsupport::RunProgram({"/usr/bin/import", "-window", "root", file}, &out) != 0) {
            Fail("no screenshot");
        }
        out.clear();
        if (g_result == 0 &&
            (testsupport::RunProgram({"/usr/bin/identify", "-format", "%k", file}, &out) != 0 ||
             std::stoi(out.empty() ? "0" : out) < 16)) {
            Fail("screenshot looks blank");
        }
        using Column = pellum::CtmResultPane::Column;
        // "Close the window." is too far from the sentence to be listed; the
        // best row marks "the" where the sentence has "this", the second
        // "document" as well, and nothing else.
        if (pane->Rows().size() != 2 || pane->List()->GetModel() == nullptr ||
            pane->CellText(0, Column::kScore) != "88%" ||
            pane->CellText(0, Column::kSource) !=
                "Save the file before you close <span background=\"#FFE08A\">the</span> "
                "window." ||
            pane->CellText(0, Column::kTarget) !=
                wxString::FromUTF8("ウィンドウを閉じる前にファイルを保存してください。") ||
            pane->CellText(1, Column::kScore) != "77%" ||
            pane->CellText(1, Column::kSource) !=
                "Save the <span background=\"#FFE08A\">document</span> before you close "
                "<span background=\"#FFE08A\">the</span> window." ||
            pane->CellText(1, Column::kMemory) != "user") {
            Fail("unexpected rows");
        }
        if (pane->List()->GetFont().GetPointSize() != 16 || !ScoreLabelFits(*pane)) {
            Fail("the similarity label is cut");
        }
        if (!SentencesFillThePane(*pane)) {
            Fail("the sentences are cut beside an empty part of the pane");
        }
        // A memory another program held is named above the rows shown, until
        // a search reaches every memory again.
        const std::string held = dir_.File("held.tmdb");
        for (const bool inUse : {true, false}) {
            side_->Notifier().ShowResults(
                pane->Rows(), inUse ? std::vector<std::string>{held} : std::vector<std::string>{});
            wxYield();
            if (pane->Rows().size() != 2 ||
                pane->InUseNote().Contains(wxString::FromUTF8(held)) != inUse) {
                Fail(inUse ? "the memory in use is not named" : "the note outlived its search");
            }
        }
        engine_.Select(1);
        wxTextDataObject copied;
        if (!side_->CopySelected() || !wxTheClipboard->Open() || !wxTheClipboard->GetData(copied)) {
            Fail("nothing copied");
        } else if (copied.GetText() !=
                   wxString::FromUTF8("Save the document before you close the window.\t"
                                      "ウィンドウを閉じる前に文書を保存してください。")) {
            Fail("copied text");
        }
        wxTheClipboard->Close();
        // The memories in use are listed, the first that new pairs go to
        // selected; a memory chosen for new pairs is shown at once and made
        // so by OK alone; the file operation runs on the selected one and
        // the list shows what it left.
        const std::string client = dir_.File("client");
        if (engine_.CreateMemory(client, "client", pellum::kTmLangEnglish) != pellum::kTmOk) {
            Fail("no second memory");
        }
        std::vector<std::string> operated;
        pellum::CtmPreferenceDialog::MemoryActions actions;
        actions.fileOperation = [&operated](const pellum::TmMemoryInfo& memory) {
            operated.push_back(memory.path);
            return std::vector<pellum::TmMemoryInfo>{memory};
        };
        actions.choose = [this](const pellum::TmMemoryInfo& memory) {
            return engine_.ChooseForRegistration(memory.path) == pellum::kTmOk;
        };
        pellum::CtmPreferenceDialog dialog(frame_, {60, 90, 15}, engine_.MemoryList(),
                                           std::move(actions));
        dialog.PaneRows()->SetValue(500);  // above the range: held at its top
        pellum::TmPreferences values = dialog.Values();
        if (values.paneMinScore != 60 || values.runMinScore != 90 ||
            values.paneRows != pellum::TmPreferences::kMaxRows) {
            Fail("preference dialog values");
        }
        wxListCtrl* list = dialog.Memories();
        auto marks = [list] {
            std::string shown;
            for (int row = 0; row < list->GetItemCount(); ++row) {
                shown += list->GetItemText(row, 3).empty() ? "-" : "o";
            }
            return shown;
        };
        if (list->GetItemCount() != 3 ||
            list->GetItemText(1, 4) != wxString::FromUTF8(dir_.File("dic/user_je")) ||
            marks() != "oo-" ||
            list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) != 0 ||
            // The memory new pairs go to already: nothing to choose.
            dialog.ChooseButton()->IsEnabled() || !dialog.FileOperationButton()->IsEnabled()) {
            Fail("memories of the preference dialog");
        }
        list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        auto press = [](wxButton* button) {
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        };
        press(dialog.ChooseButton());
        if (marks() != "-oo" || dialog.ChooseButton()->IsEnabled() ||
            engine_.WritableUserPath() != dir_.File("dic/user")) {
            Fail("a memory chosen for new pairs before OK");
        }
        if (!static_cast<wxWindow&>(dialog).TransferDataFromWindow() ||
            engine_.WritableUserPath() != client) {
            Fail("a memory chosen for new pairs after OK");
        }
        list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        press(dialog.FileOperationButton());
        if (operated != std::vector<std::string>{dir_.File("dic/user_je")} ||
            list->GetItemCount() != 1) {
            Fail("file operation of the preference dialog");
        }
        CheckExportChoice();
        // The pane goes with its bar; the window side forgets it.
        pane->GetParent()->Destroy();
        if (side_->Show(true)) {
            Fail("a destroyed pane still answers");
        }
        engine_.SetNotifier(nullptr);
        side_.reset();
        frame_->Destroy();
    }

    // The export's list of memories: every button in Japanese, wide enough
    // for its whole title, the first memory chosen. It is shown for the
    // screenshot (TM_EXPORT_SHOT).
    void CheckExportChoice() {
        wxArrayString names;
        names.Add("user");
        names.Add("client");
        auto* choice = new pellum::CtmExportChoiceDialog(frame_, names);
        choice->Show();
        wxYield();
        wxMilliSleep(300);
        wxYield();
        wxWindowList children = choice->GetChildren();
        for (wxWindow* child : children) {
            auto* button = dynamic_cast<wxButton*>(child);
            if (button != nullptr && button->GetLabel() != wxString::FromUTF8("キャンセル") &&
                button->GetLabel() != "OK") {
                Fail("an export list's button is not in Japanese");
            }
        }
        wxFont bold = choice->GetFont().Bold();
        int title = 0;
        choice->GetTextExtent(choice->GetTitle(), &title, nullptr, nullptr, nullptr, &bold);
        if (choice->GetSize().x < title + choice->FromDIP(64) || choice->Selection() != 0) {
            Fail("export list");
        }
        if (const char* shot = std::getenv("TM_EXPORT_SHOT"); shot != nullptr) {
            std::string out;
            testsupport::RunProgram({"/usr/bin/import", "-window", "root", shot}, &out);
        }
        choice->Destroy();
    }

    testsupport::TempDir dir_;
    pellum::CtmEngine engine_;
    std::unique_ptr<pellum::CtmPaneApi> side_;
    wxFrame* frame_ = nullptr;
    std::thread search_;
    std::vector<int> codes_;
    std::vector<void*> windows_;
};

}  // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new SmokeApp);
    int rc = wxEntry(argc, argv);
    if (rc != 0) {
        std::fprintf(stderr, "the toolkit ended with %d\n", rc);
    }
    return rc != 0 ? rc : g_result;
}
