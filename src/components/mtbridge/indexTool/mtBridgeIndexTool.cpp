// Build step: turns the EDICT file (EUC-JP) into the glossing engine's
// dictionary index. Usage: mtbridge_index_tool <edict> <index out>.
// The index is written beside its final name and renamed over it, so a
// failed build never leaves half an index.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "components/mtbridge/gloss/glossIndexWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <edict file> <index file>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream raw;
    raw << in.rdbuf();
    size_t entries = 0;
    const std::string index = gloss::BuildGlossIndexFromEdict(raw.str(), &entries);
    if (entries == 0) {
        std::fprintf(stderr, "%s holds no dictionary entries\n", argv[1]);
        return 1;
    }
    const std::string temporary = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(index.data(), static_cast<std::streamsize>(index.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, argv[2], failed);
    if (failed) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], failed.message().c_str());
        return 1;
    }
    std::printf("%zu entries, %zu bytes\n", entries, index.size());
    return 0;
}
