#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "client/app/quorinInstanceChannel.h"
#include "support/runtimeDir.h"
#include "support/tempDir.h"

namespace {

using namespace quorin;

using testsupport::RuntimeDir;

TEST(QuorinInstanceChannel, RequestsRoundTripAndMalformedOnesAreRefused) {
    HandOverRequest request{{"/tmp/a b.txt", "", std::string("/x/\x83\x5c\n.qej", 11)}};
    std::string bytes = EncodeRequest(request);
    std::optional<HandOverRequest> back = DecodeRequest(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->files, request.files);

    EXPECT_FALSE(DecodeRequest("XXXX" + bytes.substr(4)));
    EXPECT_FALSE(DecodeRequest(bytes.substr(0, bytes.size() - 1)));
    EXPECT_FALSE(DecodeRequest(bytes + "!"));
    std::string huge = bytes.substr(0, 8) + std::string("\xFF\xFF\xFF\x7F", 4);
    EXPECT_FALSE(DecodeRequest(huge));
    EXPECT_TRUE(DecodeRequest(EncodeRequest({})));
}

TEST(QuorinInstanceChannel, OnlyPeersOfTheSameUserAreAccepted) {
    EXPECT_TRUE(IsAcceptedPeer(1000, 1000));
    EXPECT_FALSE(IsAcceptedPeer(0, 1000));
    EXPECT_FALSE(IsAcceptedPeer(1001, 1000));
}

TEST(QuorinInstanceChannel, NamesBecomeAbsoluteAgainstTheCurrentFolder) {
    std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(MakeAbsolutePath("doc/a.txt"), here + "/doc/a.txt");
    EXPECT_EQ(MakeAbsolutePath("./b/../c.txt"), here + "/c.txt");
    EXPECT_EQ(MakeAbsolutePath("/abs/x.txt"), "/abs/x.txt");
}

TEST(QuorinInstanceChannel, TheRuntimeFolderIsPrivateAndAForeignModeIsRefused) {
    testsupport::TempDir dir;
    RuntimeDir runtime(dir.Folder());
    std::string folder;
    ASSERT_EQ(PrepareRuntimeFolder(&folder), 0);
    EXPECT_EQ(folder, dir.File("tolvane") + "/");
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    chmod(folder.c_str(), 0755);
    EXPECT_EQ(PrepareRuntimeFolder(&folder), EPERM);
}

TEST(QuorinInstanceChannel, TheSecondLockFailsAndTheHandOverGetsTheRealResult) {
    testsupport::TempDir dir;
    RuntimeDir runtime(dir.Folder());
    std::string folder;
    ASSERT_EQ(PrepareRuntimeFolder(&folder), 0);

    CquorinInstanceLock first;
    CquorinInstanceLock second;
    int error = 0;
    EXPECT_TRUE(first.Acquire(folder, &error));
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(second.Acquire(folder, &error));

    // Nobody listens yet: the second instance gives up after its wait.
    EXPECT_EQ(SendHandOver(folder, {}, 0), kHandOverNoAnswer);

    CquorinInstanceServer server;
    ASSERT_EQ(server.Listen(folder), 0);
    EXPECT_EQ(server.Accept(), nullptr);

    int result = -1;
    std::thread client([&] { result = SendHandOver(folder, {{"/a.txt", "/b.txt"}}, 5); });
    std::unique_ptr<CquorinHandOverCall> call;
    for (int i = 0; i < 500 && !call; ++i) {
        call = server.Accept();
        if (!call) {
            usleep(10000);
        }
    }
    ASSERT_TRUE(call);
    EXPECT_EQ(call->Request().files, (std::vector<std::string>{"/a.txt", "/b.txt"}));
    call->Answer(kHandOverFailed);
    client.join();
    EXPECT_EQ(result, kHandOverFailed);

    first.Release();
    EXPECT_TRUE(second.Acquire(folder, &error));
}

TEST(QuorinInstanceChannel, AConnectionThatSendsGarbageIsDroppedAndTheNextServed) {
    testsupport::TempDir dir;
    RuntimeDir runtime(dir.Folder());
    std::string folder;
    ASSERT_EQ(PrepareRuntimeFolder(&folder), 0);
    CquorinInstanceServer server;
    ASSERT_EQ(server.Listen(folder), 0);

    int garbage = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = folder + "instance.sock";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(connect(garbage, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(write(garbage, "GARBAGE!", 8), 8);

    int result = -1;
    std::thread client([&] { result = SendHandOver(folder, {}, 5); });
    std::unique_ptr<CquorinHandOverCall> call;
    for (int i = 0; i < 500 && !call; ++i) {
        call = server.Accept();
        if (!call) {
            usleep(10000);
        }
    }
    ASSERT_TRUE(call);
    EXPECT_TRUE(call->Request().files.empty());
    call->Answer(kHandOverOpened);
    client.join();
    EXPECT_EQ(result, kHandOverOpened);
    close(garbage);
}

}  // namespace
