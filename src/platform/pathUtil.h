// Path helpers over the program's Shift-JIS path text. File paths use "/" and
// a folder value ends with "/"; registry key paths are names and keep "\\".
// Every "ends with a separator" test looks at the last character, never the
// last byte: a Shift-JIS trail byte may equal '\\'.
#pragma once

#include <string>
#include <string_view>

// Separator of file paths.
inline constexpr char kPathSeparator = '/';
// Separator of registry key paths.
inline constexpr char kKeySeparator = '\\';

// Joins the base and the non-empty parts with single "/": none is added after
// an empty base or after a text that already ends with "/", and a part's own
// leading "/" is dropped when the text before it ends with one.
std::string CombinePath(std::string_view base, std::string_view part1, std::string_view part2 = {},
                        std::string_view part3 = {}, std::string_view part4 = {});

// The same join for registry key paths, with "\\" between the parts.
std::string CombineKeyPath(std::string_view base, std::string_view part1,
                           std::string_view part2 = {}, std::string_view part3 = {},
                           std::string_view part4 = {});

// Appends the folder separator "/" (the name is the one callers know) to a
// non-empty path whose last character is not "/".
std::string AddBackslash(std::string_view path);

// Full path of the file of the module that holds addressInModule (any
// function or object of a shared library); null means the program itself
// (/proc/self/exe). Empty when the system cannot tell or when the path
// cannot be written in Shift-JIS.
std::string GetModulePath(const void* addressInModule = nullptr);

// The folder of GetModulePath, ending with "/"; empty when the path is unknown.
std::string GetModuleDir(const void* addressInModule = nullptr);

// True for a path on a network share, written "//server/share/...".
bool IsNetworkSharePath(std::string_view path);

// True for the root folder "/".
bool IsRootPath(std::string_view path);

// Removes the last `levels` (at least 1) folder parts and returns the folder
// left, ending with "/". The root is never removed; an empty path or the root
// comes back unchanged, and a relative path runs out at "".
std::string UpDirectory(std::string_view path, int levels);

// UpDirectory by one level.
std::string ParentDirectory(std::string_view path);

// The absolute form of a "/" path: a relative path is taken inside
// baseFolder, "." and ".." parts are resolved (".." never climbs above the
// root) and a final "/" is kept. "" for an empty path, or for a relative
// one without an absolute base folder.
std::string MakeFullPath(std::string_view path, std::string_view baseFolder);

// The path with the extension of its last name replaced by extension ("txt"
// or ".txt"); an empty extension removes it.
std::string ChangeFileExt(std::string_view path, std::string_view extension);

// Splits a path into its folder (up to and with the last "/") and its name
// (name and extension).
void SplitPathDirName(std::string_view path, std::string& folder, std::string& name);

// The extension of the last name with its dot, "" when there is none. A name
// that only starts with a dot (".profile") has no extension.
std::string GetPathExt(std::string_view path);
