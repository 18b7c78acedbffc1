// The automation objects against a recording application: the application
// object's properties and their error codes, documents handed out by weak
// handle, the tool's dialogs and checks, the window object, the class
// factories and the server's references per client.
#include <gtest/gtest.h>

#include "automationFixture.h"
#include "client/automation/quorinAppDoc.h"
#include "client/automation/quorinAutomationNames.h"
#include "client/automation/quorinDocObject.h"
#include "client/automation/quorinToolScripts.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

TEST_F(Automation, KindAndDocTypeTakeTheirWordsAndRefuseOthersWithTheirCodes) {
    CautoObject& app = *CreateApp();
    struct Case {
        std::string_view property;
        std::string word;
        int code;
        std::string readBack;
    };
    // The rows run in order on one object, and a refused word leaves the value of the row before:
    // "xx" and "" both read back "je", and "later" reads back "OPENED". An accepted word is read
    // back in the case it was given.
    for (const Case& c :
         {Case{"trpKind", "EJ", 0, "EJ"}, Case{"trpKind", "je", 0, "je"},
          Case{"trpKind", "xx", 1001, "je"}, Case{"trpKind", "", 1001, "je"},
          Case{"trpDocType", "OPENED", 0, "OPENED"}, Case{"trpDocType", "later", 1002, "OPENED"},
          Case{"trpDocType", "new", 0, "new"}}) {
        DautoResult result = Put(app, c.property, Text(c.word));
        EXPECT_EQ(ErrorCode(result), c.code) << c.property << " " << c.word;
        EXPECT_EQ(Get(app, c.property).value.text, c.readBack) << c.property << " " << c.word;
    }
    // The error text is held in Shift-JIS, so the expected words are converted before they are
    // compared.
    EXPECT_EQ(Put(app, "trpKind", Text("xx")).error->text,
              plat::Sjis("指定された翻訳種別は無効です"));
    for (std::string_view readOnly : {"trpSysDir", "trpUsrDir", "trpTmpDir"}) {
        EXPECT_EQ(ErrorCode(Put(app, readOnly, Text("/x/"))), kAutoErrSetNotSupported);
    }
    // The local app hides the fixture's member of the same name, hence the this-> in these two
    // lines.
    EXPECT_EQ(Get(app, "trpSysDir").value.text, (*this->app).GetSystemPath());
    EXPECT_EQ(Get(app, "trpTmpDir").value.text, (*this->app).GetWorkPath());
}

TEST_F(Automation, VersionNumberIsMadeFromTheDigitsOfTheText) {
    // The part after the dot always counts as two digits: "1.2" is filled up to 120, "2" becomes
    // 200, and the third digit of "1.029" is cut off, which leaves 102. An empty text gives 0.
    for (auto [text, number] : {std::pair{"1.02", 102u},
                                {"1.2", 120u},
                                {"2", 200u},
                                {"10.55", 1055u},
                                {"1.029", 102u},
                                {"", 0u}}) {
        EXPECT_EQ(VersionNumber(text), number) << text;
    }
    EXPECT_EQ(Call(*CreateApp(), "trmGetVersion").value.number, 102);
}

TEST_F(Automation, GetDocOpensOneNewDocumentAndHandsOutTheSameOneAgain) {
    CautoObject& app = *CreateApp();
    // Both results are held while they are compared, so equal pointers mean one object and not an
    // address used again.
    DautoResult first = Get(app, "trpDoc");
    ASSERT_TRUE(first.Ok());
    DautoResult second = Get(app, "trpDoc");
    EXPECT_EQ(first.value.object, second.value.object);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(QuorinScriptState().Document(), opened[0]->doc.get());
    // The count reaches 2 after two reads although a single window was opened.
    EXPECT_EQ(host->restored, 2);

    // The document is the window's: once it closes, the object says so and
    // the application object opens another.
    auto& object = static_cast<CquorinDocObject&>(*first.value.object);
    // This destroys the window but keeps its empty slot in the vector, so the reopening below
    // brings the size to 2. The object itself lives on through first and can still be asked.
    opened[0].reset();
    EXPECT_EQ(object.Document(), nullptr);
    // Properties and methods must both report the lost document by its own error code instead of
    // reaching for the closed window.
    EXPECT_EQ(ErrorCode(Get(object, "trpSentCount")), kAutoErrObjectGone);
    EXPECT_EQ(ErrorCode(Call(object, "trmTranslate")), kAutoErrObjectGone);
    EXPECT_EQ(QuorinScriptState().Document(), nullptr);
    ASSERT_TRUE(Get(app, "trpDoc").Ok());
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(Automation, GetDocRefusesWhatTheDirectionOrTheProgramCannotGive) {
    auto je = MakeWindow(1, "je-doc");
    // The active document is set just while the application object is created and cleared right
    // after. What "opened" finds later is therefore the document remembered from creation, not the
    // one active at the time of the call.
    host->active = je->doc.get();
    CautoObject& app = *CreateApp();
    host->active = nullptr;

    // An unusable engine is reported as busy, and the same object works again once the engine is
    // usable.
    host->engineUsable = false;
    EXPECT_EQ(ErrorCode(Get(app, "trpDoc")), kAutoErrServerBusy);
    host->engineUsable = true;

    ASSERT_TRUE(Put(app, "trpDocType", Text("opened")).Ok());
    // The remembered document has direction 1 while the object still stands at its initial kind
    // "ej", so it is refused. Putting the kind to "JE" is enough to make the same document
    // acceptable.
    EXPECT_EQ(ErrorCode(Get(app, "trpDoc")), kAutoErrWrongDocument);
    ASSERT_TRUE(Put(app, "trpKind", Text("JE")).Ok());
    DautoResult taken = Get(app, "trpDoc");
    ASSERT_TRUE(taken.Ok());
    EXPECT_EQ(static_cast<CquorinDocObject&>(*taken.value.object).Document(), je->doc.get());

    // The window limit: nothing opens and the script gets an error.
    CautoObject& other = *CreateApp();
    host->limitReached = true;
    EXPECT_EQ(ErrorCode(Get(other, "trpDoc")), kAutoErrCannotCreate);
    // Still 0 at the end of the test: neither the refusals nor taking over the open document
    // opened a window.
    EXPECT_EQ(host->opened, 0);
    EXPECT_EQ(Get(other, "trpLimitDoc").value.number, 1);
}

TEST_F(Automation, EveryOpenDocumentOfTheDirectionIsReachedByItsNumber) {
    auto first = MakeWindow(0, "first");
    auto je = MakeWindow(1, "je");
    auto second = MakeWindow(0, "second");
    // With the kind "ej" the JE document in the middle is skipped, so the count is 2 and the
    // numbers start at 0: 0 is first, 1 is second.
    host->documents = {first->doc.get(), je->doc.get(), second->doc.get()};
    CautoObject& app = *CreateApp();
    EXPECT_EQ(Get(app, "trpDocCount").value.number, 2);
    DautoResult one = Call(app, "trmGetDoc", {DautoValue::Short(1)});
    ASSERT_TRUE(one.Ok());
    EXPECT_EQ(static_cast<CquorinDocObject&>(*one.value.object).Document(), second->doc.get());
    // Nothing opens or moves to the front, and trpDoc is not changed.
    EXPECT_EQ(host->opened, 0);
    EXPECT_TRUE(second->host.activated.empty());
    EXPECT_EQ(QuorinScriptState().Document(), nullptr);
    // The two values just outside the valid range of 0 to 1.
    for (int outside : {-1, 2}) {
        EXPECT_EQ(ErrorCode(Call(app, "trmGetDoc", {DautoValue::Short(outside)})),
                  kAutoErrInvalidArgument)
            << outside;
    }
    // The document handed out by trpDoc keeps its one object.
    host->active = second->doc.get();
    // Created while second is active, so "opened" hands out that document. Asking for the same
    // document by number must then give the identical object and not a second one around it.
    CautoObject& opened = *CreateApp();
    ASSERT_TRUE(Put(opened, "trpDocType", Text("opened")).Ok());
    DautoResult taken = Get(opened, "trpDoc");
    EXPECT_EQ(Call(opened, "trmGetDoc", {DautoValue::Short(1)}).value.object, taken.value.object);
    // The kind belongs to this one application object: it now counts the single JE document, while
    // app below still counts by "ej".
    ASSERT_TRUE(Put(opened, "trpKind", Text("je")).Ok());
    EXPECT_EQ(Get(opened, "trpDocCount").value.number, 1);
    // A closed window's document is no longer counted.
    host->documents = {first->doc.get()};
    // The list is looked at again on each read, so the count falls from 2 to 1 without any notice
    // to the object.
    EXPECT_EQ(Get(app, "trpDocCount").value.number, 1);
}

TEST_F(Automation, OpenedWithoutACreationDocumentGivesNoObject) {
    CautoObject& app = *CreateApp();
    ASSERT_TRUE(Put(app, "trpDocType", Text("opened")).Ok());
    DautoResult result = Get(app, "trpDoc");
    // No document at creation is no error: the call succeeds with a value of object type that
    // holds null. A caller has to test the pointer as well as Ok().
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.value.type, EautoType::kObject);
    EXPECT_EQ(result.value.object, nullptr);
}

TEST_F(Automation, ExitClosesTheDocumentsOwnFrameOrResetsTheTray) {
    auto active = MakeWindow(0, "user's");
    host->active = active->doc.get();
    CautoObject& app = *CreateApp();
    ASSERT_TRUE(Get(app, "trpDoc").Ok());
    // The user's window is made active again, so that an exit which closed whatever window is
    // active would be caught by the check on active's closed frames.
    host->active = active->doc.get();

    // With 1 the tray is reset and the script's frame stays open; with 0, further down, the frame
    // is closed.
    ASSERT_TRUE(Call(app, "trmExit", {DautoValue::Short(1)}).Ok());
    EXPECT_EQ(host->trayResets, 1);
    EXPECT_TRUE(opened[0]->host.closedFrames.empty());

    ASSERT_TRUE(Call(app, "trmExit", {DautoValue::Short(0)}).Ok());
    EXPECT_EQ(opened[0]->host.closedFrames, std::vector<CquorinChildFrameApi*>{&opened[0]->frame});
    EXPECT_TRUE(active->host.closedFrames.empty());
    // The fake window merely records the close and still exists, yet the next read opens a second
    // one: after trmExit with 0 the object has let go of its document.
    ASSERT_TRUE(Get(app, "trpDoc").Ok());
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(Automation, FinalReleaseGoesBackToTheCreationWindowAndShowsTheProgram) {
    auto active = MakeWindow(0, "user's");
    host->active = active->doc.get();
    unsigned long id = 0;
    CreateApp(&id);
    // The last reference goes here, and that is what brings the creation window to the front and
    // shows the program.
    EXPECT_TRUE(server.Release(id, "c1"));
    EXPECT_EQ(server.ObjectCount(), 0u);
    EXPECT_EQ(active->host.activated, std::vector<CquorinChildFrameApi*>{&active->frame});
    EXPECT_EQ(host->shownAfterScript, 1);

    // When the program was started for automation, the last release resets the tray instead, and
    // the show count stays at 1. The reference is dropped through CallerLeft this time, so both
    // ways of losing it run the same ending.
    host->automationStart = true;
    CreateApp(&id);
    server.CallerLeft("c1");
    EXPECT_EQ(host->trayResets, 1);
    EXPECT_EQ(host->shownAfterScript, 1);
}

TEST_F(Automation, DocumentMembersReachTheDocument) {
    CautoObject& app = *CreateApp();
    // The temporary result is gone after this statement, so the reference relies on another owner
    // keeping the object alive.
    CautoObject& doc = *Get(app, "trpDoc").value.object;
    Write("a.txt", "One sentence. Two sentences.\r\n");
    EXPECT_EQ(Call(doc, "trmLoad", {Text(File("a.txt")), Text("text"), DautoValue::Short(0)})
                  .value.number,
              1);
    EXPECT_EQ(Get(doc, "trpSentCount").value.number, 2);
    EXPECT_EQ(ErrorCode(Put(doc, "trpSentCount", DautoValue::Long(5))), kAutoErrSetNotSupported);
    // Writing the title is accepted but has no effect: it still reads as the name of the loaded
    // file. trpSentCount, by contrast, refuses the write with a code.
    EXPECT_TRUE(Put(doc, "trpTitle", Text("ignored")).Ok());
    EXPECT_EQ(Get(doc, "trpTitle").value.text, "a.txt");
    EXPECT_EQ(Call(doc, "trmSave", {Text(File("a.trf")), Text("trf")}).value.number, 1);
    EXPECT_TRUE(plat::FileExists(File("a.trf")));
}

TEST_F(Automation, ToolFileDialogsTurnKindAndCharacterSetIntoTheChoice) {
    CautoObject& app = *CreateApp();
    CautoObject& tool = *Get(app, "trpTool").value.object;
    EXPECT_EQ(Get(app, "trpTool").value.object.get(), &tool);
    // The fake behind this tool. Its fields decide what the next dialog or check answers, so the
    // test sets them before each call.
    FakeToolScripts& scripts = *host->lastScripts;
    const auto open = [&] {
        return Call(tool, "trmOpenFileDialog", {Text("/in/a.txt"), Text("T"), Text("")});
    };

    // Cancelled: empty answer, kind kept, character set already changed.
    ASSERT_TRUE(Put(tool, "trpKind", Text("EJ")).Ok());
    // The kind "EJ" must reach the dialog as direction 0, even though the dialog is then
    // cancelled.
    EXPECT_EQ(open().value.text, "");
    EXPECT_EQ(host->dialogs.back().direction, 0);
    EXPECT_TRUE(host->dialogs.back().open);
    EXPECT_EQ(Get(tool, "trpKind").value.text, "EJ");
    EXPECT_EQ(Get(tool, "trpCharSet").value.text, "US-ASCII");
    // The state is 0 after a cancelled dialog, 1 after a file chosen to open and 2 after one
    // chosen to save.
    EXPECT_EQ(QuorinScriptState().fileDialogState, 0);

    struct Case {
        int direction;
        int codePage;
        // The chosen direction comes back as a lower-case word: 0 is "ej", 1 is "je" and -1 is an
        // empty text. trmCheckFile answers in capitals instead.
        std::string kind;
        std::string charSet;
        // It is 1 just for direction 0 with code page 20127; the other three rows give 0.
        int eightBit;
    };
    for (const Case& c : {Case{0, 20127, "ej", "US-ASCII", 1}, Case{0, 932, "ej", "Shift_JIS", 0},
                          Case{1, 65001, "je", "UTF-8", 0}, Case{-1, 932, "", "Shift_JIS", 0}}) {
        scripts.choosePath = "/in/b.txt";
        scripts.chooseDirection = c.direction;
        scripts.chooseCodePage = c.codePage;
        EXPECT_EQ(open().value.text, "/in/b.txt");
        EXPECT_EQ(Get(tool, "trpKind").value.text, c.kind);
        EXPECT_EQ(Get(tool, "trpCharSet").value.text, c.charSet);
        // The override is kept in the application object, not in the tool, because it is meant for
        // a document obtained later.
        EXPECT_EQ(static_cast<CquorinAppDoc&>(app).GetEightBitOverride(), c.eightBit);
        EXPECT_EQ(QuorinScriptState().fileDialogState, 1);
    }
    // Unlike the application object, the tool accepts an unknown kind without an error. The dialog
    // then receives direction -1.
    ASSERT_TRUE(Put(tool, "trpKind", Text("xx")).Ok());
    EXPECT_EQ(Call(tool, "trmSaveFileDialog", {Text(""), Text(""), Text("")}).value.text,
              "/in/b.txt");
    EXPECT_EQ(host->dialogs.back().direction, -1);
    EXPECT_FALSE(host->dialogs.back().open);
    EXPECT_EQ(QuorinScriptState().fileDialogState, 2);

    // The override goes to the next document the script obtains.
    scripts.chooseDirection = 0;
    scripts.chooseCodePage = 20127;
    open();
    ASSERT_TRUE(Get(app, "trpDoc").Ok());
    // Obtaining the document uses the override up; -1 means that none is waiting.
    EXPECT_EQ(static_cast<CquorinAppDoc&>(app).GetEightBitOverride(), -1);
}

TEST_F(Automation, ToolChecksFilesAndKeepsFailuresForGetErrMsg) {
    CautoObject& app = *CreateApp();
    // The direction has to be set on the application object, since the filters further down take
    // it from there and not from the tool's own kind.
    ASSERT_TRUE(Put(app, "trpKind", Text("je")).Ok());
    CautoObject& tool = *Get(app, "trpTool").value.object;
    FakeToolScripts& scripts = *host->lastScripts;

    scripts.checkDirection = 1;
    scripts.checkKind = 2;
    scripts.checkCodePage = 65001;
    // A result of 0 means the file was recognised, and just then are direction, file kind and code
    // page turned into the three texts read below.
    EXPECT_EQ(Call(tool, "trmCheckFile", {Text("/x.txt")}).value.number, 0);
    EXPECT_EQ(Get(tool, "trpKind").value.text, "JE");
    EXPECT_EQ(Get(tool, "trpFileType").value.text, CdataAppParam::GetFileKindName(2));
    EXPECT_EQ(Get(tool, "trpCharSet").value.text, "UTF-8");

    scripts.checkResult = -1;
    scripts.error = "not known";
    // The failure is an ordinary return value and not an automation error, so the script has to
    // fetch the reason with trmGetErrMsg.
    EXPECT_EQ(Call(tool, "trmCheckFile", {Text("/x.bin")}).value.number, -1);
    EXPECT_EQ(Call(tool, "trmGetErrMsg").value.text, "not known");
    EXPECT_EQ(Get(tool, "trpKind").value.text, "JE");

    EXPECT_EQ(ErrorCode(Put(tool, "trpFileType", Text("csv"))), kAutoErrSetNotSupported);
    // The owner's direction goes to the pattern filters (fake: direction * 10 + pre).
    EXPECT_EQ(Call(tool, "trmPreProcess", {Text("a"), Text("b")}).value.number, 11);
    // The owner stands at "je", direction 1: the call above gives 1 * 10 + 1 = 11 with pre as 1,
    // and this one gives 1 * 10 + 0 = 10.
    EXPECT_EQ(Call(tool, "trmPostProcess", {Text("a"), Text("b")}).value.number, 10);
    // An unknown character set name is answered with 0 and raises no automation error.
    EXPECT_EQ(Call(tool, "trmEncodeDocument",
                   {Text("a"), Text("b"), Text("no-such-set"), DautoValue::Short(1)})
                  .value.number,
              0);
    EXPECT_EQ(Call(tool, "trmIsAvailableDMCTextFilter").value.number, 1);
}

TEST_F(Automation, ToolFileMembersAnswerOneOrZero) {
    CautoObject& tool = *Get(*CreateApp(), "trpTool").value.object;
    Write("old.txt", "old");
    Write("taken.txt", "taken");
    EXPECT_EQ(
        Call(tool, "trmRenameFile", {Text(File("old.txt")), Text(File("taken.txt"))}).value.number,
        0);
    // This succeeds because the refused rename above left old.txt in place; an existing target is
    // never overwritten there.
    EXPECT_EQ(
        Call(tool, "trmRenameFile", {Text(File("old.txt")), Text(File("new.txt"))}).value.number,
        1);
    EXPECT_EQ(Call(tool, "trmDeleteFile", {Text(File("new.txt"))}).value.number, 1);
    // Deleting a file that is already gone counts as success, and so does creating a folder that
    // already exists.
    EXPECT_EQ(Call(tool, "trmDeleteFile", {Text(File("new.txt"))}).value.number, 1);
    EXPECT_EQ(Call(tool, "trmCreateDirectory", {Text(File("sub"))}).value.number, 1);
    EXPECT_EQ(Call(tool, "trmCreateDirectory", {Text(File("sub"))}).value.number, 1);
    // Only the last folder of a path is made, so a missing parent gives 0.
    EXPECT_EQ(Call(tool, "trmCreateDirectory", {Text(File("no/such/sub"))}).value.number, 0);
    const std::string temp = Call(tool, "trmGetTempName", {Text(File("sub/"))}).value.text;
    // The name has to begin with the folder asked for.
    EXPECT_EQ(temp.rfind(File("sub/"), 0), 0u) << temp;
    // A folder whose place the program's current folder would decide gets
    // no name, and no file is made.
    for (const std::string& folder :
         {std::string("../../x"), std::string("sub/"), std::string("./"), File("sub/../"),
          File("sub/./x"), File("sub/..")}) {
        // Full paths with a "." or ".." part are refused too, not just relative ones.
        EXPECT_EQ(Call(tool, "trmGetTempName", {Text(folder)}).value.text, "") << folder;
    }
}

TEST_F(Automation, WindowShowsHidesAndWritesTheStatusBar) {
    CautoObject& window = *Get(*CreateApp(), "trpWindow").value.object;
    ASSERT_TRUE(Put(window, "trpVisible", DautoValue::Short(1)).Ok());
    EXPECT_EQ(Get(window, "trpVisible").value.number, 1);
    ASSERT_TRUE(Put(window, "trpVisible", DautoValue::Short(0)).Ok());
    // Reading back after both writes rules out a getter with a fixed answer.
    EXPECT_EQ(Get(window, "trpVisible").value.number, 0);
    ASSERT_TRUE(Call(window, "trmIndicateStatus", {Text("busy")}).Ok());
    EXPECT_EQ(host->status, "busy");
}

TEST_F(Automation, DocumentClassesOpenUnderTheWindowLimit) {
    // A class can be asked for by its name or by its identifier in braces. These two are different
    // classes, and the documents they open have directions 0 and 1.
    for (std::string_view progId :
         {"StdTolvane.DocEJ.18", "{E19BFDDF-4186-4F91-B2C0-E3357C3207E8}"}) {
        DautoResult result = server.CreateObject(progId, "c1");
        ASSERT_TRUE(result.Ok()) << progId;
        EXPECT_EQ(result.value.object->InterfaceName(), "Doc");
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]->doc->GetDirection(), 0);
    EXPECT_EQ(opened[1]->doc->GetDirection(), 1);
    host->limitReached = true;
    // The lower-case name gets as far as the window limit instead of ending as an unknown name, so
    // class names are matched without regard to case.
    EXPECT_EQ(ErrorCode(server.CreateObject("stdtolvane.docej.18", "c1")), kAutoErrCannotCreate);
    // The limit is still reached here, but an unknown class is reported as such.
    EXPECT_EQ(ErrorCode(server.CreateObject("StdTolvane.Other.18", "c1")), kAutoErrUnknownName);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(Automation, ReferencesAreCountedPerClientAndGoWhenTheClientLeaves) {
    unsigned long app = 0;
    CreateApp(&app);
    ASSERT_TRUE(server.CreateObject("StdTolvane.App.18", "c2").Ok());
    // Through the server an object comes back as its number, and both clients get the same number
    // for the one tool of this application object.
    DautoResult tool = server.Invoke(app, "trpTool", EautoInvoke::kGet, {}, "c1");
    DautoResult again = server.Invoke(app, "trpTool", EautoInvoke::kGet, {}, "c2");
    ASSERT_TRUE(tool.Ok());
    EXPECT_EQ(tool.value.number, again.value.number);
    const auto toolId = static_cast<unsigned long>(tool.value.number);
    EXPECT_EQ(server.ReferenceCount(toolId), 2);
    // The two application objects and the tool they were both handed.
    EXPECT_EQ(server.ObjectCount(), 3u);

    // Calling a member of an object gives a client no reference to it: c2 used app above but
    // cannot release it.
    EXPECT_FALSE(server.Release(app, "c2"));
    // A number where a text is expected. The next call leaves out the argument trmExit needs and
    // gets the same code.
    EXPECT_EQ(ErrorCode(server.Invoke(app, "trpKind", EautoInvoke::kPut,
                                      std::vector<DautoValue>{DautoValue::Short(1)}, "c1")),
              kAutoErrInvalidArgument);
    EXPECT_EQ(ErrorCode(server.Invoke(app, "trmExit", EautoInvoke::kCall, {}, "c1")),
              kAutoErrInvalidArgument);
    // The name exists, but as a property; called as a method it counts as unknown.
    EXPECT_EQ(ErrorCode(server.Invoke(app, "trpKind", EautoInvoke::kCall, {}, "c1")),
              kAutoErrUnknownName);
    EXPECT_EQ(ErrorCode(server.Invoke(app, "nothing", EautoInvoke::kGet, {}, "c1")),
              kAutoErrUnknownName);

    server.CallerLeft("c1");
    EXPECT_EQ(server.Find(app), nullptr);
    // The tool outlives the application object it came from, because c2 still holds its own
    // reference.
    EXPECT_EQ(server.ReferenceCount(toolId), 1);
    EXPECT_EQ(host->shownAfterScript, 1);
    server.CallerLeft("c2");
    EXPECT_EQ(server.ObjectCount(), 0u);
    // The program is shown once for the end of each application object, c1's first and c2's now.
    EXPECT_EQ(host->shownAfterScript, 2);
}

TEST_F(Automation, ToolScriptsCheckAFileOfUnknownKindWithTheCatalogueText) {
    CquorinToolScripts scripts(*app, nullptr, sedStep);
    // The length is given because the first byte is zero; without it the text would end there and
    // the file would be empty.
    Write("data.bin", std::string("\x00\x01\x02\xff", 4));
    // The starting value 5 is none of the expected answers, so the checks show that the call
    // really wrote the direction, even on failure.
    int direction = 5;
    int kind = 5;
    int codePage = 5;
    EXPECT_EQ(scripts.CheckFile(File("data.bin"), direction, kind, codePage), -1);
    EXPECT_EQ(scripts.LastError(), CmsgApi().LoadStringA(40221));
    EXPECT_EQ(direction, -1);
    Write("plain.txt", "An English sentence.\n");
    EXPECT_EQ(scripts.CheckFile(File("plain.txt"), direction, kind, codePage), 0);
    EXPECT_EQ(direction, 0);
    // A plain text file is recognised by the check but is not a kind that can be converted, so
    // this fails before any output is expected.
    EXPECT_EQ(scripts.ConvertDocument(File("plain.txt"), File("out.txt")), -1);
    EXPECT_EQ(scripts.LastError(), plat::Sjis("変換対象のファイル種別ではありません"));
    EXPECT_EQ(scripts.FileDialog(0, true, "", "", ""), "");
}

// Scripts read the converter's own text of a refusal; the user's box has the
// program's words, with that text beside them for a code it does not know.
TEST_F(Automation, ToolScriptsReadTheConvertersOwnTextOfARefusal) {
    plat::SetProgramFolderOverride(FAKE_DOCBRIDGE_UNKNOWN_DIR "/");
    CquorinToolScripts scripts(*app, nullptr, sedStep);
    Write("report.doc", "whatever");
    // The converter's own exit code 77 is passed on unchanged, where a refusal by the program
    // itself gives -1.
    EXPECT_EQ(scripts.ConvertDocument(File("report.doc"), File("out.txt")), 77);
    EXPECT_EQ(scripts.LastError(), "the fake cannot convert");
    EXPECT_EQ(app->GetErrorText(),
              plat::Sjis("文書をテキストに変換できません。") + "\nthe fake cannot convert");
    // The override is not tied to this test's objects, so it has to be put back or the tests after
    // this one would still look in the fake's folder.
    plat::SetProgramFolderOverride("");
}

TEST(AutomationNames, ClassesBusNamesPathsAndErrorsRoundTrip) {
    EXPECT_EQ(AutomationClassIndex("StdTolvane.App.18"), 2);
    EXPECT_EQ(AutomationClassIndex("{e19bfdde-4186-4f91-b2c0-e3357c3207e8}"), 0);
    // The version at the end is part of the name, so a different one is not matched.
    EXPECT_EQ(AutomationClassIndex("StdTolvane.App.17"), -1);
    EXPECT_EQ(AutomationBusName(kDefaultProductKey), "org.varnel.STD_TolvaneV18");
    // No part of a D-Bus name may start with a digit or hold a blank, so an underscore goes in
    // front of the 9 and replaces the blank.
    EXPECT_EQ(AutomationBusName("9 Lives"), "org.varnel._9_Lives");
    EXPECT_EQ(AutomationObjectId(AutomationObjectPath(42)), 42u);
    // The whole last part has to be a number: "4x" gives 0, not 4. An error name from outside the
    // program likewise gives code 0.
    EXPECT_EQ(AutomationObjectId("/org/varnel/Tolvane/Object/4x"), 0u);
    EXPECT_EQ(AutomationErrorCode(AutomationErrorName(1011)), 1011);
    EXPECT_EQ(AutomationErrorCode("org.freedesktop.DBus.Error.Failed"), 0);
}

}  // namespace
