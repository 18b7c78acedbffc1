/*
 * Decides whether two paths mean one file, first by asking the file system and then, if either
 * file cannot be found, by comparing normalised paths. Empty paths and errors count as different.
 */
#include "client/app/quorinSameFile.h"

#include <filesystem>
#include <system_error>

#include "platform/codePage.h"

namespace {

std::filesystem::path DiskPath(std::string_view sjis) {
    return std::filesystem::path(plat::Utf8FromSjis(sjis));
}

}  // namespace

bool QuorinIsSameFile(std::string_view first, std::string_view second) {
    if (first.empty() || second.empty()) {
        return false;
    }
    const std::filesystem::path a = DiskPath(first);
    const std::filesystem::path b = DiskPath(second);
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) {
        return true;
    }
    // Both files exist, so the negative answer above is final and spelling no longer matters.
    if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error)) {
        return false;
    }
    // A file that is not (or no longer) on disk: its spelled-out path.
    const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, error);
    if (error) {
        return false;
    }
    const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, error);
    return !error && canonicalA == canonicalB;
}
