// The options data manager over a real settings object in a temporary
// install tree: loading and saving the environment records, and settings
// files written and read back.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "client/modules/data/appParam/dataLogFontText.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/modules/data/io/dataReadFailureText.h"
#include "client/modules/opt/optDataMgr.h"
#include "client/modules/opt/optDocFixture.h"
#include "client/modules/opt/optSheetPagesApi.h"
#include "components/msgdesk/msgDisplay.h"
#include "lib/settings/iniFileAccessor.h"
#include "platform/fileTooLargeText.h"
#include "platform/iniFile.h"
#include "support/heldFolderSeam.h"

namespace {

using plat::Sjis;

// Runs an options data manager against a real settings object and checks both directions: LoadAll
// and Reload fill the manager's records from the settings, SaveAll puts the records back, and
// export and import carry them through a file. A test changes one side and reads the other, so a
// direct change to the settings needs a load before the records show it. The fixture for the file
// tests opens a document and loads the records first. Message boxes are collected, and their texts
// tell success from refusal. Some tests hook HeldFolderSeam to change the disk in the middle of an
// operation, and unhook it before they check results.
class OptDataMgrTest : public OptDocFixture {
  protected:
    // Direction 1 opens a JE document and any other value an EJ one. A test that never calls this
    // runs without a document, which the manager reports as direction 2.
    void OpenDocument(int direction) {
        if (direction == 1) {
            Open<CdataDocParamJE>();
        } else {
            Open<CdataDocParamEJ>();
        }
    }
    std::vector<CmsgMessage> Messages() const { return messages.Messages(); }
};

TEST_F(OptDataMgrTest, WithoutDocumentOnlySystemDataIsLoadedAndSaved) {
    param->FontColor().editorPointSize = 14;
    param->File().backupInterval = 7;
    param->Frame().newType = 2;
    mgr.LoadAll(kOptKindEnvironment);

    EXPECT_EQ(mgr.m_info.m_nDirection, 2);
    EXPECT_EQ(mgr.m_info.m_nTMOptionAvailable, 1);
    EXPECT_EQ(mgr.m_info.m_strUserPath, param->GetUserPath());
    EXPECT_EQ(mgr.m_system.m_nBackupInterval, 7);
    // The record holds one less than the setting in both directions checked here: a setting of 2
    // loads as 1, and the record's 0 set below is saved as 1.
    EXPECT_EQ(mgr.m_system.m_nNewType, 1);
    EXPECT_EQ(mgr.m_fontEx, CoptFontDataEx{});
    EXPECT_EQ(mgr.m_color, CoptColorData{});

    // The font record was left at its defaults by the load, so this 30 must not reach the
    // settings. If SaveAll wrote fonts without a document, the 14 set above would be lost.
    mgr.m_fontEx.m_nPointSizeEditor = 30;
    mgr.m_system.m_nNewType = 0;
    mgr.SaveAll(nullptr);
    EXPECT_EQ(param->FontColor().editorPointSize, 14);
    EXPECT_EQ(param->Frame().newType, 1);
    // Reads the user store itself, which shows that SaveAll went past the settings object in
    // memory. The fallback of -1 tells a missing key from a stored value.
    EXPECT_EQ(UserStore("FRAME").GetInt("NewType", -1), 1);
}

TEST_F(OptDataMgrTest, ColoursTravelByKeyAndRubyColoursRideAlong) {
    OpenDocument(1);
    // Two different values are used so that a mix-up of the positions would show. The record's
    // order is its own: MTCH sits at 4, NTRN at 8 and HTML at 12.
    param->FontColor().colors[kColorHtml] = MakeRgb(1, 2, 3);
    param->FontColor().colors[kColorMtch] = MakeRgb(4, 5, 6);
    // This colour is kept in the ruby settings and not in the colour table, yet it is loaded into
    // the same record array, at kRubiFontColor.
    param->TransRubi().rubiFontColor = 0x0A0B0C;
    mgr.LoadAll(kOptKindEnvironment);
    EXPECT_EQ(mgr.m_info.m_nDirection, 1);
    EXPECT_EQ(mgr.m_color.m_color[4], MakeRgb(4, 5, 6));   // MTCH
    EXPECT_EQ(mgr.m_color.m_color[12], MakeRgb(1, 2, 3));  // HTML
    EXPECT_EQ(mgr.m_color.m_color[CoptColorData::kRubiFontColor], 0x0A0B0Cu);

    mgr.m_color.m_color[8] = MakeRgb(9, 9, 9);  // NTRN
    // The verify size is edited in the font record but is saved to the VerifyTran settings, not to
    // FontColor.
    mgr.m_fontEx.m_nVerifySize = 12;
    mgr.SaveAll(nullptr);
    EXPECT_EQ(param->FontColor().colors[kColorNtrn], MakeRgb(9, 9, 9));
    // Saving one changed colour must carry the untouched ones through with their loaded values.
    EXPECT_EQ(param->FontColor().colors[kColorHtml], MakeRgb(1, 2, 3));
    EXPECT_EQ(param->VerifyTran().fontSize, 12);
}

TEST_F(OptDataMgrTest, OnlyAChangedBackupIntervalReArmsTheTimers) {
    mgr.LoadAll(kOptKindEnvironment);
    // Nothing was edited since the load, so this save must leave the timers alone. Only the save
    // after the edit may add a call.
    mgr.SaveAll(nullptr);
    EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "ResetBackupTimers"), 0);
    // Added to the loaded value rather than set to a constant, so the interval differs whatever
    // the defaults hold.
    mgr.m_system.m_nBackupInterval = mgr.m_system.m_nBackupInterval + 5;
    mgr.SaveAll(nullptr);
    EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "ResetBackupTimers"), 1);
}

TEST_F(OptDataMgrTest, DefaultsCopiesComeFromTheInstallDefaultsAndLeaveTheSettingsAlone) {
    OpenDocument(0);
    // Values set apart from the defaults, so that a defaults load which wrote into the live
    // settings would be caught by the last two checks.
    param->FontColor().colors[kColorF1] = MakeRgb(7, 7, 7);
    param->File().backupInterval = 55;
    mgr.LoadAll(kOptKindEnvironment);
    mgr.LoadDefaultColorData();
    mgr.LoadDefaultFontDataEx();
    mgr.LoadDefaultSystemData();

    DdataFontColorInfo defaults;
    param->LoadDefaultFont(&defaults);
    EXPECT_EQ(mgr.m_colorDefault.m_color[0], defaults.colors[kColorF1]);
    EXPECT_EQ(mgr.m_fontExDefault.m_lfJapanese, defaults.japaneseFont);
    // The defaults copy leaves the verify font as a zeroed LOGFONT, unlike the Japanese font,
    // which is taken from the loaded defaults.
    EXPECT_EQ(mgr.m_fontExDefault.m_lfVerify, LOGFONT{});
    EXPECT_EQ(mgr.m_systemDefault.m_nBackupInterval,
              param->GetInstallDefaults().GetInt("FILE", "BackupInterval", 10));
    EXPECT_EQ(param->FontColor().colors[kColorF1], MakeRgb(7, 7, 7));
    EXPECT_EQ(param->File().backupInterval, 55);
}

class SettingsFileTest : public OptDataMgrTest {
  protected:
    // The document has to be open before LoadAll, because without one the font and colour records
    // stay at their defaults. The file is only named here; each test creates it.
    void SetUp() override {
        OptDataMgrTest::SetUp();
        OpenDocument(0);
        file = root + "env.ini";
        mgr.LoadAll(kOptKindEnvironment);
    }
    std::string file;
};

TEST_F(SettingsFileTest, ExportThenImportRestoresEverySetting) {
    param->FontColor().editorPointSize = 13;
    SetFaceName(param->FontColor().japaneseFont, Sjis("ＭＳ 明朝"));
    param->FontColor().colors[kColorDfwd] = MakeRgb(10, 20, 30);
    param->Editor().ruledLine = 1;
    param->Option().mouseOver = 0;
    param->TransRubi().rubiPos = 2;
    param->WebSearch().charSize = 3;
    param->SetTMIniSw(1);
    param->SharedFilesEnv().writeLog = 0;
    param->File().extractDefword = 1;
    param->BookmarkCategories() = {{Sjis("重要"), MakeRgb(255, 0, 0)}, {"todo", MakeRgb(0, 0, 9)}};
    // Brings the direct changes above into the records. It comes before the two record edits
    // below, since a later reload would take those fields from the settings again.
    mgr.Reload();
    // These two exist only in the records when the export starts, so finding 33 and 0 after the
    // import shows that the export takes in pending edits.
    mgr.m_system.m_nBackupInterval = 33;
    mgr.m_system.m_nDownloadOnBoot = 0;

    ASSERT_EQ(mgr.ExportSettingsFile(file.c_str()), kOptFileOk);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().text, Sjis("正常に書き込みました。"));
    // Copies, not references, so the comparison rests on values fixed before the import runs.
    const DdataFontColorInfo fontColor = param->FontColor();
    const DdataEditorInfo editor = param->Editor();
    const DdataTransRubiInfo rubi = param->TransRubi();
    const auto bookmarks = param->BookmarkCategories();

    // A second settings object with its own defaults reads the file.
    auto other = InitParam();
    app.appParam = other.get();
    other->SetDocParam(&frame, std::make_unique<CdataDocParamEJ>(link, nullptr));
    other->SetActiveFrame(&frame);
    CoptDataMgr importer;
    importer.SetMsgApi(&msgApi);
    importer.SetAppParam(other.get());
    importer.LoadAll(kOptKindEnvironment);
    ASSERT_EQ(importer.ImportSettingsFile(file.c_str()), kOptFileOk);
    EXPECT_EQ(Messages().back().text, Sjis("正常に読み込みました。"));

    EXPECT_EQ(other->FontColor(), fontColor);
    EXPECT_EQ(other->Editor(), editor);
    EXPECT_EQ(other->TransRubi(), rubi);
    EXPECT_EQ(other->BookmarkCategories(), bookmarks);
    EXPECT_EQ(other->Option().mouseOver, 0);
    EXPECT_EQ(other->WebSearch().charSize, 3);
    EXPECT_EQ(other->GetTMIniSw(), 1);
    EXPECT_EQ(other->SharedFilesEnv().writeLog, 0);
    EXPECT_EQ(other->SharedFilesEnv().downloadOnBoot, 0);
    EXPECT_EQ(other->File().backupInterval, 33);
    EXPECT_EQ(other->File().extractDefword, 1);
    // The import also refreshes the importer's own records: 33 and 13 are there without a call to
    // Reload.
    EXPECT_EQ(importer.m_system.m_nBackupInterval, 33);
    EXPECT_EQ(importer.m_fontEx.m_nPointSizeEditor, 13);
}

TEST_F(SettingsFileTest, ExportedFileIsPlainIniThatConfigparserReads) {
    ASSERT_EQ(mgr.ExportSettingsFile(file.c_str()), kOptFileOk);
    // A failed Python assertion ends with a nonzero exit status, so a result of 0 means that each
    // one held. The eight backslashes in the source become four in the command, two after the
    // shell's double quotes and one in Python, which gives the section name FONT\JAPANESE. The
    // path and the key are passed unquoted as the two arguments, so neither may contain a space.
    const std::string command =
        "python3 -c \"import configparser,sys\n"
        "c=configparser.RawConfigParser(strict=False)\n"
        "c.read(sys.argv[1],encoding='cp932')\n"
        "s=c.sections()\n"
        "assert s[0]=='APPENV', s\n"
        "assert c.get('APPENV','VERSION')==sys.argv[2]\n"
        "assert c.getint('APPENV','SETUPMODE')==0\n"
        "assert 'BOOKMARK_ENV' in s and 'FONT\\\\\\\\JAPANESE' in s, s\" " +
        file + " " + param->GetProductKey();
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(SettingsFileTest, ReadOnlyOldFileIsReplaced) {
    ASSERT_EQ(plat::ReplaceFileContents(file, "[OLD]\nX=1\n"), 0);
    // Without write permission the old file cannot simply be opened and rewritten by an ordinary
    // user; the export has to put a new file in its place.
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    ASSERT_EQ(mgr.ExportSettingsFile(file.c_str()), kOptFileOk);
    std::string bytes;
    ASSERT_EQ(plat::ReadWholeFile(file, &bytes), 0);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix. Together with the next check it shows that the old contents were replaced and not
    // merged.
    EXPECT_EQ(bytes.rfind("[APPENV]", 0), 0u) << bytes.substr(0, 40);
    EXPECT_EQ(bytes.find("[OLD]"), std::string::npos);
    EXPECT_FALSE(plat::FileExists(file + ".tmp"));
}

// An export may go to a team's folder, where a member may exchange the
// folder for one of the user's once the program holds it: the file goes to
// the folder held, and the user's files of the names the export uses (the
// target's and its old temporary's) keep their bytes; no temporary file is
// left in either folder.
TEST_F(SettingsFileTest, AnExportStaysInTheFolderItHolds) {
    namespace fs = std::filesystem;
    fs::create_directory(root + "team");
    fs::create_directory(root + "mine");
    const std::map<std::string, std::string> mine = {{"env.ini", "the user's own"},
                                                     {"env.ini.tmp", "the user's notes"}};
    for (const auto& [name, bytes] : mine) {
        std::ofstream(root + "mine/" + name) << bytes;
    }
    // Maps each file name in a folder to its bytes, so one comparison finds added, missing and
    // altered files alike.
    const auto contents = [&](const std::string& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(root + folder)) {
            std::string bytes;
            EXPECT_EQ(plat::ReadWholeFile(entry.path().string(), &bytes), 0);
            files[entry.path().filename().string()] = bytes;
        }
        return files;
    };
    // Whether the program holds the team's folder open now.
    const auto holdsTeam = [&] {
        // Each entry here is a link to what an open descriptor refers to. The form with an error
        // code is used because a descriptor may be gone by the time its link is read, and that
        // must not throw.
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            if (fs::read_symlink(entry.path(), error) == fs::path(root + "team")) {
                return true;
            }
        }
        return false;
    };
    bool exchanged = false;
    plat::HeldFolderSeam::Set([&] {
        // The hook may run more than once. A second exchange would put the folders back under
        // their first names, so the flag allows just one, and only once the team's folder is open.
        if (!exchanged && holdsTeam()) {
            // RENAME_EXCHANGE swaps the two names in one step, so neither path is missing at any
            // moment and the export cannot fail merely for want of a folder.
            exchanged = renameat2(AT_FDCWD, (root + "team").c_str(), AT_FDCWD,
                                  (root + "mine").c_str(), RENAME_EXCHANGE) == 0;
        }
    });
    const int rc = mgr.ExportSettingsFile((root + "team/env.ini").c_str());
    // The hook refers to locals of this test, so it must be cleared before they go out of scope.
    // It is done ahead of the assertions, since a failed one returns early.
    plat::HeldFolderSeam::Set(nullptr);
    EXPECT_EQ(rc, kOptFileOk);
    // If the exchange never took place, the checks below would say nothing about a folder changed
    // under the export.
    ASSERT_TRUE(exchanged);
    // The user's folder bears the name team now.
    EXPECT_EQ(contents("team"), mine);
    // The folder the export held now goes by the name mine. Exactly one file in it means that no
    // temporary was left behind.
    const auto held = contents("mine");
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held.begin()->first, "env.ini");
    EXPECT_EQ(held.begin()->second.rfind("[APPENV]", 0), 0u);
}

TEST_F(SettingsFileTest, ExportIntoMissingFolderReportsFailure) {
    const std::string bad = root + "no/such/folder/env.ini";
    EXPECT_EQ(mgr.ExportSettingsFile(bad.c_str()), kOptFileWriteFailed);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().style, static_cast<unsigned>(kMsgStyleError));
    // The exact wording is left open; it only has to differ from the success text, so a failure is
    // never announced as a success.
    EXPECT_NE(Messages().back().text, Sjis("正常に書き込みました。"));
    EXPECT_FALSE(plat::FileExists(bad));
}

TEST_F(SettingsFileTest, ForeignFilesAreRefusedAndNothingIsRead) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string key = param->GetProductKey();
    std::string lower = key;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The first case relies on a version that differs from the key only in case. A key without
    // capitals would make that file a valid one, so the test stops here instead.
    ASSERT_NE(lower, key);
    // Each text carries an interval of 99 after the part that disqualifies it, so any loading
    // before the refusal would show in the settings. The third has no APPENV section at all.
    const Case cases[] = {
        {"version differs in case",
         "[APPENV]\nVERSION=" + lower + "\nSETUPMODE=0\n[FILE]\nBackupInterval=99\n"},
        {"translation settings",
         "[APPENV]\nVERSION=" + key + "\nSETUPMODE=1\n[FILE]\nBackupInterval=99\n"},
        {"style file", "[MODE\\EJ]\nUp=1\n[FILE]\nBackupInterval=99\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared on each round so that a count of one means one message for this file.
        messages.Clear();
        ASSERT_EQ(plat::ReplaceFileContents(file, c.text), 0);
        EXPECT_EQ(mgr.ImportSettingsFile(file.c_str()), kOptFileRefused);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text,
                  key + Sjis(" の環境設定ファイルではありません。\n読み込みを中止します。"));
        EXPECT_NE(param->File().backupInterval, 99);
    }
}

// A settings file in a team's folder, made a sparse terabyte by someone
// else: refused before it is read, with its size; the settings stay.
TEST_F(SettingsFileTest, AFileLargerThanASettingsFileCanBeIsRefusedWithItsSize) {
    const std::string sparse = root + "sparse.ini";
    ASSERT_EQ(plat::ReplaceFileContents(sparse, ""), 0);
    // Extending the file this way sets its size to 1 shifted left by 40, that is 1,099,511,627,776
    // bytes, without writing them. The off_t operand matters: a plain int shifted by 40 would be
    // undefined.
    ASSERT_EQ(truncate(sparse.c_str(), off_t{1} << 40), 0);
    const int interval = param->File().backupInterval;
    messages.Clear();
    EXPECT_EQ(mgr.ImportSettingsFile(sparse.c_str()), kOptFileRefused);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(
        Messages()[0].text,
        sparse + "\n\n" + plat::FileTooLargeText(uint64_t{1} << 40, plat::IniFile::kMaxFileBytes));
    EXPECT_EQ(param->File().backupInterval, interval);
}

// A file that cannot be read is refused with the reason its one read gave,
// for the file that read reached: a link someone put in a team's folder is
// not followed, whatever the file it leads to claims to be.
TEST_F(SettingsFileTest, AnUnreadableFileIsRefusedWithTheReasonOfItsOwnRead) {
    const std::string sparse = root + "sparse.ini";
    ASSERT_EQ(plat::ReplaceFileContents(sparse, ""), 0);
    ASSERT_EQ(truncate(sparse.c_str(), off_t{1} << 40), 0);
    ASSERT_EQ(mkdir((root + "team").c_str(), 0777), 0);
    // The mode given to mkdir is reduced by the process umask, so the folder is opened to everyone
    // in a separate step.
    ASSERT_EQ(chmod((root + "team").c_str(), 0777), 0);
    // The link leads to the oversized file on purpose. If the import followed it, the message
    // would speak of the size and not of ELOOP.
    ASSERT_EQ(symlink(sparse.c_str(), (root + "team/env.ini").c_str()), 0);
    ASSERT_EQ(mkdir((root + "folder.ini").c_str(), 0755), 0);
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {root + "missing.ini", ENOENT},
        {root + "folder.ini", EISDIR},
        {root + "team/env.ini", ELOOP},
    };
    const int interval = param->File().backupInterval;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        messages.Clear();
        EXPECT_EQ(mgr.ImportSettingsFile(c.path.c_str()), kOptFileRefused);
        ASSERT_EQ(Messages().size(), 1u);
        // The message names the path as it was given, so for the link it is the link's own path
        // and not the target's.
        EXPECT_EQ(Messages()[0].text, c.path + "\n\n" + ReadFailureText(c.error));
    }
    EXPECT_EQ(param->File().backupInterval, interval);
}

// The settings loaded are those of the file judged: one saved over it after
// its judging (by a member, in a team's folder) is not loaded.
TEST_F(SettingsFileTest, TheSettingsLoadedAreThoseOfTheFileJudged) {
    param->File().backupInterval = 33;
    mgr.Reload();
    ASSERT_EQ(mgr.ExportSettingsFile(file.c_str()), kOptFileOk);
    // Moves the settings away from the exported 33, so that a 33 at the end can only have come
    // from the file.
    param->File().backupInterval = 5;
    mgr.Reload();
    int reads = 0;
    plat::HeldFolderSeam::Set([&] {
        // The first call passes untouched and the second puts another file under the same name.
        // That file has a foreign version and an interval of 99, so reading it would give either a
        // refusal or the wrong interval.
        if (++reads == 2) {
            std::ofstream(file + ".new") << "[APPENV]\nVERSION=other\nSETUPMODE=0\n"
                                            "[FILE]\nBackupInterval=99\n";
            // Written under another name and then renamed over the target, so the path leads to
            // either the whole old file or the whole new one.
            std::rename((file + ".new").c_str(), file.c_str());
        }
    });
    const int imported = mgr.ImportSettingsFile(file.c_str());
    plat::HeldFolderSeam::Set(nullptr);
    EXPECT_EQ(imported, kOptFileOk);
    // Guards against an empty pass: with fewer than two calls the file would never have been
    // replaced.
    EXPECT_EQ(reads >= 2, true) << "the file was saved over";
    EXPECT_EQ(param->File().backupInterval, 33);
}

// Pages that store a value into the current records and record when the
// manager lets them show the records again.
class RecordingPages : public CoptSheetPagesApi {
  public:
    explicit RecordingPages(CoptDataMgr& mgr) : mgr_(mgr) {}
    // Overwrites the interval in the manager's record, as a page does when it hands over what its
    // controls show.
    void StoreControls() override {
        calls.push_back("store");
        mgr_.m_system.m_nBackupInterval = storedInterval;
    }
    // Notes the value at the moment of the call, so the log shows whether the records were already
    // refreshed when the pages were told.
    void ReloadControls() override {
        calls.push_back("reload " + std::to_string(mgr_.m_system.m_nBackupInterval));
    }

    int storedInterval = 42;
    std::vector<std::string> calls;

  private:
    // Held by reference, so the manager must outlive the pages.
    CoptDataMgr& mgr_;
};

TEST_F(SettingsFileTest, PagesStoreBeforeTheExportAndShowTheImportedValues) {
    RecordingPages pages(mgr);
    ASSERT_EQ(mgr.ExportSettingsFile(file.c_str(), &pages), kOptFileOk);
    // The 42 comes from the page alone, so the pages were asked to store before the records were
    // saved and written out.
    EXPECT_EQ(param->File().backupInterval, 42);
    EXPECT_EQ(varnel::IniFileAccessor(file, "FILE").GetInt("BackupInterval", -1), 42);

    param->File().backupInterval = 5;
    mgr.Reload();
    ASSERT_EQ(mgr.ImportSettingsFile(file.c_str(), &pages), kOptFileOk);
    // One store belongs to the export. The import adds only a reload, because storing the controls
    // then would put their old values into the records.
    EXPECT_EQ(pages.calls, (std::vector<std::string>{"store", "reload 42"}));
    EXPECT_EQ(param->File().backupInterval, 42);

    // A refused file is not shown.
    const std::string foreign = root + "foreign.ini";
    varnel::IniFileAccessor(foreign, "APPENV").WriteString("VERSION", "other");
    EXPECT_EQ(mgr.ImportSettingsFile(foreign.c_str(), &pages), kOptFileRefused);
    // Still the two calls from before: a refusal neither stores nor reloads.
    EXPECT_EQ(pages.calls.size(), 2u);
}

}  // namespace
