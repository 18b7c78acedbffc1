// A document window end to end under a display (the test starts Xvfb): a
// generated document is opened into the window's panes, text is typed into
// the first translation (through the pane's input handler), a notification
// of the equivalents pane reaches the view, a press in the pane moves the
// caret, the window is split by the split
// command and a boundary release, the menus' states are asked through the
// frame, and closing the window asks whether to save (the
// test answers Yes); the saved file is read back into a fresh store and
// compared with what the window showed. Screenshots of the split window are
// written for a person to look at; the test fails when the picture is blank.
//
// usage: test_quorindocwindow <out.png>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinViewDocApi.h"
#include "client/wx/messages/quorinMessageEvent.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"
#include "support/fakeViewEnv.h"
#include "support/recordingEquivPane.h"
#include "support/windowTest.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    failures += ok ? 0 : 1;
}

class Document : public CquorinViewDocApi {
  public:
    void SetModifiedFlag(bool m) override { modified = m; }
    void DoBackup() override { ++backups; }
    void BackupChanges() override {}
    bool modified = false;
    int backups = 0;
};

// The frame hosts one document page and routes command events and their
// update-UI requests to the page first, as the main frame does for its
// active page.
class HostFrame : public wxFrame {
  public:
    HostFrame(FakeViewEnv& env, Document& doc, std::string savePath)
        : wxFrame(nullptr, wxID_ANY, "Tolvane document window", wxDefaultPosition,
                  wxSize(1000, 700)),
          env_(env),
          doc_(doc),
          savePath_(std::move(savePath)) {
        page = new CquorinDocPage(this, 0, &env, &doc, nullptr, nullptr);
        Bind(wxEVT_CLOSE_WINDOW, &HostFrame::OnClose, this);
    }

    CquorinDocPage* page;
    bool saved = false;

  protected:
    bool TryBefore(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if ((type == wxEVT_MENU || type == wxEVT_UPDATE_UI) &&
            page->ProcessWindowEventLocally(event)) {
            return true;
        }
        return wxFrame::TryBefore(event);
    }

  private:
    // Closing a modified document asks Yes / No / Cancel; Yes saves first.
    void OnClose(wxCloseEvent& event) {
        if (doc_.modified) {
            env_.msgApi.Display(0x400, plat::Sjis("変更を保存しますか?"));
            if (env_.msgApi.GetResultCode() == kMsgAnswerYes) {
                CeditNEdit& pane = static_cast<CeditNEdit&>(page->View()->LowerWindow()->Pane());
                saved = pane.ExportPairs(savePath_.c_str(), 1, -1, 0) == 0;
                if (!saved && event.CanVeto()) {
                    event.Veto();
                    return;
                }
            }
        }
        Destroy();
    }

    FakeViewEnv& env_;
    Document& doc_;
    std::string savePath_;
};

void SendChar(wxWindow* window, wchar_t ch) {
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = ch < 0x80 ? static_cast<int>(ch) : WXK_NONE;
    key.m_uniChar = ch;
    key.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(key);
}

// A key as the window's shortcuts see it first.
void SendShortcut(wxWindow* window, int code, bool shift) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = code;
    key.m_shiftDown = shift;
    key.SetEventObject(window);
    key.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    window->GetEventHandler()->ProcessEvent(key);
}

bool StateOf(wxFrame* frame, int id) {
    wxUpdateUIEvent event(id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    return event.GetEnabled();
}

void SetFonts(CeditNEditBase& pane) {
    LOGFONT japanese;
    std::snprintf(japanese.lfFaceName, LF_FACESIZE, "IPAGothic");
    japanese.lfHeight = -15;
    japanese.lfCharSet = SHIFTJIS_CHARSET;
    LOGFONT european;
    std::snprintf(european.lfFaceName, LF_FACESIZE, "DejaVu Sans");
    european.lfHeight = -14;
    pane.SetFonts(japanese, european);
}

std::vector<std::string> Sides(CdataNBase& store) {
    std::vector<std::string> sides;
    char buffer[4096];
    for (int s = 1; s <= store.GetSentCount(); ++s) {
        for (int side = 0; side < 2; ++side) {
            const int n = store.GetVisibleText(s, nstore::SideOf(side), buffer, sizeof buffer,
                                               nstore::ListMode::kSentences);
            sides.push_back(n >= 0 ? std::string(buffer) : "<none>");
        }
    }
    return sides;
}

int Run(const std::string& out, const std::filesystem::path& work) {
    const std::string folder = work.string() + "/";

    // A generated English document of a few paragraphs.
    const std::string source = folder + "source.txt";
    {
        std::ofstream text(source, std::ios::binary);
        for (int p = 1; p <= 6; ++p) {
            text << "Paragraph " << p << " starts here. It has a second sentence about "
                 << "translation memories and engines. A third one closes it.\n";
        }
    }
    const std::string saved = folder + "saved.txt";

    // The application with no engine started.
    FakeViewEnv env;
    env.engineUsable = false;
    env.messages.ScriptAnswers({kMsgAnswerYes});
    Document doc;
    auto* frame = new HostFrame(env, doc, saved);
    CquorinViewWnd* view = frame->page->View();
    Check(frame->page->CreateView("/", folder.c_str()) == 0, "the view creates its panes");
    CquorinView& core = view->Core();
    auto& lower = static_cast<CquorinEdit&>(view->LowerWindow()->Pane());
    auto& upper = static_cast<CquorinEdit&>(view->UpperWindow()->Pane());
    SetFonts(lower);
    SetFonts(upper);
    Check(lower.LoadSegmented(0, source.c_str(), 0, 0) > 0, "the document opens");
    frame->Show();
    frame->SendSizeEvent();
    wxYield();
    lower.GetDisplay()->ResetDigits();
    lower.ScrollToSentence(1);
    Check(core.GetDisplayMode() == kViewModeLower, "a new window shows the lower pane only");
    Check(!view->UpperWindow()->IsShown() && view->LowerWindow()->IsShown(),
          "only the lower pane window is shown");

    // Type into the first translation through the pane's input handler.
    lower.SetCaretPos({.sentence = 1, .side = nstore::Side::kTarget});
    for (wchar_t ch : std::wstring(L"Typed \u3042")) {
        SendChar(view->LowerWindow(), ch);
    }
    char buffer[256];
    lower.GetVisibleText(1, nstore::Side::kTarget, buffer, sizeof buffer);
    Check(std::string(buffer) == plat::Sjis("Typed あ"), "typed text is in the translation");
    Check(doc.modified, "the document knows it was modified");

    // Shift+Enter splits the sentence at the caret: the rest of the side goes
    // to a new sentence of its own; Shift+Backspace joins it back. Split at a
    // blank, the join gives back the text as it was.
    const int sentences = lower.GetStore()->GetSentCount();
    lower.SetCaretPos({.sentence = 1, .offset = 6, .side = nstore::Side::kTarget});
    SendShortcut(view->LowerWindow(), WXK_RETURN, true);
    Check(lower.GetStore()->GetSentCount() == sentences + 1 &&
              std::string(lower.GetStore()->GetText(
                  2, nstore::Side::kTarget, nstore::ListMode::kSentences)) == plat::Sjis("あ"),
          "Shift+Enter splits the sentence at the caret");
    SendShortcut(view->LowerWindow(), WXK_BACK, true);
    lower.GetVisibleText(1, nstore::Side::kTarget, buffer, sizeof buffer);
    Check(lower.GetStore()->GetSentCount() == sentences &&
              std::string(buffer) == plat::Sjis("Typed あ"),
          "Shift+Backspace joins it back");

    // The equivalents pane tells the view what the user did in it; only the
    // registered pane is heard (code 3 switches the word correspondence).
    RecordingEquivPane equivPane;
    RecordingEquivPane stranger;
    env.commands.equivPane = &equivPane;
    const int correspondence = core.GetEquivState()->correspondence;
    auto notify = [&](RecordingEquivPane& sender) {
        SendQuorinMessage(*view, EquorinMessage::kEditChangeEquivNotify, 3,
                          reinterpret_cast<intptr_t>(static_cast<CcmdEquivPaneApi*>(&sender)));
    };
    notify(stranger);
    Check(core.GetEquivState()->correspondence == correspondence,
          "another sender's equivalents notification is ignored");
    notify(equivPane);
    Check(core.GetEquivState()->correspondence != correspondence,
          "the equivalents pane's notification reaches the view");

    // A press in the pane's window reaches the document pane through the
    // pane's mouse entry points: the caret goes where it was pressed.
    int pressX = 0;
    int pressY = 0;
    lower.PosToPoint({3, 2, 0, nstore::Side::kSource}, &pressX, &pressY);
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent press(type);
        press.m_x = pressX + 1;
        press.m_y = pressY + 2;
        press.SetEventObject(view->LowerWindow());
        view->LowerWindow()->GetEventHandler()->ProcessEvent(press);
    }
    Check(lower.GetCaretSentence() == 3, "a press in the pane moves the caret there");

    // States through the frame's chain.
    Check(StateOf(frame, kCmdFind), "Find is enabled");
    Check(!StateOf(frame, kCmdTranslateStop), "Stop is disabled while idle");
    Check(!StateOf(frame, kCmdTranslate), "Translate is disabled without an engine");

    // Split by the command, released at 200 pixels.
    wxCommandEvent split(wxEVT_MENU, kCmdSplitWindow);
    split.SetEventObject(frame);
    frame->ProcessWindowEvent(split);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.m_y = 200;
    up.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(up);
    wxYield();
    Check(core.GetDisplayMode() == kViewModeSplit, "the split command splits the window");
    Check(view->UpperWindow()->IsShown() && view->LowerWindow()->IsShown(),
          "both pane windows are shown");
    Check(view->UpperWindow()->GetSize().GetHeight() == 200, "the boundary is where released");
    upper.GetDisplay()->ResetDigits();
    upper.ScrollToSentence(4);
    frame->Refresh();
    frame->Update();
    wxYield();

    // The picture of the split window.
    const wxSize size = frame->GetClientSize();
    wxBitmap shot(size);
    {
        wxMemoryDC memory(shot);
        wxScreenDC screen;
        const wxPoint origin = frame->ClientToScreen(wxPoint(0, 0));
        memory.Blit(0, 0, size.GetWidth(), size.GetHeight(), &screen, origin.x, origin.y);
    }
    wxImage image = shot.ConvertToImage();
    image.SaveFile(wxString::FromUTF8(out), wxBITMAP_TYPE_PNG);
    const int upperInk = testsupport::InkIn(image, 20, 10, size.GetWidth() - 30, 190);
    const int lowerInk =
        testsupport::InkIn(image, 20, 210, size.GetWidth() - 30, size.GetHeight() - 10);
    std::printf("wrote %s; ink upper %d, lower %d\n", out.c_str(), upperInk, lowerInk);
    Check(upperInk > 500 && lowerInk > 500, "both panes show text");
    // The bar's edge stands out from the pane above it across the width.
    const int bar = view->LowerWindow()->GetPosition().y - CquorinView::kBarThickness;
    int edge = 0;
    for (int x = 0; x < size.GetWidth(); ++x) {
        edge += image.GetRed(x, bar) != image.GetRed(x, bar - 2) ? 1 : 0;
    }
    Check(bar == 200 && edge > size.GetWidth() / 2, "the boundary bar shows between the panes");

    // The bar moves with the mouse: pressed on it, released lower.
    auto mouse = [&](wxEventType type, int y) {
        wxMouseEvent event(type);
        event.m_y = y;
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
    };
    mouse(wxEVT_LEFT_DOWN, bar + 2);
    mouse(wxEVT_MOTION, 280);
    mouse(wxEVT_LEFT_UP, 300);
    wxYield();
    Check(view->UpperWindow()->GetSize().GetHeight() == 300 &&
              view->LowerWindow()->GetPosition().y == 300 + CquorinView::kBarThickness,
          "dragging the bar moves the boundary");

    // The frame's progress line counts and shows its elapsed time.
    CquorinDocPage& page = *frame->page;
    page.ShowProgressLine(true);
    page.Frame().SetProgress(0, 4, "Saving", true, 50);
    page.Frame().SetProgress(2, 4, "Saving", true, 50);
    Check(page.IsProgressLineShown(), "the progress line is shown");

    // Close, answer Yes, read the saved file back.
    const std::vector<std::string> shown = Sides(*lower.GetStore());
    frame->Close();
    wxYield();
    Check(env.messages.Messages().size() == 1 && env.messages.Messages()[0].style == 0x400,
          "closing asked to save");
    CdataNBase readBack;
    readBack.Init(nullptr, 0x0100, "/", folder.c_str(), 99);
    readBack.CreateSentLists();
    const int read = readBack.GetIo() != nullptr
                         ? readBack.GetIo()->ImportPairs(0, saved.c_str(), 0, 0, 1, 0)
                         : -1;
    Check(read > 0, "the saved file opens again");
    const std::vector<std::string> back = Sides(readBack);
    for (size_t i = 0; i < std::max(back.size(), shown.size()); ++i) {
        const std::string a = i < shown.size() ? shown[i] : "<missing>";
        const std::string b = i < back.size() ? back[i] : "<missing>";
        if (a != b) {
            std::printf("side %zu: shown [%s], read back [%s]\n", i, a.c_str(), b.c_str());
        }
    }
    Check(back == shown, "the saved file holds what the window showed");
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return testsupport::RunWindowTest(argc, argv, "test_quorindocwindow", Run);
}
