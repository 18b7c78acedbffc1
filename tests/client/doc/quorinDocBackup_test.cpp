#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <functional>

#include "client/modules/data/io/dataFileKind.h"
#include "components/msgdesk/msgDisplay.h"
#include "docFixture.h"
#include "platform/fileLock.h"
#include "platform/fileSystem.h"
#include "support/heldFolderSeam.h"

namespace {

class DocBackup : public DocTest {
  protected:
    static std::vector<std::string> Paths(const std::vector<CquorinBackupFile::Leftover>& found) {
        std::vector<std::string> paths;
        for (const CquorinBackupFile::Leftover& leftover : found) {
            paths.push_back(leftover.path);
        }
        return paths;
    }
    // A crash: the window goes without closing its document, and its backup
    // stays as it was written. Answers the backup's bytes.
    std::string Crash(const std::string& backup) {
        std::string bytes;
        EXPECT_EQ(plat::ReadWholeFile(backup, &bytes), 0);
        window.reset();
        EXPECT_EQ(plat::ReplaceFileContents(backup, bytes), 0);
        return bytes;
    }
};

TEST_F(DocBackup, NewDocumentIsBackedUpInTheWorkFolderUnderItsTitle) {
    Add("Some work.");
    doc().OnNewDocument();
    EXPECT_EQ(doc().GetBackupPath(), app->GetWorkPath() + "$doc1" + NativeExt());
    EXPECT_TRUE(plat::IsRegularFile(doc().GetBackupPath()));
    EXPECT_EQ(window->view.timerMs, app->File().backupInterval * 60000);
    EXPECT_FALSE(doc().IsBackupRunning());
}

TEST_F(DocBackup, SameNamesGetNumberedBackupsAndNoneIsOverwritten) {
    Add("First document.");
    app->SetCurrentFileKindValue(filekind::kNative);
    ASSERT_EQ(doc().OnSaveDocument(File("same" + NativeExt())), 1);
    EXPECT_EQ(doc().GetBackupPath(), File("$same" + NativeExt()));

    auto second = MakeWindow(0, "same");
    second->store()->InsertSent(0, "Second document.", "", 0, 0, nstore::ListMode::kElements,
                                nullptr, 1, 0);
    app->SetCurrentFileKindValue(filekind::kNative);
    ASSERT_EQ(second->doc->OnSaveDocument(File("same" + NativeExt())), 1);
    EXPECT_EQ(second->doc->GetBackupPath(), File("$same-1" + NativeExt()));
    EXPECT_TRUE(plat::IsRegularFile(doc().GetBackupPath()));
}

TEST_F(DocBackup, IntervalZeroStopsTheTimerAndDeletesTheBackup) {
    doc().OnNewDocument();
    const std::string backup = doc().GetBackupPath();
    ASSERT_TRUE(plat::IsRegularFile(backup));
    app->File().backupInterval = 0;
    doc().SetBackupTimer("");
    EXPECT_EQ(window->view.timerMs, 0);
    EXPECT_FALSE(plat::FileExists(backup));
    EXPECT_TRUE(doc().GetBackupPath().empty());
}

// A failed save keeps the backup; a successful one makes a new one beside
// the saved file.
TEST_F(DocBackup, BackupStaysUntilASaveSucceeds) {
    Add("Work.");
    doc().OnNewDocument();
    const std::string backup = doc().GetBackupPath();
    app->SetCurrentFileKindValue(filekind::kNative);
    ASSERT_EQ(doc().OnSaveDocument(File("nofolder/w" + NativeExt())), 0);
    EXPECT_TRUE(plat::IsRegularFile(backup));
    app->SetCurrentFileKindValue(filekind::kNative);
    ASSERT_EQ(doc().OnSaveDocument(File("w" + NativeExt())), 1);
    EXPECT_FALSE(plat::FileExists(backup));
    EXPECT_EQ(doc().GetBackupPath(), File("$w" + NativeExt()));
    EXPECT_TRUE(doc().LeftoverBackups(File("w" + NativeExt())).empty())
        << "the saved file needs no backup until it changes";
    EXPECT_EQ(doc().DoBackup(), 0);
    auto other = MakeWindow(0, "w");
    EXPECT_TRUE(other->doc->LeftoverBackups(File("w" + NativeExt())).empty())
        << "the backup of a document that is open is no leftover";
}

// The backup holds the user's unsaved work beside the document, where a team
// may read: it is the user's alone, whatever the document's bits and the
// umask give a new file.
TEST_F(DocBackup, ABackupBesideADocumentIsReadableByTheUserAlone) {
    const mode_t mask = umask(022);
    Write("story.txt", "First line.\n");
    chmod(File("story.txt").c_str(), 0644);
    ASSERT_EQ(doc().OnOpenDocument(OpenOf(File("story.txt"), filekind::kText)), 1);
    ASSERT_EQ(store().SetText(1, nstore::Side::kTarget, plat::Sjis("最初の行。").c_str(),
                              nstore::ListMode::kSentences, 1, 0),
              0);
    EXPECT_EQ(doc().DoBackup(), 0);
    umask(mask);
    struct stat info {};
    ASSERT_EQ(lstat(doc().GetBackupPath().c_str(), &info), 0);
    EXPECT_GT(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A program that ended without removing its backup files leaves their
// names: an empty one (taken, never written) is taken again or removed, and
// one that another document holds is never touched.
TEST_F(DocBackup, NamesLeftByAnEndedProgramAreTakenAgain) {
    const std::string work = app->GetWorkPath();
    ASSERT_EQ(plat::ReplaceFileContents(work + "$doc1" + NativeExt(), ""), 0);
    doc().OnNewDocument();
    EXPECT_EQ(doc().GetBackupPath(), work + "$doc1" + NativeExt());

    plat::FileLock openElsewhere;
    ASSERT_EQ(openElsewhere.Create(work + "$doc2" + NativeExt()), 0);
    ASSERT_EQ(plat::ReplaceFileContents(work + "$doc2-3" + NativeExt(), ""), 0);
    auto second = MakeWindow(0, "doc2");
    EXPECT_TRUE(second->doc->LeftoverBackups("").empty());
    EXPECT_FALSE(plat::FileExists(work + "$doc2-3" + NativeExt()))
        << "an empty name nobody holds is removed";
    EXPECT_TRUE(plat::FileExists(work + "$doc2" + NativeExt()));
    second->doc->OnNewDocument();
    EXPECT_EQ(second->doc->GetBackupPath(), work + "$doc2-1" + NativeExt());
}

// The folder probe is made exclusively: a file of the probe's name that
// belongs to someone else survives.
TEST_F(DocBackup, FolderProbeNeverDeletesAFileItDidNotCreate) {
    Write("$$p" + NativeExt(), "someone else's");
    Add("Work.");
    app->SetCurrentFileKindValue(filekind::kNative);
    ASSERT_EQ(doc().OnSaveDocument(File("p" + NativeExt())), 1);
    std::string bytes;
    ASSERT_EQ(plat::ReadWholeFile(File("$$p" + NativeExt()), &bytes), 0);
    EXPECT_EQ(bytes, "someone else's");
    EXPECT_EQ(doc().GetBackupPath(), File("$p" + NativeExt()));
}

// Another program takes a name judged left empty by an ended program, or a
// leftover judged so, before it is removed: its backup stays, and the
// document takes the next name.
TEST_F(DocBackup, ANameTakenWhileJudgedLeftOverStaysItsTakers) {
    const std::string work = app->GetWorkPath();
    struct Case {
        const char* what;
        std::string name;
        std::function<void()> judge;
    };
    const Case cases[] = {
        {"a name taken again", work + "$doc1" + NativeExt(), [&] { doc().OnNewDocument(); }},
        {"a leftover", work + "$doc2-3" + NativeExt(),
         [&] { MakeWindow(0, "doc2")->doc->LeftoverBackups(""); }},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(plat::ReplaceFileContents(c.name, ""), 0);
        plat::HeldFolderSeam::Set([&, done = false]() mutable {
            if (!done && plat::FileExists(c.name)) {
                done = true;
                ASSERT_EQ(plat::ReplaceFileContents(work + "taken.tmp", "their backup"), 0);
                std::rename((work + "taken.tmp").c_str(), c.name.c_str());
            }
        });
        c.judge();
        plat::HeldFolderSeam::Set(nullptr);
        std::string bytes;
        EXPECT_EQ(plat::ReadWholeFile(c.name, &bytes), 0) << c.what;
        EXPECT_EQ(bytes, "their backup") << c.what;
    }
    EXPECT_EQ(doc().GetBackupPath(), work + "$doc1-1" + NativeExt());
}

// A member puts a file of theirs in the probe's place between its making and
// its removal: theirs stays.
TEST_F(DocBackup, FolderProbeNeverDeletesAFileSwappedIntoItsPlace) {
    const std::string probe = File("$$p" + NativeExt());
    plat::HeldFolderSeam::Set([&, done = false]() mutable {
        if (!done && plat::FileExists(probe)) {
            done = true;
            Write("member.tmp", "a member's");
            std::rename(File("member.tmp").c_str(), probe.c_str());
        }
    });
    Add("Work.");
    app->SetCurrentFileKindValue(filekind::kNative);
    const int saved = doc().OnSaveDocument(File("p" + NativeExt()));
    plat::HeldFolderSeam::Set(nullptr);
    ASSERT_EQ(saved, 1);
    std::string bytes;
    ASSERT_EQ(plat::ReadWholeFile(probe, &bytes), 0);
    EXPECT_EQ(bytes, "a member's");
}

// A run that did not end cleanly leaves its backup; the next document
// offers it, and recovering makes it the document's own.
TEST_F(DocBackup, LeftoverBackupIsOfferedAndRecovered) {
    Add("Unsaved work.", plat::Sjis("未保存の作業。"));
    doc().SetModifiedFlag(true);
    doc().OnNewDocument();
    const std::string leftover = doc().GetBackupPath();
    const std::string expected = Contents(store());
    Crash(leftover);

    window = MakeWindow(0, "doc2");
    EXPECT_EQ(Paths(doc().LeftoverBackups("")), std::vector<std::string>{leftover});
    messages.ScriptAnswers({kMsgAnswerYes});
    EXPECT_EQ(doc().OfferLeftoverBackups(""), 1);
    EXPECT_EQ(Contents(store()), expected);
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(doc().GetBackupPath(), leftover);
    doc().OnCloseDocument();
    EXPECT_FALSE(plat::FileExists(leftover));
}

// An opened text's changes reach its backup at the first pause in the
// editing, not at the interval, and a crash after it loses none of them:
// the next open of the text offers them back.
TEST_F(DocBackup, ChangesReachTheBackupAtThePauseAfterThemAndComeBackAfterACrash) {
    Write("story.txt", "First line.\nSecond line.\n");
    ASSERT_EQ(doc().OnOpenDocument(OpenOf(File("story.txt"), filekind::kText)), 1);
    const std::string backup = doc().GetBackupPath();
    ASSERT_EQ(backup, File("$story" + NativeExt()));
    auto size = [&] {
        plat::FileStatus status;
        return plat::GetFileStatus(backup, &status) == 0 ? status.size : 0;
    };
    doc().BackupChanges();
    doc().BackupChanges();
    EXPECT_EQ(size(), 0u) << "the opened file holds the document";

    ASSERT_EQ(store().SetText(1, nstore::Side::kTarget, plat::Sjis("最初の行。").c_str(),
                              nstore::ListMode::kSentences, 1, 0),
              0);
    doc().BackupChanges();
    ASSERT_EQ(store().SetText(2, nstore::Side::kTarget, plat::Sjis("二行目。").c_str(),
                              nstore::ListMode::kSentences, 1, 0),
              0);
    doc().BackupChanges();
    EXPECT_EQ(size(), 0u) << "nothing is written while the editing goes on";
    doc().BackupChanges();
    ASSERT_EQ(doc().FinishBackupWrite(), 0);
    ASSERT_GT(size(), 0u);
    EXPECT_TRUE(plat::FileLock::IsHeldByAnyone(backup)) << "held again after the write";
    const std::string expected = Contents(store());
    std::string paused;
    ASSERT_EQ(plat::ReadWholeFile(backup, &paused), 0);
    ASSERT_EQ(doc().DoBackup(), 0);
    std::string direct;
    ASSERT_EQ(plat::ReadWholeFile(backup, &direct), 0);
    EXPECT_EQ(paused, direct) << "the pause writes the bytes a direct backup writes";

    const std::string bytes = Crash(backup);

    window = MakeWindow(0, "story.txt");
    ASSERT_EQ(doc().OnOpenDocument(OpenOf(File("story.txt"), filekind::kText)), 1);
    messages.ScriptAnswers({kMsgAnswerYes});
    ASSERT_EQ(doc().OfferLeftoverBackups(File("story.txt")), 1);
    EXPECT_EQ(Contents(store()), expected);
    EXPECT_EQ(doc().GetBackupPath(), backup);
    doc().BackupChanges();
    doc().BackupChanges();
    EXPECT_EQ(size(), bytes.size()) << "the recovered backup is not written again unchanged";
}

// A new backup name after the interval changed gets the unsaved changes at
// the next pause; the old name is gone with them.
TEST_F(DocBackup, UnsavedChangesFollowTheBackupToItsNewName) {
    Write("story.txt", "First line.\n");
    ASSERT_EQ(doc().OnOpenDocument(OpenOf(File("story.txt"), filekind::kText)), 1);
    ASSERT_EQ(store().SetText(1, nstore::Side::kTarget, plat::Sjis("最初の行。").c_str(),
                              nstore::ListMode::kSentences, 1, 0),
              0);
    doc().BackupChanges();
    doc().BackupChanges();
    doc().SetBackupTimer(doc().GetPathName(), false);
    plat::FileStatus status;
    ASSERT_EQ(plat::GetFileStatus(doc().GetBackupPath(), &status), 0);
    EXPECT_EQ(status.size, 0u);
    doc().BackupChanges();
    ASSERT_EQ(doc().FinishBackupWrite(), 0);
    ASSERT_EQ(plat::GetFileStatus(doc().GetBackupPath(), &status), 0);
    EXPECT_GT(status.size, 0u);
}

// A document without changes is kept by its file, or holds nothing: its
// backup stays an empty name, at creation and at the interval, and a crash
// leaves nothing to offer back.
TEST_F(DocBackup, AnUnchangedDocumentLeavesNothingToOfferBack) {
    doc().OnNewDocument();
    const std::string backup = doc().GetBackupPath();
    ASSERT_EQ(doc().DoBackup(), 0);
    plat::FileStatus status;
    ASSERT_EQ(plat::GetFileStatus(backup, &status), 0);
    EXPECT_EQ(status.size, 0u);
    Crash(backup);
    window = MakeWindow(0, "doc2");
    EXPECT_TRUE(doc().LeftoverBackups("").empty());
}

// After two crashes the newest backup is offered first.
TEST_F(DocBackup, NewestLeftoverIsOfferedFirst) {
    const std::string work = app->GetWorkPath();
    for (const char* name : {"$doc1", "$doc1-1"}) {
        ASSERT_EQ(plat::ReplaceFileContents(work + name + NativeExt(), "x"), 0);
    }
    ASSERT_EQ(::utime((work + "$doc1-1" + NativeExt()).c_str(), nullptr), 0);
    const struct utimbuf past { 1000000000, 1000000000 };
    ASSERT_EQ(::utime((work + "$doc1" + NativeExt()).c_str(), &past), 0);
    EXPECT_EQ(
        Paths(doc().LeftoverBackups("")),
        (std::vector<std::string>{work + "$doc1-1" + NativeExt(), work + "$doc1" + NativeExt()}));
}

// A declined backup is kept beside, under a name the user sees in the
// question, and is not offered again; a No given with nobody watching keeps
// it for the next offer.
TEST_F(DocBackup, DeclinedLeftoverIsSetAsideAndNotOfferedAgain) {
    Add("Unsaved work.");
    doc().SetModifiedFlag(true);
    doc().OnNewDocument();
    const std::string leftover = doc().GetBackupPath();
    const std::string bytes = Crash(leftover);
    const std::string work = app->GetWorkPath();
    const std::string setAside = work + "doc1" + plat::Sjis(" (未復元)") + NativeExt();
    ASSERT_EQ(plat::ReplaceFileContents(setAside, "declined before"), 0);
    const std::string second = work + "doc1" + plat::Sjis(" (未復元 2)") + NativeExt();

    window = MakeWindow(0, "doc2");
    msgApi.ControlConfirm(true);
    EXPECT_EQ(doc().OfferLeftoverBackups(""), 0);
    msgApi.ControlConfirm(false);
    EXPECT_EQ(Paths(doc().LeftoverBackups("")), std::vector<std::string>{leftover});

    messages.Clear();
    messages.ScriptAnswers({kMsgAnswerNo});
    EXPECT_EQ(doc().OfferLeftoverBackups(""), 0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find(second), std::string::npos)
        << "the question says where the declined work goes";
    EXPECT_FALSE(plat::FileExists(leftover));
    std::string kept;
    ASSERT_EQ(plat::ReadWholeFile(second, &kept), 0);
    EXPECT_EQ(kept, bytes);
    ASSERT_EQ(plat::ReadWholeFile(setAside, &kept), 0);
    EXPECT_EQ(kept, "declined before");

    window = MakeWindow(0, "doc3");
    EXPECT_TRUE(doc().LeftoverBackups("").empty());
}

// Whoever may change the document's folder swaps the reserved backup name
// for a link to a file of the user's: neither the direct backup nor the one
// at a pause writes through it.
TEST_F(DocBackup, ABackupNeverWritesThroughALinkSwappedIntoItsPlace) {
    Write("story.txt", "First line.\n");
    Write("private.txt", "mine");
    ASSERT_EQ(doc().OnOpenDocument(OpenOf(File("story.txt"), filekind::kText)), 1);
    const std::string backup = doc().GetBackupPath();
    ASSERT_EQ(backup, File("$story" + NativeExt()));
    ASSERT_EQ(::unlink(backup.c_str()), 0);
    ASSERT_EQ(::symlink(File("private.txt").c_str(), backup.c_str()), 0);
    ASSERT_EQ(store().SetText(1, nstore::Side::kTarget, plat::Sjis("最初の行。").c_str(),
                              nstore::ListMode::kSentences, 1, 0),
              0);
    // The changes go to a name of their own beside the link, so that a close
    // that keeps them in the backup is not held by it.
    EXPECT_EQ(doc().DoBackup(), 0);
    EXPECT_EQ(doc().GetBackupPath(), File("$story-1" + NativeExt()));
    std::string bytes;
    ASSERT_EQ(plat::ReadWholeFile(doc().GetBackupPath(), &bytes), 0);
    EXPECT_FALSE(bytes.empty());
    // A link put in place of that name too: the write at a pause leaves it
    // as it is and moves the backup to a free name beside it, without a
    // word, and the next pause writes the changes there; nothing is tried
    // at the link again.
    ASSERT_EQ(::unlink(doc().GetBackupPath().c_str()), 0);
    ASSERT_EQ(::symlink(File("private.txt").c_str(), doc().GetBackupPath().c_str()), 0);
    ASSERT_EQ(store().SetText(1, nstore::Side::kTarget, plat::Sjis("二番目の行。").c_str(),
                              nstore::ListMode::kSentences, 1, 0),
              0);
    messages.Clear();
    doc().BackupChanges();
    doc().BackupChanges();
    EXPECT_NE(doc().FinishBackupWrite(), 0) << "the changes are in no backup yet";
    EXPECT_EQ(doc().GetBackupPath(), File("$story-2" + NativeExt()));
    doc().BackupChanges();
    EXPECT_EQ(doc().FinishBackupWrite(), 0);
    ASSERT_EQ(plat::ReadWholeFile(doc().GetBackupPath(), &bytes), 0);
    EXPECT_FALSE(bytes.empty());
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages()[0].text;
    ASSERT_EQ(plat::ReadWholeFile(File("private.txt"), &bytes), 0);
    EXPECT_EQ(bytes, "mine");
    for (const std::string& link : {backup, File("$story-1" + NativeExt())}) {
        struct stat info {};
        ASSERT_EQ(::lstat(link.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << link;
    }
}

// A backup name that is no plain file of the user's (a link, a fifo, a
// second name of another file) was planted, not left by a crash: it is
// never offered, and nothing waits on a fifo.
TEST_F(DocBackup, OnlyAPlainFileOfTheUsersIsOfferedAsALeftover) {
    const std::string work = app->GetWorkPath();
    const std::string planted = work + "$doc1" + NativeExt();
    Write("private.txt", "mine");
    struct Plant {
        const char* what;
        std::function<int()> make;
    } const plants[] = {
        {"link", [&] { return ::symlink(File("private.txt").c_str(), planted.c_str()); }},
        {"hard link", [&] { return ::link(File("private.txt").c_str(), planted.c_str()); }},
        {"fifo", [&] { return ::mkfifo(planted.c_str(), 0600); }},
    };
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.what);
        ASSERT_EQ(plant.make(), 0);
        // The fifo has a writer, so that a reader's open does not wait.
        const int writer = ::open(planted.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW);
        EXPECT_TRUE(doc().LeftoverBackups("").empty());
        if (writer >= 0) {
            ::close(writer);
        }
        ::unlink(planted.c_str());
    }
    std::string bytes;
    ASSERT_EQ(plat::ReadWholeFile(File("private.txt"), &bytes), 0);
    EXPECT_EQ(bytes, "mine");
}

// Answers every question with answer, after running what happens while
// the user reads it.
class AnswerAfter : public CmsgDisplay {
  public:
    AnswerAfter(int answer, std::function<void()> meanwhile)
        : answer_(answer), meanwhile_(std::move(meanwhile)) {}
    int Show(const CmsgMessage& message) override {
        if (!IsMsgQuestion(message.style)) {
            return kMsgAnswerOk;
        }
        meanwhile_();
        return answer_;
    }

  private:
    int answer_;
    std::function<void()> meanwhile_;
};

// Whoever may rename entries beside the document's folder trades it for
// another folder of the user's while the user reads the question: what is
// recovered, made the document's backup and removed with it, or set aside,
// is the backup found, in the folder it was found in; the other folder's
// file of that name keeps its bytes and its name.
TEST_F(DocBackup, ARecoveryActsOnTheFolderItFoundTheBackupIn) {
    const std::string ext = NativeExt();
    Add("Left work.");
    doc().SetModifiedFlag(true);
    doc().OnNewDocument();
    const std::string expected = Contents(store());
    const std::string left = Crash(std::string(doc().GetBackupPath()));
    window = MakeWindow(0, "doc2");
    Add("Another document's work.");
    doc().SetModifiedFlag(true);
    doc().OnNewDocument();
    const std::string other = Crash(std::string(doc().GetBackupPath()));
    const std::string setAside = "story" + plat::Sjis(" (未復元)") + ext;
    auto exchange = [&] {
        return ::renameat2(AT_FDCWD, File("team").c_str(), AT_FDCWD, File("other").c_str(),
                           RENAME_EXCHANGE) == 0;
    };
    for (const int answer : {kMsgAnswerYes, kMsgAnswerNo}) {
        SCOPED_TRACE(answer == kMsgAnswerYes ? "recovered" : "set aside");
        ASSERT_TRUE(plat::MakeFolderChain(File("team/")) == 0 &&
                    plat::MakeFolderChain(File("other/")) == 0);
        Write("team/story.txt", "First line.\n");
        Write("team/$story" + ext, left);
        Write("other/$story" + ext, other);
        window = MakeWindow(0, "story.txt");
        ASSERT_EQ(doc().OnOpenDocument(OpenOf(File("team/story.txt"), filekind::kText)), 1);
        bool swapped = false;
        AnswerAfter asked(answer, [&] { swapped = exchange(); });
        msgApi.SetDisplay(asked);
        const int recovered = doc().OfferLeftoverBackups(File("team/story.txt"));
        msgApi.SetDisplay(messages);
        ASSERT_TRUE(swapped) << "the folders were not exchanged";
        if (answer == kMsgAnswerYes) {
            EXPECT_EQ(recovered, 1);
            EXPECT_EQ(Contents(store()), expected) << "another backup was recovered";
            doc().OnCloseDocument();
        }
        window.reset();
        ASSERT_TRUE(exchange()) << "the folders were not put back";
        std::string bytes;
        EXPECT_EQ(plat::ReadWholeFile(File("other/$story" + ext), &bytes), 0);
        EXPECT_EQ(bytes, other) << "the other folder's file was taken";
        EXPECT_FALSE(plat::FileExists(File("other/" + setAside)));
        if (answer == kMsgAnswerNo) {
            EXPECT_EQ(plat::ReadWholeFile(File("team/" + setAside), &bytes), 0);
            EXPECT_EQ(bytes, left) << "the backup found was not set aside";
        }
        for (const char* folder : {"team", "other"}) {
            for (const std::string& file : ListFolder(File(std::string(folder) + "/"))) {
                ASSERT_EQ(plat::RemoveFile(file), 0);
            }
        }
    }
}

// Cancelled, or answered with Escape, the question leaves the backup as it
// is, where the next start finds it and asks again; No sets it aside.
TEST_F(DocBackup, ACancelledRecoveryKeepsTheBackupForTheNextStart) {
    Add("Left work.");
    doc().SetModifiedFlag(true);
    doc().OnNewDocument();
    const std::string left = Crash(std::string(doc().GetBackupPath()));
    const std::string backup = "$story" + NativeExt();
    Write("story.txt", "First line.\n");
    Write(backup, left);
    window = MakeWindow(0, "story.txt");
    ASSERT_EQ(doc().OnOpenDocument(OpenOf(File("story.txt"), filekind::kText)), 1);
    AnswerAfter cancelled(kMsgAnswerCancel, [] {});
    msgApi.SetDisplay(cancelled);
    EXPECT_EQ(doc().OfferLeftoverBackups(File("story.txt")), 0);
    msgApi.SetDisplay(messages);
    std::string bytes;
    ASSERT_EQ(plat::ReadWholeFile(File(backup), &bytes), 0);
    EXPECT_EQ(bytes, left);
    EXPECT_EQ(doc().LeftoverBackups(File("story.txt")).size(), 1u);
    EXPECT_FALSE(plat::FileExists(File("story" + plat::Sjis(" (未復元)") + NativeExt())));
}

}  // namespace

// A backup written as it is made that cannot be finished (the disk fills
// on the way) is reported, and the backup written before stays whole, with
// nothing left beside it.
TEST_F(DocBackup, ABackupThatFailsOnTheWayKeepsThePreviousOne) {
    Write("story.txt", "First line.\n");
    ASSERT_EQ(doc().OnOpenDocument(OpenOf(File("story.txt"), filekind::kText)), 1);
    ASSERT_EQ(store().SetText(1, nstore::Side::kTarget, plat::Sjis("最初の行。").c_str(),
                              nstore::ListMode::kSentences, 1, 0),
              0);
    ASSERT_EQ(doc().DoBackup(), 0);
    const std::string backup = doc().GetBackupPath();
    std::string before;
    ASSERT_EQ(plat::ReadWholeFile(backup, &before), 0);
    const std::vector<std::string> files = ListFolder(File(""));

    std::string longer;
    while (longer.size() < (3u << 20)) {
        longer += "word ";
    }
    ASSERT_EQ(store().SetText(1, nstore::Side::kTarget, longer.c_str(),
                              nstore::ListMode::kSentences, 1, 0),
              0);
    messages.Clear();
    // A file size limit fails the write of the backup's first megabytes as
    // a full disk would.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    limited.rlim_cur = 1 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int failed = doc().DoBackup();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldSignal);

    EXPECT_NE(failed, 0);
    ASSERT_FALSE(messages.Messages().empty()) << "the failure was not reported";
    EXPECT_NE(messages.Messages().back().text.find(backup), std::string::npos)
        << messages.Messages().back().text;
    EXPECT_EQ(doc().GetBackupPath(), backup) << "a full disk moved the backup";
    std::string after;
    ASSERT_EQ(plat::ReadWholeFile(backup, &after), 0);
    EXPECT_TRUE(after == before) << "the previous backup was changed";
    EXPECT_EQ(ListFolder(File("")), files);
}

// A received text of one sentence of hundreds of kilobytes, stored in
// pieces, changed in its last piece and kept in the backup as a close from
// outside keeps it, comes back whole after the program has gone.
TEST_F(DocBackup, ALongSentenceKeptAtTheEndComesBackWhole) {
    std::string text;
    for (int word = 0; word < 60000; ++word) {
        text += "word ";
    }
    Write("long.txt", text + "end.\n");
    ASSERT_EQ(doc().OnOpenDocument(OpenOf(File("long.txt"), filekind::kText)), 1);
    const int last = store().GetSentCount();
    ASSERT_GT(last, 10) << "the sentence is stored in pieces";
    ASSERT_EQ(store().SetText(last, nstore::Side::kTarget, plat::Sjis("最後。").c_str(),
                              nstore::ListMode::kSentences, 1, 0),
              0);
    const auto whole = [this] {
        std::string out;
        for (int i = 1; i <= store().GetElementCount(); ++i) {
            for (const nstore::Side side : {nstore::Side::kSource, nstore::Side::kTarget}) {
                const char* piece = store().GetText(i, side, nstore::ListMode::kElements);
                out += piece != nullptr ? piece : "";
                out += '|';
            }
        }
        return out;
    };
    const std::string expected = whole();
    ASSERT_GT(expected.size(), text.size());
    ASSERT_TRUE(doc().KeepChangesInBackup());
    const std::string backup = doc().GetBackupPath();
    Crash(backup);

    window = MakeWindow(0, "long.txt");
    ASSERT_EQ(doc().OnOpenDocument(OpenOf(File("long.txt"), filekind::kText)), 1);
    messages.ScriptAnswers({kMsgAnswerYes});
    ASSERT_EQ(doc().OfferLeftoverBackups(File("long.txt")), 1);
    EXPECT_EQ(store().GetSentCount(), last);
    EXPECT_TRUE(whole() == expected) << "the recovered document differs";
}
