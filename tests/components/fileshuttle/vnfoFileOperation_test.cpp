/*
 * Runs copies, moves and deletions on real files in a temporary folder and judges them by the
 * returned code, the files left in src/ and dst/, and the callbacks that ran. Build fills a
 * CVNFOInfoWrapper, _VNFO_FileOperation takes the block from GetInfo, and Pre and Post reach the
 * fixture's calls_ through their context pointer. Tests that must act in the middle of a transfer
 * install a progress factory, which stays set after the request is gone and so is reset to nullptr
 * before the test ends. The last test exercises the wrapper alone.
 */
#include "components/fileshuttle/vnfoFileOperation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "components/fileshuttle/vnfoInfoWrapper.h"
#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

using testsupport::TempDir;

// What the callbacks saw, in order.
struct Calls {
    std::vector<std::string> seen;
    // Anything but 0 stops the operation before a file is touched and becomes its return value.
    int32_t preResult = 0;
    // Anything but 0 fails the operation after the transfer; a move then keeps its sources.
    int32_t postResult = 0;
    // A file the pre-callback expects not to exist yet.
    std::string untouched;
    // What happens to the files while the post-callback runs.
    std::function<void()> atPost;
};

int32_t Pre(void* context) {
    auto* calls = static_cast<Calls*>(context);
    // "pre:late" in the list means the first target already existed when the callback ran, so
    // comparing with "pre" also proves the order of callback and copy.
    calls->seen.push_back(std::filesystem::exists(calls->untouched) ? "pre:late" : "pre");
    return calls->preResult;
}

int32_t Post(void* context) {
    auto* calls = static_cast<Calls*>(context);
    calls->seen.push_back("post");
    if (calls->atPost) {
        // The hook runs before the result goes back, so its changes land after the copying but
        // before a move removes its sources.
        calls->atPost();
    }
    return calls->postResult;
}

class VnfoFileOperationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.Path() / "src");
        std::filesystem::create_directories(dir_.Path() / "dst");
        dir_.Write("src/d.udc", "dictionary");
        dir_.Write("src/d.ldc", "learning");
        // The first pair's target, the earliest file a transfer started too soon would create.
        calls_.untouched = dir_.File("dst/d.udc");
    }
    // A request over both files of the dictionary, from src/ to dst/.
    void Build(CVNFOInfoWrapper& request, int32_t operation) {
        request.GetInfo()->nOperation = operation;
        // Only the address of calls_ is handed over, so a test may still change preResult,
        // postResult or atPost after Build.
        request.SetPreCallback(&Pre, &calls_);
        request.SetPostCallback(&Post, &calls_);
        // The order is relied on below: .udc is pair 0 and .ldc is pair 1.
        for (const char* ext : {".udc", ".ldc"}) {
            request.AddPair(dir_.File(std::string("src/d") + ext), 32,
                            dir_.File(std::string("dst/d") + ext), 17);
        }
    }
    bool Exists(const char* name) const { return std::filesystem::exists(dir_.Path() / name); }

    TempDir dir_;
    Calls calls_;
};

TEST_F(VnfoFileOperationTest, CopyCallsBackAroundTheTransfer) {
    CVNFOInfoWrapper request;
    Build(request, kVnfoCopy);
    ASSERT_EQ(_VNFO_FileOperation(request.GetInfo()), 0);
    EXPECT_EQ(calls_.seen, (std::vector<std::string>{"pre", "post"}));
    EXPECT_EQ(dir_.Read("dst/d.udc"), "dictionary");
    EXPECT_EQ(dir_.Read("dst/d.ldc"), "learning");
    EXPECT_TRUE(Exists("src/d.udc"));
}

TEST_F(VnfoFileOperationTest, FailedCopyLeavesNothingBehindAndKeepsWhatWasThere) {
    // The obstacle is at the second pair, so the check on dst/d.udc shows that the first pair
    // leaves no copy either.
    dir_.Write("dst/d.ldc", "someone else's");
    CVNFOInfoWrapper request;
    Build(request, kVnfoCopy);
    EXPECT_EQ(_VNFO_FileOperation(request.GetInfo()), kVnfoTargetExists);
    EXPECT_FALSE(Exists("dst/d.udc"));
    EXPECT_EQ(dir_.Read("dst/d.ldc"), "someone else's");
    // A failed transfer never reaches the post-callback.
    EXPECT_EQ(calls_.seen, std::vector<std::string>{"pre"});

    // The same request runs again. The blocking target goes too, so the missing source is the only
    // thing left to fail on.
    std::filesystem::remove(dir_.Path() / "src/d.ldc");
    std::filesystem::remove(dir_.Path() / "dst/d.ldc");
    EXPECT_EQ(_VNFO_FileOperation(request.GetInfo()), kVnfoNoSource);
    EXPECT_FALSE(Exists("dst/d.udc"));
}

TEST_F(VnfoFileOperationTest, MoveKeepsItsSourcesUntilTheCopiesAreAccepted) {
    CVNFOInfoWrapper refused;
    Build(refused, kVnfoMove);
    calls_.postResult = -7975;
    EXPECT_EQ(_VNFO_FileOperation(refused.GetInfo()), -7975);
    EXPECT_TRUE(Exists("src/d.udc"));
    EXPECT_TRUE(Exists("src/d.ldc"));

    // An existing target would end the next move with kVnfoTargetExists, so dst starts empty
    // whatever the refused move left there.
    std::filesystem::remove_all(dir_.Path() / "dst");
    std::filesystem::create_directories(dir_.Path() / "dst");
    calls_.postResult = 0;
    CVNFOInfoWrapper accepted;
    Build(accepted, kVnfoMove);
    ASSERT_EQ(_VNFO_FileOperation(accepted.GetInfo()), 0);
    EXPECT_FALSE(Exists("src/d.udc"));
    EXPECT_FALSE(Exists("src/d.ldc"));
    EXPECT_EQ(dir_.Read("dst/d.udc"), "dictionary");
}

// A member of the source's folder puts a file of theirs in a source's place,
// before it is copied or after: what is moved is the file first found, and
// theirs stays where they put it.
TEST_F(VnfoFileOperationTest, AMoveRemovesOnlyTheSourcesItCopied) {
    class PlantBeforeSecond : public CvnfoProgress {
      public:
        explicit PlantBeforeSecond(TempDir& dir) : dir_(dir) {}
        bool Step(int done, int, const std::string&) override {
            // Step is called with done at 1 when the first pair is finished and the second is
            // still to come. The planted file has the same name, yet dst/d.ldc must receive
            // "learning", the text of the file it replaced.
            if (done == 1) {
                std::filesystem::remove(dir_.Path() / "src/d.ldc");
                dir_.Write("src/d.ldc", "a member's learning");
            }
            return true;
        }

      private:
        TempDir& dir_;
    };
    SetVnfoProgressFactory([this](void*, const std::u16string&, const std::u16string&, int) {
        return std::make_unique<PlantBeforeSecond>(dir_);
    });
    // The first source is swapped only after its copy was made, so a removal by name alone would
    // delete the planted file.
    calls_.atPost = [this] {
        std::filesystem::remove(dir_.Path() / "src/d.udc");
        dir_.Write("src/d.udc", "a member's dictionary");
    };
    CVNFOInfoWrapper request;
    Build(request, kVnfoMove);
    EXPECT_EQ(_VNFO_FileOperation(request.GetInfo()), 0);
    // The factory captures this, so it must not outlive the test. The check above is an EXPECT so
    // that a failure still gets here.
    SetVnfoProgressFactory(nullptr);
    EXPECT_EQ(dir_.Read("dst/d.udc"), "dictionary");
    EXPECT_EQ(dir_.Read("dst/d.ldc"), "learning");
    EXPECT_EQ(dir_.Read("src/d.udc"), "a member's dictionary");
    EXPECT_EQ(dir_.Read("src/d.ldc"), "a member's learning");
}

// A source that is the user's own link to a file elsewhere: the move takes
// the file's bytes and removes the link, never the file it names.
TEST_F(VnfoFileOperationTest, AMoveOfTheUsersOwnLinkRemovesTheLinkNotTheFile) {
    std::filesystem::create_directory(dir_.Path() / "elsewhere");
    dir_.Write("elsewhere/d.udc", "linked dictionary");
    std::filesystem::remove(dir_.Path() / "src/d.udc");
    std::filesystem::create_symlink(dir_.Path() / "elsewhere/d.udc", dir_.Path() / "src/d.udc");
    CVNFOInfoWrapper request;
    Build(request, kVnfoMove);
    EXPECT_EQ(_VNFO_FileOperation(request.GetInfo()), 0);
    EXPECT_EQ(dir_.Read("dst/d.udc"), "linked dictionary");
    // exists() follows links and would also report a dangling link as absent; is_symlink looks at
    // the link itself.
    EXPECT_FALSE(std::filesystem::is_symlink(dir_.Path() / "src/d.udc"));
    EXPECT_FALSE(Exists("src/d.udc"));
    EXPECT_EQ(dir_.Read("elsewhere/d.udc"), "linked dictionary");
    EXPECT_FALSE(Exists("src/d.ldc"));
}

TEST_F(VnfoFileOperationTest, RefusingPreCallbackTouchesNothing) {
    CVNFOInfoWrapper request;
    Build(request, kVnfoMove);
    calls_.preResult = -7957;
    EXPECT_EQ(_VNFO_FileOperation(request.GetInfo()), -7957);
    EXPECT_TRUE(Exists("src/d.udc"));
    EXPECT_FALSE(Exists("dst/d.udc"));
    EXPECT_EQ(calls_.seen, std::vector<std::string>{"pre"});
}

TEST_F(VnfoFileOperationTest, DeleteTakesEveryListedFile) {
    CVNFOInfoWrapper request;
    request.GetInfo()->nOperation = kVnfoDelete;
    request.AddDeletePath(dir_.File("src/d.udc"));
    // A path that does not exist is skipped: the call still returns 0 and the file listed after it
    // is deleted.
    request.AddDeletePath(dir_.File("src/missing.udc"));
    request.AddDeletePath(dir_.File("src/d.ldc"));
    ASSERT_EQ(_VNFO_FileOperation(request.GetInfo()), 0);
    EXPECT_FALSE(Exists("src/d.udc"));
    EXPECT_FALSE(Exists("src/d.ldc"));
    EXPECT_EQ(request.GetInfo()->pPairs[0].nSrcValue, 0);
    // A deletion has no target, but its pszDst points at an empty text and is not null.
    EXPECT_EQ(request.GetInfo()->pPairs[0].pszDst[0], u'\0');
}

TEST_F(VnfoFileOperationTest, StoppedTransferRemovesWhatItMade) {
    class StopSecond : public CvnfoProgress {
      public:
        bool Step(int done, int total, const std::string&) override {
            EXPECT_EQ(total, 2);
            // With two pairs, done 0 gives true and the first is copied; done 1 gives false, so
            // the copy already made has to be taken back.
            return done < 1;
        }
    };
    SetVnfoProgressFactory([](void*, const std::u16string& title, const std::u16string&, int) {
        EXPECT_EQ(title, u"ファイルの公開");
        return std::make_unique<StopSecond>();
    });
    CVNFOInfoWrapper request;
    Build(request, kVnfoCopy);
    request.SetTitle(plat::Sjis("ファイルの公開"));
    EXPECT_EQ(_VNFO_FileOperation(request.GetInfo()), kVnfoCancelled);
    SetVnfoProgressFactory(nullptr);
    EXPECT_FALSE(Exists("dst/d.udc"));
    EXPECT_FALSE(Exists("dst/d.ldc"));
}

TEST_F(VnfoFileOperationTest, MalformedRequestsAreRefused) {
    EXPECT_EQ(_VNFO_FileOperation(nullptr), kVnfoBadRequest);
    CVNFOInfoWrapper request;
    Build(request, 7);
    EXPECT_EQ(_VNFO_FileOperation(request.GetInfo()), kVnfoBadRequest);
    // With the operation valid again, the null target set next is the only reason left to refuse.
    request.GetInfo()->nOperation = kVnfoCopy;
    request.GetInfo()->pPairs[1].pszDst = nullptr;
    EXPECT_EQ(_VNFO_FileOperation(request.GetInfo()), kVnfoBadRequest);
    // Both refusals come before the pre-callback.
    EXPECT_TRUE(calls_.seen.empty());
}

TEST(VnfoInfoWrapperTest, BlockPointsAtTheWrappersTextsAsItGrows) {
    CVNFOInfoWrapper request;
    VNFO_INFO* info = request.GetInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->nPairs, 0);
    EXPECT_EQ(info->pszTitle, nullptr);
    ASSERT_EQ(request.SetMessage(plat::Sjis("公開しています。")), 1);
    EXPECT_EQ(std::u16string(info->pszMessage), u"公開しています。");
    // info was fetched once, before the 40 additions. Storage that grows may move, so the wrapper
    // has to keep the block's pointers up to date for the old info to remain valid.
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(request.AddPair("a" + std::to_string(i), 32, "b" + std::to_string(i), 17), 1);
    }
    ASSERT_EQ(info->nPairs, 40);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(plat::SjisFromUtf16(info->pPairs[i].pszSrc), "a" + std::to_string(i));
        EXPECT_EQ(plat::SjisFromUtf16(info->pPairs[i].pszDst), "b" + std::to_string(i));
        EXPECT_EQ(info->pPairs[i].nDstValue, 17);
    }
}

}  // namespace
