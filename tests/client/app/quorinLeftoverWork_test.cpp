#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/app/quorinLeftoverWork.h"

namespace {

// Files by path, open documents and backups by (document path, direction);
// the work folder's backups are those listed under the empty path.
class FakeSource : public CquorinLeftoverSource {
  public:
    std::set<std::string> files;
    std::set<std::string> open;
    std::map<std::pair<std::string, int>, std::vector<std::string>> backups;

    bool IsRegularFile(const std::string& path) override { return files.count(path) != 0; }
    bool IsOpenDocument(const std::string& path) override { return open.count(path) != 0; }
    bool IsNativeDocument(const std::string& path) override {
        return path.ends_with(".edh") || path.ends_with(".jdh");
    }
    std::vector<std::string> LeftoversOf(const std::string& path, int direction) override {
        const auto found = backups.find({path, direction});
        return found != backups.end() ? found->second : std::vector<std::string>{};
    }
};

TEST(QuorinLeftoverWork, ReopensRecentDocumentsWithBackupsOnceAndOffersTheRestUntitled) {
    FakeSource source;
    source.files = {"/d/report.txt", "/d/open.docx", "/d/clean.txt", "/d/memo.txt"};
    // Named on the command line: its open offered the backups, declined.
    source.open = {"/d/open.docx"};
    source.backups[{"/d/report.txt", 0}] = {"/d/$report.edh"};
    source.backups[{"/d/memo.txt", 1}] = {"/w/$memo.jdh"};
    source.backups[{"/d/open.docx", 1}] = {"/d/$open.jdh", "/w/$open.jdh"};
    // A document gone since: its backup is untitled work of its direction.
    source.backups[{"/d/gone.txt", 0}] = {"/w/$gone.edh"};
    source.backups[{"", 0}] = {"/w/$gone.edh"};
    source.backups[{"", 1}] = {"/w/$memo.jdh", "/w/$open.jdh"};

    const DquorinLeftoverWork work = FindLeftoverWork(
        {"/d/open.docx", "/d/report.txt", "/d/gone.txt", "/d/clean.txt", "/d/memo.txt"}, source);

    EXPECT_EQ(work.documents, (std::vector<std::string>{"/d/report.txt", "/d/memo.txt"}));
    EXPECT_TRUE(work.untitled[0]);
    EXPECT_FALSE(work.untitled[1]);
}

// A bilingual document and the text it was first opened from keep their
// backup under the same name: the document offers it, whichever of the two
// was used last, and the text is not opened to offer it a second time.
TEST(QuorinLeftoverWork, ABackupIsOfferedByOneDocumentAndTheBilingualOneFirst) {
    FakeSource source;
    source.files = {"/d/report.txt", "/d/report.edh", "/d/notes.txt", "/d/notes.jdh"};
    source.backups[{"/d/report.txt", 0}] = {"/d/$report.edh"};
    source.backups[{"/d/report.edh", 0}] = {"/d/$report.edh"};
    // A text whose own backup differs from its document's is still offered.
    source.backups[{"/d/notes.txt", 1}] = {"/d/$notes.jdh", "/w/$notes.jdh"};
    source.backups[{"/d/notes.jdh", 1}] = {"/d/$notes.jdh"};
    source.backups[{"", 1}] = {"/w/$notes.jdh"};

    const DquorinLeftoverWork work = FindLeftoverWork(
        {"/d/report.txt", "/d/notes.txt", "/d/report.edh", "/d/notes.jdh"}, source);

    EXPECT_EQ(work.documents,
              (std::vector<std::string>{"/d/notes.txt", "/d/report.edh", "/d/notes.jdh"}));
    // Each asks only about the backups no document before it offered.
    EXPECT_EQ(work.backupsOf.at("/d/notes.txt"), (std::vector<std::string>{"/w/$notes.jdh"}));
    EXPECT_EQ(work.backupsOf.at("/d/report.edh"), (std::vector<std::string>{"/d/$report.edh"}));
    EXPECT_FALSE(work.untitled[0]);
    EXPECT_FALSE(work.untitled[1]);
}

TEST(QuorinLeftoverWork, NothingLeftOffersNothing) {
    FakeSource source;
    source.files = {"/d/a.txt"};
    const DquorinLeftoverWork work = FindLeftoverWork({"/d/a.txt", "/d/b.txt"}, source);
    EXPECT_TRUE(work.documents.empty());
    EXPECT_FALSE(work.untitled[0]);
    EXPECT_FALSE(work.untitled[1]);
}

}  // namespace
