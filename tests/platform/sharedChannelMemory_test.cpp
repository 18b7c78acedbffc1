#include "platform/sharedChannelMemory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

// The runtime folder of the test's own, the process's own put back after.
class RuntimeFolder {
  public:
    RuntimeFolder() {
        const char* saved = std::getenv("XDG_RUNTIME_DIR");
        saved_ = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/tv-runtime-XXXXXX";
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~RuntimeFolder() {
        Empty();
        rmdir(path_.c_str());
        if (saved_) {
            setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }
    const std::string& Path() const { return path_; }
    std::string KeyFile() const { return path_ + "/tolvane-channel.key"; }
    void Empty() const { unlink(KeyFile().c_str()); }

  private:
    std::string path_;
    std::optional<std::string> saved_;
};

}  // namespace

// Whoever knows the user id and the runtime folder's path cannot tell a
// block's name, and so cannot make it first: the name holds a key that only
// the runtime folder keeps, the same for every process of that folder.
TEST(SharedChannelMemory, ANameHoldsAKeyOnlyTheRuntimeFolderKeeps) {
    RuntimeFolder runtime;
    ASSERT_FALSE(runtime.Path().empty());
    const std::string name = "TEST-Channel.TolvaneComm.FileMap";
    const std::string first = plat::SharedChannelMemory::ObjectName(name);
    EXPECT_EQ(plat::SharedChannelMemory::ObjectName(name), first);
    std::string key;
    std::getline(std::ifstream(runtime.KeyFile()), key);
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(first, "/" + name + ".v2." + key + "." + std::to_string(geteuid()));
    struct stat status {};
    ASSERT_EQ(stat(runtime.KeyFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // The key gone, as with a new runtime folder of the same path: another
    // name.
    runtime.Empty();
    EXPECT_NE(plat::SharedChannelMemory::ObjectName(name), first);

    // A damaged key is replaced, and a folder others may change keeps none.
    std::ofstream(runtime.KeyFile()) << "not a key";
    EXPECT_NE(plat::SharedChannelMemory::ObjectName(name).find(".v2."), std::string::npos);
    std::getline(std::ifstream(runtime.KeyFile()), key);
    EXPECT_EQ(key.size(), 32u);
    runtime.Empty();
    ASSERT_EQ(chmod(runtime.Path().c_str(), 0777), 0);
    plat::SharedChannelMemory::ObjectName(name);
    EXPECT_NE(access(runtime.KeyFile().c_str(), F_OK), 0);
}
