// Console start of the program until the window shell exists: reports the
// install tree it runs from.
#include <cstdio>
#include <filesystem>
#include <system_error>

int main() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::fprintf(stderr, "tolvane: cannot find the program folder: %s\n", ec.message().c_str());
        return 1;
    }
    std::printf("tolvane: program folder %s/\n", exe.parent_path().c_str());
    return 0;
}
