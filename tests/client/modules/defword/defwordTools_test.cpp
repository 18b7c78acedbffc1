// The defined-word tools without windows: lines of copied rows and import
// files, the paste's merge, the file import, the settings' edits and the
// registration of a word from the editor.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "client/modules/defword/defwordAssignor.h"
#include "client/modules/defword/defwordAssignorWithFile.h"
#include "client/modules/defword/defwordEditCheck.h"
#include "client/modules/defword/defwordExtractFlow.h"
#include "client/modules/defword/defwordExtractor.h"
#include "client/modules/defword/defwordLineFields.h"
#include "client/modules/defword/defwordMgr.h"
#include "client/modules/defword/defwordPaste.h"
#include "client/modules/defword/defwordSetupCore.h"
#include "client/modules/defword/defwordTableAssign.h"
#include "platform/codePage.h"
#include "platform/fileTooLargeText.h"
#include "support/tempDir.h"

namespace defwordtools {

using plat::Sjis;

// Fields left out are empty, which is how the tests below write a word that has no translation or
// no semantic code yet.
CdataDefinedWordRecord Word(std::string headword, std::string translation = {},
                            std::string code = {}) {
    return {std::move(headword), std::move(translation), std::move(code)};
}

CdataDefinedWordList ListOf(const std::vector<CdataDefinedWordRecord>& records) {
    CdataDefinedWordList list;
    for (const CdataDefinedWordRecord& record : records) {
        list.AddCopy(record);
    }
    return list;
}

// Copies the records out so that whole lists can be compared with ==, order included.
std::vector<CdataDefinedWordRecord> Records(const CdataDefinedWordList& list) {
    std::vector<CdataDefinedWordRecord> records;
    for (int i = 0; i < list.GetCount(); ++i) {
        records.push_back(*list.GetRecordAt(i));
    }
    return records;
}

// The semantic tables of both directions, installed for the test.
class WithTables : public ::testing::Test {
  protected:
    // Files first, then the tables object, then its installation: the tables keep what they find
    // at their first read, so a file written after that would be missed.
    void SetUp() override {
        std::filesystem::create_directory(ej_.Path() / "data");
        std::filesystem::create_directory(je_.Path() / "data");
        ej_.Write("data/defsem_ej.txt",
                  "PLC\tn\t" + Sjis("地名") + "\nPER\tn\t" + Sjis("人名") + "\n");
        // Three rows share one headword, two of them also the translation. ORG is left out of the
        // semantic table on purpose, to exercise the fallback for an unknown code.
        ej_.Write("data/defwd_ej.txt", "bank\t" + Sjis("銀行") + "\tORG\nbank\t" + Sjis("土手") +
                                           "\tPLC\nbank\t" + Sjis("土手") + "\tPER\n");
        je_.Write("data/defwd_je.txt", "");
        tables_ = std::make_unique<CdefwordTables>(
            std::array<std::string, 2>{ej_.Folder(), je_.Folder()});
        CdefwordAssignor::InstallTables(tables_.get());
    }
    // Runs before the members are destroyed, so the installed pointer is gone by the time tables_
    // is.
    void TearDown() override { CdefwordAssignor::InstallTables(nullptr); }

    testsupport::TempDir ej_;
    testsupport::TempDir je_;
    std::unique_ptr<CdefwordTables> tables_;
};

TEST(DefwordLineFields, FieldsAreTakenByPosition) {
    struct Case {
        const char* line;
        char separator;
        DdefwordLineFields fields;
    };
    // Blanks around a field are trimmed, and a surplus column joins the third field after a blank.
    // In comma lines, quotes protect a comma and a doubled quote stands for one, so "a, b" in
    // quotes is a single field.
    const Case cases[] = {
        {"word\ttrans\tname", '\t', {"word", "trans", "name"}},
        {"word\t\tname", '\t', {"word", "", "name"}},  // an empty translation stays empty
        {" word \t trans ", '\t', {"word", "trans", ""}},
        {"word", '\t', {"word", "", ""}},
        {"word\ttrans\tname\tmore", '\t', {"word", "trans", "name more"}},
        {"word, trans,name", ',', {"word", "trans", "name"}},
        {"\"a, b\",\"say \"\"hi\"\"\",n", ',', {"a, b", "say \"hi\"", "n"}},
        {"word,,name", ',', {"word", "", "name"}},
    };
    for (const Case& c : cases) {
        const DdefwordLineFields fields = SplitDefwordLine(c.line, c.separator);
        EXPECT_EQ(fields.headword, c.fields.headword) << c.line;
        EXPECT_EQ(fields.translation, c.fields.translation) << c.line;
        EXPECT_EQ(fields.semanticName, c.fields.semanticName) << c.line;
    }
}

TEST(DefwordLineFields, UnicodeTextBecomesShiftJis) {
    const std::string sjis = Sjis("銀行");
    // The same text arrives as UTF-8 with a byte order mark, as UTF-8 without one, and already in
    // Shift-JIS. The mark must not survive, and Shift-JIS must not be converted a second time.
    EXPECT_EQ(DefwordTextAsSjis("\xEF\xBB\xBF" + plat::Utf8FromSjis(sjis)), sjis);
    EXPECT_EQ(DefwordTextAsSjis(plat::Utf8FromSjis(sjis)), sjis);
    EXPECT_EQ(DefwordTextAsSjis(sjis), sjis);
    EXPECT_EQ(DefwordTextAsSjis("plain"), "plain");
}

TEST(DefwordLineFields, FixesCutAtWholeCharactersAndDropLineBreaks) {
    // メ is 83 81: a cut after byte 100 must not keep its lead byte alone.
    std::string translation = std::string(99, 'a') + Sjis("メ");
    FixDefwordTranslation(translation, 0);
    EXPECT_EQ(translation, std::string(99, 'a'));
    // The length is given because the text holds a NUL, which is dropped like the carriage return:
    // 5 bytes become "abc".
    std::string headword = std::string("a\0b\rc", 5);
    FixDefwordHeadword(headword, 1);
    EXPECT_EQ(headword, "abc");
    // A manual line break after a half-width katakana, as a paste from a
    // word processor brings it: widening the katakana must not make it a
    // line feed.
    for (const char* manualBreak : {"\v", "\f"}) {
        std::string kana = Sjis("ﾀ") + manualBreak;
        FixDefwordHeadword(kana, 0);
        EXPECT_EQ(kana, Sjis("タ"));
        kana = Sjis("ﾀ") + manualBreak;
        FixDefwordTranslation(kana, 1);
        EXPECT_EQ(kana, Sjis("タ"));
        // The check used while typing has to give the same text as the two fixes above.
        EXPECT_EQ(CheckDefwordHeadwordInput(Sjis("ﾀ") + manualBreak, 1).fixed, Sjis("タ"));
    }
}

class DefwordImport : public WithTables {
  protected:
    // Runs an import in its two passes, counting and then assigning, and returns the first result
    // that is not 0: 1 for a cancelled run, a negative number for an error. Kind 0 reads
    // TAB-separated lines and kind 1 comma-separated ones.
    int Import(const std::string& data, int kind, CdataDefinedWordList& list,
               std::vector<int>* changed = nullptr, bool cancel = false) {
        ej_.Write("import.txt", data);
        CdefwordAssignorWithFile importer(list, (ej_.Path() / "import.txt").string(), kind, 0);
        CdefwordRunControl control;
        if (cancel) {
            control.Cancel();
        }
        int result = importer.CountLines(control);
        if (result == 0) {
            result = importer.AssignLines(control);
        }
        if (result == 0) {
            // The importer works on its own list, and the caller's is replaced only after both
            // passes succeed. That is why a cancelled or failed import changes nothing.
            list.CopyFrom(importer.GetList());
            if (changed != nullptr) {
                *changed = importer.GetChangedIndices();
            }
        }
        return result;
    }
};

TEST_F(DefwordImport, FillsOnlyEmptyTranslationsOncePerWord) {
    CdataDefinedWordList list = ListOf({Word("one"), Word("two", "kept"), Word("three")});
    std::vector<int> changed;
    // "two" already has a translation and keeps it. The first line for "three" has none and does
    // not use up the word's turn, so the second fills it and the third comes too late. "missing"
    // is not in the list and is not added. Half-width katakana is widened on the way in.
    ASSERT_EQ(Import("two\tother\n"
                     "three\t\t" +
                         Sjis("地名") +
                         "\n"  // no translation: nothing
                         "three\tfirst\t" +
                         Sjis("地名") +
                         "\r\n"
                         "three\tsecond\n"
                         "missing\tx\n"
                         "one\t" +
                         Sjis("ｶﾅ") + "\n",
                     0, list, &changed),
              0);
    EXPECT_EQ(Records(list),
              (std::vector<CdataDefinedWordRecord>{Word("one", Sjis("カナ")), Word("two", "kept"),
                                                   Word("three", "first", "PLC")}));
    // The indexes follow the lines of the file and not the list: "three" at index 2 is filled
    // before "one" at index 0.
    EXPECT_EQ(changed, (std::vector<int>{2, 0}));
}

TEST_F(DefwordImport, ReadsCommaFilesInShiftJisAndUtf8) {
    for (bool utf8 : {false, true}) {
        CdataDefinedWordList list = ListOf({Word("a, b"), Word("c")});
        std::string data = "\"a, b\", " + Sjis("銀行") + "\nc,\"x,y\"\n";
        if (utf8) {
            // Converts the whole file and puts a byte order mark in front, which would otherwise
            // become part of the first headword and keep it from matching.
            data = "\xEF\xBB\xBF" + plat::Utf8FromSjis(data);
        }
        ASSERT_EQ(Import(data, 1, list), 0);
        EXPECT_EQ(Records(list), (std::vector<CdataDefinedWordRecord>{Word("a, b", Sjis("銀行")),
                                                                      Word("c", "x,y")}))
            << utf8;
    }
}

TEST_F(DefwordImport, CancelAndMissingFileLeaveTheListAsItWas) {
    const CdataDefinedWordList before = ListOf({Word("one")});
    CdataDefinedWordList list = ListOf({Word("one")});
    // Cancelled before the first pass, so the file, though it has a translation for the word,
    // gives nothing.
    EXPECT_EQ(Import("one\tx\n", 0, list, nullptr, true), 1);
    EXPECT_EQ(Records(list), Records(before));
    CdefwordAssignorWithFile missing(list, (ej_.Path() / "none.tsv").string(), 0, 0);
    CdefwordRunControl control;
    EXPECT_EQ(missing.CountLines(control), -3);
}

// glossary.tsv in a team's folder, made a sparse terabyte by someone else:
// refused before it is read, with its size and the bound for the user.
TEST_F(DefwordImport, AFileLargerThanAGlossaryCanBeIsRefusedWithItsSize) {
    const CdataDefinedWordList list = ListOf({Word("one")});
    // The file has the size of 2 to the power of 40 bytes without taking that much disk space, so
    // the test needs no real terabyte.
    CdefwordAssignorWithFile importer(list, ej_.WriteSparse("glossary.tsv", uint64_t{1} << 40), 0,
                                      0);
    CdefwordRunControl control;
    EXPECT_EQ(importer.CountLines(control), -3);
    // No line was counted: the refusal comes from the size alone.
    EXPECT_EQ(importer.GetLineCount(), 0u);
    EXPECT_EQ(importer.GetTooLargeText(),
              plat::FileTooLargeText(uint64_t{1} << 40, CdefwordAssignorWithFile::kMaxFileBytes));
}

// A file to import received in a team's folder: a member's link there to a
// file of the user's is not read for translations.
TEST_F(DefwordImport, ALinkAMemberPutInATeamsFolderIsNotRead) {
    ej_.Write("own.txt", "one\tprivate\n");
    std::filesystem::create_directory(ej_.Path() / "team");
    // Set in a step of its own, because the process's umask can take permissions away from a
    // folder when it is created.
    std::filesystem::permissions(ej_.Path() / "team", std::filesystem::perms(0777));
    std::filesystem::create_symlink(ej_.Path() / "own.txt", ej_.Path() / "team/import.txt");
    CdataDefinedWordList list = ListOf({Word("one")});
    CdefwordAssignorWithFile importer(list, ej_.File("team/import.txt"), 0, 0);
    CdefwordRunControl control;
    // The link's target is readable and has a matching line, so the refusal can come only from
    // where the link lies.
    EXPECT_EQ(importer.CountLines(control), -3);
}

// Gives the same prepared answer to each question and counts the calls. In these tests 6 takes the
// pasted translations, 7 keeps the old ones and 2 cancels the paste.
class RecordingPasteAsk : public CdefwordPasteAsk {
  public:
    explicit RecordingPasteAsk(int answer) : answer_(answer) {}
    int AskOverwrite() override {
        ++asked;
        return answer_;
    }
    void ShowLimit() override { ++limits; }
    int asked = 0;
    int limits = 0;

  private:
    int answer_;
};

TEST_F(WithTables, CopyThenPasteChangesNothingAndSelectsTheRows) {
    CdefwordSetupCore core(ListOf({Word("x", "", ""), Word("Tokyo", Sjis("東京"), "PLC")}), 1, 0);
    // The rows are asked for as 1, 0 but come out in list order.
    const std::string copied = core.CopyText({1, 0});
    // A word without a code is copied with the name of the built-in row, so pasting has to turn
    // that name back into an empty code, or the list would change.
    EXPECT_EQ(copied,
              "x\t\t" + Sjis("自動") + "\r\nTokyo\t" + Sjis("東京") + "\t" + Sjis("地名") + "\r\n");
    const auto before = Records(core.GetList());
    CdefwordRunControl control;
    RecordingPasteAsk ask(2);
    std::vector<int> pending;
    // Pastes the rows into the list they were copied from, so each of them meets its own headword.
    ASSERT_TRUE(MergeDefwordPaste(core.GetList(), ParseDefwordPasteText(copied, 0, control), 0, ask,
                                  pending));
    EXPECT_EQ(Records(core.GetList()), before);
    // An identical row overwrites nothing and needs no question, yet it is still reported in
    // pending so that it can be selected.
    EXPECT_EQ(ask.asked, 0);
    EXPECT_EQ(pending, (std::vector<int>{0, 1}));
}

TEST_F(WithTables, PasteAsksOnceAndCancelLeavesTheList) {
    const std::string text = "a\tnew\nb\tnew\nfresh\tz\n";
    CdefwordRunControl control;
    const auto parsed = ParseDefwordPasteText(text, 0, control);
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[0].m_strSemanticCode, "");

    const auto start = ListOf({Word("a", "old"), Word("b", "old")});
    for (int answer : {6, 7, 2}) {
        CdataDefinedWordList list;
        list.CopyFrom(start);
        RecordingPasteAsk ask(answer);
        // The 9 is a marker: a merge replaces the content, a cancelled one has to leave it.
        std::vector<int> pending = {9};
        const bool merged = MergeDefwordPaste(list, parsed, 0, ask, pending);
        // Two of the three rows clash, but one question settles both.
        EXPECT_EQ(ask.asked, 1) << answer;
        if (answer == 2) {
            EXPECT_FALSE(merged);
            EXPECT_EQ(Records(list), Records(start));
            EXPECT_EQ(pending, std::vector<int>{9});
            // A cancel also holds back "fresh", which clashes with nothing, so the paste is all or
            // nothing here.
            continue;
        }
        const std::string kept = answer == 6 ? "new" : "old";
        // Both other answers add the new word; they differ only in the translation that "a" and
        // "b" end up with.
        EXPECT_EQ(Records(list), (std::vector<CdataDefinedWordRecord>{
                                     Word("a", kept), Word("b", kept), Word("fresh", "z")}));
        EXPECT_EQ(pending, (std::vector<int>{0, 1, 2}));
    }

    CdefwordRunControl stopped;
    stopped.Cancel();
    // Stopped text gives no rows at all, not the ones parsed so far.
    EXPECT_TRUE(ParseDefwordPasteText(text, 0, stopped).empty());
}

TEST_F(WithTables, PasteStopsAtTheLimitKeepingWhatFits) {
    CdataDefinedWordList list;
    for (int i = 0; i < 250; ++i) {
        list.AddCopy(Word("w" + std::to_string(i)));
    }
    std::string text;
    for (int i = 0; i < 10; ++i) {
        text += "new" + std::to_string(i) + "\tt\n";
    }
    CdefwordRunControl control;
    RecordingPasteAsk ask(6);
    std::vector<int> pending;
    ASSERT_TRUE(MergeDefwordPaste(list, ParseDefwordPasteText(text, 0, control), 0, ask, pending));
    // 250 words leave room for 6 of the 10 pasted ones. The merge still counts as done, the limit
    // is shown once and not for each of the 4 left over, and only the 6 that went in are reported.
    EXPECT_EQ(list.GetCount(), 256);
    EXPECT_EQ(ask.limits, 1);
    EXPECT_EQ(pending.size(), 6u);
}

// Keeps the headword of each question, so a test can check both that one was asked and about which
// word.
class RecordingStoreAsk : public CdefwordStoreAsk {
  public:
    explicit RecordingStoreAsk(bool yes) : yes_(yes) {}
    bool AskOverwrite(const std::string& headword) override {
        asked.push_back(headword);
        return yes_;
    }
    void ShowLimit() override { ++limits; }
    std::vector<std::string> asked;
    int limits = 0;

  private:
    bool yes_;
};

TEST_F(WithTables, EditsAskBeforeOverwritingAnotherWord) {
    CdefwordSetupCore core(ListOf({Word("a", "1"), Word("b", "2"), Word("c", "3")}), 1, 0);
    RecordingStoreAsk no(false);
    // The result is the row the caller should be on afterwards: 1, where "b" already is. For the
    // refused rename below it is 0, the row being edited, so it does not tell by itself whether
    // the list changed.
    EXPECT_EQ(core.EditWord(0, 0, Word("b", "new"), no), 1);  // register an existing headword
    EXPECT_EQ(no.asked, std::vector<std::string>{"b"});
    EXPECT_EQ(core.EditWord(1, 0, Word("c", "renamed"), no), 0);  // rename onto c, refused
    EXPECT_EQ(Records(core.GetList()), (std::vector<CdataDefinedWordRecord>{
                                           Word("a", "1"), Word("b", "2"), Word("c", "3")}));

    RecordingStoreAsk yes(true);
    EXPECT_EQ(core.EditWord(1, 1, Word("b", "two"), yes), 1);  // its own headword: no question
    EXPECT_TRUE(yes.asked.empty());
    // The edited row "a" goes away and the row of "c" takes the new record, so three rows become
    // two and no headword occurs twice. "c" is then at row 1, which is the result.
    EXPECT_EQ(core.EditWord(1, 0, Word("c", "renamed"), yes), 1);
    EXPECT_EQ(Records(core.GetList()),
              (std::vector<CdataDefinedWordRecord>{Word("b", "two"), Word("c", "renamed")}));
    // A new headword is added at the end, here as row 2, and needs no question.
    EXPECT_EQ(core.EditWord(0, 0, Word("d", "4"), yes), 2);

    // The numbers refer to the rows before any deletion. They are out of order and one is
    // repeated, yet just "b" and "d" go. Deleting row by row as given would hit the wrong ones,
    // because later rows move up.
    core.DeleteRows({2, 0, 2});
    EXPECT_EQ(Records(core.GetList()), std::vector<CdataDefinedWordRecord>{Word("c", "renamed")});
    EXPECT_EQ(core.CountText(), Sjis("件数：1"));
}

TEST(DefwordSetupCore, SwitchAndPasteDecideTheControls) {
    CdefwordSetupCore core(ListOf({Word("a")}), 0, 0);
    DdefwordSetupStates off = core.States(1, false);
    // With the words switched off the list and its buttons are disabled, but OK stays, as the
    // switch itself is a setting to confirm.
    EXPECT_FALSE(off.list || off.registerWord || off.modify || off.deleteOrCopy || off.paste);
    EXPECT_TRUE(off.ok);
    core.SetInUse(1);
    DdefwordSetupStates on = core.States(2, false);
    EXPECT_TRUE(on.registerWord && on.deleteOrCopy && on.importTranslations && on.paste);
    // Two selected rows can be deleted or copied together, but only one can be modified at a time.
    EXPECT_FALSE(on.modify);
    DdefwordSetupStates pasting = core.States(1, true);
    // While a paste runs, edits and OK are blocked so that nothing changes or closes the list
    // under it; the paste control stays enabled.
    EXPECT_FALSE(pasting.registerWord || pasting.modify || pasting.ok);
    EXPECT_TRUE(pasting.paste);
}

// Stands in for the word editor. It keeps the record it was opened with, then either cancels or
// hands back the prepared one, and it answers no to overwriting.
class FakeRegisterUi : public CdefwordRegisterUi {
  public:
    bool RunEditor(CdataDefinedWordRecord& record) override {
        shown = record;
        if (!confirm) {
            return false;
        }
        record = confirmed;
        return true;
    }
    bool AskOverwrite(const std::string&) override {
        ++asked;
        return false;
    }
    void ShowLimit() override { ++limits; }
    void MarkDocumentModified() override { ++modified; }
    void FocusView() override {}

    bool confirm = true;
    CdataDefinedWordRecord confirmed;
    CdataDefinedWordRecord shown;
    int asked = 0;
    int limits = 0;
    int modified = 0;
};

class CountingOwner : public CdefwordOwnerApi {
  public:
    void ResendDefinedWords() override { ++resent; }
    int resent = 0;
};

TEST(DefwordRegisterWord, SwitchesTheWordsOnAndResendsUnlessCancelled) {
    CountingOwner owner;
    CdefwordMgr mgr(&owner, 0);
    mgr.GetList().AddCopy(Word("report", "old"));
    FakeRegisterUi ui;
    ui.confirm = false;
    mgr.RegisterWord("report", "proposed", ui);
    // The editor opens with the translation passed in, not with the "old" one stored for the same
    // headword.
    EXPECT_EQ(ui.shown, Word("report", "proposed"));
    // Cancelling in the editor leaves the switch off and sends nothing.
    EXPECT_EQ(mgr.GetInUse(), 0);
    EXPECT_EQ(owner.resent, 0);

    ui.confirm = true;
    ui.confirmed = Word("report", "new");
    mgr.RegisterWord("report", "new", ui);  // answered no
    EXPECT_EQ(ui.asked, 1);
    EXPECT_EQ(Records(mgr.GetList()), std::vector<CdataDefinedWordRecord>{Word("report", "old")});
    // Refusing the overwrite keeps the stored word, but the confirmed editor still switches the
    // words on, marks the document as modified and resends them once.
    EXPECT_EQ(mgr.GetInUse(), 1);
    EXPECT_EQ(ui.modified, 1);
    EXPECT_EQ(owner.resent, 1);

    // Starts at 1 because "report" is already in the list, so the list ends up exactly at the
    // limit.
    for (int i = 1; i < CdefwordMgr::DefinedWordLimit; ++i) {
        mgr.GetList().AddCopy(Word("w" + std::to_string(i)));
    }
    ui.confirmed = Word("one too many", "x");
    mgr.RegisterWord("one too many", "x", ui);
    // The limit is met after the editor was confirmed: the user is told once and the word is not
    // added.
    EXPECT_EQ(ui.limits, 1);
    EXPECT_EQ(mgr.GetList().GetCount(), CdefwordMgr::DefinedWordLimit);
}

TEST(DefwordEditCheck, CorrectsWhatBreaksTheRulesAndSaysSo) {
    const DdefwordInputCheck kana = CheckDefwordHeadwordInput(Sjis("ｶﾅ"), 0);
    EXPECT_TRUE(kana.broken);
    EXPECT_EQ(kana.fixed, Sjis("カナ"));
    EXPECT_EQ(kana.message,
              Sjis("半角カタカナを入力することはできません。\n登録可能な文字列に変換します。"));

    std::string longJapanese;
    for (int i = 0; i < 51; ++i) {
        longJapanese += Sjis("語");
    }
    const DdefwordInputCheck je = CheckDefwordHeadwordInput(longJapanese, 1);
    // 51 characters of two bytes are 102 bytes. The cut keeps 100, the 50 characters that the
    // message names.
    EXPECT_EQ(je.fixed.size(), 100u);
    // Only the first line is compared; the text after the line feed is left open here.
    EXPECT_EQ(je.message.substr(0, je.message.find('\n')),
              Sjis("入力できる文字列は全角半角を含めて50文字までです。"));

    // The fix can leave nothing at all, so callers have to cope with an empty corrected text.
    const DdefwordInputCheck space = CheckDefwordHeadwordInput(" ", 0);
    EXPECT_EQ(space.fixed, "");
    EXPECT_EQ(space.message, Sjis("先頭にスペースを入力することはできません。"));
    EXPECT_FALSE(CheckDefwordTranslationInput(Sjis("銀行"), 0).broken);
    EXPECT_TRUE(CheckDefwordTranslationInput("a\nb", 0).broken);
}

TEST_F(WithTables, CandidatesOfTheSameTranslationAreLabelledWithTheirFeature) {
    CdefwordRunControl control;
    const auto candidates = CollectDefwordCandidates("bank", 0, control);
    ASSERT_EQ(candidates.size(), 3u);
    // The translation that occurs once stands alone. The two that look the same get the name of
    // their semantic code in brackets, since otherwise the user could not choose between them.
    EXPECT_EQ(DefwordCandidateLabels(candidates, 0),
              (std::vector<std::string>{Sjis("銀行"), Sjis("土手　[地名]"), Sjis("土手　[人名]")}));
    control.Cancel();
    // A cancelled search gives no candidates, although the table has three.
    EXPECT_TRUE(CollectDefwordCandidates("bank", 0, control).empty());
}

TEST(DefwordExtractor, PatternLinesNeedATabAndAGroupAboveZero) {
    const auto patterns = ParseDefwordPatterns(
        "# comment\t1\n"
        "([A-Z]\\w+) (\\w+)\t2\tthe second group\r\n"
        "nogroup\t0\n"
        "no tab\n"
        "\t1\n"
        "empty\t\t1\n"
        "(x)\t1\n");
    // Two of seven lines are taken. A comment, a group of 0, a line without a TAB, an empty
    // pattern and an empty second field are each skipped without stopping the lines after them. A
    // third column and a carriage return do no harm.
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(patterns[0].pattern, u"([A-Z]\\w+) (\\w+)");
    EXPECT_EQ(patterns[0].group, 2);
    EXPECT_EQ(patterns[1].group, 1);
}

class DefwordExtraction : public WithTables {
  protected:
    // The patterns belong to the class and not to an extractor, so they would carry over into
    // later tests unless they are forgotten here.
    void TearDown() override {
        CdefwordExtractor::ForgetPatterns();
        WithTables::TearDown();
    }
    std::array<std::string, 2> Folders() const { return {ej_.Folder(), je_.Folder()}; }
};

TEST_F(DefwordExtraction, FindsSortedUniqueCandidatesTheRulesAccept) {
    CdefwordRunControl control;
    CdefwordExtractor::ForgetPatterns();
    // The second pattern asks for group 2, which is optional: the lone "z" in a text below matches
    // the pattern but leaves that group unset.
    ej_.Write("data/extr_en.txt", "\\b([A-Z][a-z]+(?: [A-Z][a-z]+)*)\\b\t1\n(z)(q)?\t2\n");
    CdefwordExtractor::LoadPatterns(Folders());
    CdefwordExtractor missingJapanese({"Tokyo"}, 0);
    // The Japanese file does not exist yet, and this fails even though the text is English.
    EXPECT_EQ(missingJapanese.Extract(control), -1);  // both languages must load

    je_.Write("data/extr_ja.txt", std::string("(") + Sjis("[ァ-ヶー]+") + ")\t1\n");
    CdefwordExtractor::LoadPatterns(Folders());
    // A match without its group, and one too long for a headword, give nothing.
    CdefwordExtractor english(
        {"Visit New York.", "Tokyo again z", "Q" + std::string(100, 'a'), "Tokyo"}, 0);
    ASSERT_EQ(english.Extract(control), 0);
    // Sorted, not in the order of the texts, where "Visit New York" comes first.
    EXPECT_EQ(english.GetResults(), (std::vector<std::string>{"Tokyo", "Visit New York"}));

    CdefwordExtractor japanese({Sjis("東京のタワーとタワー")}, 1);
    ASSERT_EQ(japanese.Extract(control), 0);
    // The pattern takes runs of katakana, so the kanji and hiragana between them divide the text,
    // and the word found twice is returned once.
    EXPECT_EQ(japanese.GetResults(), std::vector<std::string>{Sjis("タワー")});

    CdefwordExtractor empty({}, 0);
    EXPECT_EQ(empty.Extract(control), 0);
    EXPECT_TRUE(empty.GetResults().empty());
    control.Cancel();
    // The same extractor still held two results from its earlier run; a cancelled run has to clear
    // them so that stale words are not offered.
    EXPECT_EQ(english.Extract(control), 1);
    EXPECT_TRUE(english.GetResults().empty());
}

// The shipped pattern files take names and abbreviations, not the capital
// of a sentence's first word.
TEST_F(DefwordExtraction, ShippedPatternsTakeNamesAndAbbreviations) {
    CdefwordExtractor::ForgetPatterns();
    // The folder comes from a macro that must be defined when the test is compiled, and it has to
    // contain the installed pattern files.
    const std::string stage = TOLVANE_STAGE_DIR;
    CdefwordExtractor::LoadPatterns({stage + "/ej/", stage + "/je/"});
    CdefwordRunControl control;
    CdefwordExtractor english(
        {"The European Union met in Tokyo.", "Processing uses ISO and MP3 files."}, 0);
    ASSERT_EQ(english.Extract(control), 0);
    // "The" and "Processing" open their sentences and are left out, while the all-capital "ISO"
    // and "MP3", with its digit, are taken.
    EXPECT_EQ(english.GetResults(),
              (std::vector<std::string>{"European Union", "ISO", "MP3", "Tokyo"}));
    CdefwordExtractor japanese({Sjis("「定義語」はトルヴァンのXML機能です。")}, 1);
    ASSERT_EQ(japanese.Extract(control), 0);
    EXPECT_EQ(japanese.GetResults(),
              (std::vector<std::string>{"XML", Sjis("トルヴァン"), Sjis("定義語")}));
}

// Extraction adds the words the document lacks, with the word table's
// translations, and leaves the document's own words as they are.
TEST_F(DefwordExtraction, TheFlowOnlyAddsAndSaysWhyItOffersNothing) {
    ej_.Write("data/defwd_ej.txt",
              "European Union\t" + Sjis("欧州連合") + "\tPLC\nTokyo\t" + Sjis("東京") + "\tPLC\n");
    CdefwordExtractor::ForgetPatterns();
    CdefwordRunControl control;
    // No patterns are loaded at this point, so the extraction fails before it looks at the text.
    CdefwordExtractFlow missing(ListOf({}), {"in Tokyo"}, 0);
    EXPECT_EQ(missing.Extract(control), -1);
    EXPECT_EQ(missing.Outcome(-1).message, Sjis("定義語の抽出中にエラーが発生しました。"));
    EXPECT_FALSE(missing.Outcome(-1).offer);

    // The pattern wants a small letter and a blank before a name, so the first word of a sentence
    // can't match: "The" is passed over and "European Union" is found after its final "e".
    ej_.Write("data/extr_en.txt", "[a-z] ([A-Z][a-z]+(?: [A-Z][a-z]+)*)\t1\n");
    je_.Write("data/extr_ja.txt", "(x)\t1\n");
    CdefwordExtractor::LoadPatterns(Folders());
    // "Tokyo" is in the text and in the word table with another translation, so a flow that
    // touched existing words would lose "TKY".
    const CdataDefinedWordList words = ListOf({Word("Tokyo", "TKY"), Word("mine", "m")});
    CdefwordExtractFlow flow(words, {"The European Union met in Tokyo."}, 0);
    // The calls build on each other: Extract finds the words, Assign gives the new ones their
    // translations, and Outcome turns the last result into a message and an offer.
    ASSERT_EQ(flow.Extract(control), 0);
    ASSERT_EQ(flow.Assign(control), 0);
    const DdefwordExtractOutcome outcome = flow.Outcome(0);
    EXPECT_TRUE(outcome.offer);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(Records(flow.GetList()), (std::vector<CdataDefinedWordRecord>{
                                           Word("Tokyo", "TKY"), Word("mine", "m"),
                                           Word("European Union", Sjis("欧州連合"), "PLC")}));

    // A document whose words are all its own already is offered nothing.
    CdefwordExtractFlow known(words, {"They met in Tokyo."}, 0);
    ASSERT_EQ(known.Extract(control), 0);
    ASSERT_EQ(known.Assign(control), 0);
    // Names were found but the document has them already, which gets another message than finding
    // no names at all.
    EXPECT_EQ(known.Outcome(0).message, Sjis("新しい定義語は抽出されませんでした。"));
    EXPECT_FALSE(known.Outcome(0).offer);
    EXPECT_EQ(Records(known.GetList()), Records(words));

    CdefwordExtractFlow nothing(words, {"no names here."}, 0);
    ASSERT_EQ(nothing.Extract(control), 0);
    // With nothing extracted the outcome can be asked for without calling Assign.
    EXPECT_EQ(nothing.Outcome(0).message, Sjis("定義語は抽出されませんでした。"));
    EXPECT_FALSE(nothing.Outcome(0).offer);

    CdefwordExtractFlow stopped(words, {"The European Union met."}, 0);
    ASSERT_EQ(stopped.Extract(control), 0);
    // Cancelled between the two steps, so the extraction has succeeded and the message is about
    // the assignment.
    control.Cancel();
    EXPECT_EQ(stopped.Assign(control), 1);
    EXPECT_EQ(stopped.Outcome(1).message, Sjis("訳振り処理が中断されました。"));
    EXPECT_FALSE(stopped.Outcome(1).offer);
}

TEST(DefwordExtractor, ExtractedWordsStopAtTheLimit) {
    CdataDefinedWordList list;
    // The first candidate is already in the list. It must neither change that word nor use up a
    // place.
    std::vector<std::string> candidates = {"dup"};
    for (int i = 0; i < 300; ++i) {
        candidates.push_back("c" + std::to_string(i));
    }
    list.AddCopy(Word("dup", "kept"));
    // One word present and 255 of the 300 new ones fill the list to 256; the other 45 are dropped.
    EXPECT_EQ(AppendExtractedWords(list, candidates), 256);
    EXPECT_EQ(list.GetCount(), 256);
    EXPECT_EQ(*list.GetRecordAt(0), Word("dup", "kept"));
    EXPECT_EQ(ExtractedWordsLimitText(256),
              Sjis("定義語の登録は256件までです。\n256件目以降の抽出データは無視されます。"));
}

TEST_F(WithTables, TableAssignmentTakesTheFirstRowOfTheHeadword) {
    // Unlike the import from a file, this assignment replaces a translation that is already there,
    // and the code with it. A headword missing from the table keeps what it has.
    CdataDefinedWordList list = ListOf({Word("bank", "old", "X"), Word("unknown", "u")});
    CdefwordRunControl control;
    ASSERT_EQ(AssignFromWordTable(list, 0, control), 0);
    // ORG is not in the semantic table: the code falls back to the built-in one.
    EXPECT_EQ(Records(list), (std::vector<CdataDefinedWordRecord>{Word("bank", Sjis("銀行"), ""),
                                                                  Word("unknown", "u")}));
}

}  // namespace defwordtools
