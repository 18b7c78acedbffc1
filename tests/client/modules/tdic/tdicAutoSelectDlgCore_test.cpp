/*
 * Checks the logic behind a dialog that picks technical dictionaries for a document from a range
 * of its sentences. The fixture supplies a catalogue of dictionaries, the document's own list,
 * fake sentences and a small index on disk. A test runs InitDialog to fill the rows, then Analyse
 * to rank and tick them; after that SetChecked can change ticks, CheckSetup tests the total, and
 * Apply rebuilds the document's list. Apply changes setup_ itself, so results are read from there
 * and not from the core.
 */
#include "client/modules/tdic/tdicAutoSelectDlgCore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "client/modules/tdic/paIndexWriter.h"
#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

class FakeSentences : public CtdicSentenceSource {
  public:
    std::vector<std::string> texts;
    int GetSentenceCount() override { return static_cast<int>(texts.size()); }
    // Sentences are numbered from 1. at() throws for a number outside the list, so a range that
    // slipped past the checks would make the test fail.
    std::string GetSourceText(int n) override { return texts.at(static_cast<size_t>(n - 1)); }
    bool IsFromEnglish() override { return true; }
};

CmtBridgeDataDict Dict(const std::string& path, int kind, bool used, std::uint32_t color = 0) {
    CmtBridgeDataDict dict;
    dict.SetPathName(path);
    dict.SetDictName("name of " + CmtBridgeDataDict::GetBaseName(path));
    dict.SetKind(kind);
    dict.SetUsed(used);
    dict.SetColor(color);
    return dict;
}

// Four technical dictionaries (one in use), a writable user dictionary and
// the basic dictionary; an English index where "compiler" is computing's,
// "virus" medicine's and "court" law's.
class TdicAutoSelectCore : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.Path() / "data");
        PaIndexWriter writer;
        // Behind the four spaces stands the base name of a dictionary's path in small letters;
        // this is what ties a hit in the index to a row.
        writer.Add("    computing", 1);
        writer.Add("    medicine", 2);
        writer.Add("    law", 4);
        writer.Add("    biology", 8);
        writer.Add("compiler", 1);
        writer.Add("virus", 2);
        writer.Add("court", 4);
        ASSERT_EQ(writer.Write(dir_.Folder() + "data/edsdb"), 0);
        // The rows first appear in this order, which the expected columns rely on.
        for (const char* base : {"computing", "medicine", "law", "biology"}) {
            catalogue_.Add(Dict("/sys/ej/optdic/" + std::string(base), kDictKindOptional, false));
        }
        catalogue_.Add(Dict("/home/user/ej/user", kDictKindUserWrite, false));
        // The setup only points to the catalogue, which is declared before it and therefore
        // outlives it.
        setup_.m_pShared = &catalogue_;
        setup_.m_dictList.Add(Dict("/home/user/ej/user", kDictKindUserWrite, true));
        // Path and colour differ from the catalogue's entry on purpose. The upper case shows that
        // paths are matched without regard to case, and the colour later tells a kept record from
        // a new one.
        setup_.m_dictList.Add(Dict("/SYS/ej/optdic/LAW", kDictKindOptional, true, 0x123456));
        setup_.m_dictList.Add(Dict("", kDictKindBasic, true));
        sentences_.texts = {"The compiler and the virus.", "A compiler bug.", "The court."};
    }

    // Packs a row into one string: base name, "+" if ticked, "*" if highlighted, then the sort
    // key. "law+*:3" is ticked, highlighted and third; 999 marks a row without a rank.
    std::vector<std::string> Column(const CtdicAutoSelectDlgCore& core) {
        std::vector<std::string> bases;
        for (const DtdicGridRow& row : core.Rows()) {
            bases.push_back(row.base + (row.checked ? "+" : "") + (row.highlighted ? "*" : "") +
                            ":" + std::to_string(row.key));
        }
        return bases;
    }

    testsupport::TempDir dir_;
    CmtBridgeDataDictList catalogue_;
    DdataDocParamDictInfo setup_;
    FakeSentences sentences_;
};

TEST_F(TdicAutoSelectCore, InitListsTechnicalDictionariesAndTicksThoseInUse) {
    CtdicAutoSelectDlgCore core(sentences_, setup_, 0xFF, dir_.Folder(), nullptr);
    EXPECT_TRUE(core.HasTechnicalDictionaries());
    const std::string status = core.InitDialog();
    EXPECT_NE(status.find(plat::Sjis("使用中として既に設定されている辞書があります")),
              std::string::npos);
    // The user dictionary of the catalogue gets no row. law is ticked because the document already
    // uses it, not because of any analysis.
    EXPECT_EQ(Column(core), (std::vector<std::string>{"computing:999", "medicine:999", "law+:999",
                                                      "biology:999"}));
    EXPECT_EQ(core.GetEnd(), 3);
    EXPECT_FALSE(core.CanApply());
    core.SetChecked(0, true);  // not changeable before an analysis
    EXPECT_FALSE(core.Rows()[0].checked);

    DdataDocParamDictInfo none;
    CmtBridgeDataDictList userOnly;
    // A catalogue that holds only a user dictionary offers nothing to choose from.
    userOnly.Add(Dict("/u", kDictKindUser, false));
    none.m_pShared = &userOnly;
    EXPECT_FALSE(CtdicAutoSelectDlgCore(sentences_, none, 0, dir_.Folder(), nullptr)
                     .HasTechnicalDictionaries());
}

TEST_F(TdicAutoSelectCore, RangeErrors) {
    CtdicAutoSelectDlgCore core(sentences_, setup_, 0xFF, dir_.Folder(), nullptr);
    core.InitDialog();
    // One start lies below 1, the other behind its end. Both are blamed on the start field, though
    // 3 is itself a valid sentence number.
    for (auto [start, end] : {std::pair{0, 2}, std::pair{3, 2}}) {
        const DtdicAnalysis bad = core.Analyse(start, end, 10);
        EXPECT_EQ(bad.outcome, DtdicAnalysis::kBadRange);
        EXPECT_EQ(bad.message, plat::Sjis("開始文の入力値に誤りがあります。"));
        EXPECT_EQ(bad.focus, kTdicIdStart);
    }
    // The end is one past the three sentences, so the message names the count and the focus moves
    // to the end field.
    const DtdicAnalysis late = core.Analyse(1, 4, 10);
    EXPECT_EQ(late.message,
              plat::Sjis("終了文の入力値に誤りがあります。\r\n3 文までが指定範囲です。"));
    EXPECT_EQ(late.focus, kTdicIdEnd);
}

TEST_F(TdicAutoSelectCore, AnalysisRanksTicksAndSortsAgainAndAgain) {
    CtdicAutoSelectDlgCore core(sentences_, setup_, 0xFF, dir_.Folder(), nullptr);
    core.InitDialog();
    // Medicine and law tie with one hit each; the later name goes first, so medicine gets key 2
    // and law 3.
    DtdicAnalysis found = core.Analyse(1, 3, 0);
    ASSERT_EQ(found.outcome, DtdicAnalysis::kFound);
    EXPECT_TRUE(found.message.empty());
    // computing 2 hits, medicine and law 1: three names selected.
    EXPECT_EQ(Column(core), (std::vector<std::string>{"computing+*:1", "medicine+*:2", "law+*:3",
                                                      "biology:999"}));
    EXPECT_EQ(core.GetStatus(),
              plat::Sjis("3 文チェックを行い、該当する辞書が 3 個見つかりました.\r\n"
                         "実際に使用する辞書をチェックして設定して下さい."));
    EXPECT_TRUE(core.CanApply());

    // A second run starts from the document's ticks with every candidate.
    found = core.Analyse(2, 2, 5);
    ASSERT_EQ(found.outcome, DtdicAnalysis::kFound);
    // Sentence 2 mentions only a compiler. Medicine loses the tick the first run gave it, while
    // law keeps the document's tick but has neither highlight nor rank.
    EXPECT_EQ(Column(core), (std::vector<std::string>{"computing+*:1", "medicine:999", "law+:999",
                                                      "biology:999"}));
    // With a limit set, the status opens with other words than above. Searching backwards from
    // position 0 tests only the start of the string.
    EXPECT_EQ(core.GetStatus().rfind(plat::Sjis("制限時間内に 1 文チェックを行い"), 0), 0u);

    // A negative limit is kept as 0, no limit.
    EXPECT_EQ(core.Analyse(3, 3, -4).outcome, DtdicAnalysis::kFound);
    EXPECT_EQ(core.GetLimit(), 0);
}

TEST_F(TdicAutoSelectCore, NothingFoundAndMissingIndex) {
    sentences_.texts = {"Nothing technical here."};
    CtdicAutoSelectDlgCore core(sentences_, setup_, 0xFF, dir_.Folder(), nullptr);
    core.InitDialog();
    EXPECT_EQ(core.Analyse(1, 1, 10).outcome, DtdicAnalysis::kNothingFound);
    EXPECT_FALSE(core.CanApply());
    EXPECT_EQ(core.GetStatus(), plat::Sjis("該当する辞書が見つかりませんでした.\r\n"
                                           "指定範囲を変更して再度解析してみて下さい."));

    // This folder has no index. Neither the constructor nor InitDialog reports that; it comes out
    // as kFailed from Analyse, apart from the case where nothing was found.
    CtdicAutoSelectDlgCore noIndex(sentences_, setup_, 0xFF, dir_.Folder() + "none/", nullptr);
    noIndex.InitDialog();
    const DtdicAnalysis failed = noIndex.Analyse(1, 1, 10);
    EXPECT_EQ(failed.outcome, DtdicAnalysis::kFailed);
    EXPECT_EQ(failed.message, plat::Sjis("専門語辞書自動選択処理の初期化に失敗しました。"));
}

TEST_F(TdicAutoSelectCore, LimitOfTenDictionariesBesidesTheBasicOne) {
    // These seven join the user dictionary of the fixture, so that the three ticks of the analysis
    // bring the total to just one over the limit.
    for (int i = 0; i < 7; ++i) {
        setup_.m_dictList.Add(Dict("/u" + std::to_string(i), kDictKindUser, true));
    }
    CtdicAutoSelectDlgCore core(sentences_, setup_, 0xFF, dir_.Folder(), nullptr);
    core.InitDialog();
    ASSERT_EQ(core.Analyse(1, 3, 0).outcome, DtdicAnalysis::kFound);
    // 3 ticked + 8 user dictionaries = 11.
    std::string message;
    EXPECT_FALSE(core.CheckSetup(&message));
    EXPECT_EQ(message, plat::Sjis("基本語辞書以外の辞書の合計が10個よりも多くなります。\n"
                                  "10個以下になるように選択して下さい。"));
    // Without medicine the total is exactly 10, which is still allowed. The caller may also pass
    // null when it does not want the message.
    core.SetChecked(1, false);
    EXPECT_TRUE(core.CheckSetup(nullptr));
}

TEST_F(TdicAutoSelectCore, ApplyRebuildsTheListKeepingRecordsThatStay) {
    setup_.m_dictList.Add(Dict("/SYS/ej/optdic/biology", kDictKindOptional, true, 0x777777));
    // A record that is not in use does not survive Apply, so neither "/off" nor the " off" suffix
    // may appear in the result.
    setup_.m_dictList.Add(Dict("/off", kDictKindUser, false));
    CtdicAutoSelectDlgCore core(sentences_, setup_, 0xFF, dir_.Folder(), nullptr);
    core.InitDialog();
    ASSERT_EQ(core.Analyse(1, 3, 0).outcome, DtdicAnalysis::kFound);
    // Rows: computing, medicine, law (ticked by analysis), biology (in use).
    core.SetChecked(1, false);  // medicine
    core.SetChecked(3, false);  // biology: in use, unticked, goes
    core.Apply();
    std::vector<std::string> paths;
    for (int i = 0; i < setup_.m_dictList.GetCount(); ++i) {
        const CmtBridgeDataDict& d = *setup_.m_dictList.GetAt(i);
        paths.push_back(d.GetPathName() + "#" + std::to_string(d.GetColor()) +
                        (d.IsUsed() ? "" : " off"));
    }
    // The chosen technical dictionaries stand between the user dictionary and the basic one, whose
    // path is empty. computing is new and takes the catalogue's path and the constructor's colour,
    // 0xFF or 255. LAW keeps its old record, with its own spelling and 0x123456, which is 1193046.
    EXPECT_EQ(paths,
              (std::vector<std::string>{"/home/user/ej/user#0", "/sys/ej/optdic/computing#255",
                                        "/SYS/ej/optdic/LAW#1193046", "#0"}));
}

}  // namespace
