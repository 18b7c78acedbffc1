// The script list of both script folders and the file services scripts call
// through the tool object: sentence-pattern processing and the stream edit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "automationFixture.h"
#include "client/automation/quorinToolScripts.h"
#include "client/modules/tool/script/toolScriptChooser.h"
#include "client/modules/tool/script/toolScriptFileChoice.h"
#include "client/modules/tool/script/toolScriptManager.h"
#include "components/moldkit/patManager.h"
#include "components/nsview/nsview.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"
#include "platform/fileSystem.h"

namespace {

class ScriptServices : public Automation {
  protected:
    // The step through the services, waited for; its failure in *error.
    int RunSed(CquorinToolScripts& services, const std::string& input, const std::string& output,
               const std::string& script, std::string* error) {
        bool ended = false;
        int result = -1;
        EXPECT_TRUE(services.ExecuteSed(input, output, script, [&](int status, std::string text) {
            result = status;
            *error = std::move(text);
            ended = true;
        }));
        EXPECT_TRUE(RunUntil([&] { return ended; }));
        return result;
    }
    std::string Read(const std::string& name) {
        std::string bytes;
        EXPECT_EQ(plat::ReadWholeFile(File(name), &bytes), 0) << name;
        return bytes;
    }
    // The rule file is UTF-8.
    void WriteRules(const std::string& utf8) {
        ASSERT_EQ(plat::ReplaceFileContents(app->GetSystemSubPath(0) + "moldkit.rul", utf8), 0);
    }
    void WriteUtf8(const std::string& path, const std::string& utf8) {
        plat::MakeFolderChain(path.substr(0, path.rfind('/') + 1));
        ASSERT_EQ(plat::ReplaceFileContents(path, plat::SjisFromUtf8(utf8)), 0);
    }
};

TEST_F(ScriptServices, ScriptListReadsBothFoldersCommonFirstAndSkipsWhatCannotRun) {
    CtoolScriptManager scripts(*app);
    EXPECT_EQ(scripts.CommonScriptFolder(), app->GetCommonPath() + "script/");
    EXPECT_EQ(scripts.UserScriptFolder(), app->GetUserPath() + "script/");
    // Neither list file exists yet.
    EXPECT_FALSE(scripts.LoadScriptList());
    EXPECT_TRUE(scripts.Scripts().empty());

    const std::string common = scripts.CommonScriptFolder();
    const std::string user = scripts.UserScriptFolder();
    WriteUtf8(common + "a.py", "");
    WriteUtf8(common + "b, c.py", "");
    WriteUtf8(user + "u.py", "");
    WriteUtf8(common + std::string(kScriptListFileName),
              "訳す,Operation,%CommonDir%script/a.py,フォルダを訳す\n"
              "#コメント,Input,%CommonDir%script/a.py,skipped\n"
              "two fields,Input\n"
              "\"引用 \"\"名\"\"\" , output , \"%CommonDir%script/b, c.py\"\r\n"
              "gone,Input,%CommonDir%script/missing.py,no file\n"
              "bad\"quote,Input,%CommonDir%script/a.py\n"
              "system,SYSTEM,%CommonDir%script/a.py,\n");
    WriteUtf8(user + std::string(kScriptListFileName),
              "訳す,Input,%UserDir%script/u.py,the user's\n"
              "unfinished,Input,\"%UserDir%script/u.py");

    ASSERT_TRUE(scripts.LoadScriptList());
    const std::vector<CtoolScriptData>& list = scripts.Scripts();
    ASSERT_EQ(list.size(), 4u);
    std::string text;
    EXPECT_EQ(list[0].GetName(), plat::Sjis("訳す"));
    EXPECT_EQ(list[0].GetScriptPath(), common + "a.py");
    EXPECT_TRUE(list[0].GetString(CtoolScriptData::kDescription, &text));
    EXPECT_EQ(text, plat::Sjis("フォルダを訳す"));
    EXPECT_EQ(list[0].GetCategory(), CtoolScriptData::kOperation);

    EXPECT_EQ(list[1].GetName(), plat::Sjis("引用 \"名\""));
    EXPECT_EQ(list[1].GetScriptPath(), common + "b, c.py");
    EXPECT_EQ(list[1].GetCategory(), CtoolScriptData::kOutput);
    text = "unchanged";
    EXPECT_TRUE(list[1].GetString(CtoolScriptData::kDescription, &text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(list[2].GetCategory(), CtoolScriptData::kSystem);
    EXPECT_EQ(list[3].GetScriptPath(), user + "u.py");

    // The same name in both folders: the common one is found by name.
    EXPECT_EQ(scripts.FindScript(CtoolScriptManager::kByName, plat::Sjis("訳す")), &list[0]);
    EXPECT_EQ(scripts.FindScript(CtoolScriptManager::kByPath, user + "u.py"), &list[3]);
    EXPECT_EQ(scripts.FindScript(CtoolScriptManager::kByName, "SYSTEM"), nullptr);
    EXPECT_EQ(scripts.FindScript(2, plat::Sjis("訳す")), nullptr);
    text = "unchanged";
    EXPECT_FALSE(list[0].GetString(4, &text));
    EXPECT_EQ(text, "unchanged");
    int value = 7;
    EXPECT_FALSE(list[0].GetValue(0, &value));
    EXPECT_EQ(value, 7);

    // The file dialogs offer the same list.
    CtoolFileScriptList files(*app);
    std::vector<DfileScriptEntry> entries = files.LoadScriptList();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3].category, CtoolScriptData::kInput);
    EXPECT_EQ(entries[3].path, user + "u.py");
}

TEST_F(ScriptServices, ScriptListInUtf8WithByteOrderMark) {
    CtoolScriptManager scripts(*app);
    plat::MakeFolderChain(scripts.UserScriptFolder());
    ASSERT_EQ(plat::ReplaceFileContents(scripts.UserScriptFolder() + "x.py", ""), 0);
    ASSERT_EQ(
        plat::ReplaceFileContents(scripts.UserScriptFolder() + std::string(kScriptListFileName),
                                  "\xEF\xBB\xBF置換,Operation,%UserDir%script/x.py\n"),
        0);
    ASSERT_TRUE(scripts.LoadScriptList());
    EXPECT_EQ(scripts.Scripts()[0].GetName(), plat::Sjis("置換"));
}

TEST_F(ScriptServices, SedEditsIntoTheOutputAndReportsItsFailures) {
    Write("in.txt", "one apple\ntwo apples\n");
    std::string error = "stale";
    EXPECT_EQ(nsview(File("in.txt"), File("out.txt"), "s/apple/pear/g\n2d\n", &error), 0);
    EXPECT_EQ(error, "");
    EXPECT_EQ(Read("out.txt"), "one pear\n");
    // Shift-JIS text whose trail bytes are a backslash (0x5C in 表) or a
    // slash-like byte stays text for sed.
    WriteUtf8(File("ja.txt"), "表示する\nソフト\n");
    EXPECT_EQ(nsview(File("ja.txt"), File("ja-out.txt"), plat::Sjis("s/表示/ひょうじ/\ns/ソ/そ/"),
                     &error),
              0)
        << error;
    EXPECT_EQ(Read("ja-out.txt"), plat::Sjis("ひょうじする\nそフト\n"));

    // A script error: sed's status and message; the old output stays.
    EXPECT_EQ(nsview(File("in.txt"), File("out.txt"), "s/apple/", &error), 1);
    EXPECT_NE(error.find("unterminated"), std::string::npos) << error;
    EXPECT_EQ(error.find("tolvane-sed-"), std::string::npos) << error;
    EXPECT_EQ(Read("out.txt"), "one pear\n");
    // The sandbox refuses commands and other files.
    EXPECT_EQ(nsview(File("in.txt"), File("out.txt"), "1e rm -rf /\n", &error), 1);
    EXPECT_NE(error.find("sandbox"), std::string::npos) << error;
    // A missing input file.
    EXPECT_EQ(nsview(File("none.txt"), File("out.txt"), "p", &error), 2);
    EXPECT_NE(error.find("none.txt"), std::string::npos) << error;
    EXPECT_EQ(nsview("", File("out.txt"), "p", &error), kNsviewNotRun);
    EXPECT_FALSE(error.empty());

    // Through the tool object's services, which hand the text on for
    // trmGetErrMsg.
    CquorinToolScripts services(*app, nullptr, sedStep);
    EXPECT_EQ(RunSed(services, File("in.txt"), File("out2.txt"), "s/two/2/", &error), 0);
    EXPECT_EQ(Read("out2.txt"), "one apple\n2 apples\n");
    EXPECT_EQ(RunSed(services, File("in.txt"), File("out2.txt"), "k", &error), 1);
    EXPECT_NE(error.find("unknown command"), std::string::npos) << error;
}

// Files a script names in a team's folder, made a sparse terabyte by
// someone else: an input is refused with its size and the output stays; a
// script list so large gives no scripts, and the user is told which list.
TEST_F(ScriptServices, InputsLargerThanAnyDocumentAreRefusedWithTheirSize) {
    const std::string sparse = File("team.txt");
    Write("team.txt", "");
    ASSERT_EQ(truncate(sparse.c_str(), off_t{1} << 40), 0);
    Write("out.txt", "kept");
    WriteRules("pre\ta\tb\n");
    CquorinToolScripts services(*app, nullptr, sedStep);
    std::string sedError;
    EXPECT_EQ(nsview(sparse, File("out.txt"), "p", &sedError), kSedInputError);
    EXPECT_EQ(services.ProcessPattern(0, true, sparse, File("out.txt")), 0);
    for (const std::string& told : {sedError, services.LastError()}) {
        EXPECT_NE(told.find(sparse), std::string::npos) << told;
        EXPECT_NE(told.find("1,099,511,627,776"), std::string::npos) << told;
        EXPECT_NE(told.find("67,108,864"), std::string::npos) << told;
    }
    EXPECT_EQ(Read("out.txt"), "kept");

    CtoolScriptManager scripts(*app);
    plat::MakeFolderChain(scripts.UserScriptFolder());
    const std::string list = scripts.UserScriptFolder() + std::string(kScriptListFileName);
    ASSERT_EQ(plat::ReplaceFileContents(list, ""), 0);
    ASSERT_EQ(truncate(list.c_str(), off_t{1} << 40), 0);
    messages.Clear();
    EXPECT_FALSE(scripts.LoadScriptList());
    ASSERT_EQ(messages.Messages().size(), 1u);
    const std::string told = messages.Messages()[0].text;
    EXPECT_NE(told.find(list), std::string::npos) << told;
    EXPECT_NE(told.find("1,099,511,627,776"), std::string::npos) << told;
    EXPECT_NE(told.find("4,194,304"), std::string::npos) << told;
}

// A script can make sed's result any size from a small input: a result past
// the bound of an input is not read, the user is told its size and the
// bound, and the output file stays as it was.
TEST_F(ScriptServices, ASedResultLargerThanAnInputIsRefusedWithItsSize) {
    Write("line.txt", std::string(size_t{1} << 20, 'a') + "\n");
    Write("out.txt", "kept");
    std::string script;
    for (int copy = 0; copy < 64; ++copy) {
        script += "p\n";
    }
    std::string error;
    EXPECT_EQ(nsview(File("line.txt"), File("out.txt"), script, &error), kNsviewNotRun);
    EXPECT_NE(error.find(File("out.txt")), std::string::npos) << error;
    // 65 copies of the line and its end.
    EXPECT_NE(error.find("68,157,505"), std::string::npos) << error;
    EXPECT_NE(error.find("67,108,864"), std::string::npos) << error;
    EXPECT_EQ(Read("out.txt"), "kept");
}

// sed echoes what it cannot parse, so a script can make its message any
// size: one past the bound is not read, and the text says so with its size.
TEST_F(ScriptServices, ASedMessageLargerThanTheBoundIsNotReadAndSaysSo) {
    Write("in.txt", "a\n");
    Write("out.txt", "kept");
    // "can't find label for jump to `xx...x'"
    const std::string script = "b " + std::string(kNsviewMaxInputBytes, 'x') + "\n";
    std::string error;
    EXPECT_NE(nsview(File("in.txt"), File("out.txt"), script, &error), 0);
    ASSERT_LT(error.size(), 1000u);
    EXPECT_NE(error.find(plat::Sjis("sed のメッセージ (エラー出力) を読み込めません")),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("67,108,864"), std::string::npos) << error;
    EXPECT_EQ(Read("out.txt"), "kept");
}

TEST_F(ScriptServices, PatternProcessingRunsTheDirectionsRules) {
    CquorinToolScripts services(*app, nullptr, sedStep);
    // No rule file yet.
    Write("in.txt", "x");
    EXPECT_EQ(services.ProcessPattern(0, true, File("in.txt"), File("out.txt")), 0);
    EXPECT_NE(services.LastError().find("moldkit.rul"), std::string::npos);
    EXPECT_EQ(services.ProcessPattern(2, true, File("in.txt"), File("out.txt")), 0);

    WriteRules(
        "# comment\n\npre\t\\b(\\w+)n't\\b\t$1 not\npre\t[ ]{2,}\t \n"
        "post\t[ \\u3000]+([。、])\t$1\n");
    WriteUtf8(File("src.txt"), "It doesn't  work.\r\nWe  don't.\n");
    EXPECT_EQ(services.ProcessPattern(0, true, File("src.txt"), File("pre.txt")), 1);
    EXPECT_EQ(Read("pre.txt"), "It does not work.\r\nWe do not.\n");
    WriteUtf8(File("tra.txt"), "動きません 。\n彼は 、行った");
    EXPECT_EQ(services.ProcessPattern(0, false, File("tra.txt"), File("post.txt")), 1);
    EXPECT_EQ(Read("post.txt"), plat::Sjis("動きません。\n彼は、行った"));
    // The other direction's rules are its own.
    EXPECT_EQ(services.ProcessPattern(1, true, File("src.txt"), File("je.txt")), 0);

    // A missing input leaves the output as it was.
    EXPECT_EQ(services.ProcessPattern(0, true, File("none.txt"), File("pre.txt")), 0);
    EXPECT_NE(services.LastError().find("none.txt"), std::string::npos);
    EXPECT_EQ(Read("pre.txt"), "It does not work.\r\nWe do not.\n");

    WriteRules("pre\t(unclosed\tx\n");
    EXPECT_EQ(services.ProcessPattern(0, true, File("src.txt"), File("pre.txt")), 0);
    EXPECT_NE(services.LastError().find("(1)"), std::string::npos);
    WriteRules("# ok\nmid\ta\tb\n");
    EXPECT_EQ(services.ProcessPattern(0, true, File("src.txt"), File("pre.txt")), 0);
    EXPECT_NE(services.LastError().find("(2)"), std::string::npos);
}

TEST_F(ScriptServices, FileDialogEncodingFollowsTheSelectedTextFile) {
    // Enough text for the detector to judge, as a real file gives.
    std::string japanese;
    for (int line = 0; line < 8; ++line) {
        japanese += "これは翻訳の試験に使う日本語の文書です。文字コードを判定します。\n";
    }
    Write("sjis.txt", plat::Sjis(japanese));
    Write("utf8.txt", japanese);
    Write("bom16.txt", std::string("\xFF\xFE", 2) + std::string("a\0b\0", 4));
    Write("euc.txt", plat::ConvertCodePage(japanese, plat::kCodePageUtf8, 51932));
    Write("report.docx", "PK not read");
    ASSERT_EQ(CtoolScriptFileChoice::EncodingNames().size(), 7u);

    CtoolScriptFileChoice save(*app, 0, false);
    EXPECT_EQ(save.ChosenCodePage(), 932);
    EXPECT_FALSE(save.FileSelected(File("utf8.txt")));
    EXPECT_EQ(save.ChosenCodePage(), 932);

    CtoolScriptFileChoice open(*app, 0, true);
    EXPECT_EQ(open.ChosenCodePage(), 20127);
    const struct {
        const char* name;
        bool read;
        int codePage;
    } cases[] = {
        {"sjis.txt", true, 932},
        {"utf8.txt", true, 65001},
        {"bom16.txt", true, 1200},
        {"euc.txt", true, 51932},
        {"report.docx", false, 51932},  // a converter's document keeps the entry
        {"missing.txt", false, 51932},  // so do a name not yet there and a folder
        {"", false, 51932},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(open.FileSelected(File(c.name)), c.read) << c.name;
        EXPECT_EQ(open.ChosenCodePage(), c.codePage) << c.name;
    }
    // A name typed and not selected is read at OK, unless the user picked
    // an entry; out of range is the first.
    open.FileChosen(File("utf8.txt"));
    EXPECT_EQ(open.ChosenCodePage(), 65001);
    open.EncodingChosenByUser(3);
    open.FileChosen(File("sjis.txt"));
    EXPECT_EQ(open.ChosenCodePage(), 51932);
    EXPECT_TRUE(open.FileSelected(File("sjis.txt")));
    open.SetEncodingIndex(2);
    open.FileChosen(File("sjis.txt"));
    EXPECT_EQ(open.ChosenCodePage(), 50220);
    open.SetEncodingIndex(-1);
    EXPECT_EQ(open.ChosenCodePage(), 20127);
}

TEST_F(ScriptServices, FileDialogAsksAboutAFileOfTheOtherDirection) {
    Write("text.txt", "plain text\n");
    Write("doc.jdh", "");
    Write("doc.edh", "");
    CtoolScriptFileChoice ej(*app, 0, true);
    EXPECT_FALSE(ej.NeedsDirectionQuestion());
    ej.FileChosen(File("doc.jdh"));
    EXPECT_TRUE(ej.NeedsDirectionQuestion());
    EXPECT_EQ(ej.DetectedDirection(), 1);
    // A text file says nothing of its direction: the script's stays.
    ej.FileChosen(File("text.txt"));
    EXPECT_FALSE(ej.NeedsDirectionQuestion());
    EXPECT_EQ(ej.DetectedDirection(), 0);

    CtoolScriptFileChoice any(*app, -1, true);
    any.FileChosen(File("doc.edh"));
    EXPECT_FALSE(any.NeedsDirectionQuestion());
    EXPECT_EQ(any.DetectedDirection(), 0);
    // A save dialog asks nothing and keeps the script's direction.
    CtoolScriptFileChoice save(*app, 1, false);
    save.FileChosen(File("doc.edh"));
    EXPECT_FALSE(save.NeedsDirectionQuestion());
    EXPECT_EQ(save.DetectedDirection(), 1);
}

TEST_F(ScriptServices, PatternProcessingRewritesOnlyTheTextOfMarkedUpInput) {
    CquorinToolScripts services(*app, nullptr, sedStep);
    WriteRules("pre\t\\b(\\w+)n't\\b\t$1 not\npre\t[ ]{2,}\t \n");
    std::string dtd;
    ASSERT_EQ(plat::ReadWholeFile(std::string(TOLVANE_TEST_DATA) + "/sgml/html.dtd", &dtd), 0);
    const std::string catalogue = app->GetCommonPath() + "DTD/";
    WriteUtf8(catalogue + "html.dtd", dtd);
    WriteUtf8(catalogue + "html.cat", "-- the HTML document type\nDTD html.dtd\n");

    const std::string head = "<title>It isn't  new</title>\n";
    const struct {
        const char* input;
        const char* output;
    } cases[] = {
        // Text in elements whose end tags are left out, and in the title.
        {"<p>It doesn't  work.\n<p>We don't.\n", "<p>It does not work.\n<p>We do not.\n"},
        // Tags inside a sentence stay where they are, around the text.
        {"<p>We <em>don't</em>  know, <strong>can't</strong> say.",
         "<p>We <em>do not</em> know, <strong>ca not</strong> say."},
        // A word cut by a tag is two pieces of text: no rule sees it whole.
        {"<p>I don<em>'t</em> go", "<p>I don<em>'t</em> go"},
        // Attribute values, comments and entity references are markup.
        {"<p><a href=\"don't.html\">Don't  go</a> <!-- isn't  it --> &amp;  more",
         "<p><a href=\"don't.html\">Do not go</a> <!-- isn't  it --> &amp; more"},
        // Lines of one piece of text are rewritten one by one.
        {"<pre>won't\r\nisn't  </pre>\r\n", "<pre>wo not\r\nis not </pre>\r\n"},
    };
    for (const auto& c : cases) {
        Write("in.sgm", head + c.input);
        EXPECT_EQ(services.ProcessPattern(0, true, File("in.sgm"), File("out.sgm")), 1)
            << c.input << services.LastError();
        EXPECT_EQ(Read("out.sgm"), "<title>It is not new</title>\n" + std::string(c.output))
            << c.input;
    }

    // Markup in error: nothing is written.
    Write("bad.sgm", head + "<p>It doesn't <em work.\n");
    EXPECT_EQ(services.ProcessPattern(0, true, File("bad.sgm"), File("out.sgm")), 0);
    EXPECT_NE(services.LastError().find("bad.sgm"), std::string::npos);
    EXPECT_EQ(Read("out.sgm"), "<title>It is not new</title>\n<pre>wo not\r\nis not </pre>\r\n");
    // Plain text is still read line by line, "<" inside a line and all.
    Write("plain.txt", "It doesn't <b>  work\n");
    EXPECT_EQ(services.ProcessPattern(0, true, File("plain.txt"), File("out.txt")), 1);
    EXPECT_EQ(Read("out.txt"), "It does not <b> work\n");
    // Without the catalogue marked-up input is refused, not taken for text.
    plat::RemoveFile(catalogue + "html.cat");
    EXPECT_EQ(services.ProcessPattern(0, true, File("in.sgm"), File("none.sgm")), 0);
    EXPECT_NE(services.LastError().find("html.cat"), std::string::npos);
    EXPECT_FALSE(plat::FileExists(File("none.sgm")));
}

TEST_F(ScriptServices, ShippedHtmlDocumentTypeKeepsAPagesMarkup) {
    CquorinToolScripts services(*app, nullptr, sedStep);
    WriteRules("pre\t\\b(\\w+)n't\\b\t$1 not\npre\t[ ]{2,}\t \n");
    for (const char* name : {"html.cat", "html.dtd", "ignore.tbl"}) {
        std::string bytes;
        ASSERT_EQ(
            plat::ReadWholeFile(std::string(TOLVANE_STAGE_DIR) + "/common/DTD/" + name, &bytes), 0);
        WriteUtf8(app->GetCommonPath() + "DTD/" + name, bytes);
    }
    const std::string page =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n"
        "<html lang=en>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
        "<style>p { content: \"isn't\" }</style>\n</head>\n<body>\n"
        "<h1 class=top>%2</h1>\n<p>We <em>%3</em> know. <a href=\"x.html\">%4</a> say.<br>\n"
        "<img src=\"a.png\" alt=\"don't\">\n<ul><li>one<li>two %5</ul>\n"
        "<table><tr><td>a<td>%6</table>\n<script>var x = \"don't\";</script>\n"
        "</body>\n</html>\n";
    auto fill = [&page](std::vector<std::string> texts) {
        std::string filled = page;
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string mark = "%" + std::to_string(i + 1);
            filled.replace(filled.find(mark), mark.size(), texts[i]);
        }
        return filled;
    };
    Write("page.html",
          fill({"It isn't  new", "Don't  panic", "don't", "Won't", "isn't", "wasn't"}));
    EXPECT_EQ(services.ProcessPattern(0, true, File("page.html"), File("out.html")), 1)
        << services.LastError();
    // Attribute values, the style sheet and the script are no text.
    EXPECT_EQ(Read("out.html"),
              fill({"It is not new", "Do not panic", "do not", "Wo not", "is not", "was not"}));
}

TEST_F(ScriptServices, ShippedRuleFilesAreValid) {
    for (const char* folder : {"ej/", "je/"}) {
        varnel::PatManagerEJ rules(std::string(TOLVANE_STAGE_DIR) + "/" + folder);
        EXPECT_TRUE(rules.Init("")) << folder << rules.ErrorText();
        EXPECT_GT(rules.PreRuleCount(), 0u);
        EXPECT_GT(rules.PostRuleCount(), 0u);
    }
}

// The shipped rules stay linear on a long run of blanks, where a rule
// matched from every blank of the run took quadratic time.
TEST_F(ScriptServices, ShippedRulesTakeLongRunsOfBlanksInOnePass) {
    const std::string run(100000, ' ');
    std::string ideographic;
    for (int i = 0; i < 20000; ++i) {
        ideographic += "\u3000";
    }
    WriteUtf8(File("ej.txt"), run + "x\n彼は" + run + "。\n" + ideographic + "x" + run + "\n");
    varnel::PatManagerEJ ej(std::string(TOLVANE_STAGE_DIR) + "/ej/");
    ASSERT_TRUE(ej.Init("")) << ej.ErrorText();
    ASSERT_TRUE(ej.PostProcess(File("ej.txt"), File("ej-out.txt"))) << ej.ErrorText();
    EXPECT_EQ(Read("ej-out.txt"), plat::SjisFromUtf8(run + "x\n彼は。\n" + ideographic + "x\n"));

    const std::string tabs(50000, '\t');
    Write("je.txt", "Yes" + tabs + "!\nNo" + tabs + "\n");
    varnel::PatManagerJE je(std::string(TOLVANE_STAGE_DIR) + "/je/");
    ASSERT_TRUE(je.Init("")) << je.ErrorText();
    ASSERT_TRUE(je.PostProcess(File("je.txt"), File("je-out.txt"))) << je.ErrorText();
    EXPECT_EQ(Read("je-out.txt"), "Yes!\nNo\n");
}

// A rule that backtracks without end is stopped, and the message names it
// and the line it was given; the output stays as it was.
TEST_F(ScriptServices, ARuleThatBacktracksWithoutEndIsStoppedAndNamed) {
    CquorinToolScripts services(*app, nullptr, sedStep);
    WriteRules("pre\tx\ty\npre\t(a+)+$\tz\n");
    Write("out.txt", "before");
    Write("in.txt", "fine\n" + std::string(60, 'a') + "!\n");
    EXPECT_EQ(services.ProcessPattern(0, true, File("in.txt"), File("out.txt")), 0);
    const std::string error = services.LastError();
    EXPECT_NE(error.find("moldkit.rul(2) (a+)+$"), std::string::npos) << error;
    EXPECT_NE(error.find(File("in.txt") + "(2)"), std::string::npos) << error;
    EXPECT_NE(error.find(plat::Sjis("時間の上限")), std::string::npos) << error;
    EXPECT_EQ(Read("out.txt"), "before");
}

// Rules that each stay within their own limit on every line, but would
// take minutes over the whole input (some 20 ms a rule and line), are stopped at the run's limit,
// and the message names the rule and line it was at.
TEST_F(ScriptServices, ManySlowRulesOverManyLinesAreStoppedAtTheRunsLimit) {
    CquorinToolScripts services(*app, nullptr, sedStep);
    std::string rules;
    for (int i = 0; i < 20; ++i) {
        rules += "pre\t(a+)+$\tz\n";
    }
    WriteRules(rules);
    Write("out.txt", "before");
    std::string lines;
    for (int i = 0; i < 200; ++i) {
        lines += std::string(21, 'a') + "!\n";
    }
    Write("in.txt", lines);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(services.ProcessPattern(0, true, File("in.txt"), File("out.txt")), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    const std::string error = services.LastError();
    EXPECT_NE(error.find(plat::Sjis("全体の時間の上限")), std::string::npos) << error;
    EXPECT_NE(error.find(") (a+)+$ ("), std::string::npos) << error;
    EXPECT_NE(error.find(File("in.txt") + "("), std::string::npos) << error;
    EXPECT_EQ(Read("out.txt"), "before");
}

TEST_F(ScriptServices, ChooserOffersAllButSystemScriptsAndRemembersTheChoice) {
    CtoolScriptManager scripts(*app);
    const std::string common = scripts.CommonScriptFolder();
    WriteUtf8(common + "a.py", "");
    WriteUtf8(common + std::string(kScriptListFileName), "sys,System,%CommonDir%script/a.py\n");
    CtoolScriptChooser chooser(*app);
    // Only "System" scripts: an empty list, nothing to choose.
    ASSERT_TRUE(chooser.Load());
    EXPECT_TRUE(chooser.Names().empty());
    EXPECT_EQ(chooser.InitialSelection(0), -1);
    int index = 5;
    EXPECT_EQ(chooser.Choose(-1, &index), "");
    EXPECT_EQ(index, -1);

    WriteUtf8(common + std::string(kScriptListFileName),
              "sys,System,%CommonDir%script/a.py\none,Input,%CommonDir%script/a.py\n"
              "two,Operation,%CommonDir%script/a.py\n");
    ASSERT_TRUE(chooser.Load());
    EXPECT_EQ(chooser.Names(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(chooser.InitialSelection(-3), 0);
    EXPECT_EQ(chooser.InitialSelection(1), 1);
    EXPECT_EQ(chooser.InitialSelection(2), -1);
    EXPECT_EQ(chooser.Choose(1, &index), common + "a.py");
    EXPECT_EQ(index, 1);

    plat::RemoveFile(common + std::string(kScriptListFileName));
    EXPECT_FALSE(chooser.Load());
}

}  // namespace
