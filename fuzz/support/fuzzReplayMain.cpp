// Runs a fuzz target without libFuzzer, for the compilers and build trees
// that have none: every seed as it is, then a fixed number of inputs mutated
// from the seeds by a fixed random sequence, so that an input that fails here
// fails again on every run. A failing input is written to the current folder
// before it is run, to be replayed by the libFuzzer build.
//
// usage: fuzz_<name> [-runs=N] <seed file or folder>...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

bool ReadFile(const std::filesystem::path& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool CollectSeeds(const std::string& place, std::vector<Bytes>& seeds) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(place, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(place, error)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        if (error) {
            return false;
        }
    } else {
        files.emplace_back(place);
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        Bytes bytes;
        if (!ReadFile(file, bytes)) {
            std::fprintf(stderr, "cannot read seed %s\n", file.c_str());
            return false;
        }
        seeds.push_back(std::move(bytes));
    }
    return true;
}

// One to four edits of the kinds that break parsers: flipped bits, boundary
// bytes, cut, repeated and inserted ranges, and a splice with another seed.
Bytes Mutate(const std::vector<Bytes>& seeds, std::mt19937& random) {
    auto pick = [&](std::size_t bound) {
        return bound == 0 ? std::size_t{0}
                          : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    Bytes data = seeds[pick(seeds.size())];
    static constexpr std::uint8_t kBoundary[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    const std::size_t edits = 1 + pick(4);
    for (std::size_t i = 0; i < edits; ++i) {
        const std::size_t at = pick(data.size() + 1);
        switch (pick(6)) {
            case 0:
                if (at < data.size()) {
                    data[at] ^= static_cast<std::uint8_t>(1u << pick(8));
                }
                break;
            case 1:
                if (at < data.size()) {
                    data[at] = kBoundary[pick(std::size(kBoundary))];
                }
                break;
            case 2:
                data.erase(data.begin() + at, data.begin() + at + pick(data.size() - at + 1));
                break;
            case 3: {
                const std::size_t length = pick(data.size() - at + 1);
                const Bytes range(data.begin() + at, data.begin() + at + length);
                data.insert(data.begin() + at, range.begin(), range.end());
                break;
            }
            case 4: {
                Bytes noise(1 + pick(16));
                for (auto& byte : noise) {
                    byte = static_cast<std::uint8_t>(pick(256));
                }
                data.insert(data.begin() + at, noise.begin(), noise.end());
                break;
            }
            default: {
                const Bytes& other = seeds[pick(seeds.size())];
                const std::size_t from = pick(other.size() + 1);
                data.resize(at);
                data.insert(data.end(), other.begin() + from, other.end());
                break;
            }
        }
    }
    return data;
}

void KeepInput(const Bytes& data) {
    std::ofstream out("fuzz-last-input", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 2000;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("-runs=")) {
            runs = std::strtol(argv[i] + 6, nullptr, 10);
        } else if (!CollectSeeds(argv[i], seeds)) {
            return 2;
        }
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds given\n");
        return 2;
    }
    for (const Bytes& seed : seeds) {
        KeepInput(seed);
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
    }
    std::mt19937 random(20261213);
    for (long run = 0; run < runs; ++run) {
        const Bytes data = Mutate(seeds, random);
        KeepInput(data);
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
    std::remove("fuzz-last-input");
    std::printf("%zu seeds and %ld mutated inputs ran\n", seeds.size(), runs);
    return 0;
}
