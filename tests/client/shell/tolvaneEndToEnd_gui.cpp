// The translator's main road through the real program, in this process under
// the test's own Xvfb: the application starts as it does from the desktop
// (settings, engine, memory, main window, the file commands' windows), and
// the test chooses files where a person would use the file dialogs, posts
// the menu commands and types into the editor pane. In each direction: open a
// text of a few pages, translate all, edit one translation, save as a native
// file, close, open it again, export the translation as UTF-8 text and as
// TMX, and compare the files with the document. Any other dialog that opens
// is answered without showing it and recorded, so nothing waits for a hand.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "client/doc/quorinDoc.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/cmd/trs/cmdTrsFileRun.h"
#include "client/modules/cmd/trs/toolTrsFileRunState.h"
#include "client/modules/cmd/wx/toolTrsFileRunDlg.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/display/editNDisplayTypes.h"
#include "client/modules/tdic/tdicAutoSelectDlgCore.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/wx/app/eqivMainCtrlBar.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinDocuments.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"
#include "platform/fileSystem.h"
#include "platform/wx/commandIdWx.h"
#include "support/inProcessProgramHome.h"
#include "support/runProgram.h"
#include "support/tempDir.h"
#include "support/windowPicture.h"

namespace {

CquorinApp* g_app = nullptr;
testsupport::TempDir* g_home = nullptr;

// Answers every modal dialog without showing it and keeps its text; the
// batch dialog, when the test has its answer, is shown and filled in as a
// person would.
class DialogAnswers : public wxModalDialogHook {
  public:
    int Enter(wxDialog* dialog) override {
        std::string text = dialog->GetTitle().utf8_string();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            text += ": " + box->GetMessage().utf8_string();
        }
        seen.push_back(text);
        auto* batch = dynamic_cast<CtoolTrsFileRunDlg*>(dialog);
        if (batch != nullptr && fillBatch) {
            wxTheApp->CallAfter([batch, fill = fillBatch] { fill(*batch); });
            return wxID_NONE;
        }
        return answer;
    }
    void Exit(wxDialog*) override {}

    std::vector<std::string> seen;
    int answer = wxID_NO;
    std::function<void(CtoolTrsFileRunDlg&)> fillBatch;
};

DialogAnswers* g_dialogs = nullptr;

std::string Seen() {
    std::string all = "dialogs:";
    for (const std::string& text : g_dialogs->seen) {
        all += "\n" + text;
    }
    return all;
}

// The file chooser and the pre-open dialog as the person would fill them.
class ChosenFiles : public CcmdFileDialogsApi {
  public:
    bool RunFileDialog(const DcmdFileDialogRequest& request,
                       DcmdFileDialogChoice* choice) override {
        asked.push_back(request.commandId);
        if (next.empty()) {
            return false;
        }
        *choice = next.front();
        next.pop_front();
        return true;
    }
    bool RunPreOpenDialog(const DcmdPreOpenRequest& request, DcmdPreOpenChoice* choice) override {
        preOpen.push_back(request);
        choice->direction = request.direction;
        choice->codePage = request.codePage;
        choice->eightBit = 1;
        return true;
    }
    void ShowFileProperties(const DdataDocParamFileDetail&) override {}

    std::deque<DcmdFileDialogChoice> next;
    std::vector<int> asked;
    std::vector<DcmdPreOpenRequest> preOpen;
};

// Runs the windows' events until done() holds; false after the time-out.
bool RunUntil(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        loop->DispatchTimeout(20);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    return true;
}

// What a menu item or toolbar button of the main window sends.
void Choose(int commandId) {
    wxCommandEvent event(wxEVT_MENU, platwx::WxIdFromCommand(commandId));
    event.SetEventObject(g_app->MainFrame());
    g_app->MainFrame()->GetEventHandler()->ProcessEvent(event);
}

std::string Utf8(const std::string& sjis) {
    return plat::Utf8FromSjis(sjis);
}

std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            out += c;
        }
    }
    return out;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \r\n\t");
    const size_t last = text.find_last_not_of(" \r\n\t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

struct Pair {
    std::string source;
    std::string translation;
};

// The sentence pairs of a document, in UTF-8.
std::vector<Pair> PairsOf(CquorinDoc& document) {
    std::vector<Pair> pairs;
    CdataNBase* store = document.GetStore();
    for (int n = 1; n <= store->GetSentCount(); ++n) {
        pairs.push_back(
            {Trimmed(Utf8(store->GetText(n, nstore::Side::kSource, nstore::ListMode::kSentences))),
             Trimmed(
                 Utf8(store->GetText(n, nstore::Side::kTarget, nstore::ListMode::kSentences)))});
    }
    return pairs;
}

CquorinDoc* ActiveDocument() {
    CquorinDocWindow* window = g_app->Documents().Active();
    return window != nullptr ? &window->Document() : nullptr;
}

// The <tu> units of a TMX file as read by Python's XML parser: each unit's
// segments by language code.
std::vector<std::vector<std::pair<std::string, std::string>>> TmxUnits(const std::string& path) {
    const std::string script =
        "import sys, xml.etree.ElementTree as E\n"
        "X='{http://www.w3.org/XML/1998/namespace}lang'\n"
        "for tu in E.parse(sys.argv[1]).getroot().iter('tu'):\n"
        "    print('--')\n"
        "    for tuv in tu.iter('tuv'):\n"
        "        print(tuv.get(X) + '\\t' + ''.join(tuv.find('seg').itertext()))\n";
    std::string output;
    EXPECT_EQ(testsupport::RunProgram({"/usr/bin/python3", "-c", script, path}, &output), 0)
        << output;
    std::vector<std::vector<std::pair<std::string, std::string>>> units;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        if (line == "--") {
            units.emplace_back();
        } else if (const size_t tab = line.find('\t'); tab != std::string::npos && !units.empty()) {
            units.back().emplace_back(line.substr(0, tab), line.substr(tab + 1));
        }
    }
    return units;
}

std::string ReadFile(const std::string& path) {
    std::string bytes;
    EXPECT_EQ(plat::ReadWholeFile(path, &bytes), 0) << path;
    return bytes;
}

void Picture(const std::string& name) {
    const char* folder = std::getenv("TOLVANE_E2E_SHOTS");
    const std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/" + name;
    EXPECT_GT(testsupport::SaveWindowPicture(g_app->MainFrame(), path), 1000) << path;
}

struct Direction {
    int direction;
    const char* code;
    // The text of a few pages, UTF-8, paragraphs of sentences.
    std::vector<std::string> sentences;
    std::string separator;
};

std::string TextOf(const Direction& road) {
    std::string text;
    for (size_t i = 0; i < road.sentences.size(); ++i) {
        text += road.sentences[i];
        text += (i % 5 == 4) ? "\n\n" : road.separator;
    }
    return text;
}

// 64 sentences from eight patterns, numbered so that no two are alike.
Direction Road(int direction, const char* code, const char* separator,
               const std::vector<const char*>& patterns) {
    Direction road{direction, code, {}, separator};
    for (int i = 0; i < 64; ++i) {
        char sentence[300];
        std::snprintf(sentence, sizeof sentence, patterns[static_cast<size_t>(i) % patterns.size()],
                      i + 1);
        road.sentences.emplace_back(sentence);
    }
    return road;
}

Direction English() {
    return Road(0, "ej", " ",
                {
                    "Chapter %d explains how the program opens a file.",
                    "The translator reads the source sentence carefully.",
                    "Each translation is saved in the file of chapter %d.",
                    "The engine translates %d sentences in one run.",
                    "A good dictionary helps the translator every day.",
                    "The window shows the source and the translation together.",
                    "Section %d describes the settings of the memory.",
                    "The user can edit every translation by hand.",
                });
}

Direction Japanese() {
    return Road(1, "je", "",
                {
                    "第%d章では、プログラムがファイルを開く方法を説明します。",
                    "翻訳者は原文を注意深く読みます。",
                    "翻訳は第%d章のファイルに保存されます。",
                    "エンジンは一回の実行で%d個の文を翻訳します。",
                    "良い辞書は毎日翻訳者を助けます。",
                    "ウィンドウは原文と訳文を一緒に表示します。",
                    "第%d節はメモリの設定を説明します。",
                    "利用者はすべての訳文を手で編集できます。",
                });
}

// Output types of the save-as dialog's file-type list.
constexpr int kOutputNative = 1;
constexpr int kOutputTranslation = 4;
constexpr int kOutputTmx = 7;

// File > Save As with the file and the file type chosen in the dialog.
void SaveAs(ChosenFiles& files, const std::string& path, int direction, int outputType,
            int codePage) {
    DcmdFileDialogChoice choice;
    choice.path = path;
    choice.direction = direction;
    choice.filterIndex = outputType;
    choice.codePage = codePage;
    files.next.push_back(choice);
    Choose(kCmdFileSaveAs);
}

bool Translated(CquorinDoc& document) {
    CdataNBase* store = document.GetStore();
    for (int n = 1; n <= store->GetSentCount(); ++n) {
        if (!store->IsTranslated(n, nstore::ListMode::kSentences)) {
            return false;
        }
    }
    return store->GetSentCount() > 0;
}

void RunMainRoad(const Direction& road, ChosenFiles& files) {
    const std::string folder = g_home->Folder() + road.code + "/";
    ASSERT_EQ(plat::MakeFolderChain(folder), 0);
    const std::string text = folder + "pages.txt";
    ASSERT_EQ(plat::ReplaceFileContents(text, TextOf(road)), 0);
    CdataAppParam& settings = *g_app->GetAppParam();
    const std::string native = folder + "work" + settings.GetNativeExtension(road.direction);
    const std::string exported = folder + "translation.txt";
    const std::string tmx = folder + "translation.tmx";
    g_dialogs->seen.clear();

    // Open: the English text from File > Open, the Japanese one by name (as
    // from the recent files or the desktop), which asks the pre-open dialog.
    if (road.direction == 0) {
        DcmdFileDialogChoice open;
        open.path = text;
        open.direction = road.direction;
        open.kind = filekind::kText;
        open.filterIndex = 2;
        files.next.push_back(open);
        Choose(kCmdFileOpen);
    } else {
        files.preOpen.clear();
        ASSERT_NE(g_app->OpenDocumentFile(text.c_str()), nullptr) << Seen();
        ASSERT_EQ(files.preOpen.size(), 1u);
        EXPECT_EQ(files.preOpen[0].direction, 1) << "a Japanese text proposes Japanese to English";
        EXPECT_EQ(files.preOpen[0].codePage, plat::kCodePageUtf8);
    }
    ASSERT_TRUE(RunUntil([] { return ActiveDocument() != nullptr; }, 30));
    CquorinDoc* document = ActiveDocument();
    ASSERT_EQ(document->GetDirection(), road.direction);
    EXPECT_EQ(document->GetPathName(), text) << "the document belongs to the chosen file";
    EXPECT_EQ(document->GetTitle(), "pages.txt");
    std::vector<Pair> opened = PairsOf(*document);
    ASSERT_EQ(opened.size(), road.sentences.size());
    for (size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(opened[i].source, road.sentences[i]) << "sentence " << i + 1;
    }

    // Translate all, then type at the end of the second translation.
    Choose(kCmdTranslateAll);
    ASSERT_TRUE(RunUntil([document] { return Translated(*document); }, 120))
        << "translated sentences stop short of " << road.sentences.size();
    // The pane takes typing once the view has let go of the run, after the
    // frame stops showing it as translating.
    ASSERT_TRUE(RunUntil(
        [] {
            return !g_app->GetActiveChildFrame()->IsTranslating() &&
                   !g_app->GetActiveView()->IsBusy();
        },
        30));
    Picture(std::string("e2e-") + road.code + "-translated.png");
    CdataDocParam* param = settings.GetDocParam(g_app->GetActiveChildFrame());
    ASSERT_NE(param, nullptr);
    EXPECT_TRUE(CtdicAutoSelectDlgCore::HasTechnicalDictionaries(param->DictInfo()))
        << "the shipped technical dictionaries are offered";
    CquorinEdit* pane = g_app->GetActiveView()->GetActivePane();
    ASSERT_NE(pane, nullptr);
    const std::string before =
        document->GetStore()->GetText(2, nstore::Side::kTarget, nstore::ListMode::kSentences);
    pane->SetCaretPos(
        {.sentence = 2, .offset = static_cast<int>(before.size()), .side = nstore::Side::kTarget});
    for (const char32_t c : std::u32string(U" [checked]")) {
        pane->OnTyped(std::u32string(1, c));
    }
    pane->SetCaretPos({.sentence = 3, .side = nstore::Side::kTarget});
    std::vector<Pair> edited = PairsOf(*document);
    EXPECT_EQ(edited[1].translation, Trimmed(Utf8(before)) + " [checked]");
    for (const Pair& pair : edited) {
        EXPECT_FALSE(pair.translation.empty()) << pair.source;
    }

    // Save as a native file; it holds the whole work, so the window closes
    // without a question.
    SaveAs(files, native, road.direction, kOutputNative, plat::kCodePageSjis);
    EXPECT_TRUE(plat::FileExists(native));
    EXPECT_FALSE(document->IsModified());
    Choose(kCmdFileClose);
    ASSERT_TRUE(RunUntil([] { return ActiveDocument() == nullptr; }, 30));

    // Open the native file again: the same pairs, the edit included.
    ASSERT_NE(g_app->OpenDocumentFile(native.c_str()), nullptr) << Seen();
    document = ActiveDocument();
    ASSERT_NE(document, nullptr);
    std::vector<Pair> reopened = PairsOf(*document);
    ASSERT_EQ(reopened.size(), edited.size());
    for (size_t i = 0; i < edited.size(); ++i) {
        EXPECT_EQ(reopened[i].source, edited[i].source) << "sentence " << i + 1;
        EXPECT_EQ(reopened[i].translation, edited[i].translation) << "sentence " << i + 1;
    }
    Picture(std::string("e2e-") + road.code + "-reopened.png");

    // Export the translation as UTF-8 text and as TMX.
    SaveAs(files, exported, road.direction, kOutputTranslation, plat::kCodePageUtf8);
    SaveAs(files, tmx, road.direction, kOutputTmx, plat::kCodePageUtf8);
    EXPECT_TRUE(files.next.empty());

    std::string translations;
    for (const Pair& pair : edited) {
        translations += pair.translation;
    }
    std::string written = ReadFile(exported);
    const std::string bom = "\xEF\xBB\xBF";
    if (written.rfind(bom, 0) == 0) {
        written.erase(0, bom.size());
    }
    EXPECT_EQ(WithoutBlanks(written), WithoutBlanks(translations))
        << "the translation text holds every translation, in UTF-8, in order";

    const auto units = TmxUnits(tmx);
    ASSERT_EQ(units.size(), edited.size());
    const std::string sourceLanguage = road.direction == 0 ? "en" : "ja";
    for (size_t i = 0; i < units.size(); ++i) {
        ASSERT_EQ(units[i].size(), 2u) << "unit " << i + 1;
        for (const auto& [language, segment] : units[i]) {
            const bool source = language.rfind(sourceLanguage, 0) == 0;
            EXPECT_EQ(Trimmed(segment), source ? edited[i].source : edited[i].translation)
                << "unit " << i + 1 << " " << language;
        }
    }

    // An export changes nothing of the work: the window closes without a
    // question.
    EXPECT_FALSE(document->IsModified());
    Choose(kCmdFileClose);
    ASSERT_TRUE(RunUntil([] { return ActiveDocument() == nullptr; }, 30));
    EXPECT_TRUE(g_dialogs->seen.empty()) << Seen();
}

TEST(TolvaneEndToEnd, EnglishToJapanese) {
    ChosenFiles files;
    g_app->CommandServices().fileDialogs = &files;
    RunMainRoad(English(), files);
    g_app->CommandServices().fileDialogs = nullptr;
}

TEST(TolvaneEndToEnd, JapaneseToEnglish) {
    ChosenFiles files;
    g_app->CommandServices().fileDialogs = &files;
    RunMainRoad(Japanese(), files);
    g_app->CommandServices().fileDialogs = nullptr;
}

// A selected word looked up from the dictionary menu fills the equivalents
// bar's look-up tab; a pre-processed paste inserts the clipboard's text at
// the caret once its pre-open dialog is confirmed.
TEST(TolvaneEndToEnd, LookUpAndPreprocessedPaste) {
    ChosenFiles files;
    g_app->CommandServices().fileDialogs = &files;
    const std::string text = g_home->Folder() + "lookup.txt";
    ASSERT_EQ(plat::ReplaceFileContents(text, "The engine translates the document.\n"), 0);
    ASSERT_NE(g_app->OpenDocumentFile(text.c_str()), nullptr) << Seen();
    CquorinDoc* document = ActiveDocument();
    ASSERT_NE(document, nullptr);
    CquorinEdit* pane = g_app->GetActiveView()->GetActivePane();
    nstore::Position start{.sentence = 1, .offset = 4};
    nstore::Position end = start;
    end.offset = 10;
    pane->SetSelection(start, end, 0);
    Choose(kCmdDictLookup);
    CquorinMainFrame* frame = g_app->MainFrame();
    EXPECT_TRUE(frame->IsEquivPaneShown());
    wxListCtrl* found = frame->GetEquivBar()->Pane().GetLookupList();
    ASSERT_NE(found, nullptr);
    EXPECT_GT(found->GetItemCount(), 1) << "the equivalents of \"engine\"";
    RunUntil([] { return false; }, 1);
    Picture("e2e-lookup.png");

    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("Pasted first. Pasted second."));
    wxTheClipboard->Close();
    pane->SetCaretPos({.sentence = 1});
    const int before = document->GetStore()->GetSentCount();
    files.preOpen.clear();
    Choose(kCmdEditPastePreprocessed);
    ASSERT_EQ(files.preOpen.size(), 1u);
    EXPECT_FALSE(files.preOpen[0].encodingSwitch);
    EXPECT_FALSE(files.preOpen[0].directionSwitch);
    EXPECT_EQ(document->GetStore()->GetSentCount(), before + 2);
    const std::vector<Pair> pairs = PairsOf(*document);
    EXPECT_TRUE(std::any_of(pairs.begin(), pairs.end(),
                            [](const Pair& pair) { return pair.source == "Pasted first."; }));

    g_dialogs->answer = wxID_NO;
    g_dialogs->seen.clear();
    Choose(kCmdFileClose);
    ASSERT_TRUE(RunUntil([] { return ActiveDocument() == nullptr; }, 30));
    EXPECT_EQ(g_dialogs->seen.size(), 1u) << "the pasted text is unsaved work: " << Seen();
    g_app->CommandServices().fileDialogs = nullptr;
}

// The translation settings of a window whose engine connection went to
// another window of its direction still offer the shipped technical
// dictionaries: the list does not hang on a live connection.
TEST(TolvaneEndToEnd, TechnicalDictionariesWithoutTheEngineConnection) {
    ChosenFiles files;
    g_app->CommandServices().fileDialogs = &files;
    CdataAppParam& settings = *g_app->GetAppParam();
    std::vector<CquorinChildFrameApi*> frames;
    for (const char* name : {"dict-a.txt", "dict-b.txt"}) {
        const std::string path = g_home->Folder() + name;
        ASSERT_EQ(plat::ReplaceFileContents(path, "The engine reads the dictionary.\n"), 0);
        ASSERT_NE(g_app->OpenDocumentFile(path.c_str()), nullptr) << Seen();
        frames.push_back(g_app->GetActiveChildFrame());
    }
    ASSERT_NE(frames[0], frames[1]);
    EXPECT_FALSE(g_app->Engines().IsActivate(0, frames[0]));
    EXPECT_TRUE(g_app->Engines().IsActivate(0, frames[1]));
    for (CquorinChildFrameApi* frame : frames) {
        CdataDocParam* param = settings.GetDocParam(frame);
        ASSERT_NE(param, nullptr);
        EXPECT_TRUE(CtdicAutoSelectDlgCore::HasTechnicalDictionaries(param->DictInfo()));
    }
    for (int i = 0; i < 2; ++i) {
        Choose(kCmdFileClose);
    }
    ASSERT_TRUE(RunUntil([] { return ActiveDocument() == nullptr; }, 30)) << Seen();
    g_app->CommandServices().fileDialogs = nullptr;
}

// What a person chooses in the batch dialog: the files, the output folder
// and format, and the input filter (0 none, n the folder's n-th file).
struct BatchChoice {
    std::vector<std::string> files;
    std::string outputFolder;
    int outputType = kTrsFileOutputTranslation;
    int inputFilter = 0;
};

void SendChoice(wxWindow& dialog, int id, int selection) {
    auto* choice = dynamic_cast<wxChoice*>(dialog.FindWindow(id));
    ASSERT_NE(choice, nullptr) << id;
    choice->SetSelection(selection);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(choice);
    event.SetInt(selection);
    choice->ProcessWindowEvent(event);
}

void FillBatchDialog(CtoolTrsFileRunDlg& dialog, const BatchChoice& choice, const char* picture) {
    dialog.AddPaths(choice.files);
    auto* folder = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CtoolTrsFileRunDlg::kIdFolder));
    ASSERT_NE(folder, nullptr);
    folder->SetValue(wxString::FromUTF8(choice.outputFolder));
    SendChoice(dialog, CtoolTrsFileRunDlg::kIdFormat, choice.outputType - 1);
    SendChoice(dialog, CtoolTrsFileRunDlg::kIdInFilter, choice.inputFilter);
    // The filled dialog paints before its picture is taken.
    RunUntil([] { return false; }, 1);
    const char* folderShots = std::getenv("TOLVANE_E2E_SHOTS");
    testsupport::SaveWindowPicture(
        &dialog, std::string(folderShots != nullptr ? folderShots : "/tmp") + "/" + picture);
    wxCommandEvent start(wxEVT_BUTTON, CtoolTrsFileRunDlg::kIdStart);
    start.SetEventObject(dialog.FindWindow(CtoolTrsFileRunDlg::kIdStart));
    dialog.FindWindow(CtoolTrsFileRunDlg::kIdStart)->ProcessWindowEvent(start);
}

// Starts the direction's batch from an empty window of that direction and
// runs it to its end; returns the end message, which the status line shows.
std::string RunBatch(int direction, const BatchChoice& choice, const char* picture) {
    g_dialogs->seen.clear();
    g_dialogs->fillBatch = [&choice, picture](CtoolTrsFileRunDlg& dialog) {
        FillBatchDialog(dialog, choice, picture);
    };
    Choose(direction == 0 ? kCmdNewWindowEJ : kCmdNewWindowJE);
    EXPECT_TRUE(RunUntil([] { return ActiveDocument() != nullptr; }, 30));
    Choose(kCmdBatchTranslate);
    g_dialogs->fillBatch = nullptr;
    EXPECT_TRUE(IsTrsFileRunning(direction)) << Seen();
    EXPECT_TRUE(RunUntil([direction] { return !IsTrsFileRunning(direction); }, 120)) << Seen();
    const std::string end = g_app->MainFrame()->GetStatusBar()->GetStatusText(0).utf8_string();
    Choose(kCmdFileClose);
    EXPECT_TRUE(RunUntil([] { return ActiveDocument() == nullptr; }, 30)) << Seen();
    return end;
}

// Reads each file the batch wrote into the folder.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> texts;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        texts.push_back(ReadFile(path.string()));
    }
    return texts;
}

// The batch translation of each direction, started from its dialog (764) by
// the menu command, goes through two small files in one window, saves an
// output for each and ends with its message; the English batch's input
// filter, a program in the user's filter folder, runs through the main
// window's script runner on each file.
TEST(TolvaneEndToEnd, BatchTranslation) {
    ChosenFiles files;
    g_app->CommandServices().fileDialogs = &files;
    CdataAppParam& settings = *g_app->GetAppParam();
    const std::string folder = g_home->Folder() + "batch/";
    const std::string prefilter = settings.GetUserSubPath(0) + "prefilter/";
    ASSERT_EQ(plat::MakeFolderChain(folder + "ej-out/"), 0);
    ASSERT_EQ(plat::MakeFolderChain(folder + "je-out/"), 0);
    ASSERT_EQ(plat::MakeFolderChain(prefilter), 0);
    const std::string filter = prefilter + "addline";
    ASSERT_EQ(
        plat::ReplaceFileContents(
            filter, "#!/bin/sh\ncat \"$1\" > \"$2\" && echo 'The filter ran here.' >> \"$2\"\n"),
        0);
    std::filesystem::permissions(filter, std::filesystem::perms::owner_all);
    const std::vector<std::pair<std::string, std::string>> english = {
        {"first.txt", "The engine translates the first file. It has two sentences.\n"},
        {"second.txt", "The second file is short.\n"}};
    const std::vector<std::pair<std::string, std::string>> japanese = {
        {"daiichi.txt", "最初のファイルを翻訳します。\n"},
        {"daini.txt", "二番目のファイルは短い。\n"}};
    BatchChoice ej;
    for (const auto& [name, text] : english) {
        ASSERT_EQ(plat::ReplaceFileContents(folder + name, text), 0);
        ej.files.push_back(folder + name);
    }
    ej.outputFolder = folder + "ej-out/";
    ej.outputType = kTrsFileOutputPairText;
    ej.inputFilter = 1;
    BatchChoice je;
    for (const auto& [name, text] : japanese) {
        ASSERT_EQ(plat::ReplaceFileContents(folder + name, text), 0);
        je.files.push_back(folder + name);
    }
    je.outputFolder = folder + "je-out/";

    const std::string done = Utf8(plat::Sjis("ファイルの一括翻訳が終了しました。"));
    EXPECT_EQ(RunBatch(0, ej, "e2e-batch-dialog.png").rfind(done, 0), 0u) << Seen();
    const std::vector<std::string> pairs = FilesIn(ej.outputFolder);
    ASSERT_EQ(pairs.size(), 2u) << Seen();
    for (size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_NE(pairs[i].find(english[i].second.substr(0, 20)), std::string::npos) << pairs[i];
        EXPECT_NE(pairs[i].find("The filter ran here."), std::string::npos) << pairs[i];
    }

    EXPECT_EQ(RunBatch(1, je, "e2e-batch-je-dialog.png").rfind(done, 0), 0u) << Seen();
    const std::vector<std::string> translations = FilesIn(je.outputFolder);
    ASSERT_EQ(translations.size(), 2u) << Seen();
    for (const std::string& text : translations) {
        EXPECT_TRUE(
            std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            << "an English translation: " << text;
    }
    g_app->CommandServices().fileDialogs = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testsupport::TempDir home;
    g_home = &home;
    testsupport::UseInProcessProgramHome(home);

    auto* app = new CquorinApp;
    wxApp::SetInstance(app);
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    wxInitAllImageHandlers();
    int result = 1;
    DialogAnswers dialogs;
    dialogs.Register();
    g_dialogs = &dialogs;
    if (app->CallOnInit() && app->MainFrame() != nullptr) {
        g_app = app;
        // The steps run inside the program's own event loop, as a person's
        // actions would; closing the main window then ends the loop.
        app->CallAfter([app, &result] {
            result = RUN_ALL_TESTS();
            app->MainFrame()->Close(true);
        });
        app->OnRun();
        app->OnExit();
    } else {
        std::fprintf(stderr, "the program did not start\n");
    }
    dialogs.Unregister();
    g_dialogs = nullptr;
    wxEntryCleanup();
    plat::SetProgramFolderOverride("");
    return result;
}
