/*
 * Cuts and joins Shift-JIS path text. Splitting off a name, finding an extension and going up a
 * folder all rest on one scan for the last separator, and both joins share one loop that differs
 * only in its separator. The module functions ask the system for a UTF-8 name and convert it
 * before cutting it. Apart from those lookups the work is on text alone, so a path need not exist.
 */
#include "platform/pathUtil.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

std::string JoinParts(char separator, std::initializer_list<std::string_view> parts) {
    std::string result;
    for (std::string_view part : parts) {
        // Skipped before a separator is added, so an empty part in the middle does not double it.
        if (part.empty()) {
            continue;
        }
        if (!result.empty()) {
            // An empty result takes no separator, which keeps a relative first part relative.
            // After "a/", the part "/b" loses its slash and gives "a/b".
            if (!plat::SjisEndsWithChar(result, separator)) {
                result += separator;
            } else if (part.front() == separator) {
                part.remove_prefix(1);
            }
        }
        result += part;
    }
    return result;
}

// Offset just past the last separator of the path, 0 when there is none.
// Steps by character so that a trail byte is never taken for a separator.
size_t NameStart(std::string_view path) {
    size_t start = 0;
    for (size_t pos = 0; pos < path.size(); pos += plat::SjisCharLength(path, pos)) {
        if (path[pos] == kPathSeparator) {
            // A path that ends with a separator gives its full length, so its name is empty:
            // "a/b/" gives 4.
            start = pos + 1;
        }
    }
    return start;
}

// Offset of the dot that starts the extension of the last name, npos when the
// name has none.
size_t ExtensionStart(std::string_view path) {
    size_t nameStart = NameStart(path);
    size_t dot = std::string_view::npos;
    for (size_t pos = nameStart; pos < path.size(); pos += plat::SjisCharLength(path, pos)) {
        // A later dot replaces an earlier one, so "a.tar.gz" gives 5; dots in folder names lie
        // before the start of the scan.
        if (path[pos] == '.' && pos > nameStart) {
            dot = pos;
        }
    }
    return dot;
}

std::string ReadLink(const char* link) {
    std::string target(256, '\0');
    for (;;) {
        ssize_t n = readlink(link, target.data(), target.size());
        if (n < 0) {
            return {};
        }
        // readlink cuts a long target without an error, so a completely filled buffer may hold
        // only part of it and the call is repeated with twice the room.
        if (static_cast<size_t>(n) < target.size()) {
            target.resize(static_cast<size_t>(n));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

std::string ModuleFileName(const void* addressInModule) {
    if (addressInModule == nullptr) {
        return ReadLink("/proc/self/exe");
    }
    Dl_info info{};
    if (dladdr(addressInModule, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    // The program itself is reported by the name it was started with, which
    // may be relative or bare; its link in /proc is exact.
    std::string_view name = info.dli_fname;
    if (name.find('/') == std::string_view::npos) {
        return ReadLink("/proc/self/exe");
    }
    // Given a null buffer, realpath allocates the result with malloc, hence free as the deleter; a
    // failure gives null and so an empty name.
    std::unique_ptr<char, decltype(&free)> resolved(realpath(info.dli_fname, nullptr), &free);
    return resolved ? std::string(resolved.get()) : std::string();
}

}  // namespace

std::string CombinePath(std::string_view base, std::string_view part1, std::string_view part2,
                        std::string_view part3, std::string_view part4) {
    return JoinParts(kPathSeparator, {base, part1, part2, part3, part4});
}

std::string CombineKeyPath(std::string_view base, std::string_view part1, std::string_view part2,
                           std::string_view part3, std::string_view part4) {
    return JoinParts(kKeySeparator, {base, part1, part2, part3, part4});
}

std::string AddBackslash(std::string_view path) {
    std::string result(path);
    // An empty path stays empty, since a lone separator would name the root.
    if (!result.empty() && !plat::SjisEndsWithChar(result, kPathSeparator)) {
        result += kPathSeparator;
    }
    return result;
}

std::string GetModulePath(const void* addressInModule) {
    size_t lost = 0;
    std::string path = plat::SjisFromUtf8(ModuleFileName(addressInModule), &lost);
    // A name that Shift-JIS cannot hold would come back as another file's.
    return lost == 0 ? path : std::string();
}

std::string GetModuleDir(const void* addressInModule) {
    std::string path = GetModulePath(addressInModule);
    return path.substr(0, NameStart(path));
}

bool IsNetworkSharePath(std::string_view path) {
    return path.size() >= 2 && path[0] == kPathSeparator && path[1] == kPathSeparator;
}

bool IsRootPath(std::string_view path) {
    return path.size() == 1 && path[0] == kPathSeparator;
}

std::string UpDirectory(std::string_view path, int levels) {
    std::string result(path);
    for (int i = 0; i < std::max(levels, 1); ++i) {
        if (result.empty() || IsRootPath(result)) {
            break;
        }
        // The closing separator goes first, or NameStart would return the full length and nothing
        // would be removed: "/a/b/" becomes "/a/b", then "/a/".
        if (plat::SjisEndsWithChar(result, kPathSeparator)) {
            result.pop_back();
        }
        result.resize(NameStart(result));
    }
    return result;
}

std::string ParentDirectory(std::string_view path) {
    return UpDirectory(path, 1);
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
    // With no extension the offset is npos, which min turns into the path's length, so the whole
    // path is kept and "name" with "txt" becomes "name.txt".
    std::string result(path.substr(0, std::min(ExtensionStart(path), path.size())));
    if (!extension.empty() && extension.front() != '.') {
        result += '.';
    }
    result += extension;
    return result;
}

// The path must not be a view into folder, which is overwritten before the name is copied.
void SplitPathDirName(std::string_view path, std::string& folder, std::string& name) {
    size_t start = NameStart(path);
    folder.assign(path.substr(0, start));
    name.assign(path.substr(start));
}

std::string MakeFullPath(std::string_view path, std::string_view baseFolder) {
    if (path.empty()) {
        return "";
    }
    std::string text(path);
    if (text.front() != '/') {
        if (baseFolder.empty() || baseFolder.front() != '/') {
            return "";
        }
        text = std::string(baseFolder) + "/" + text;
    }
    // "/" is never a Shift-JIS trail byte, so the parts split by byte.
    const bool folder = text.back() == '/';
    // Parts are resolved as text, without looking at links on disk. The path "../c/" in "/a/b" is
    // split from "/a/b/../c/": ".." takes "b" away again, and the result is "/a/c/".
    std::vector<std::string> parts;
    size_t start = 1;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string part = text.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& part : parts) {
        out += "/" + part;
    }
    // When ".." has removed every part, the root is still returned as "/".
    if (out.empty() || folder) {
        out += "/";
    }
    return out;
}

std::string GetPathExt(std::string_view path) {
    size_t dot = ExtensionStart(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}
