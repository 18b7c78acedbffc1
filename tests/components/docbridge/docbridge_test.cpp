#include "components/docbridge/docbridge.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataConversionReason.h"
#include "client/modules/data/io/dataReadFailureText.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/progressRun.h"
#include "platform/startedWork.h"
#include "support/fakeQuorinMainFrameServices.h"
#include "support/tempDir.h"

namespace {

using plat::Sjis;

const std::string kBom = "\xEF\xBB\xBF";

class Docbridge : public ::testing::Test {
  protected:
    Docbridge() {
        module_ = dlopen(TOLVANE_STAGE_DIR "/bin/docbridge.so", RTLD_NOW | RTLD_LOCAL);
        if (module_ != nullptr) {
            convert_ = reinterpret_cast<decltype(convert_)>(dlsym(module_, "DOCB_ConvertText"));
            error_ = reinterpret_cast<decltype(error_)>(dlsym(module_, "DOCB_GetConvertTextError"));
        }
    }
    ~Docbridge() override {
        if (module_ != nullptr) {
            dlclose(module_);
        }
    }

    // Zips the parts (name, content pairs) with Python's zipfile.
    void Zip(const std::string& name,
             const std::vector<std::pair<std::string, std::string>>& parts) {
        std::string script = "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n";
        for (size_t i = 0; i < parts.size(); ++i) {
            dir_.Write("part" + std::to_string(i), parts[i].second);
            script +=
                "z.write(sys.argv[" + std::to_string(i + 2) + "], '" + parts[i].first + "')\n";
        }
        script += "z.close()\n";
        dir_.Write("zip.py", script);
        std::string command = "python3 " + dir_.File("zip.py") + " " + dir_.File(name);
        for (size_t i = 0; i < parts.size(); ++i) {
            command += " " + dir_.File("part" + std::to_string(i));
        }
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    int Convert(const std::string& name, const std::string& out = "out.txt") {
        return convert_(dir_.File(name).c_str(), dir_.File(out).c_str());
    }

    void* module_ = nullptr;
    int (*convert_)(const char*, const char*) = nullptr;
    const char* (*error_)() = nullptr;
    testsupport::TempDir dir_;
};

TEST_F(Docbridge, ConvertsOfficeDocuments) {
    ASSERT_NE(convert_, nullptr) << dlerror();
    ASSERT_NE(error_, nullptr);
    const std::string w =
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    Zip("a.docx",
        {{"word/document.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document " + w +
              "><w:body><w:p><w:r><w:t>日本語の</w:t></w:r><w:r><w:t xml:space=\"preserve\">文章 "
              "</w:t></w:r><w:r><w:tab/><w:t>end</w:t></w:r></w:p>"
              "<w:p><w:r><w:instrText>PAGE</w:instrText><w:t>Second</w:t><w:br/><w:t>line"
              "</w:t></w:r></w:p></w:body></w:document>"}});
    ASSERT_EQ(Convert("a.docx"), 0) << error_();
    EXPECT_EQ(dir_.Read("out.txt"), kBom + "日本語の文章 \tend\nSecond\nline\n");

    const std::string s = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    Zip("b.xlsx", {{"xl/sharedStrings.xml", "<sst " + s +
                                                "><si><t>表の見出し</t></si><si><r><t>"
                                                "rich </t></r><r><t>text</t></r></si></sst>"},
                   {"xl/worksheets/sheet1.xml",
                    "<worksheet " + s +
                        "><sheetData><row><c t=\"s\"><v>0</v></c><c><v>42</v></c></row><row><c "
                        "t=\"inlineStr\"><is><t>inline</t></is></c><c t=\"s\"><v>1</v></c>"
                        "<c t=\"s\"><v>9</v></c></row></sheetData></worksheet>"}});
    ASSERT_EQ(Convert("b.xlsx"), 0) << error_();
    EXPECT_EQ(dir_.Read("out.txt"), kBom + "表の見出し\n42\ninline\nrich text\n");

    const std::string a = "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"";
    auto slide = [&](const std::string& text) {
        return "<p:sld xmlns:p=\"p\" " + a + "><a:p><a:r><a:t>" + text +
               "</a:t></a:r></a:p></p:sld>";
    };
    // Numbers too large for any integer type still order the slides.
    Zip("c.pptx", {{"ppt/slides/slide10.xml", slide("ten")},
                   {"ppt/slides/slide99999999999999999999.xml", slide("huge")},
                   {"ppt/slides/slide2.xml", slide("two")},
                   {"ppt/slides/slide0100.xml", slide("hundred")},
                   {"ppt/slides/slide1.xml", slide("スライド")}});
    ASSERT_EQ(Convert("c.pptx"), 0) << error_();
    EXPECT_EQ(dir_.Read("out.txt"), kBom + "スライド\ntwo\nten\nhundred\nhuge\n");

    Zip("d.ods",
        {{"content.xml",
          "<office:document-content xmlns:office=\"o\" xmlns:text=\"t\" xmlns:table=\"b\">"
          "<office:body><table:table><table:table-row><table:table-cell><text:p>セル"
          "<text:s text:c=\"2\"/>one<text:span>span</text:span></text:p></table:table-cell>"
          "</table:table-row></table:table><text:h>Head<text:tab/>x</text:h>"
          "</office:body></office:document-content>"}});
    ASSERT_EQ(Convert("d.ods"), 0) << error_();
    EXPECT_EQ(dir_.Read("out.txt"), kBom + "セル  onespan\nHead\tx\n");
}

// A small PDF of two pages written by hand.
std::string HandWrittenPdf() {
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources << "
        "/Font << /F1 6 0 R >> >> >>",
        "",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 7 0 R /Resources << "
        "/Font << /F1 6 0 R >> >> >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "",
    };
    auto stream = [](const std::string& ops) {
        return "<< /Length " + std::to_string(ops.size()) + " >>\nstream\n" + ops + "\nendstream";
    };
    objects[3] =
        stream("BT /F1 12 Tf 20 150 Td (First page line.) Tj 0 -20 Td (Second line) Tj ET");
    objects[6] = stream("BT /F1 12 Tf 20 150 Td (Page two.) Tj ET");
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// pdftotext is the judge of its text.
TEST_F(Docbridge, ConvertsPdfAsPdftotextDoes) {
    ASSERT_NE(convert_, nullptr);
    dir_.Write("e.pdf", HandWrittenPdf());
    ASSERT_EQ(Convert("e.pdf"), 0) << error_();
    std::string command = "pdftotext -enc UTF-8 " + dir_.File("e.pdf") + " " + dir_.File("oracle");
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto words = [](std::string text) {
        for (char& c : text) {
            if (c == '\n' || c == '\f' || c == '\r' || c == '\t') {
                c = ' ';
            }
        }
        std::string out;
        for (char c : text) {
            if (!(c == ' ' && (out.empty() || out.back() == ' '))) {
                out += c;
            }
        }
        while (!out.empty() && out.back() == ' ') {
            out.pop_back();
        }
        return out;
    };
    std::string text = dir_.Read("out.txt");
    ASSERT_TRUE(text.starts_with(kBom));
    EXPECT_EQ(words(text.substr(kBom.size())), words(dir_.Read("oracle")));
    EXPECT_EQ(words(text.substr(kBom.size())), "First page line. Second line Page two.");
}

TEST_F(Docbridge, ConvertsRtf) {
    ASSERT_NE(convert_, nullptr);
    dir_.Write("f.rtf",
               "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset128 MS "
               "Mincho;}}{\\colortbl;\\red0\\green0\\blue0;}{\\info{\\title Hidden}}\n"
               "\\pard Caf\\'e9 \\ldblquote q\\rdblquote\\par\n"
               "{\\f1 \\'93\\'fa\\'96\\'7b}\\uc1\\u35486?\\tab x\\line y{\\*\\unknown skip}\\par}");
    ASSERT_EQ(Convert("f.rtf"), 0) << error_();
    EXPECT_EQ(dir_.Read("out.txt"), kBom + "Caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D\n日本語\tx\ny\n");
}

TEST_F(Docbridge, FailuresLeaveNoTargetAndAReason) {
    ASSERT_NE(convert_, nullptr);
    dir_.Write("g.xyz", "data");
    EXPECT_EQ(Convert("g.xyz"), DOCB_ERROR_FORMAT);
    EXPECT_NE(std::string(error_()).find(".xyz"), std::string::npos);
    dir_.Write("broken.docx", "PK not really a zip");
    EXPECT_EQ(Convert("broken.docx"), DOCB_ERROR_CONVERT);
    EXPECT_NE(std::string(error_()).find("zip"), std::string::npos);
    dir_.Write("broken.pdf", "%PDF-1.4 nothing");
    EXPECT_EQ(Convert("broken.pdf"), DOCB_ERROR_CONVERT);
    EXPECT_EQ(Convert("missing.docx"), DOCB_ERROR_ARGUMENT);
    EXPECT_FALSE(std::filesystem::exists(dir_.File("out.txt")));
    // Nothing but the inputs is left behind.
    size_t files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
        files += entry.path().filename().string().starts_with("out.txt") ? 1 : 0;
    }
    EXPECT_EQ(files, 0u);
}

// A member of a team's folder puts a link to a private document of the
// user's in place of a received one, or a fifo: the private document is never
// converted (to be translated and published beside it), the fifo is refused
// at once instead of holding the conversion to its time limit, and the reason
// names the file. The user's own link, in a folder no one else may change,
// still converts.
TEST_F(Docbridge, ADocumentATeamMemberSwappedIsRefusedAtOnce) {
    ASSERT_NE(convert_, nullptr) << dlerror();
    const auto sourceError = reinterpret_cast<int (*)()>(dlsym(module_, "DOCB_GetSourceError"));
    const auto setLimit =
        reinterpret_cast<void (*)(int)>(dlsym(module_, "DOCB_SetConvertTimeLimit"));
    ASSERT_NE(sourceError, nullptr);
    ASSERT_NE(setLimit, nullptr);
    // What a fifo held the conversion to.
    setLimit(20);
    namespace fs = std::filesystem;
    fs::create_directory(dir_.Path() / "own");
    fs::create_directory(dir_.Path() / "team");
    fs::permissions(dir_.Path() / "team", fs::perms(0777));
    fs::create_directory(dir_.Path() / "team/folder.docx");
    Zip("own/private.docx",
        {{"word/document.xml",
          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
          "<w:body><w:p><w:r><w:t>PRIVATE</w:t></w:r></w:p></w:body></w:document>"}});
    dir_.Write("own/private.rtf", "{\\rtf1 PRIVATE}");
    dir_.Write("own/private.pdf", HandWrittenPdf());
    struct Case {
        std::string name;
        int code;
        int error;
        const char* said;  // in the reason, or the converted text
    };
    std::vector<Case> cases = {{"team/folder.docx", DOCB_ERROR_ARGUMENT, EISDIR, "directory"}};
    for (const auto& [extension, text] : {std::pair<std::string, const char*>{".docx", "PRIVATE"},
                                          {".rtf", "PRIVATE"},
                                          {".pdf", "Page two."}}) {
        fs::create_symlink(dir_.Path() / ("own/private" + extension),
                           dir_.Path() / ("team/link" + extension));
        fs::create_symlink("private" + extension, dir_.Path() / ("own/link" + extension));
        ASSERT_EQ(mkfifo(dir_.File("team/fifo" + extension).c_str(), 0666), 0);
        cases.push_back({"team/link" + extension, DOCB_ERROR_ARGUMENT, ELOOP, "symbolic link"});
        cases.push_back({"team/fifo" + extension, DOCB_ERROR_ARGUMENT, ENOTSUP, "fifo"});
        cases.push_back({"own/link" + extension, 0, 0, text});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(Convert(c.name), c.code) << c.name << ": " << error_();
        EXPECT_EQ(sourceError(), c.error) << c.name;
        if (c.code == 0) {
            EXPECT_NE(dir_.Read("out.txt").find(c.said), std::string::npos) << c.name;
            fs::remove(dir_.File("out.txt"));
            continue;
        }
        const std::string reason = error_();
        EXPECT_NE(reason.find(dir_.File(c.name)), std::string::npos) << reason;
        EXPECT_NE(reason.find(c.said), std::string::npos) << reason;
        EXPECT_FALSE(fs::exists(dir_.File("out.txt"))) << c.name;
    }
    setLimit(0);
}

// Small hostile documents are refused with the reason, and the converter
// neither overflows its stack nor asks for gigabytes.
TEST_F(Docbridge, HostileDocumentsAreRefusedWithTheirReason) {
    ASSERT_NE(convert_, nullptr) << dlerror();
    const std::string w =
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    auto nested = [](const std::string& open, const std::string& close) {
        std::string xml;
        for (int i = 0; i < 60000; ++i) {
            xml += open;
        }
        for (int i = 0; i < 60000; ++i) {
            xml += close;
        }
        return xml;
    };
    const std::string spaces = "<text:s text:c=\"2000000000\"/>";
    struct Case {
        std::string name;
        std::string part;
        std::string xml;
        int code;
        std::string reason;
    };
    const Case cases[] = {
        {"outside.docx", "word/document.xml",
         "<w:document " + w + "><w:body>" + nested("<w:x>", "</w:x>") + "</w:body></w:document>",
         DOCB_ERROR_NESTED, "too deeply nested"},
        {"inside.docx", "word/document.xml",
         "<w:document " + w + "><w:body><w:p>" + nested("<w:r>", "</w:r>") +
             "</w:p></w:body></w:document>",
         DOCB_ERROR_NESTED, "too deeply nested"},
        {"spaces.odt", "content.xml",
         "<office:document-content xmlns:office=\"o\" xmlns:text=\"t\"><office:body><text:p>" +
             spaces + spaces + spaces + "</text:p></office:body></office:document-content>",
         DOCB_ERROR_TOO_LARGE, "too large"},
    };
    for (const Case& c : cases) {
        Zip(c.name, {{c.part, c.xml}});
        EXPECT_EQ(Convert(c.name), c.code) << c.name;
        EXPECT_NE(std::string(error_()).find(c.reason), std::string::npos) << error_();
        EXPECT_FALSE(std::filesystem::exists(dir_.File("out.txt")));
    }
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// Archives whose parts inflate far beyond their compressed size, or whose
// text is more than the program reads and splits in seconds, are refused
// while they are converted, with the reason; stored padding, which makes the
// file larger but not its text, raises no bound. One whose text compresses
// as well but stays small converts.
TEST_F(Docbridge, ArchivesThatInflatePastTheirBoundsAreRefused) {
    ASSERT_NE(convert_, nullptr) << dlerror();
    // Python writes each archive: word/document.xml holds the paragraph
    // repeated thousands times a thousand, {} in it replaced by that many
    // random bytes in hexadecimal each time, and noise adds a stored part of
    // random bytes.
    dir_.Write(
        "bomb.py",
        "import os, sys, zipfile\n"
        "name, paragraph, thousands, noise, random = sys.argv[1], sys.argv[2], "
        "int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])\n"
        "w = b'xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"'\n"
        "with zipfile.ZipFile(name, 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    with z.open('word/document.xml', 'w') as part:\n"
        "        part.write(b'<w:document ' + w + b'><w:body>')\n"
        "        for i in range(thousands):\n"
        "            if random:\n"
        "                part.write(''.join(paragraph.replace('{}', os.urandom(random).hex())\n"
        "                                   for j in range(1000)).encode())\n"
        "            else:\n"
        "                part.write(paragraph.encode() * 1000)\n"
        "        part.write(b'</w:body></w:document>')\n"
        "    if noise:\n"
        "        z.writestr(zipfile.ZipInfo('word/media/image1.png'), os.urandom(noise))\n");
    struct Case {
        const char* name;
        std::string paragraph;
        int thousands;
        int noise;
        int random;
        const char* reason;  // null: converts
    };
    const Case cases[] = {
        // 30 MB of empty paragraphs in some 30 kB.
        {"bomb.docx", "<w:p/>", 5000, 0, 0, "more than 100 times their compressed size"},
        // 140 MB beside 2 MB of noise.
        {"padded.docx", "<w:p/>", 23500, 2 << 20, 0, "more than 100 times their compressed size"},
        // 150,000 short sentences (1.5 MB of text) beside 2 MB of noise.
        {"sentences.docx", "<w:p><w:r><w:t>{}.</w:t></w:r></w:p>", 150, 2 << 20, 4,
         "more than 100000 sentences"},
        {"spaced.docx", "<w:p><w:r><w:t>{}. {}? {}!</w:t></w:r></w:p>", 40, 0, 4,
         "more than 100000 sentences"},
        // 18 MB of text in 9,000 sentences.
        {"long.docx", "<w:p><w:r><w:t>{}</w:t></w:r></w:p>", 9, 0, 1000, "larger than 16 MB"},
        // 120 MB of empty elements in paragraphs that hold little text, with
        // enough random bytes among them that the part compresses to 1.8
        // MB: within the bounds on inflating and on text, but its nodes
        // alone would take gigabytes.
        {"padding.docx",
         "<w:p><w:r><w:t>Text.</w:t></w:r>" + Repeat("<w:x/>", 1000) + "<w:y a=\"{}\"/></w:p>", 20,
         0, 65, "its XML takes more than 256 MB to read"},
        // 1.8 MB of one sentence in a few kilobytes.
        {"repeated.docx", "<w:p><w:r><w:t>Same again.</w:t></w:r></w:p>", 40, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        const std::string command = "python3 " + dir_.File("bomb.py") + " " + dir_.File(c.name) +
                                    " '" + c.paragraph + "' " + std::to_string(c.thousands) + " " +
                                    std::to_string(c.noise) + " " + std::to_string(c.random);
        ASSERT_EQ(std::system(command.c_str()), 0) << c.name;
        if (c.reason == nullptr) {
            ASSERT_EQ(Convert(c.name), 0) << error_();
            EXPECT_EQ(std::filesystem::file_size(dir_.File("out.txt")), kBom.size() + 40000 * 12);
            std::filesystem::remove(dir_.File("out.txt"));
            continue;
        }
        EXPECT_EQ(Convert(c.name), DOCB_ERROR_TOO_LARGE) << c.name;
        EXPECT_NE(std::string(error_()).find("too large to convert"), std::string::npos)
            << error_();
        EXPECT_NE(std::string(error_()).find(c.reason), std::string::npos) << error_();
        EXPECT_FALSE(std::filesystem::exists(dir_.File("out.txt")));
    }
}

// A converter that does not finish is stopped at the time limit, or at once
// when the program's flag is raised (it is told to end), with its whole
// process group, and leaves no target behind.
TEST(DocbridgeTimeLimit, StopsAHangingConverter) {
    testsupport::TempDir dir;
    std::filesystem::copy_file(TOLVANE_STAGE_DIR "/bin/docbridge.so", dir.File("docbridge.so"));
    dir.Write("docbridge-convert", "#!/bin/sh\nsleep 600 &\nexec sleep 600\n");
    std::filesystem::permissions(dir.File("docbridge-convert"), std::filesystem::perms::owner_all);
    void* module = dlopen(dir.File("docbridge.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr);
    auto convert =
        reinterpret_cast<int (*)(const char*, const char*)>(dlsym(module, "DOCB_ConvertText"));
    auto setLimit = reinterpret_cast<void (*)(int)>(dlsym(module, "DOCB_SetConvertTimeLimit"));
    ASSERT_NE(convert, nullptr);
    ASSERT_NE(setLimit, nullptr);
    setLimit(1);
    dir.Write("slow.docx", "whatever");
    EXPECT_EQ(convert(dir.File("slow.docx").c_str(), dir.File("out.txt").c_str()),
              DOCB_ERROR_TIMEOUT);
    auto error = reinterpret_cast<const char* (*)()>(dlsym(module, "DOCB_GetConvertTextError"));
    ASSERT_NE(error, nullptr);
    EXPECT_NE(std::string(error()).find("time limit (1 s)"), std::string::npos) << error();
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.txt")));

    auto setStop =
        reinterpret_cast<void (*)(const volatile sig_atomic_t*)>(dlsym(module, "DOCB_SetStopFlag"));
    ASSERT_NE(setStop, nullptr);
    setLimit(600);
    volatile sig_atomic_t stop = 0;
    setStop(&stop);
    std::thread signal([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = 1;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(convert(dir.File("slow.docx").c_str(), dir.File("out.txt").c_str()),
              DOCB_ERROR_STOPPED);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    signal.join();
    setStop(nullptr);
    EXPECT_NE(std::string(error()).find("stopped"), std::string::npos) << error();
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.txt")));
    dlclose(module);
}

// A member of the target's folder swaps the temporary file the text goes to
// for a link to a file of the user's while the converter runs: that file is
// never written, the link never takes the target's name, and the previous
// target stays.
TEST(DocbridgeTarget, ATemporarySwappedForALinkWritesNothingThrough) {
    testsupport::TempDir dir;
    std::filesystem::copy_file(TOLVANE_STAGE_DIR "/bin/docbridge.so", dir.File("docbridge.so"));
    std::filesystem::create_directory(dir.Path() / "team");
    std::filesystem::permissions(dir.Path() / "team", std::filesystem::perms(0777));
    dir.Write("own.txt", "the user's own");
    dir.Write("team/out.txt", "previous text");
    dir.Write("f.rtf", "{\\rtf1 converted}");
    // The converter's text file is its second argument: a name, or the
    // number of a descriptor open at it.
    dir.Write("docbridge-convert",
              "#!/bin/sh\n"
              "case \"$2\" in /*) t=\"$2\" ;; *) t=$(readlink /proc/$$/fd/$2) ;; esac\n"
              "rm -f \"$t\" && ln -s \"" +
                  dir.File("own.txt") +
                  "\" \"$t\" || exit 9\n"
                  "exec " TOLVANE_STAGE_DIR "/bin/docbridge-convert \"$@\"\n");
    std::filesystem::permissions(dir.File("docbridge-convert"), std::filesystem::perms::owner_all);
    void* module = dlopen(dir.File("docbridge.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr);
    auto convert =
        reinterpret_cast<int (*)(const char*, const char*)>(dlsym(module, "DOCB_ConvertText"));
    auto error = reinterpret_cast<const char* (*)()>(dlsym(module, "DOCB_GetConvertTextError"));
    ASSERT_NE(convert, nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(convert(dir.File("f.rtf").c_str(), dir.File("team/out.txt").c_str()),
              DOCB_ERROR_WRITE);
    EXPECT_NE(std::string(error()).find("another program put a file in its place"),
              std::string::npos)
        << error();
    EXPECT_EQ(dir.Read("own.txt"), "the user's own");
    EXPECT_EQ(dir.Read("team/out.txt"), "previous text");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.Path() / "team/out.txt"));
    dlclose(module);
}

// Processes of the group that are not zombies.
int LiveMembersOf(pid_t group) {
    int live = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0;
        pid_t processGroup = 0;
        fields >> state >> parent >> processGroup;
        live += processGroup == group && state != 'Z' ? 1 : 0;
    }
    return live;
}

// Stands in for the progress window: waits for the work on its worker and presses
// 中止 once the converter runs (it has written its process group's number).
class CancellingRunner : public plat::ProgressRunner {
  public:
    explicit CancellingRunner(std::string groupFile) : groupFile_(std::move(groupFile)) {}

    bool Wait(std::string_view, std::string_view, plat::StartedWork& work,
              plat::ProgressChannel*) override {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(groupFile_) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        work.RequestStop();
        pressed_ = std::chrono::steady_clock::now();
        return work.Join();
    }
    std::chrono::steady_clock::time_point Pressed() const { return pressed_; }

  private:
    std::string groupFile_;
    std::chrono::steady_clock::time_point pressed_;
};

// 中止 ends a conversion under way at once, with its converter's whole
// process group, as a cancel the callers tell from a failure.
TEST(DocbridgeCancel, StopsTheConverterAndSaysCancelled) {
    testsupport::TempDir dir;
    std::filesystem::copy_file(TOLVANE_STAGE_DIR "/bin/docbridge.so", dir.File("docbridge.so"));
    dir.Write("docbridge-convert",
              "#!/bin/sh\nsleep 600 &\necho $$ > \"$(dirname \"$0\")/group\"\nexec sleep 600\n");
    std::filesystem::permissions(dir.File("docbridge-convert"), std::filesystem::perms::owner_all);
    dir.Write("slow.docx", "whatever");
    plat::SetProgramFolderOverride(dir.Folder());
    // A conversion that 中止 fails to stop ends at the limit instead.
    void* module = dlopen(dir.File("docbridge.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr);
    auto setLimit = reinterpret_cast<void (*)(int)>(dlsym(module, "DOCB_SetConvertTimeLimit"));
    ASSERT_NE(setLimit, nullptr);
    setLimit(10);
    CancellingRunner runner(dir.File("group"));
    plat::SetProgressRunner(&runner);
    {
        CdataAppParam param;
        ASSERT_EQ(param.LoadDocbridge(), 1);
        const int rc = param.ConvertWithDocbridge(dir.File("slow.docx"), dir.File("out.txt"));
        EXPECT_LT(std::chrono::steady_clock::now() - runner.Pressed(), std::chrono::seconds(2));
        EXPECT_EQ(rc, kDocbridgeCancelled);
        EXPECT_TRUE(IsConversionStopped(rc));
        EXPECT_EQ(param.GetErrorText(), DocumentConversionReason(DOCB_ERROR_CANCELLED));
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.txt")));
        // The converter and what it started are gone (an orphan may stay a
        // zombie until someone reaps it).
        std::ifstream in(dir.File("group"));
        pid_t group = 0;
        in >> group;
        ASSERT_GT(group, 0);
        EXPECT_EQ(LiveMembersOf(group), 0);
    }
    plat::SetProgressRunner(nullptr);
    dlclose(module);
    {
        // A document that cannot be read is a failure, not a cancel.
        plat::SetProgramFolderOverride(TOLVANE_STAGE_DIR "/bin/");
        CdataAppParam param;
        dir.Write("bad.docx", "not a zip");
        const int rc = param.ConvertWithDocbridge(dir.File("bad.docx"), dir.File("out.txt"));
        EXPECT_NE(rc, 0);
        EXPECT_FALSE(IsConversionStopped(rc));
    }
    plat::SetProgramFolderOverride("");
}

// The settings object loads the component from the program folder only and
// passes its results on: the converter's own text as it gave it, and for the
// user the reason in the program's words, with the converter's text beside
// it where the program has no words for the code.
TEST(DocbridgeLoading, SettingsObjectUsesTheComponent) {
    testsupport::TempDir dir;
    struct Case {
        const char* fake;
        int loaded;
        int code;
        const char* converterText;
        std::string refusal;
    };
    const Case cases[] = {
        {"fails", 1, 3, "the fake cannot convert", DocumentConversionReason(DOCB_ERROR_CONVERT)},
        {"noerror", 0, 3, "", DocumentConversionReason(DOCB_ERROR_CONVERT)},
        {"unknown", 1, 77, "the fake cannot convert",
         Sjis("文書をテキストに変換できません。") + "\nthe fake cannot convert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fake);
        plat::SetProgramFolderOverride(std::string(FAKE_DOCBRIDGE_DIR "/") + c.fake + "/");
        CdataAppParam param;
        EXPECT_EQ(param.LoadDocbridge(), c.loaded);
        EXPECT_EQ(param.ConvertWithDocbridge(dir.File("a.doc"), dir.File("a.txt")), c.code);
        EXPECT_EQ(param.GetConverterText(), c.converterText);
        EXPECT_EQ(param.GetErrorText(), c.refusal);
    }
    EXPECT_EQ(DocumentConversionReason(77), Sjis("文書をテキストに変換できません。"));
    {
        plat::SetProgramFolderOverride(dir.Folder());
        CdataAppParam param;
        EXPECT_EQ(param.LoadDocbridge(), 0);
        EXPECT_EQ(param.ConvertWithDocbridge(dir.File("a.doc"), dir.File("a.txt")), -1);
        EXPECT_EQ(param.GetErrorText(), Sjis("docbridge.dllの読み込みに失敗しました。"));
    }
    {
        plat::SetProgramFolderOverride(TOLVANE_STAGE_DIR "/bin/");
        CdataAppParam param;
        EXPECT_EQ(param.LoadDocbridge(), 1);
        dir.Write("bad.docx", "not a zip");
        EXPECT_EQ(param.ConvertWithDocbridge(dir.File("bad.docx"), dir.File("a.txt")), 3);
        EXPECT_FALSE(param.GetErrorText().empty());
        dir.Write("ok.rtf", "{\\rtf1 fine}");
        EXPECT_EQ(param.ConvertWithDocbridge(dir.File("ok.rtf"), dir.File("a.txt")), 0);
        EXPECT_EQ(param.GetErrorText(), "");
        EXPECT_EQ(param.GetConverterText(), "");
        // A Japanese document opens as a Japanese source.
        dir.Write("ja.rtf", "{\\rtf1\\uc1 \\u26085?\\u26412?\\u35486?\\u12398?\\u25991?\\u31456?}");
        int japanese = -1;
        std::string error;
        EXPECT_EQ(param.AnalyzeInputFile(dir.File("ja.rtf"), 12, japanese, error), 1) << error;
        EXPECT_EQ(japanese, 1);
    }
    plat::SetProgramFolderOverride("");
}

// The look at a received document that a member of a team's folder swapped
// for a link to a private one of the user's, or for a fifo, shows one box
// that names the file and says why, in the words every reading by path uses.
TEST(DocbridgeLoading, ARefusedDocumentIsNamedWithItsReason) {
    testsupport::TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directory(dir.Path() / "team");
    fs::permissions(dir.Path() / "team", fs::perms(0777));
    dir.Write("private.rtf", "{\\rtf1 PRIVATE text of the user.}");
    fs::create_symlink(dir.File("private.rtf"), dir.Path() / "team/in.rtf");
    ASSERT_EQ(mkfifo(dir.File("team/fifo.rtf").c_str(), 0666), 0);
    CmsgRecordingDisplay display;
    CmsgApi api(display);
    testsupport::FakeQuorinMainFrameServices frame;
    frame.msgApi = &api;
    testsupport::ScopedQuorinMainFrameServices scoped(frame);
    plat::SetProgramFolderOverride(TOLVANE_STAGE_DIR "/bin/");
    {
        CdataAppParam param;
        for (const auto& [name, error] :
             {std::pair{"team/in.rtf", ELOOP}, {"team/fifo.rtf", ENOTSUP}}) {
            SCOPED_TRACE(name);
            display.Clear();
            int codePage = 0;
            int japanese = -1;
            EXPECT_EQ(param.PrepareInputFile(dir.File(name), 12, codePage, japanese), 0);
            const std::string reason =
                DocumentConversionReason(DOCB_ERROR_ARGUMENT) + "\n" + ReadFailureText(error);
            EXPECT_EQ(param.GetErrorText(), reason);
            ASSERT_EQ(display.Messages().size(), 1u);
            EXPECT_EQ(display.Messages()[0].text, dir.File(name) + "\n" + reason);
        }
    }
    plat::SetProgramFolderOverride("");
}

// The look at a document before it opens converts it; the open uses that
// text instead of converting again, unless the document changed meanwhile.
TEST(DocbridgeLoading, AnOpenUsesTheConversionOfItsLookAtTheDocument) {
    testsupport::TempDir dir;
    plat::SetProgramFolderOverride(FAKE_DOCBRIDGE_DIR "/counts/");
    {
        CdataAppParam param;
        ASSERT_EQ(param.LoadDocbridge(), 1);
        void* fake = dlopen(FAKE_DOCBRIDGE_DIR "/counts/docbridge.so", RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(fake, nullptr);
        const auto conversions = reinterpret_cast<int (*)()>(dlsym(fake, "FAKE_Conversions"));
        ASSERT_NE(conversions, nullptr);
        const int before = conversions();
        constexpr int kWordKind = 10;
        dir.Write("a.docx", "a document");
        dir.Write("b.docx", "another document");
        std::string text;
        struct Step {
            const char* prepared;  // nullptr: no look before the open
            const char* opened;
            bool changedBetween;
            int conversions;
        };
        for (const Step& step :
             {Step{"a.docx", "a.docx", false, 1}, Step{"a.docx", "b.docx", false, 2},
              Step{"a.docx", "a.docx", true, 2}, Step{nullptr, "a.docx", false, 1}}) {
            SCOPED_TRACE(std::string(step.prepared ? step.prepared : "-") + " " + step.opened);
            const int start = conversions();
            if (step.prepared != nullptr) {
                int codePage = 0;
                int japanese = -1;
                ASSERT_EQ(
                    param.PrepareInputFile(dir.File(step.prepared), kWordKind, codePage, japanese),
                    1);
                EXPECT_EQ(japanese, 0);
            }
            if (step.changedBetween) {
                dir.Write(step.opened, "the document, saved again in the meantime");
            }
            ASSERT_EQ(param.ConvertDocumentToText(dir.File(step.opened), dir.File("out.txt")), 0);
            ASSERT_EQ(plat::ReadWholeFile(dir.File("out.txt"), &text), 0);
            EXPECT_EQ(text, "The pump starts.\n");
            EXPECT_EQ(conversions() - start, step.conversions);
        }
        EXPECT_GT(conversions(), before);
        dlclose(fake);
    }
    plat::SetProgramFolderOverride("");
}

}  // namespace
