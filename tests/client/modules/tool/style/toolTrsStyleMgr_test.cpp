/*
 * Drives the style manager through copying, creating, changing, deleting and choosing styles, with
 * a scripted settings sheet and scripted answers to its questions. The table kOperations gives a
 * case's arrangement, its operation and the expected outcome, and the parameterised test compares
 * rows, selection, document, warnings and files with it. Separate tests cover proposed names, a
 * missing sheet, opening, cancelling and select-only use. A test starts from a fresh tree with
 * Alpha {1, 1} and Beta {0, 2}, the document on Alpha. Style names are Shift_JIS inside the
 * manager and become UTF-8 for comparison.
 */
#include "client/modules/tool/style/toolTrsStyleMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "client/modules/tool/style/styleFixture.h"
#include "components/msgdesk/msgDisplay.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

using styletest::ScriptedSheet;

using plat::Sjis;

const char* const kNoStyle = "<スタイルなし>";

class StyleMgrTest : public styletest::TwoStyles {
  protected:
    std::vector<std::string> Rows(const CtoolTrsStyleMgr& mgr) const {
        std::vector<std::string> rows;
        for (size_t i = 0; i < mgr.RowCount(); ++i) {
            rows.push_back(plat::Utf8FromSjis(mgr.RowName(i)));
        }
        return rows;
    }
    std::string Selected(const CtoolTrsStyleMgr& mgr) const {
        return mgr.GetSelection() < 0
                   ? std::string()
                   : plat::Utf8FromSjis(mgr.RowName(static_cast<size_t>(mgr.GetSelection())));
    }
    DdataDocParamSpell SpellInFile(const std::string& file) {
        CdataDocParamEJ probe(*link, nullptr);
        probe.Load(file);
        return probe.Spell();
    }
    size_t Count(unsigned style) const {
        size_t count = 0;
        for (const CmsgMessage& message : messages.Messages()) {
            count += message.style == style ? 1 : 0;
        }
        return count;
    }
    // A name the saves of a style cannot write: its staging file is taken
    // by a folder that is not empty.
    void BlockSave(const std::string& name) {
        const std::string staging = plat::Utf8FromSjis(StyleFile(name)) + ".tmp";
        std::filesystem::create_directories(staging);
        // A plain remove refuses a folder with something in it, so the save can neither clear nor
        // reuse the staging name.
        std::ofstream(staging + "/in-the-way") << "x";
    }
    // Files left in the style folder that are not styles.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        const std::string folder = plat::Utf8FromSjis(param->GetUserStylePath(0));
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // Only regular files count, so the folder made by BlockSave is not reported.
            // Alpha.ini.tmp would be, as its last four characters are not .ini.
            if (entry.is_regular_file() && name.size() > 4 &&
                name.compare(name.size() - 4, 4, ".ini") != 0) {
                names.push_back(name);
            }
        }
        return names;
    }
    // FindRow gives -1 for a name that is not listed, and Select(-1) clears the selection, so a
    // misspelt name does not fail here.
    void SelectRow(CtoolTrsStyleMgr& mgr, const char* utf8) { mgr.Select(mgr.FindRow(Sjis(utf8))); }
};

// Declared ahead because the case type's functions take the fixture, while the fixture is itself
// parameterised by the case type.
class StyleOperations;

// One row of the table. arrange runs after the manager is opened, and changed is the result that
// act must return. selected is expected both as the manager's selection and as the document's
// style name; warnings leaves questions out of the count. With an empty docSpell the document's
// values are not compared with fixed ones.
struct OperationCase {
    const char* what;
    std::function<void(StyleOperations&, CtoolTrsStyleMgr&)> arrange;
    std::function<bool(CtoolTrsStyleMgr&)> act;
    bool changed;
    std::vector<std::string> rows;
    std::string selected;
    std::optional<DdataDocParamSpell> docSpell;
    size_t warnings;
    // Whether the document holds the values of the selected style's file
    // and every listed user style has its file afterwards.
    bool checkFiles = true;
};

class StyleOperations : public StyleMgrTest, public ::testing::WithParamInterface<OperationCase> {
  public:
    // The table's steps reach the fixture through these.
    ScriptedSheet& Sheet() { return sheet; }
    CmsgRecordingDisplay& Display() { return messages; }
    CdataDocParamEJ& Doc() { return *ej; }
    void Block(const std::string& name) { BlockSave(name); }
    std::string File(const std::string& name) { return StyleFile(name); }
    void Pick(CtoolTrsStyleMgr& mgr, const char* utf8) { SelectRow(mgr, utf8); }
    void AddUser(const std::string& name) { AddUserStyle(name, {0, 0}); }
};

const OperationCase kOperations[] = {
    {"copy of no style",
     [](StyleOperations& t, CtoolTrsStyleMgr& mgr) { t.Pick(mgr, kNoStyle); },
     [](CtoolTrsStyleMgr& mgr) { return mgr.Copy(); },
     true,
     {kNoStyle, "Alpha", "Beta", "現在の設定のコピー"},
     "現在の設定のコピー",
     std::nullopt,
     0},
    {"copy twice numbers the second copy",
     [](StyleOperations& t, CtoolTrsStyleMgr& mgr) {
         ASSERT_TRUE(mgr.Copy());
         // The first copy selected itself, so Alpha is picked again. Its copy name is now taken,
         // which makes the second one Alphaのコピー(2).
         t.Pick(mgr, "Alpha");
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.Copy(); },
     true,
     {kNoStyle, "Alpha", "Beta", "Alphaのコピー", "Alphaのコピー(2)"},
     "Alphaのコピー(2)",
     DdataDocParamSpell{1, 1},
     0},
    {"copy whose save fails",
     [](StyleOperations& t, CtoolTrsStyleMgr&) { t.Block(Sjis("Alphaのコピー")); },
     [](CtoolTrsStyleMgr& mgr) { return mgr.Copy(); },
     false,
     {kNoStyle, "Alpha", "Beta"},
     "Alpha",
     DdataDocParamSpell{1, 1},
     1},
    {"copy of a name too long",
     [](StyleOperations& t, CtoolTrsStyleMgr& mgr) {
         // The style itself is listed, but のコピー adds 8 bytes in Shift_JIS, so the copy's name
         // would have 129 bytes and is refused with one warning.
         t.AddUser(std::string(121, 'x'));
         // The list grew after the manager was opened, so it is opened again to take in the new
         // row.
         mgr.Open();
         t.Pick(mgr, std::string(121, 'x').c_str());
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.Copy(); },
     false,
     {kNoStyle, "Alpha", "Beta", std::string(121, 'x')},
     std::string(121, 'x'),
     std::nullopt,
     1},
    {"delete confirmed",
     [](StyleOperations& t, CtoolTrsStyleMgr& mgr) {
         t.Pick(mgr, "Beta");
         t.Display().ScriptAnswers({kMsgAnswerYes});
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.Delete(); },
     true,
     {kNoStyle, "Alpha"},
     kNoStyle,
     std::nullopt,
     0},
    {"delete refused",
     [](StyleOperations& t, CtoolTrsStyleMgr& mgr) {
         t.Pick(mgr, "Beta");
         // Picking Beta has already applied its values, so a refusal leaves {0, 2} in the
         // document, not Alpha's {1, 1}.
         t.Display().ScriptAnswers({kMsgAnswerNo});
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.Delete(); },
     false,
     {kNoStyle, "Alpha", "Beta"},
     "Beta",
     DdataDocParamSpell{0, 2},
     0},
    {"delete whose file cannot go",
     [](StyleOperations& t, CtoolTrsStyleMgr& mgr) {
         // Beta is picked while its file can still be loaded. The file then gives way to a folder
         // that is not empty, which a plain remove cannot delete. The file checks are off because
         // Beta has no regular file left.
         t.Pick(mgr, "Beta");
         const std::string file = plat::Utf8FromSjis(t.File("Beta"));
         std::filesystem::remove(file);
         std::filesystem::create_directories(file);
         std::ofstream(file + "/in-the-way") << "x";
         t.Display().ScriptAnswers({kMsgAnswerYes});
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.Delete(); },
     false,
     {kNoStyle, "Alpha", "Beta"},
     "Beta",
     std::nullopt,
     1,
     false},
    {"new confirmed",
     [](StyleOperations& t, CtoolTrsStyleMgr&) {
         t.Sheet().answers.push_back({1, Sjis("Gamma"), [](CdataDocParam& doc) {
                                          doc.Spell() = {1, 2};
                                      }});
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.New(); },
     true,
     {kNoStyle, "Alpha", "Beta", "Gamma"},
     "Gamma",
     DdataDocParamSpell{1, 2},
     0},
    {"new cancelled gives the document its own values back",
     [](StyleOperations& t, CtoolTrsStyleMgr&) {
         // These unsaved values differ from Alpha's file, {1, 1}. After the sheet's {1, 2} is
         // cancelled the document must show {0, 2} again, so reloading the style's file would not
         // do. The file checks are off because document and file differ on purpose.
         t.Doc().Spell() = {0, 2};
         t.Sheet().answers.push_back({0, Sjis("Gamma"), [](CdataDocParam& doc) {
                                          doc.Spell() = {1, 2};
                                      }});
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.New(); },
     false,
     {kNoStyle, "Alpha", "Beta"},
     "Alpha",
     DdataDocParamSpell{0, 2},
     0,
     false},
    {"new with a taken name asks again and keeps what was typed",
     [](StyleOperations& t, CtoolTrsStyleMgr&) {
         // Alpha is taken: one warning, and the sheet runs again. The second answer edits nothing,
         // so ending with {1, 2} proves that the values typed in the first run were kept.
         t.Sheet().answers.push_back({1, Sjis("Alpha"), [](CdataDocParam& doc) {
                                          doc.Spell() = {1, 2};
                                      }});
         t.Sheet().answers.push_back({1, Sjis("Delta"), nullptr});
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.New(); },
     true,
     {kNoStyle, "Alpha", "Beta", "Delta"},
     "Delta",
     DdataDocParamSpell{1, 2},
     1},
    {"new with unusable names",
     [](StyleOperations& t, CtoolTrsStyleMgr&) {
         // Each of the four names brings a warning and another run of the sheet: among them are a
         // path separator, the parent folder and the label of the no-style row. The cancel after
         // them ends the asking.
         for (const char* bad : {"a/b", "..", "#default#", kNoStyle}) {
             t.Sheet().answers.push_back({1, Sjis(bad), nullptr});
         }
         t.Sheet().answers.push_back({0, "", nullptr});
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.New(); },
     false,
     {kNoStyle, "Alpha", "Beta"},
     "Alpha",
     DdataDocParamSpell{1, 1},
     4},
    {"new whose save fails",
     [](StyleOperations& t, CtoolTrsStyleMgr&) {
         // SaveAll returns nothing, so New gets no error code from it; it still has to notice that
         // the style was not written, warn once, list no Gamma and restore {1, 1}.
         t.Sheet().failSave = true;
         t.Sheet().answers.push_back({1, Sjis("Gamma"), [](CdataDocParam& doc) {
                                          doc.Spell() = {1, 2};
                                      }});
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.New(); },
     false,
     {kNoStyle, "Alpha", "Beta"},
     "Alpha",
     DdataDocParamSpell{1, 1},
     1},
    {"rename of a user style",
     [](StyleOperations& t, CtoolTrsStyleMgr&) {
         // The renamed style goes to the end of the list instead of keeping Alpha's place.
         t.Sheet().answers.push_back({1, Sjis("Alpha2"), [](CdataDocParam& doc) {
                                          doc.Spell() = {0, 1};
                                      }});
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.Change(); },
     true,
     {kNoStyle, "Beta", "Alpha2"},
     "Alpha2",
     DdataDocParamSpell{0, 1},
     0},
    {"rename whose save fails leaves the style",
     [](StyleOperations& t, CtoolTrsStyleMgr&) {
         // The new name cannot be written, so the old style must survive: Alpha stays listed with
         // its file, and the sheet's {0, 1} is dropped for {1, 1}.
         t.Block(Sjis("Alpha2"));
         t.Sheet().answers.push_back({1, Sjis("Alpha2"), [](CdataDocParam& doc) {
                                          doc.Spell() = {0, 1};
                                      }});
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.Change(); },
     false,
     {kNoStyle, "Alpha", "Beta"},
     "Alpha",
     DdataDocParamSpell{1, 1},
     1},
    {"change of the no-style entry keeps its name",
     [](StyleOperations& t, CtoolTrsStyleMgr& mgr) {
         // The name Other is ignored, while the values {1, 2} are kept and written to the no-style
         // file. Change still returns false, and the list of styles is the same.
         t.Pick(mgr, kNoStyle);
         t.Sheet().answers.push_back({1, Sjis("Other"), [](CdataDocParam& doc) {
                                          doc.Spell() = {1, 2};
                                      }});
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.Change(); },
     false,
     {kNoStyle, "Alpha", "Beta"},
     kNoStyle,
     DdataDocParamSpell{1, 2},
     0},
    {"change cancelled",
     [](StyleOperations& t, CtoolTrsStyleMgr&) {
         t.Sheet().answers.push_back({0, "", [](CdataDocParam& doc) { doc.Spell() = {0, 0}; }});
     },
     [](CtoolTrsStyleMgr& mgr) { return mgr.Change(); },
     false,
     {kNoStyle, "Alpha", "Beta"},
     "Alpha",
     DdataDocParamSpell{1, 1},
     0},
};

TEST_P(StyleOperations, LeaveRowsSelectionFilesAndDocumentConsistent) {
    const OperationCase& c = GetParam();
    SCOPED_TRACE(c.what);
    CtoolTrsStyleMgr mgr(Styles(), ej.get(), msgApi, 0, false);
    mgr.Open();
    c.arrange(*this, mgr);
    EXPECT_EQ(c.act(mgr), c.changed);

    EXPECT_EQ(Rows(mgr), c.rows);
    EXPECT_EQ(Selected(mgr), c.selected);
    EXPECT_EQ(Count(kMsgStyleWarning), c.warnings);
    if (c.docSpell) {
        EXPECT_EQ(Doc().Spell(), *c.docSpell);
    }
    // The selected style is the document's, and its file holds what the
    // document holds; every listed user style has its file.
    EXPECT_EQ(plat::Utf8FromSjis(ej->GetStyleName()), c.selected);
    if (!c.checkFiles) {
        return;
    }
    EXPECT_EQ(SpellInFile(StyleFile(Sjis(c.selected))), ej->Spell());
    for (size_t i = 0; i < mgr.RowCount(); ++i) {
        if (Styles().ExistsKind(mgr.RowName(i), 0, CdataStyleInfo::kUser) != 0) {
            EXPECT_TRUE(plat::IsRegularFile(StyleFile(mgr.RowName(i)))) << c.rows[i];
        }
    }
    // The message operand is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
}

// GoogleTest finds this by the argument's namespace and prints the case's title; otherwise it
// would dump the object's bytes.
void PrintTo(const OperationCase& c, std::ostream* out) {
    *out << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, StyleOperations, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<OperationCase>& info) {
                             // Test names may hold only letters, digits and underscores, and the
                             // titles have spaces, so the index is used: case0 is the copy of no
                             // style.
                             return "case" + std::to_string(info.index);
                         });

TEST_F(StyleMgrTest, NewProposesANumberedNameAndChangeLocksTheNameOfAllButUserStyles) {
    CtoolTrsStyleMgr mgr(Styles(), ej.get(), msgApi, 0, false);
    mgr.Open();
    // No answers are scripted, so each run of the sheet records its request and returns 0, a
    // cancel. The three requests are for New, for Alpha and for the no-style row, in that order.
    mgr.New();
    SelectRow(mgr, "Alpha");
    mgr.Change();
    SelectRow(mgr, kNoStyle);
    mgr.Change();
    ASSERT_EQ(sheet.requests.size(), 3u);
    EXPECT_EQ(sheet.requests[0].styleName, Sjis("新規1"));
    EXPECT_FALSE(sheet.requests[0].nameLocked);
    EXPECT_EQ(sheet.requests[0].title, Sjis("翻訳設定"));
    EXPECT_EQ(sheet.requests[0].docParam, ej.get());
    EXPECT_FALSE(sheet.requests[1].nameLocked);
    EXPECT_TRUE(sheet.requests[2].nameLocked);
    EXPECT_EQ(sheet.requests[2].styleName, NoStyleName());
    // Cancelled sheets write nothing.
    EXPECT_TRUE(sheet.savedTo.empty());
}

TEST_F(StyleMgrTest, WithoutASheetNothingChangesAndTheUserIsTold) {
    link->SetSettingsSheet(nullptr);
    CtoolTrsStyleMgr mgr(Styles(), ej.get(), msgApi, 0, false);
    mgr.Open();
    EXPECT_FALSE(mgr.New());
    EXPECT_FALSE(mgr.Change());
    EXPECT_EQ(Count(kMsgStyleWarning), 2u);
    EXPECT_EQ(ej->Spell(), (DdataDocParamSpell{1, 1}));
}

TEST_F(StyleMgrTest, OpeningFindsTheStyleByItsWholeName) {
    // A name that begins another listed before it.
    AddUserStyle("Al", {0, 1});
    ej->SelectStyle("Al", false);
    CtoolTrsStyleMgr mgr(Styles(), ej.get(), msgApi, 0, false);
    mgr.Open();
    EXPECT_EQ(Selected(mgr), "Al");
    EXPECT_EQ(ej->Spell(), (DdataDocParamSpell{0, 1}));
    EXPECT_EQ(mgr.FindRow("Alp"), -1);

    // The document now carries a name that no listed style has. Opening falls back to row 0 and
    // sets the document to no style.
    ej->SetStyleName("Gone");
    CtoolTrsStyleMgr other(Styles(), ej.get(), msgApi, 0, false);
    other.Open();
    EXPECT_EQ(other.GetSelection(), 0);
    EXPECT_EQ(ej->GetStyleName(), NoStyleName());
}

TEST_F(StyleMgrTest, CancelGoesBackToTheOpeningStyleOrToNoStyleWhenItIsGone) {
    CtoolTrsStyleMgr mgr(Styles(), ej.get(), msgApi, 0, false);
    mgr.Open();
    SelectRow(mgr, "Beta");
    SelectRow(mgr, kNoStyle);
    EXPECT_EQ(ej->GetStyleName(), NoStyleName());
    // Cancel goes back to the style the manager opened on, Alpha, not to Beta, which was chosen in
    // between.
    mgr.Cancel();
    EXPECT_EQ(ej->GetStyleName(), "Alpha");
    EXPECT_EQ(ej->Spell(), (DdataDocParamSpell{1, 1}));

    CtoolTrsStyleMgr again(Styles(), ej.get(), msgApi, 0, false);
    again.Open();
    messages.ScriptAnswers({kMsgAnswerYes});
    ASSERT_TRUE(again.Delete());
    SelectRow(again, "Beta");
    again.Cancel();
    EXPECT_EQ(ej->GetStyleName(), NoStyleName());

    // OK keeps the applied style; with nothing selected the opening one.
    CtoolTrsStyleMgr third(Styles(), ej.get(), msgApi, 0, false);
    third.Open();
    SelectRow(third, "Beta");
    third.Ok();
    EXPECT_EQ(ej->GetStyleName(), "Beta");
    // third opened on no style, which the Cancel above left behind, so that is what Ok restores
    // once no row is selected.
    third.Select(-1);
    third.Ok();
    EXPECT_EQ(ej->GetStyleName(), NoStyleName());
}

TEST_F(StyleMgrTest, SelectOnlyAndWindowlessManagersOnlyChoose) {
    CtoolTrsStyleMgr choose(Styles(), ej.get(), msgApi, 0, true);
    choose.Open();
    EXPECT_EQ(choose.Title(Sjis("スタイル")), Sjis("スタイル選択(EJ)"));
    EXPECT_FALSE(choose.CanNew() || choose.CanChange() || choose.CanCopy() || choose.CanDelete());
    // The operations themselves refuse as well. Since each returns false, the || chain runs all
    // four, and none may leave a message.
    EXPECT_FALSE(choose.New() || choose.Change() || choose.Copy() || choose.Delete());
    SelectRow(choose, "Beta");
    EXPECT_EQ(ej->GetStyleName(), "Beta");
    EXPECT_TRUE(messages.Messages().empty());

    // No document window: the direction's styles are listed, nothing is
    // applied, the page says why it shows no settings.
    CtoolTrsStyleMgr listOnly(Styles(), nullptr, msgApi, 1, true);
    listOnly.Open();
    EXPECT_EQ(listOnly.Title(Sjis("スタイル")), Sjis("スタイル選択(JE)"));
    EXPECT_EQ(listOnly.RowCount(), Styles().CountKey(1));
    EXPECT_EQ(listOnly.GetSelection(), 0);
    EXPECT_NE(listOnly.BuildPage().find(Sjis("開いている文書がない")), std::string::npos);

    CtoolTrsStyleMgr full(Styles(), ej.get(), msgApi, 0, false);
    full.Open();
    EXPECT_EQ(full.Title(Sjis("スタイル")), Sjis("スタイル(EJ)"));
    EXPECT_TRUE(full.CanNew() && full.CanChange() && full.CanCopy() && full.CanDelete());
    EXPECT_EQ(plat::Utf8FromSjis(full.RowKindLabel(static_cast<size_t>(full.GetSelection()))),
              "ユーザー");
    SelectRow(full, kNoStyle);
    // The no-style row can be the source of a copy but cannot be removed.
    EXPECT_TRUE(full.CanCopy());
    EXPECT_FALSE(full.CanDelete());
    full.Select(-1);
    EXPECT_FALSE(full.CanChange() || full.CanCopy() || full.CanDelete());
}

}  // namespace
