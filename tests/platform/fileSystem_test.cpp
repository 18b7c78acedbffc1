#include "platform/fileSystem.h"
#include "platform/heldFolder.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codePage.h"
#include "platform/fileReplace.h"
#include "platform/mappedFile.h"
#include "support/heldFolderSeam.h"
#include "support/tempDir.h"

namespace {

namespace fs = std::filesystem;
using plat::Sjis;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

std::vector<std::string> Names(const plat::FolderListing& listing) {
    std::vector<std::string> names;
    for (const plat::FolderEntry& entry : listing.entries) {
        names.push_back(entry.name + (entry.isFolder ? "/" : ""));
    }
    return names;
}

// What remains in the folder besides the names given: no temporary file may be left.
std::vector<std::string> DiskNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileSystemFolders, ProgramAndSystemFolders) {
    std::string folder;
    ASSERT_EQ(plat::GetProgramFolder(&folder), 0);
    EXPECT_EQ(folder, fs::canonical("/proc/self/exe").parent_path().string() + "/");

    plat::SetProgramFolderOverride("/opt/tolvane/bin");
    EXPECT_EQ(plat::GetProgramFolder(&folder), 0);
    EXPECT_EQ(folder, "/opt/tolvane/bin/");
    EXPECT_EQ(plat::GetSystemFolder(&folder), 0);
    EXPECT_EQ(folder, "/opt/tolvane/");

    plat::SetProgramFolderOverride("/opt/tolvane/cabin/");  // not a "bin" folder
    EXPECT_EQ(plat::GetSystemFolder(&folder), 0);
    EXPECT_EQ(folder, "/opt/tolvane/cabin/");
    plat::SetProgramFolderOverride("");
}

TEST(FileSystemFolders, DocumentsAndTempFoldersFollowTheEnvironment) {
    std::string folder;
    {
        ScopedEnv data("XDG_DATA_HOME", "/data/user");
        ScopedEnv temp("TMPDIR", "/scratch");
        EXPECT_EQ(plat::GetDocumentsFolder(&folder), 0);
        EXPECT_EQ(folder, "/data/user/");
        EXPECT_EQ(plat::GetTempFolder(&folder), 0);
        EXPECT_EQ(folder, "/scratch/");
    }
    {
        // Relative values are ignored, as the XDG rules say.
        ScopedEnv data("XDG_DATA_HOME", "relative/data");
        ScopedEnv home("HOME", "/home/someone");
        ScopedEnv temp("TMPDIR", nullptr);
        EXPECT_EQ(plat::GetDocumentsFolder(&folder), 0);
        EXPECT_EQ(folder, "/home/someone/.local/share/");
        EXPECT_EQ(plat::GetTempFolder(&folder), 0);
        EXPECT_EQ(folder, "/tmp/");
    }
    {
        ScopedEnv data("XDG_DATA_HOME", "/data/\xF0\x9F\x98\x80");  // no Shift-JIS form
        EXPECT_EQ(plat::GetDocumentsFolder(&folder), EILSEQ);
    }
}

TEST(FileSystemNames, ShiftJisPathsAreUtf8OnDisk) {
    testsupport::TempDir dir;
    std::string path = dir.Folder() + Sjis("日本語.txt");
    ASSERT_EQ(plat::ReplaceFileContents(path, "abc"), 0);
    EXPECT_TRUE(fs::is_regular_file(dir.Path() / "日本語.txt"));
    EXPECT_TRUE(plat::IsRegularFile(path));

    plat::FolderListing listing;
    ASSERT_EQ(plat::ListFolder(dir.Folder(), "*", &listing), 0);
    EXPECT_EQ(Names(listing), std::vector<std::string>{Sjis("日本語.txt")});
}

TEST(FileSystemNames, NamesThatCannotBeConvertedAreRefusedOrCounted) {
    testsupport::TempDir dir;
    // 0x85 0x40 is an unassigned code: no file name on disk stands for it.
    std::string bad = dir.Folder() + "\x85\x40.txt";
    EXPECT_EQ(plat::ReplaceFileContents(bad, "x"), EILSEQ);
    EXPECT_EQ(plat::MakeFolder(bad), EILSEQ);
    std::string bytes;
    EXPECT_EQ(plat::ReadWholeFile(bad, &bytes), EILSEQ);
    EXPECT_TRUE(DiskNames(dir.Path()).empty());

    // A name on disk without a Shift-JIS form is counted, never listed altered.
    dir.Write("\xF0\x9F\x98\x80.txt", "emoji");
    dir.Write("plain.txt", "plain");
    dir.Write("other.dat", "other");
    plat::FolderListing listing;
    ASSERT_EQ(plat::ListFolder(dir.Folder(), "*.txt", &listing), 0);
    EXPECT_EQ(Names(listing), std::vector<std::string>{"plain.txt"});
    EXPECT_EQ(listing.unconvertibleNames, 1u);
}

TEST(FileSystemList, WindowsPatterns) {
    struct Case {
        std::string name;
        std::string pattern;
        bool matches;
    };
    const Case cases[] = {
        {"a.ini", "*.ini", true},
        {"A.INI", "*.ini", true},  // ASCII letters without case
        {"a.ini.bak", "*.ini", false},
        {"a.ini", "*", true},
        {"noext", "*.*", true},  // "*.*" means every name
        {"ab.txt", "?.txt", false},
        {"a.txt", "?.txt", true},
        {Sjis("表.txt"), "?.txt", true},  // "?" is one character, not one byte
        {Sjis("表.txt"), "??.txt", false},
        {"abcabd", "*ab?", true},  // needs backtracking
        {"abcabd", "*abc", false},
        {"TRS_1.log", "TRS_*.log", true},
        {"", "*", true},
        {"", "?", false},
        // The trail byte of "ソ" (83 5C) and of "表" (95 5C) must not meet a pattern byte.
        {Sjis("ソ"), Sjis("表"), false},
        {Sjis("ｿ") + "a", Sjis("ソ"), false},
        {Sjis("日本語.TXT"), Sjis("日本*.txt"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::MatchesFilePattern(c.name, c.pattern), c.matches)
            << c.name << " / " << c.pattern;
    }
}

TEST(FileSystemList, ListsMatchingFilesAndFoldersSorted) {
    testsupport::TempDir dir;
    dir.Write("b.ini", "");
    dir.Write("A.INI", "");
    dir.Write("c.txt", "");
    fs::create_directory(dir.Path() / "sub.ini");
    plat::FolderListing listing;
    ASSERT_EQ(plat::ListFolder(dir.Path().string(), "*.ini", &listing), 0);  // no trailing "/"
    EXPECT_EQ(Names(listing), (std::vector<std::string>{"A.INI", "b.ini", "sub.ini/"}));
    EXPECT_EQ(listing.unconvertibleNames, 0u);

    EXPECT_EQ(plat::ListFolder(dir.Folder() + "missing/", "*", &listing), ENOENT);
    EXPECT_TRUE(listing.entries.empty());
}

TEST(FileSystemFiles, StatusFolderCreationRemoveAndRename) {
    testsupport::TempDir dir;
    dir.Write("f", "12345");
    plat::FileStatus status;
    ASSERT_EQ(plat::GetFileStatus(dir.File("f"), &status), 0);
    EXPECT_EQ(status.size, 5u);
    EXPECT_TRUE(status.isRegularFile);
    struct stat info;
    ASSERT_EQ(stat(dir.File("f").c_str(), &info), 0);
    EXPECT_EQ(status.modifiedNs, info.st_mtim.tv_sec * 1000000000 + info.st_mtim.tv_nsec);
    EXPECT_EQ(plat::GetFileStatus(dir.File("none"), &status), ENOENT);
    EXPECT_FALSE(plat::FileExists(dir.File("none")));
    EXPECT_TRUE(plat::IsFolder(dir.Folder()));

    EXPECT_EQ(plat::MakeFolder(dir.Folder() + "one/"), 0);
    EXPECT_EQ(plat::MakeFolder(dir.Folder() + "one"), EEXIST);
    EXPECT_EQ(plat::MakeFolder(dir.Folder() + "x/y"), ENOENT);
    EXPECT_EQ(plat::MakeFolderChain(dir.Folder() + Sjis("一/二/三/")), 0);
    EXPECT_TRUE(fs::is_directory(dir.Path() / "一/二/三"));
    EXPECT_EQ(plat::MakeFolderChain(dir.Folder() + Sjis("一/二")), 0);  // exists: fine
    EXPECT_EQ(plat::MakeFolderChain(dir.Folder() + "f/sub"), ENOTDIR);

    dir.Write("g", "other");
    EXPECT_EQ(plat::RenameFile(dir.File("f"), dir.File("g")), EEXIST);
    EXPECT_EQ(dir.Read("g"), "other");
    EXPECT_EQ(plat::RenameFile(dir.File("f"), dir.File("h")), 0);
    EXPECT_EQ(dir.Read("h"), "12345");
    EXPECT_EQ(plat::RemoveFile(dir.File("h")), 0);
    EXPECT_EQ(plat::RemoveFile(dir.File("h")), ENOENT);
}

TEST(FileSystemFiles, CopyNeverOverwrites) {
    testsupport::TempDir dir;
    dir.Write("src", std::string("bin\0ary", 7));
    fs::permissions(dir.Path() / "src", fs::perms(0640));
    fs::last_write_time(dir.Path() / "src",
                        fs::last_write_time(dir.Path()) - std::chrono::hours(48));
    ASSERT_EQ(plat::CopyFileNoOverwrite(dir.File("src"), dir.File("dst")), 0);
    EXPECT_EQ(dir.Read("dst"), std::string("bin\0ary", 7));
    EXPECT_EQ(fs::status(dir.Path() / "dst").permissions(), fs::perms(0640));
    EXPECT_EQ(fs::last_write_time(dir.Path() / "dst"), fs::last_write_time(dir.Path() / "src"));

    dir.Write("kept", "kept");
    EXPECT_EQ(plat::CopyFileNoOverwrite(dir.File("src"), dir.File("kept")), EEXIST);
    EXPECT_EQ(dir.Read("kept"), "kept");
    EXPECT_EQ(plat::CopyFileNoOverwrite(dir.File("none"), dir.File("new")), ENOENT);
    EXPECT_EQ(plat::CopyFileNoOverwrite(dir.Folder(), dir.File("new")), EISDIR);
    EXPECT_FALSE(fs::exists(dir.Path() / "new"));
}

TEST(FileSystemFiles, ReadWholeFile) {
    testsupport::TempDir dir;
    std::string big(200000, 'x');
    big[123456] = '\0';
    dir.Write("big", big);
    std::string bytes = "stale";
    ASSERT_EQ(plat::ReadWholeFile(dir.File("big"), &bytes), 0);
    EXPECT_EQ(bytes, big);
    EXPECT_EQ(plat::ReadWholeFile(dir.File("none"), &bytes), ENOENT);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(plat::ReadWholeFile(dir.Folder(), &bytes), EISDIR);
    EXPECT_EQ(plat::ReadWholeFile("", &bytes), ENOENT);
}

// A file may claim any size: a sparse one of a terabyte takes a few blocks
// on disk. Read with a limit it is refused at once, the whole-file read
// before a byte is read; read without one, only the bytes that come take
// room.
TEST(FileSystemFiles, ReadsUpToALimitWhateverAFileClaims) {
    testsupport::TempDir dir;
    const size_t limit = 100000;  // more than one part of the reading
    const uint64_t terabyte = uint64_t{1} << 40;
    dir.Write("exact", std::string(limit, 'x'));
    dir.Write("longer", std::string(limit, 'x') + "y");
    dir.WriteSparse("sparse", terabyte);
    struct Case {
        const char* name;
        int error;              // of both readers
        size_t descriptorRead;  // bytes the descriptor reader keeps
        uint64_t claimed;       // the size the whole-file reader reports
    };
    const Case cases[] = {
        {"exact", 0, limit, limit},
        {"longer", EFBIG, limit, limit + 1},
        {"sparse", EFBIG, limit, terabyte},
    };
    for (const Case& c : cases) {
        std::string bytes;
        const int fd = open(dir.File(c.name).c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(plat::ReadFromDescriptorUpTo(fd, limit, &bytes), c.error) << c.name;
        close(fd);
        EXPECT_EQ(bytes.size(), c.descriptorRead) << c.name;
        EXPECT_LE(bytes.capacity(), 2 * limit) << c.name;

        uint64_t size = 0;
        bytes = "stale";
        EXPECT_EQ(plat::ReadWholeFileUpTo(dir.File(c.name), limit, &bytes, &size), c.error)
            << c.name;
        EXPECT_EQ(size, c.claimed) << c.name;
        EXPECT_EQ(bytes.size(), c.error == 0 ? limit : 0) << c.name;
    }

    // Without a limit: the tail of the terabyte, read from near its end.
    const int fd = open(dir.File("sparse").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(lseek(fd, static_cast<off_t>(terabyte - 16), SEEK_SET),
              static_cast<off_t>(terabyte - 16));
    std::string tail;
    EXPECT_EQ(plat::ReadAllFromDescriptor(fd, &tail), 0);
    close(fd);
    EXPECT_EQ(tail, std::string(16, '\0'));
}

TEST(FileSystemReplace, ReplacesKeepingPermissionsAndFollowingLinks) {
    testsupport::TempDir dir;
    EXPECT_EQ(plat::ReplaceFileContents(dir.File("new.ini"), "created"), 0);
    EXPECT_EQ(dir.Read("new.ini"), "created");

    dir.Write("settings.ini", "old");
    fs::permissions(dir.Path() / "settings.ini", fs::perms(0640));
    ASSERT_EQ(plat::ReplaceFileContents(dir.File("settings.ini"), "new"), 0);
    EXPECT_EQ(dir.Read("settings.ini"), "new");
    EXPECT_EQ(fs::status(dir.Path() / "settings.ini").permissions(), fs::perms(0640));

    fs::create_symlink("settings.ini", dir.Path() / "link.ini");
    ASSERT_EQ(plat::ReplaceFileContents(dir.File("link.ini"), "through the link"), 0);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.ini"));
    EXPECT_EQ(dir.Read("settings.ini"), "through the link");
    EXPECT_EQ(DiskNames(dir.Path()),
              (std::vector<std::string>{"link.ini", "new.ini", "settings.ini"}));
}

TEST(FileSystemReplace, FailedWriteLeavesThePreviousFileAndNoTemporaryFile) {
    testsupport::TempDir dir;
    dir.Write("big.dat", std::string(200000, 'n'));
    struct Case {
        const char* what;
        std::function<int()> write;
    };
    const Case cases[] = {
        {"contents",
         [&] {
             return plat::ReplaceFileContents(dir.File("doc.dat"), "n" + std::string(4096, 'n'));
         }},
        {"copy",
         [&] { return plat::ReplaceFileWithCopy(dir.File("doc.dat"), dir.File("big.dat")); }},
        {"new copy",
         [&] { return plat::CopyFileNoOverwrite(dir.File("big.dat"), dir.File("new.dat")); }},
    };
    for (const Case& c : cases) {
        dir.Write("doc.dat", "previous contents");
        // A file-size limit makes the write itself fail, also for root.
        struct rlimit old;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit small = old;
        small.rlim_cur = 1024;
        auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const int result = c.write();
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);

        EXPECT_EQ(result, EFBIG) << c.what;
        EXPECT_EQ(dir.Read("doc.dat"), "previous contents") << c.what;
        EXPECT_EQ(DiskNames(dir.Path()), (std::vector<std::string>{"big.dat", "doc.dat"}))
            << c.what;
    }
}

TEST(FileSystemReplace, TargetsThatCannotBeReplaced) {
    testsupport::TempDir dir;
    fs::create_directory(dir.Path() / "folder");
    EXPECT_EQ(plat::ReplaceFileContents(dir.File("folder"), "x"), EISDIR);
    EXPECT_EQ(plat::ReplaceFileContents(dir.Folder() + "missing/file", "x"), ENOENT);
    dir.Write("plain", "");
    EXPECT_EQ(plat::ReplaceFileContents(dir.Folder() + "plain/file", "x"), ENOTDIR);
    EXPECT_EQ(DiskNames(dir.Path()), (std::vector<std::string>{"folder", "plain"}));
    // A pipe, named or through a link, stays what it is.
    ASSERT_EQ(mkfifo((dir.Path() / "pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", dir.Path() / "to-pipe");
    EXPECT_EQ(plat::ReplaceFileContents(dir.File("pipe"), "x"), ENOTSUP);
    EXPECT_EQ(plat::ReplaceFileContents(dir.File("to-pipe"), "x"), ENOTSUP);
    dir.Write("finished", "x");
    EXPECT_EQ(plat::ReplaceFileWithFile(dir.File("to-pipe"), dir.File("finished")), ENOTSUP);
    EXPECT_TRUE(fs::is_fifo(dir.Path() / "pipe"));
}

// The program's own folders are the user's alone under a umask that lets
// others read, while a document saved beside them gets that umask.
TEST(FileSystemFolders, TheProgramsOwnFoldersAreTheUsersAloneWhateverTheUmask) {
    testsupport::TempDir dir;
    const mode_t mask = umask(022);
    auto mode = [&](const char* name) {
        return fs::status(dir.Path() / name).permissions() & fs::perms::all;
    };
    bool narrowed = true;
    EXPECT_EQ(plat::MakePrivateDiskFolder(dir.Path() / "share/tolvane", &narrowed), 0);
    EXPECT_FALSE(narrowed);
    EXPECT_EQ(mode("share"), fs::perms(0700));  // a missing base folder too
    EXPECT_EQ(mode("share/tolvane"), fs::perms(0700));
    ASSERT_EQ(plat::ReplaceFileContents(dir.File("share/tolvane/user.db"), "memory"), 0);
    ASSERT_EQ(plat::ReplaceFileContents(dir.File("saved.txt"), "document"), 0);
    EXPECT_EQ(mode("saved.txt"), fs::perms(0644));

    // One left open by an earlier run is narrowed, once.
    fs::create_directory(dir.Path() / "open");
    fs::permissions(dir.Path() / "open", fs::perms(02775));
    EXPECT_EQ(plat::MakePrivateFolder(dir.Folder() + Sjis("open/"), &narrowed), 0);
    EXPECT_TRUE(narrowed);
    EXPECT_EQ(fs::status(dir.Path() / "open").permissions(), fs::perms(02700));
    EXPECT_EQ(plat::MakePrivateFolder(dir.Folder() + Sjis("open/"), &narrowed), 0);
    EXPECT_FALSE(narrowed);

    dir.Write("file", "");
    EXPECT_EQ(plat::MakePrivateDiskFolder(dir.Path() / "file/sub", &narrowed), ENOTDIR);
    EXPECT_EQ(plat::MakePrivateFolder(dir.Folder() + "file", &narrowed), ENOTDIR);
    umask(mask);
}

// A team's folder linked in a program folder's place keeps the mode the
// team gave it: no mode is changed through a link.
TEST(FileSystemFolders, ALinkedFolderIsUsedAsItIs) {
    testsupport::TempDir dir;
    fs::create_directory(dir.Path() / "team");
    fs::permissions(dir.Path() / "team", fs::perms(0770));
    fs::create_directory(dir.Path() / "user");
    fs::create_directory_symlink(dir.Path() / "team", dir.Path() / "user/netshare");
    bool narrowed = true;
    EXPECT_EQ(plat::MakePrivateFolder(dir.Folder() + "user/netshare/", &narrowed), 0);
    EXPECT_FALSE(narrowed);
    EXPECT_EQ(fs::status(dir.Path() / "team").permissions() & fs::perms::all, fs::perms(0770));
    // A link to a file is no folder.
    dir.Write("file", "");
    fs::create_symlink(dir.Path() / "file", dir.Path() / "user/work");
    EXPECT_EQ(plat::MakePrivateFolder(dir.Folder() + "user/work/", &narrowed), ENOTDIR);
}

TEST(FileSystemReplace, ACopyIsStreamedAndNeverWrittenThroughALink) {
    testsupport::TempDir dir;
    std::string big(3 * 65536 + 17, '\0');
    for (size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 7);
    }
    dir.Write("net.udc", big);
    dir.Write("copy.udc", "old");
    fs::permissions(dir.Path() / "copy.udc", fs::perms(0640));
    ASSERT_EQ(plat::ReplaceFileWithCopy(dir.File("copy.udc"), dir.File("net.udc")), 0);
    EXPECT_EQ(dir.Read("copy.udc"), big);
    EXPECT_EQ(fs::status(dir.Path() / "copy.udc").permissions() & fs::perms::all, fs::perms(0640));
    ASSERT_EQ(plat::ReplaceFileWithCopy(dir.File("new.udc"), dir.File("net.udc")), 0);
    EXPECT_EQ(dir.Read("new.udc"), big);

    dir.Write("mine.udc", "mine");
    fs::create_symlink(dir.Path() / "mine.udc", dir.Path() / "linked.udc");
    struct Case {
        const char* target;
        const char* source;
        int error;
    };
    const Case cases[] = {
        {"linked.udc", "net.udc", ELOOP},  // the link's file stays
        {"out.udc", "linked.udc", ELOOP},  // nothing is read through one
        {"out.udc", "missing.udc", ENOENT},
        {"out.udc", "", ENOENT},
    };
    fs::create_directory(dir.Path() / "folder");
    for (const Case& c : cases) {
        EXPECT_EQ(plat::ReplaceFileWithCopy(dir.File(c.target),
                                            *c.source != '\0' ? dir.File(c.source) : ""),
                  c.error)
            << c.target << " " << c.source;
    }
    EXPECT_EQ(plat::ReplaceFileWithCopy(dir.File("folder"), dir.File("net.udc")), EISDIR);
    EXPECT_EQ(plat::ReplaceFileWithCopy(dir.File("out.udc"), dir.File("folder")), EISDIR);
    EXPECT_EQ(dir.Read("mine.udc"), "mine");
    EXPECT_FALSE(fs::exists(dir.Path() / "out.udc"));
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().extension(), entry.is_directory() ? "" : ".udc") << entry.path();
    }
}

TEST(FileSystemReplace, ReplacingWithAFinishedFileMovesItIntoPlace) {
    testsupport::TempDir dir;
    const mode_t mask = umask(027);
    umask(mask);
    dir.Write("out.tmp", "first");
    ASSERT_EQ(plat::ReplaceFileWithFile(dir.File("doc.txt"), dir.File("out.tmp")), 0);
    EXPECT_EQ(dir.Read("doc.txt"), "first");
    EXPECT_EQ(fs::status(dir.Path() / "doc.txt").permissions(), fs::perms(0666 & ~mask));

    fs::permissions(dir.Path() / "doc.txt", fs::perms(0604));
    fs::create_symlink("doc.txt", dir.Path() / "link.txt");
    dir.Write("out.tmp", "second");
    fs::permissions(dir.Path() / "out.tmp", fs::perms(0600));
    ASSERT_EQ(plat::ReplaceFileWithFile(dir.File("link.txt"), dir.File("out.tmp")), 0);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.txt"));
    EXPECT_EQ(dir.Read("doc.txt"), "second");
    EXPECT_EQ(fs::status(dir.Path() / "doc.txt").permissions(), fs::perms(0604));
    EXPECT_EQ(DiskNames(dir.Path()), (std::vector<std::string>{"doc.txt", "link.txt"}));

    // Nothing to move, or nowhere to put it: the target stays as it was.
    EXPECT_EQ(plat::ReplaceFileWithFile(dir.File("doc.txt"), dir.File("gone.tmp")), ENOENT);
    fs::create_directory(dir.Path() / "folder");
    EXPECT_EQ(plat::ReplaceFileWithFile(dir.File("doc.txt"), dir.File("folder")), EISDIR);
    dir.Write("out.tmp", "third");
    EXPECT_EQ(plat::ReplaceFileWithFile(dir.File("folder"), dir.File("out.tmp")), EISDIR);
    EXPECT_EQ(dir.Read("doc.txt"), "second");
    EXPECT_EQ(dir.Read("out.tmp"), "third");
}

// A writable folder on another file system than `folder`: memory, the disk's
// temporary folders, or the folder the test runs in (a build tree on disk when
// the temporary folder is in memory, as under the test command).
static std::optional<fs::path> FolderOnAnotherFileSystem(const fs::path& folder) {
    struct stat folderInfo;
    if (stat(folder.c_str(), &folderInfo) != 0) {
        return std::nullopt;
    }
    for (const fs::path& candidate :
         {fs::path("/dev/shm"), fs::path("/var/tmp"), fs::path("/tmp"), fs::current_path()}) {
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
            info.st_dev != folderInfo.st_dev && access(candidate.c_str(), W_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

TEST(FileSystemReplace, AFinishedFileOnAnotherFileSystemIsCopied) {
    testsupport::TempDir dir;
    const std::optional<fs::path> other = FolderOnAnotherFileSystem(dir.Path());
    if (!other) {
        GTEST_SKIP() << "no second file system";
    }
    const fs::path source = *other / ("tolvane-replace-" + std::to_string(getpid()));
    {
        std::FILE* file = std::fopen(source.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("copied", file);
        std::fclose(file);
    }
    dir.Write("doc.txt", "old");
    EXPECT_EQ(plat::ReplaceFileWithFile(dir.File("doc.txt"), source.string()), 0);
    EXPECT_EQ(dir.Read("doc.txt"), "copied");
    EXPECT_TRUE(fs::exists(source));
    fs::remove(source);
}

// A team's folder that every member may change (no sticky bit) beside a
// folder of the user's own: a file of the user's, and the links to it.
class FileSystemLinks : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_.Path() / "own");
        fs::create_directories(dir_.Path() / "team/sub");
        fs::permissions(dir_.Path() / "team", fs::perms(0777));
        fs::permissions(dir_.Path() / "team/sub", fs::perms(0777));
        dir_.Write("own/mine.txt", "mine");
        fs::permissions(dir_.Path() / "own/mine.txt", fs::perms(0640));
        dir_.Write("finished.tmp", "new");
    }
    // The writers a user's path reaches, each writing "new".
    struct Writer {
        const char* what;
        std::function<int(const std::string&)> write;
    };
    std::vector<Writer> Writers() {
        return {
            {"contents",
             [](const std::string& path) { return plat::ReplaceFileContents(path, "new"); }},
            {"finished file",
             [this](const std::string& path) {
                 dir_.Write("finished.tmp", "new");
                 return plat::ReplaceFileWithFile(path, dir_.File("finished.tmp"));
             }},
        };
    }
    // team/sub anew with doc.txt in it, and no team/moved, for a swap to act on.
    void FreshTeamDocument() {
        fs::remove_all(dir_.Path() / "team/sub");
        fs::remove_all(dir_.Path() / "team/moved");
        fs::create_directory(dir_.Path() / "team/sub");
        fs::permissions(dir_.Path() / "team/sub", fs::perms(0777));
        dir_.Write("team/sub/doc.txt", "team");
    }
    testsupport::TempDir dir_;
};

// A link a member put in the team's folder leads no write to the user's
// file; the user's own link in their own folder is followed as before.
TEST_F(FileSystemLinks, ALinkAtTheNameIsFollowedOnlyWhereNobodyElseMayPutIt) {
    fs::create_symlink("mine.txt", dir_.Path() / "own/link.txt");
    fs::create_symlink(dir_.Path() / "own/mine.txt", dir_.Path() / "team/link.txt");
    fs::create_directory_symlink(dir_.Path() / "own", dir_.Path() / "team/via");
    struct Case {
        const char* path;
        int error;
    };
    const Case cases[] = {
        {"own/link.txt", 0},
        {"team/link.txt", ELOOP},
        {"team/via/mine.txt", ELOOP},  // a link on the way
    };
    for (const Writer& w : Writers()) {
        for (const Case& c : cases) {
            dir_.Write("own/mine.txt", "mine");
            EXPECT_EQ(w.write(dir_.File(c.path)), c.error) << w.what << " " << c.path;
            EXPECT_EQ(dir_.Read("own/mine.txt"), c.error == 0 ? "new" : "mine")
                << w.what << " " << c.path;
            EXPECT_EQ(fs::status(dir_.Path() / "own/mine.txt").permissions(), fs::perms(0640))
                << w.what << " " << c.path;
        }
    }
    EXPECT_TRUE(fs::is_symlink(dir_.Path() / "own/link.txt"));
    EXPECT_TRUE(fs::is_symlink(dir_.Path() / "team/link.txt"));
    EXPECT_EQ(plat::RemoveFile(dir_.File("team/via/mine.txt")), ELOOP);
    EXPECT_EQ(plat::RenameFile(dir_.File("team/via/mine.txt"), dir_.File("team/via/moved.txt")),
              ELOOP);
    EXPECT_EQ(plat::RenameFile(dir_.File("own/mine.txt"), dir_.File("team/via/moved.txt")), ELOOP);
    EXPECT_TRUE(fs::exists(dir_.Path() / "own/mine.txt"));
    EXPECT_FALSE(fs::exists(dir_.Path() / "own/moved.txt"));
    EXPECT_EQ(plat::CopyFileNoOverwrite(dir_.File("team/link.txt"), dir_.File("copy.txt")), ELOOP);
    EXPECT_EQ(plat::CopyFileNoOverwrite(dir_.File("own/link.txt"), dir_.File("copy.txt")), 0);
    EXPECT_EQ(dir_.Read("copy.txt"), "mine");
}

// A copy out of a team's folder takes a regular file only: a fifo would hold
// the program, a device would give endless or no bytes.
TEST_F(FileSystemLinks, ACopyFromATeamFolderTakesOnlyARegularFile) {
    fs::create_symlink("/dev/null", dir_.Path() / "team/sub/null.udc");
    fs::create_directory(dir_.Path() / "team/sub/folder.udc");
    struct Case {
        const char* source;
        int error;
    };
    std::vector<Case> cases = {{"null.udc", ELOOP}, {"folder.udc", EISDIR}};
    // Only root makes a device; a fifo any user.
    if (mknod((dir_.Path() / "team/sub/zero.udc").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        cases.push_back({"zero.udc", ENOTSUP});
    }
    ASSERT_EQ(mkfifo((dir_.Path() / "team/sub/fifo.udc").c_str(), 0666), 0);
    cases.push_back({"fifo.udc", ENOTSUP});
    for (const Case& c : cases) {
        EXPECT_EQ(
            plat::CopyFileNoOverwrite(dir_.File("team/sub/") + c.source, dir_.File("out.udc")),
            c.error)
            << c.source;
        EXPECT_FALSE(fs::exists(dir_.Path() / "out.udc")) << c.source;
    }
}

// A member swaps the name, or the folder it is in, for a link to the user's
// own between the moment a write judged them and the moment it writes: the
// user's file keeps its bytes and no file is made beside it.
TEST_F(FileSystemLinks, ANameOrFolderSwappedAfterTheCheckIsNeverWrittenThrough) {
    std::vector<Writer> writers = Writers();
    writers.push_back({"new copy", [this](const std::string& path) {
                           const std::string copy = path.substr(0, path.rfind('/') + 1) + "new.txt";
                           dir_.Write("finished.tmp", "new");
                           return plat::CopyFileNoOverwrite(dir_.File("finished.tmp"), copy);
                       }});
    const fs::path team = dir_.Path() / "team/sub";
    const fs::path moved = dir_.Path() / "team/moved";
    struct Swap {
        const char* what;
        std::function<void()> swap;
    };
    const Swap swaps[] = {
        {"name",
         [&] {
             fs::rename(team / "doc.txt", dir_.Path() / "team/doc.txt");
             fs::create_symlink(dir_.Path() / "own/doc.txt", team / "doc.txt");
             fs::create_symlink(dir_.Path() / "own/new.txt", team / "new.txt");
         }},
        {"folder",
         [&] {
             fs::rename(team, moved);
             fs::create_directory_symlink(dir_.Path() / "own", team);
         }},
    };
    for (const Writer& w : writers) {
        for (const Swap& s : swaps) {
            FreshTeamDocument();
            dir_.Write("own/doc.txt", "mine");
            plat::HeldFolderSeam::Set(s.swap);
            const int result = w.write(dir_.File("team/sub/doc.txt"));
            plat::HeldFolderSeam::Set(nullptr);
            EXPECT_TRUE(result == 0 || result == EEXIST)
                << w.what << " " << s.what << ": " << result;
            EXPECT_EQ(dir_.Read("own/doc.txt"), "mine") << w.what << " " << s.what;
            EXPECT_EQ(DiskNames(dir_.Path() / "own"),
                      (std::vector<std::string>{"doc.txt", "mine.txt"}))
                << w.what << " " << s.what;
        }
    }
}

// A reading by path takes what the writers take: a member's link in the
// team's folder shows no file of the user's (the program would show it, back
// it up beside the document or publish a translation of it), the user's own
// link is followed, and a fifo or folder is refused at once, never waited on.
TEST_F(FileSystemLinks, AReadingTakesOnlyAPlainFileReachedAsTheWritersReachIt) {
    fs::create_symlink("mine.txt", dir_.Path() / "own/link.txt");
    fs::create_symlink(dir_.Path() / "own/mine.txt", dir_.Path() / "team/link.txt");
    fs::create_directory_symlink(dir_.Path() / "own", dir_.Path() / "team/via");
    fs::create_directory(dir_.Path() / "team/sub/folder.txt");
    ASSERT_EQ(mkfifo((dir_.Path() / "team/sub/fifo.txt").c_str(), 0666), 0);
    struct Case {
        const char* path;
        int error;
    };
    const Case cases[] = {
        {"own/mine.txt", 0},
        {"own/link.txt", 0},
        {"team/link.txt", ELOOP},
        {"team/via/mine.txt", ELOOP},
        {"team/sub/fifo.txt", ENOTSUP},
        {"team/sub/folder.txt", EISDIR},
    };
    for (const Case& c : cases) {
        std::string bytes = "old";
        EXPECT_EQ(plat::ReadWholeFile(dir_.File(c.path), &bytes), c.error) << c.path;
        EXPECT_EQ(bytes, c.error == 0 ? "mine" : "") << c.path;
        plat::MappedFile mapped;
        EXPECT_EQ(mapped.Open(dir_.File(c.path)), c.error) << "mapped " << c.path;
        const auto view = mapped.Bytes();
        EXPECT_EQ(std::string(view.begin(), view.end()), c.error == 0 ? "mine" : "")
            << "mapped " << c.path;
    }
    // A file that another user may write could be cut short under the
    // mapping (the reader would die of SIGBUS): it is not mapped.
    dir_.Write("team/sub/open.txt", "open");
    fs::permissions(dir_.Path() / "team/sub/open.txt", fs::perms(0666));
    dir_.Write("team/sub/theirs.txt", "theirs");
    const bool chowned = chown(dir_.File("team/sub/theirs.txt").c_str(), 65534, 65534) == 0;
    for (const char* path : {"team/sub/open.txt", "team/sub/theirs.txt"}) {
        if (std::string_view(path) == "team/sub/theirs.txt" && !chowned) {
            continue;  // only root gives a file away
        }
        plat::MappedFile mapped;
        EXPECT_EQ(mapped.Open(dir_.File(path)), EPERM) << path;
        EXPECT_FALSE(mapped.IsOpen()) << path;
    }
}

// The name or its folder swapped for a link to the user's own after the
// reading held the folder: the user's file is never what is read.
TEST_F(FileSystemLinks, ANameOrFolderSwappedAfterTheCheckIsNeverReadThrough) {
    const fs::path team = dir_.Path() / "team/sub";
    const fs::path moved = dir_.Path() / "team/moved";
    struct Swap {
        const char* what;
        std::function<void()> swap;
        int error;
        const char* bytes;
    };
    const Swap swaps[] = {
        {"name",
         [&] {
             fs::rename(team / "doc.txt", dir_.Path() / "team/doc.txt");
             fs::create_symlink(dir_.Path() / "own/mine.txt", team / "doc.txt");
         },
         ELOOP, ""},
        {"fifo",
         [&] {
             fs::remove(team / "doc.txt");
             ASSERT_EQ(mkfifo((team / "doc.txt").c_str(), 0666), 0);
         },
         ENOTSUP, ""},
        {"folder",
         [&] {
             fs::rename(team, moved);
             fs::create_directory_symlink(dir_.Path() / "own", team);
         },
         0, "team"},
    };
    for (const Swap& s : swaps) {
        FreshTeamDocument();
        std::string bytes;
        plat::HeldFolderSeam::Set(s.swap);
        const int result = plat::ReadWholeFile(dir_.File("team/sub/doc.txt"), &bytes);
        plat::HeldFolderSeam::Set(nullptr);
        EXPECT_EQ(result, s.error) << s.what;
        EXPECT_EQ(bytes, s.bytes) << s.what;
    }
}

}  // namespace

namespace {

TEST(FileSystemUniqueFile, EachCallMakesANewEmptyFileOfItsOwn) {
    testsupport::TempDir dir;
    std::string first;
    std::string second;
    ASSERT_EQ(plat::CreateUniqueFile(dir.Folder(), "tallyx", ".frq", &first), 0);
    ASSERT_EQ(plat::CreateUniqueFile(dir.Folder(), "tallyx", ".frq", &second), 0);
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
        EXPECT_EQ(path.rfind(dir.Folder() + "tallyx", 0), 0u) << path;
        EXPECT_EQ(path.size(), dir.Folder().size() + 6 + 6 + 4) << path;
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(fs::file_size(path), 0u);
    }
    std::string none;
    EXPECT_EQ(plat::CreateUniqueFile(dir.Folder() + "missing/", "tallyx", ".frq", &none), ENOENT);
    EXPECT_TRUE(none.empty());
}

}  // namespace
