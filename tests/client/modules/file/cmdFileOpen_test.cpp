#include <algorithm>

#include "client/modules/data/io/dataFileKind.h"
#include "fileCommandFixture.h"
#include "platform/codePageConverter.h"

namespace {

// The file dialog's stand-in: the user chooses what the test set.
class OpenTestChosenFile : public CcmdFileDialogsApi {
  public:
    bool RunFileDialog(const DcmdFileDialogRequest&, DcmdFileDialogChoice* choice) override {
        *choice = chosen;
        return true;
    }
    bool RunPreOpenDialog(const DcmdPreOpenRequest&, DcmdPreOpenChoice*) override { return false; }
    void ShowFileProperties(const DdataDocParamFileDetail&) override {}
    DcmdFileDialogChoice chosen;
};

class FileOpen : public FileCommandTest {
  protected:
    // The document type "manual" and its catalogue, which marks <term> as
    // a tag inside translated text.
    void WriteManualType() {
        Write("manual.dtd",
              "<!ELEMENT manual - - (title, para+)>\n<!ELEMENT title - - (#PCDATA)>\n"
              "<!ELEMENT para - O (#PCDATA|term)*>\n<!ELEMENT term - - (#PCDATA)>\n");
        Write("manual.cat", "DTD manual.dtd\nTRANSLATE translate.tbl\n");
        Write("translate.tbl", "<TERM></TERM>\n");
    }
    static DfileOpenRequest Request(const std::string& path, int direction, int kind, int codePage,
                                    const std::string& filter = "") {
        DfileOpenRequest request = OpenOf(path, kind);
        request.direction = direction;
        request.codePage = codePage;
        request.filter = filter;
        return request;
    }
    // Opens through the process into the active (empty) window.
    int Open(const std::string& path, int direction, int kind, int codePage,
             const std::string& filter = "") {
        return command.execOpenProcess(Request(path, direction, kind, codePage, filter)).done ? 1
                                                                                              : 0;
    }
};

// Every input encoding the dialog offers reads into the same sentences as the
// Shift-JIS text iconv makes of it; the document names the chosen file and no
// temporary file stays behind.
TEST_F(FileOpen, EveryEncodingReadsAsIconvConvertsIt) {
    struct Case {
        const char* iconvName;
        int codePage;
        int direction;
        const char* utf8;
    };
    const char* japanese = "これはテストです。二番目の文です。\r\n三行目の文。\r\n";
    const char* english = "This is a test. This is the second one.\r\nA third line.\r\n";
    const Case cases[] = {
        {"UTF-8", 65001, 1, japanese},       {"UTF-16LE", 1200, 1, japanese},
        {"UTF-16BE", 1201, 1, japanese},     {"EUC-JP", 51932, 1, japanese},
        {"ISO-2022-JP", 50220, 1, japanese}, {"CP932", 932, 1, japanese},
        {"US-ASCII", 20127, 0, english},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iconvName);
        // The reference: the Shift-JIS text, read into a fresh window.
        auto reference = MakeWindow(c.direction, "ref");
        Write("ref.txt", Iconv(c.utf8, "UTF-8", "CP932"));
        ASSERT_EQ(reference->doc->OnOpenDocument(OpenOf(File("ref.txt"), filekind::kText)), 1);
        const std::string expected = Contents(*reference->store());
        reference.reset();

        NewActiveWindow(c.direction);
        const std::string name = std::string("in-") + c.iconvName + ".txt";
        Write(name, Iconv(c.utf8, "UTF-8", c.iconvName));
        ASSERT_EQ(Open(File(name), c.direction, filekind::kText, c.codePage), 1)
            << ::testing::PrintToString(MessageIds());
        EXPECT_EQ(Contents(store()), expected);
        EXPECT_EQ(doc().GetPathName(), File(name));
        EXPECT_TRUE(windows.opened.empty()) << "the empty active window is reused";
        EXPECT_EQ(TempLeftovers(), std::vector<std::string>{});
    }
}

// With the dialog's "自動判定" (code page 0) every encoding the detector
// names reads as its Shift-JIS text: byte-order marks are not text, and an
// English file of plain ASCII is read as it is.
TEST_F(FileOpen, DetectedEncodingsReadAsIconvConvertsThem) {
    struct Case {
        const char* name;
        const char* iconvName;
        const char* prefix;  // bytes before the text (a byte-order mark)
        int direction;
    };
    const std::string japanese =
        "これは日本語のテストです。二番目の文は少し長くて、漢字とひらがなとカタカナを含みます。"
        "\r\n三行目の文は「かぎかっこ」と数字１４．５を使います。\r\n";
    const std::string english =
        "This is a test of 14.5 percent. The second one follows.\r\nA third line.\r\n";
    const Case cases[] = {
        {"utf8", "UTF-8", "", 1},
        {"utf8-bom", "UTF-8", "\xEF\xBB\xBF", 1},
        {"utf16le-bom", "UTF-16LE", "\xFF\xFE", 1},
        {"utf16be-bom", "UTF-16BE", "\xFE\xFF", 1},
        {"euc", "EUC-JP", "", 1},
        {"jis", "ISO-2022-JP", "", 1},
        {"sjis", "CP932", "", 1},
        {"ascii", "US-ASCII", "", 0},
        {"ascii-utf8-bom", "UTF-8", "\xEF\xBB\xBF", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& utf8 = c.direction == 0 ? english : japanese;
        auto reference = MakeWindow(c.direction, "ref");
        Write("ref.txt", Iconv(utf8, "UTF-8", "CP932"));
        ASSERT_EQ(reference->doc->OnOpenDocument(OpenOf(File("ref.txt"), filekind::kText)), 1);
        const std::string expected = Contents(*reference->store());
        reference.reset();

        NewActiveWindow(c.direction);
        messages.Clear();
        const std::string name = std::string("auto-") + c.name + ".txt";
        Write(name, c.prefix + Iconv(utf8, "UTF-8", c.iconvName));
        ASSERT_EQ(Open(File(name), c.direction, filekind::kText, 0), 1)
            << ::testing::PrintToString(MessageIds());
        EXPECT_EQ(Contents(store()), expected);
        EXPECT_EQ(messages.UnscriptedQuestions(), 0u);
        EXPECT_EQ(TempLeftovers(), std::vector<std::string>{});
    }
}

// A document made without a message service of its own (as the program
// makes them) asks its load questions through the main frame's: the user
// sees the question about text that is not Shift-JIS and the answer is
// theirs.
TEST_F(FileOpen, LoadQuestionsReachTheUser) {
    // UTF-8 bytes whose last pair is no Shift-JIS character.
    Write("u.txt", "ああ。\r\n");
    for (int answer : {kMsgAnswerNo, kMsgAnswerYes}) {
        SCOPED_TRACE(answer);
        NewActiveWindow(1);
        doc().SetMsgApi(nullptr);
        messages.Clear();
        messages.ScriptAnswers({answer});
        EXPECT_EQ(Open(File("u.txt"), 1, filekind::kText, plat::kCodePageSjis),
                  answer == kMsgAnswerYes ? 1 : 0);
        const std::vector<unsigned> ids = MessageIds();
        EXPECT_NE(std::find(ids.begin(), ids.end(), 40086u), ids.end())
            << ::testing::PrintToString(ids);
        EXPECT_EQ(messages.UnscriptedQuestions(), 0u);
    }
}

// A picture chosen under all files names no kind the program reads: opening
// or inserting it says so in one message and leaves the window as it was.
TEST_F(FileOpen, AFileOfNoKnownKindIsRefusedInOneMessage) {
    OpenTestChosenFile dialogs;
    commands.fileDialogs = &dialogs;
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    png.append(4096, '\0');
    Write("picture.png", png);
    dialogs.chosen.path = File("picture.png");
    dialogs.chosen.filterIndex = 1;
    for (const bool insert : {false, true}) {
        SCOPED_TRACE(insert);
        NewActiveWindow(0);
        Add("First.");
        const std::string before = Contents(store());
        messages.Clear();
        insert ? command.execFileInsert(0) : command.execFileOpen(0);
        EXPECT_EQ(MessageIds(), std::vector<unsigned>{40221u});
        EXPECT_EQ(Contents(store()), before);
        EXPECT_TRUE(windows.opened.empty());
    }
    commands.fileDialogs = nullptr;
}

// The box of the kind check (the contents show another kind than the type
// chosen): Yes or OK opens as the box says, No as the chosen type, and
// Cancel stops the open: no window, no message more, no work file left.
TEST_F(FileOpen, TheKindChecksCancelStopsTheOpen) {
    OpenTestChosenFile dialogs;
    commands.fileDialogs = &dialogs;
    Write("pairs.txt", "Hello.," + plat::Sjis("こんにちは。") + "\r\nBye.," +
                           plat::Sjis("さようなら。") + "\r\n");
    Write("plain.txt", "Just a text.\r\n");
    const struct {
        const char* file;
        int filterIndex;  // 1 combined, 3 pairs
        int chosenKind;
        int answer;
        int openedAs;  // 0: nothing opened
    } cases[] = {
        {"pairs.txt", 1, filekind::kText, kMsgAnswerCancel, 0},
        {"pairs.txt", 1, filekind::kText, kMsgAnswerYes, filekind::kCsv},
        {"pairs.txt", 1, filekind::kText, kMsgAnswerNo, filekind::kText},
        {"plain.txt", 3, filekind::kPairText, kMsgAnswerCancel, 0},
        {"plain.txt", 3, filekind::kPairText, kMsgAnswerOk, filekind::kText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + std::to_string(c.answer));
        NewActiveWindow(0);
        Add("First.");
        const std::string before = Contents(store());
        windows.opened.clear();
        messages.Clear();
        messages.ScriptAnswers({c.answer});
        dialogs.chosen = DcmdFileDialogChoice();
        dialogs.chosen.path = File(c.file);
        dialogs.chosen.direction = 0;
        dialogs.chosen.kind = c.chosenKind;
        dialogs.chosen.filterIndex = c.filterIndex;
        dialogs.chosen.codePage = 932;
        command.execFileOpen(0);
        EXPECT_EQ(messages.UnscriptedQuestions(), 0u);
        ASSERT_FALSE(messages.Messages().empty());
        EXPECT_TRUE(IsMsgCancellable(messages.Messages().front().style));
        if (c.openedAs == 0) {
            EXPECT_TRUE(windows.opened.empty());
            EXPECT_EQ(messages.Messages().size(), 1u) << "the open says nothing more";
            EXPECT_EQ(Contents(store()), before);
        } else {
            ASSERT_EQ(windows.opened.size(), 1u);
            EXPECT_EQ(windows.opened.front().kind, c.openedAs);
        }
        EXPECT_TRUE(TempLeftovers().empty());
    }
    commands.fileDialogs = nullptr;
}

// A picture opened as text is read from the converted copy the open makes;
// every message about it names the picture, never that copy.
TEST_F(FileOpen, MessagesNameTheChosenFileNotItsCopy) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (int i = 0; i < 4096; ++i) {
        png += static_cast<char>((i * 37 + 11) % 256);
    }
    Write("picture.png", png);
    for (int answer : {kMsgAnswerNo, kMsgAnswerYes}) {
        SCOPED_TRACE(answer);
        NewActiveWindow(1);
        messages.Clear();
        messages.ScriptAnswers({answer});
        Open(File("picture.png"), 1, filekind::kText, 0);
        bool named = false;
        for (const CmsgMessage& m : messages.Messages()) {
            EXPECT_EQ(m.text.find("$$"), std::string::npos) << m.text;
            named = named || m.text.find(File("picture.png")) != std::string::npos;
        }
        EXPECT_TRUE(named) << ::testing::PrintToString(MessageIds());
        EXPECT_EQ(TempLeftovers(), std::vector<std::string>{});
    }
}

// The already-open test looks at the file, not its spelling: a second name
// of the same file activates the window that has it; the same file as
// another kind is a different document.
TEST_F(FileOpen, AlreadyOpenFileIsFoundByItsCanonicalPath) {
    Write("a.txt", "One sentence.\r\n");
    ASSERT_EQ(Open(File("a.txt"), 0, filekind::kText, 0), 1);
    Add("keeps the window busy.");
    ASSERT_EQ(symlink(plat::Utf8FromSjis(File("a.txt")).c_str(),
                      plat::Utf8FromSjis(File("link.txt")).c_str()),
              0);
    messages.Clear();
    CcmdFile::DopenOutcome outcome =
        command.execOpenProcess(Request(File("link.txt"), 0, filekind::kText, 0));
    EXPECT_TRUE(outcome.done);
    EXPECT_TRUE(outcome.alreadyOpen);
    EXPECT_EQ(windows.activated, std::vector<CcmdDocumentApi*>{&doc()});
    EXPECT_TRUE(windows.opened.empty());

    windows.batchPending = true;
    EXPECT_FALSE(command.execOpenProcess(Request(File("link.txt"), 0, filekind::kText, 0)).done);
    EXPECT_EQ(windows.activated.size(), 1u) << "a batch run skips the file";

    outcome = command.execOpenProcess(Request(File("a.txt"), 0, filekind::kPairText, 0));
    EXPECT_FALSE(outcome.alreadyOpen);
    EXPECT_EQ(windows.opened.size(), 1u) << "another kind opens a second document";
}

// A busy window is not reused; a new one opens only under the window limit.
TEST_F(FileOpen, WindowLimitRefusesANewWindow) {
    Add("busy.");
    Write("a.txt", "One.\r\n");
    struct Case {
        bool multiServer;
        int documents;
        bool freeSlot;
        int multiBootMax;
        bool opens;
    };
    const Case cases[] = {
        {false, 4, true, -1, true}, {false, 5, true, -1, false}, {false, 1, false, -1, false},
        {true, 9, false, -1, true}, {true, 1, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.multiServer << " " << c.documents << " "
                                          << c.freeSlot << " " << c.multiBootMax);
        services.multiServer = c.multiServer;
        services.documentCount = c.documents;
        windows.freeRunSlot = c.freeSlot;
        app->Engine().multiBootMax = c.multiBootMax;
        windows.opened.clear();
        windows.documents = {&doc()};
        messages.Clear();
        EXPECT_EQ(Open(File("a.txt"), 0, filekind::kText, 0), c.opens ? 1 : 0);
        EXPECT_EQ(windows.opened.size(), c.opens ? 1u : 0u);
        if (!c.opens) {
            // The limit is the reason of the one box that names the file.
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_NE(messages.Messages()[0].text.find(CmsgApi().LoadStringA(42003)),
                      std::string::npos);
        }
    }
}

// New empty windows come to the front over the windows already open: of a
// pair, the one the settings name (1 English to Japanese, 2 Japanese to
// English), else the one made.
TEST_F(FileOpen, NewWindowsComeToTheFront) {
    const struct {
        int mask;
        int active;
        int frontDirection;
    } cases[] = {{3, 2, 1}, {3, 1, 0}, {3, 0, 0}, {1, 2, 0}, {2, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mask << " " << c.active);
        windows.documents = {&doc()};
        windows.activated.clear();
        DfileCommandArgs args;
        args.first = static_cast<std::uint16_t>(c.mask);
        args.second = static_cast<std::uint16_t>(c.active);
        command.Execute(kCmdFileNew, &args);
        ASSERT_EQ(windows.activated.size(), 1u);
        EXPECT_NE(windows.activated[0], &doc());
        EXPECT_EQ(windows.activated[0]->GetDirection(), c.frontDirection);
    }
}

// A filter runs as a program with an argument vector: a name full of shell
// syntax is only a name. A failing filter is reported, and the user decides
// whether the file opens unfiltered.
TEST_F(FileOpen, PreFilterRunsAndItsFailureLetsTheUserChoose) {
    Write("a.txt", "lower case text.\r\n");
    const std::string upper = Program("up $(touch pwned); x", "tr a-z A-Z < \"$1\" > \"$2\"");
    ASSERT_EQ(Open(File("a.txt"), 0, filekind::kText, 0, upper), 1);
    EXPECT_NE(Contents(store()).find("LOWER CASE TEXT."), std::string::npos) << Contents(store());
    EXPECT_FALSE(plat::FileExists(root + "cwd/pwned"));
    EXPECT_FALSE(plat::FileExists(File("pwned")));
    EXPECT_EQ(doc().GetPathName(), File("a.txt"));

    const std::string failing = Program("fails", "echo half > \"$2\"; exit 3");
    struct Case {
        int answer;
        int result;
        const char* text;
    };
    for (const Case& c : {Case{kMsgAnswerNo, 0, nullptr}, Case{kMsgAnswerYes, 1, "lower case"}}) {
        NewActiveWindow(0);
        messages.Clear();
        messages.ScriptAnswers({c.answer});
        EXPECT_EQ(Open(File("a.txt"), 0, filekind::kText, 0, failing), c.result);
        ASSERT_FALSE(messages.Messages().empty());
        EXPECT_NE(messages.Messages().front().text.find("fails"), std::string::npos);
        if (c.text != nullptr) {
            EXPECT_NE(Contents(store()).find(c.text), std::string::npos);
        } else {
            EXPECT_EQ(store().GetSentCount(), 0);
        }
        EXPECT_EQ(TempLeftovers(), std::vector<std::string>{});
    }
}

// Native files and TMX skip the steps that would spoil them: the filter does
// not run on a native file.
TEST_F(FileOpen, NativeFileSkipsFilterAndConversion) {
    Add("Native sentence.", plat::Sjis("訳"));
    const std::string native = File("n" + NativeExt());
    app->SetCurrentFileKindValue(filekind::kNative);
    ASSERT_EQ(doc().OnSaveDocument(native), 1);
    NewActiveWindow(0);
    const std::string marker = File("ran");
    const std::string filter = Program("mark", "touch \"" + plat::Utf8FromSjis(marker) + "\"");
    EXPECT_EQ(Open(native, 0, filekind::kNative, 0, filter), 1);
    EXPECT_FALSE(plat::FileExists(marker));
    EXPECT_NE(Contents(store()).find("Native sentence."), std::string::npos);
}

TEST_F(FileOpen, UnreadableFileIsReportedAndNothingOpens) {
    EXPECT_EQ(Open(File("missing.txt"), 0, filekind::kText, 65001), 0);
    EXPECT_EQ(store().GetSentCount(), 0);
    // One box: the file, and the reason the conversion gave.
    ASSERT_EQ(messages.Messages().size(), 1u);
    const std::string text = messages.Messages()[0].text;
    EXPECT_NE(text.find(File("missing.txt")), std::string::npos) << text;
    EXPECT_NE(text.find(plat::Sjis("エンコード処理エラー")), std::string::npos) << text;
    EXPECT_EQ(TempLeftovers(), std::vector<std::string>{});
}

// Inserting with the combined type reads a .txt of pairs as pairs, the
// translation with its sentence, and a plain .txt as text; a chosen type
// is taken as it is.
TEST_F(FileOpen, InsertReadsATextOfPairsAsPairs) {
    OpenTestChosenFile dialogs;
    commands.fileDialogs = &dialogs;
    Write("pairs.txt", "--/H\r\nInserted pair.\r\n" + plat::Sjis("挿入した訳。") + "\r\n");
    Write("plain.txt", "Inserted text.\r\n");
    const std::string pair = "Inserted pair.|" + plat::Sjis("挿入した訳。");
    const struct {
        const char* file;
        int filterIndex;  // 1 combined, 5 text
        const char* insertedSource;
        bool asPair;
    } cases[] = {{"pairs.txt", 1, "Inserted pair.", true},
                 {"plain.txt", 1, "Inserted text.", false},
                 {"pairs.txt", 5, "Inserted pair.", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + std::to_string(c.filterIndex));
        NewActiveWindow(0);
        Add("First.");
        dialogs.chosen = DcmdFileDialogChoice();
        dialogs.chosen.path = File(c.file);
        dialogs.chosen.direction = 0;
        dialogs.chosen.kind = filekind::kText;
        dialogs.chosen.filterIndex = c.filterIndex;
        dialogs.chosen.codePage = 932;
        command.execFileInsert(0);
        const std::string contents = Contents(store());
        EXPECT_NE(contents.find(c.insertedSource), std::string::npos) << contents;
        EXPECT_EQ(contents.find(pair) != std::string::npos, c.asPair) << contents;
    }
    commands.fileDialogs = nullptr;
}

// A .sgm whose document type a catalogue beside it describes opens and
// inserts through the SGML import: its text as sentences, its markup kept
// between them and its tags inside a sentence hidden; a .sgm without a
// document type opens as text, as before.
TEST_F(FileOpen, SgmlDocumentsWithTheirTypeReadThroughTheSgmlImport) {
    WriteManualType();
    const std::string prolog = "<!-- a manual -->\n<!DOCTYPE manual SYSTEM \"manual.dtd\">\n";
    Write("good.sgm", prolog +
                          "<manual><title>User guide</title>\n"
                          "<para>Press the <term>power button</term>. Wait a moment.\n</manual>\n");
    Write("plain.sgm", "<para>Press the button.</para>\n");
    const std::string sentences = "User guide|\nPress the power button.|\nWait a moment.|\n";

    NewActiveWindow(0);
    ASSERT_EQ(Open(File("good.sgm"), 0, filekind::kText, 0), 1)
        << ::testing::PrintToString(MessageIds());
    EXPECT_EQ(Contents(store(), nstore::ListMode::kSentences), sentences);
    // The markup between the sentences stays in the document, for the
    // translated output.
    EXPECT_NE(Contents(store()).find("<title>"), std::string::npos) << Contents(store());

    NewActiveWindow(0);
    ASSERT_EQ(Open(File("plain.sgm"), 0, filekind::kText, 0), 1);
    EXPECT_EQ(Contents(store(), nstore::ListMode::kSentences),
              "<para>Press the button.|\n</para>|\n");

    OpenTestChosenFile dialogs;
    commands.fileDialogs = &dialogs;
    NewActiveWindow(0);
    Add("First.");
    dialogs.chosen.path = File("good.sgm");
    dialogs.chosen.direction = 0;
    dialogs.chosen.kind = filekind::kText;
    dialogs.chosen.filterIndex = 5;
    dialogs.chosen.codePage = 932;
    command.execFileInsert(0);
    const std::string inserted = Contents(store(), nstore::ListMode::kSentences);
    EXPECT_NE(inserted.find("First.|"), std::string::npos) << inserted;
    EXPECT_NE(inserted.find(sentences), std::string::npos) << inserted;
    commands.fileDialogs = nullptr;
}

// An SGML document opens as its import's own steps say, from one parse:
// structure warnings are told once and the document opens; errors ask whether to
// go on, and No opens it with one empty element; a document type file the
// catalogue names that is missing is named, and a catalogue that names
// itself as its document type is refused with its name.
TEST_F(FileOpen, SgmlDocumentsOpenAsTheirImportSays) {
    WriteManualType();
    Write("gone.cat", "DTD gone.dtd\n");
    Write("self.cat", "DTD self.cat\n");
    const auto doctype = [](const std::string& type) {
        return "<!DOCTYPE " + type + " SYSTEM \"x.dtd\">\n";
    };
    const std::string text = "<manual><title>User guide</title>\n<para>Press it.\n</manual>\n";
    const std::string read = "User guide|\nPress it.|\n";
    struct Case {
        const char* name;
        std::string document;
        int answer;  // to the question whether to go on after errors
        int opened;
        unsigned shown;     // a message the import shows (0: one of its own words)
        std::string named;  // a file a message names
        std::string sentences;
    };
    const Case cases[] = {
        {"warnings",
         doctype("manual") + "<manual><title>User guide</title>\n<para>Press it.\n"
                             "<note>Now.</note></manual>\n",
         0, 1, 40085, "", "User guide|\nPress it.|\nNow.|Now.\n"},
        {"errors, go on",
         doctype("manual") + "<manual><title x=>User guide</title>\n"
                             "<para>Press it.\n</manual>\n",
         kMsgAnswerYes, 1, 40098, "", "<title x=>" + read},
        {"errors, stop",
         doctype("manual") + "<manual><title x=>User guide</title>\n"
                             "<para>Press it.\n</manual>\n",
         kMsgAnswerNo, 1, 40098, "", "|\n"},
        {"missing type file", doctype("gone") + text, 0, 1, 40036, File("gone.dtd"), read},
        {"catalogue names itself", doctype("self") + text, 0, 0, 0, File("self.cat"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("doc.sgm", c.document);
        NewActiveWindow(0);
        messages.Clear();
        if (c.answer != 0) {
            messages.ScriptAnswers({c.answer});
        }
        EXPECT_EQ(Open(File("doc.sgm"), 0, filekind::kText, 0), c.opened);
        const std::vector<unsigned> ids = MessageIds();
        // Once: several warnings are one notice.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), c.shown), 1) << ::testing::PrintToString(ids);
        EXPECT_EQ(messages.UnscriptedQuestions(), 0u) << ::testing::PrintToString(ids);
        if (!c.named.empty()) {
            bool named = false;
            for (const CmsgMessage& m : messages.Messages()) {
                named = named || m.text.find(c.named) != std::string::npos;
            }
            EXPECT_TRUE(named) << c.named;
        }
        if (c.opened == 1) {
            EXPECT_EQ(Contents(store(), nstore::ListMode::kSentences), c.sentences);
            EXPECT_EQ(doc().GetPathName(), File("doc.sgm"));
        }
    }
}

}  // namespace
