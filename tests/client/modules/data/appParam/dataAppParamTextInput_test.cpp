// File kinds by content, encodings and the input check of CdataAppParam,
// on files made in a temporary folder that serves as the work folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataDocbridgeWrapper.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/codePage.h"
#include "support/fakeQuorinMainFrameServices.h"
#include "support/stoppingProgressRunner.h"
#include "support/tempDir.h"

namespace {

using plat::Sjis;

class FixedHost : public CdataAppParamHost {
  public:
    std::string GetProgramFolder() const override { return "/"; }
    bool GetCurrentFolder(std::string* folder) const override {
        *folder = "/";
        return true;
    }
    std::string GetEnv(std::string_view) const override { return ""; }
    std::string GetDocumentsFolder() const override { return "/"; }
    std::string GetTempFolder() const override { return "/tmp/"; }
    DdataLocalTime Now() const override { return {2026, 12, 3, 9, 5, 7}; }
    std::unique_ptr<varnel::RegIniAccessor> OpenUserStore(std::string_view,
                                                          std::string_view) const override {
        return nullptr;
    }
};

class TextInput : public ::testing::Test {
  protected:
    TextInput() : scoped_(frame_) {
        frame_.msgApi = &api_;
        const char* tmp = std::getenv("TMPDIR");
        oldTmp_ = tmp != nullptr ? tmp : "";
        setenv("TMPDIR", work_.Path().c_str(), 1);
        param_.SetHost(&host_);
    }
    ~TextInput() override {
        if (oldTmp_.empty()) {
            unsetenv("TMPDIR");
        } else {
            setenv("TMPDIR", oldTmp_.c_str(), 1);
        }
    }

    std::string Iconv(const std::string& utf8, const char* to) {
        files_.Write("iconv-in", utf8);
        std::string command = std::string("iconv -f UTF-8 -t ") + to + " " +
                              files_.File("iconv-in") + " > " + files_.File("iconv-out");
        EXPECT_EQ(std::system(command.c_str()), 0);
        return files_.Read("iconv-out");
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    size_t WorkFiles() const {
        auto it = std::filesystem::directory_iterator(work_.Path());
        return static_cast<size_t>(std::distance(it, std::filesystem::directory_iterator()));
    }

    testsupport::TempDir work_;
    testsupport::TempDir files_;
    CmsgRecordingDisplay display_;
    CmsgApi api_{display_};
    testsupport::FakeQuorinMainFrameServices frame_;
    testsupport::ScopedQuorinMainFrameServices scoped_;
    FixedHost host_;
    CdataAppParam param_;
    std::string oldTmp_;
};

TEST_F(TextInput, FileKindByContent) {
    struct Case {
        const char* name;
        std::string content;
        int kind;
        int contentKind;
    };
    std::string csv;
    for (int i = 0; i < 10; ++i) {
        csv += "source " + std::to_string(i) + "," + Sjis("訳文") + "\r\n";
    }
    std::string binary = std::string(200, '\0') + std::string(3800, 'x');
    const Case cases[] = {
        {"pairs.txt", "--/M\nsource\ntranslation\n", 2, 1},
        {"late.txt", "x\n--/M\nsource\n", 2, 2},
        {"pairs.csv.txt", csv, 2, 13},
        {"mixed.txt", csv + "one field\n", 2, 2},
        {"utf8.txt", "--/M\n" + std::string("\xE6\x97\xA5\n"), 2, 1},
        {"unknown.xyz", csv, 13, 13},
        {"binary.xyz", binary, 0, 0},
        {"empty.xyz", "", 0, 0},
        {"a.JDH", "", 6, 6},
    };
    for (const Case& c : cases) {
        files_.Write(c.name, c.content);
        int direction = 0;
        int contentKind = -1;
        EXPECT_EQ(param_.DetectFileKind(files_.File(c.name), direction, contentKind), c.kind)
            << c.name;
        EXPECT_EQ(contentKind, c.contentKind) << c.name;
    }
    EXPECT_EQ(param_.FileKindToOpen(files_.File("pairs.txt")), 1);
    int direction = 0;
    int contentKind = 0;
    EXPECT_EQ(param_.DetectFileKind(files_.File("missing.txt"), direction, contentKind), 2);
    EXPECT_EQ(contentKind, 2);
    EXPECT_EQ(WorkFiles(), 0u);
}

TEST_F(TextInput, UniqueAndTemporaryNames) {
    files_.Write("a1.txt", "");
    files_.Write("a2.txt", "");
    EXPECT_EQ(CdataAppParam::MakeUniqueFileName(files_.Folder(), "a", ".txt"),
              files_.Folder() + "a3.txt");
    std::string first = param_.MakeTempFileName("/x/Report.doc", "", "", "");
    std::string prefix = work_.Folder() + "$$Report123957";
    ASSERT_TRUE(first.starts_with(prefix)) << first;
    EXPECT_TRUE(first.ends_with(".txt"));
    std::string second = param_.MakeTempFileName("/x/Report.doc", "", "", "");
    EXPECT_NE(second, first);
    // The name is taken by creating the file, the user's only: nobody can
    // put a file or a link there between the choice and its use.
    struct stat info {};
    ASSERT_EQ(lstat(second.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(param_.MakeTempFileName("", "CONV", ".txt", files_.Folder())
                  .substr(0, files_.Folder().size() + 3),
              files_.Folder() + "$$C");
    // A folder that cannot take the file gives no name at all.
    EXPECT_EQ(param_.MakeTempFileName("", "CONV", ".txt", "/nonexistent-folder/"), "");
}

// Each box may cancel the open: 0, whatever the box would have opened it as.
TEST_F(TextInput, ConfirmBilingualFileAsksAndNotifies) {
    display_.ScriptAnswers({kMsgAnswerNo, kMsgAnswerYes, kMsgAnswerCancel, kMsgAnswerOk,
                            kMsgAnswerCancel, kMsgAnswerCancel});
    EXPECT_EQ(param_.ConfirmBilingualFile(2, "/d/a.txt", 13), 2);
    EXPECT_EQ(param_.ConfirmBilingualFile(1, "/d/a.txt", 13), 13);
    EXPECT_EQ(param_.ConfirmBilingualFile(1, "/d/a.txt", 13), 0);
    EXPECT_EQ(param_.ConfirmBilingualFile(3, "/d/a.txt", 2), 2);
    EXPECT_EQ(param_.ConfirmBilingualFile(3, "/d/a.txt", 2), 0);
    EXPECT_EQ(param_.ConfirmBilingualFile(4, "/d/a.txt", 2), 0);
    EXPECT_EQ(param_.ConfirmBilingualFile(3, "/d/a.txt", 13), 13);
    EXPECT_EQ(display_.UnscriptedQuestions(), 0u);
    auto messages = display_.Messages();
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(messages[0].style, kMsgStyleAskOrCancel);
    EXPECT_TRUE(messages[0].text.ends_with("\r\n/d/a.txt"));
    EXPECT_EQ(messages[3].style, kMsgStyleGoOnOrCancel);
}

TEST_F(TextInput, DetectEncodingMakesShiftJisCopies) {
    const std::string text = "日本語のテキストです。翻訳者が開くファイル。\n";
    struct Case {
        const char* name;
        std::string bytes;
        int codePage;
        bool copy;
    };
    const Case cases[] = {
        {"utf8.txt", text, 65001, true},
        {"sjis.txt", Sjis(text), 932, false},
        {"euc.txt", Iconv(text, "EUC-JP"), 51932, true},
        {"le.txt", Iconv(text, "UTF-16LE"), 1200, true},
        {"be.txt", Iconv(text, "UTF-16BE"), 1201, true},
        {"ascii.txt", "plain", 20127, false},
    };
    for (const Case& c : cases) {
        files_.Write(c.name, c.bytes);
        int codePage = 0;
        std::string copy = param_.DetectEncoding(files_.File(c.name), codePage);
        EXPECT_EQ(codePage, c.codePage) << c.name;
        EXPECT_EQ(!copy.empty(), c.copy) << c.name;
        if (!copy.empty()) {
            std::string title = std::string(c.name).substr(0, std::string(c.name).find('.'));
            EXPECT_EQ(copy, work_.Folder() + title + "1.txt");
            EXPECT_EQ(ReadFile(copy), Sjis(text)) << c.name;
            std::filesystem::remove(copy);
        }
    }
    EXPECT_TRUE(display_.Messages().empty());

    // Western text that is not Shift-JIS is read as Western text, and what
    // Shift-JIS cannot hold is written as its base letter and reported.
    files_.Write("west.txt",
                 "Caf\xE9 cr\xE8me br\xFBl\xE9\x65, na\xEFve r\xE9sum\xE9 \xB1 \xD7 text.");
    int codePage = 0;
    std::string copy = param_.DetectEncoding(files_.File("west.txt"), codePage);
    EXPECT_EQ(codePage, 28591);
    EXPECT_EQ(ReadFile(copy), "Cafe creme brulee, naive resume " + Sjis("± ×") + " text.");
    ASSERT_EQ(display_.Messages().size(), 1u);
    EXPECT_EQ(param_.GetErrorText(), display_.Messages()[0].text);

    // UTF-16 without a mark: the NUL bytes tell the byte order.
    files_.Write("le-nomark.txt", Iconv("Plain English text, no mark.", "UTF-16LE"));
    copy = param_.DetectEncoding(files_.File("le-nomark.txt"), codePage);
    EXPECT_EQ(codePage, 1200);
    EXPECT_EQ(ReadFile(copy), "Plain English text, no mark.");
}

TEST_F(TextInput, ConvertEncodingBothWays) {
    const std::string text = "変換のテスト test\n";
    files_.Write("jis.txt", Iconv(text, "ISO-2022-JP"));
    // A JIS source stays JIS whatever the caller says.
    EXPECT_EQ(param_.ConvertEncoding(files_.File("jis.txt"), files_.File("out1"), 65001, true), 1);
    EXPECT_EQ(files_.Read("out1"), Sjis(text));
    files_.Write("sjis.txt", Sjis(text));
    EXPECT_EQ(param_.ConvertEncoding(files_.File("sjis.txt"), files_.File("out2"), 65001, false),
              1);
    EXPECT_EQ(files_.Read("out2"), "\xEF\xBB\xBF" + text);
    EXPECT_EQ(param_.ConvertEncoding(files_.File("sjis.txt"), files_.File("out3"), 932, true), 0);
    EXPECT_FALSE(std::filesystem::exists(files_.File("out3")));
    files_.Write("lossy.txt", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(param_.ConvertEncoding(files_.File("lossy.txt"), files_.File("out4"), 0, true), -2);
    EXPECT_EQ(files_.Read("out4"), "ete");
    EXPECT_NE(param_.GetErrorText().find(Sjis("U+00E9 LATIN SMALL LETTER E WITH ACUTE → e")),
              std::string::npos);
    // File > Open leaves the code page to detection: UTF-16 without a mark
    // converts as UTF-16, not as Western text.
    files_.Write("le-nomark.txt", Iconv(text, "UTF-16LE"));
    EXPECT_EQ(param_.ConvertEncoding(files_.File("le-nomark.txt"), files_.File("out6"), 0, true),
              1);
    EXPECT_EQ(files_.Read("out6"), Sjis(text));
    EXPECT_EQ(param_.ConvertEncoding(files_.File("missing"), files_.File("out5"), 65001, true), -1);
    EXPECT_NE(param_.GetErrorText().find("errcode=2)"), std::string::npos);
    EXPECT_GE(display_.Messages().size(), 1u);
    EXPECT_EQ(display_.Messages()[0].id, 40020u);
}

// A size limit on the files this process writes, standing for a small disk:
// a write past it fails (EFBIG) instead of ending the process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        handler_ = signal(SIGXFSZ, SIG_IGN);
        const rlimit small{bytes, old_.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*handler_)(int) = nullptr;
};

// A received text past what a document may bring, a sparse UTF-16 file of a
// terabyte, is refused at once, naming the bound and what to do; nothing is
// written and the work folder is as it was. The progress line said its
// whole size, past what 32 bits count.
TEST_F(TextInput, AReceivedTextPastItsBoundIsRefusedBeforeAnythingIsWritten) {
    files_.Write("received.txt", std::string("\xFF\xFEH\0i\0.\0\n\0", 10));
    const std::string received = files_.File("received.txt");
    ASSERT_EQ(truncate(received.c_str(), off_t{1} << 40), 0);
    const FileSizeLimit limit(1 << 20);
    EXPECT_EQ(param_.ConvertEncoding(received, work_.File("converted"), 0, true), -1);
    ASSERT_FALSE(display_.Messages().empty());
    EXPECT_EQ(display_.Messages()[0].id, 40020u);
    EXPECT_NE(display_.Messages()[0].text.find(" 0 / 1,099,511,627,776 "), std::string::npos)
        << display_.Messages()[0].text;
    EXPECT_NE(param_.GetErrorText().find(Sjis("16 MB までです。ファイルを分けて")),
              std::string::npos)
        << param_.GetErrorText();
    EXPECT_EQ(WorkFiles(), 0u);
    int codePage = 0;
    EXPECT_EQ(param_.DetectEncoding(received, codePage), "");
    EXPECT_EQ(WorkFiles(), 0u);
}

// A conversion runs on a worker behind the progress window and gives what
// it gave on the window's thread; its 中止 leaves no target and the work
// folder as it was.
TEST_F(TextInput, AConversionRunsBehindTheProgressWindowAndItsStopChangesNothing) {
    std::string text;
    while (text.size() < (size_t{4} << 20)) {
        text += "日本語の長い文書です。The text goes on.\n";
    }
    files_.Write("long.txt", text);
    const std::string sjis = Iconv(text, "CP932");
    {
        testsupport::StoppingProgressRunner runner(testsupport::ProgressStop::Never);
        EXPECT_EQ(param_.ConvertEncoding(files_.File("long.txt"), work_.File("converted"), 0, true),
                  1);
        EXPECT_EQ(runner.titles, std::vector<std::string>{Sjis("文書の変換中")});
        EXPECT_TRUE(ReadFile(work_.File("converted")) == sjis);
        std::filesystem::remove(work_.File("converted"));
    }
    testsupport::StoppingProgressRunner runner(testsupport::ProgressStop::AtTheFirstNote);
    EXPECT_TRUE(IsConversionStopped(
        param_.ConvertEncoding(files_.File("long.txt"), work_.File("converted"), 0, true)));
    EXPECT_EQ(WorkFiles(), 0u);
}

TEST_F(TextInput, AnalyzeInputFile) {
    struct Case {
        const char* name;
        std::string content;
        int kind;
        int result;
        int japanese;
        unsigned message;  // 0: no error text
    };
    auto share = [](int jaChars, int asciiChars) {
        std::string s;
        for (int i = 0; i < jaChars; ++i) {
            s += Sjis("語");
        }
        return s + std::string(static_cast<size_t>(asciiChars), 'a');
    };
    const Case cases[] = {
        {"j30.txt", share(15, 70), 2, 1, 0, 0},
        {"j41.txt", share(21, 59), 2, 1, 1, 0},
        {"page.html", "<p>English " + Sjis("語") + " page</p>" + std::string(200, 'e'), 3, 1, 1, 0},
        {"quotes.html", "<p>" + Sjis("“quoted”") + " English</p>", 3, 1, 0, 0},
        {"nul.txt", std::string(3000, '\0') + std::string(1000, 'a'), 2, 0, -1, 40015},
        {"nul.tra", std::string(3000, '\0') + std::string(1000, 'a'), 5, 1, -1, 0},
        // Mostly printable by the shares, but no text holds a NUL.
        {"one-nul.txt", "Plain English text" + std::string(1, '\0') + "with a NUL.", 2, 0, -1,
         40015},
        {"pairs.out", "--/M\nEnglish source\n" + Sjis("日本語の訳文") + "\n", 1, 1, 0, 0},
        {"ja.out",
         "--/M\r\n" + Sjis("日本語の原文") + "\r\nEnglish\r\n--/M\r\n" + Sjis("二つ目の文") +
             "\r\nSecond\r\n",
         1, 1, 1, 0},
        {"pairs.csv", "English," + Sjis("日本語") + "\n", 13, 1, 0, 0},
    };
    for (const Case& c : cases) {
        files_.Write(c.name, c.content);
        int japanese = 9;
        std::string error = "old";
        EXPECT_EQ(param_.AnalyzeInputFile(files_.File(c.name), c.kind, japanese, error), c.result)
            << c.name;
        EXPECT_EQ(japanese, c.japanese) << c.name;
        EXPECT_EQ(error, c.message != 0 ? api_.LoadStringA(c.message) : "") << c.name;
    }
    int japanese = 0;
    std::string error;
    EXPECT_EQ(param_.AnalyzeInputFile(files_.File("missing.txt"), 2, japanese, error), 0);
    EXPECT_EQ(error, api_.LoadStringA(40001) + "\n" + files_.File("missing.txt") + "\n" +
                         Sjis("ファイルがありません。名前と場所を確かめてください。"));
}

// A member of a team's folder swaps a file the user is about to open or
// translate for a link to a private file of the user's, or for a fifo: the
// private text is never read (to be shown, backed up or published beside
// it), the fifo never waited on, and the box names the file and the reason.
TEST_F(TextInput, AFileATeamMemberSwappedIsRefusedAndTheBoxSaysWhy) {
    files_.Write("private.txt", "PRIVATE text of the user.\n");
    const std::filesystem::path team = files_.Path() / "team";
    std::filesystem::create_directory(team);
    std::filesystem::permissions(team, std::filesystem::perms(0777));
    std::filesystem::create_symlink(files_.File("private.txt"), team / "in.txt");
    ASSERT_EQ(mkfifo((team / "fifo.txt").c_str(), 0666), 0);
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"in.txt", "ほかの人も変更できるフォルダにあるシンボリックリンク"},
        {"fifo.txt", "普通のファイルではありません"},
    };
    for (const Case& c : cases) {
        const std::string path = (team / c.name).string();
        display_.Clear();
        int codePage = 0;
        int japanese = -1;
        EXPECT_EQ(param_.PrepareInputFile(path, 2, codePage, japanese), 0) << c.name;
        ASSERT_EQ(display_.Messages().size(), 1u) << c.name;
        const std::string text = display_.Messages()[0].text;
        EXPECT_NE(text.find(path), std::string::npos) << c.name;
        EXPECT_NE(text.find(Sjis(c.reason)), std::string::npos) << c.name;
        EXPECT_EQ(WorkFiles(), 0u) << c.name;
    }
}

// A character the program's text writes as another (the wave dash as the
// full-width tilde) is said by the conversion the open reads: the look
// before the open says nothing of it, or the start that opens the text said
// it twice.
TEST_F(TextInput, OnlyTheOpensConversionSaysWhatItReplaced) {
    files_.Write("wave.txt", "A range of 1\u301c5 was seen in the northern office.\n");
    display_.Clear();
    int codePage = 0;
    int japanese = -1;
    EXPECT_EQ(param_.PrepareInputFile(files_.File("wave.txt"), 2, codePage, japanese), 1);
    EXPECT_TRUE(display_.Messages().empty());
    EXPECT_EQ(WorkFiles(), 0u);
}

TEST_F(TextInput, PrepareInputFileConvertsAndCleansUp) {
    files_.Write("utf8.txt", "日本語のテキストです。もう少し長い文章を書きます。\n");
    int codePage = 0;
    int japanese = -1;
    EXPECT_EQ(param_.PrepareInputFile(files_.File("utf8.txt"), 2, codePage, japanese), 1);
    EXPECT_EQ(codePage, 65001);
    EXPECT_EQ(japanese, 1);
    EXPECT_EQ(WorkFiles(), 0u);

    files_.Write("nul.tra", std::string(3000, '\0') + std::string(1000, 'a'));
    EXPECT_EQ(param_.PrepareInputFile(files_.File("nul.tra"), 5, codePage, japanese), 1);
    EXPECT_EQ(japanese, 0);

    files_.Write("nul.txt", std::string(3000, '\0') + std::string(1000, 'a'));
    display_.Clear();
    EXPECT_EQ(param_.PrepareInputFile(files_.File("nul.txt"), 2, codePage, japanese), 0);
    ASSERT_EQ(display_.Messages().size(), 1u);
    EXPECT_EQ(display_.Messages()[0].style, 0x202u);
    EXPECT_EQ(param_.GetErrorText(), api_.LoadStringA(40015));
    EXPECT_EQ(WorkFiles(), 0u);

    // Random bytes are no text: once they were read as UTF-16 and passed.
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        std::string noise(20000, '\0');
        for (char& c : noise) {
            c = static_cast<char>(random() & 0xFF);
        }
        files_.Write("noise.txt", noise);
        display_.Clear();
        EXPECT_EQ(param_.PrepareInputFile(files_.File("noise.txt"), 2, codePage, japanese), 0)
            << seed;
        EXPECT_EQ(codePage, 0) << seed;
        EXPECT_EQ(param_.GetErrorText(), api_.LoadStringA(40015)) << seed;
        EXPECT_EQ(WorkFiles(), 0u) << seed;
    }
}

}  // namespace
