// INI files read and written with the rules of the Windows profile functions,
// which the settings files shared with other installations rely on:
// - section and key names match without case over ASCII letters only (a
//   Shift-JIS trail byte is never folded);
// - names and values are trimmed; one pair of enclosing quotes (" or ') is
//   removed from a value on read;
// - an integer is an optional sign and leading digits ("12ab" is 12, "ab" is 0);
// - CR LF and LF both end a line; lines starting with ";" are comments; a line
//   that is neither a section header, a comment nor "key=value" is skipped;
// - the first of two equal sections, and of two equal keys in it, wins;
// - a write creates the file and keeps every other line as it was; the file is
//   replaced through a temporary file, so a failed write leaves it unchanged;
// - a change by another process is seen at the next call: the parsed file is
//   cached per process and read again when its identity, size or time changes;
// - the file is read as OpenForReading (fileSystem.h) reads one: a link in a
//   folder others may change, a fifo or a device is no file to read, and
//   never replaced by a write either.
// File names are Shift-JIS program text; they are UTF-8 on disk.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class IniFile {
  public:
    using KeyValue = std::pair<std::string, std::string>;

    // A settings file is some kilobytes; one larger than this (a sparse file
    // put where the user reads settings claims any size) is not read: it
    // counts as a file that cannot be read, and is never replaced.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    explicit IniFile(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& FileName() const { return fileName_; }

    // The value of a key, nullopt when the file, section or key is absent.
    std::optional<std::string> GetString(std::string_view section, std::string_view key) const;
    // The value as an integer, nullopt when absent or empty.
    std::optional<int> GetInt(std::string_view section, std::string_view key) const;
    // The keys of a section with their values as written (trimmed, quotes
    // kept), nullopt when the section is absent.
    std::optional<std::vector<KeyValue>> GetSection(std::string_view section) const;
    // Every section name, in file order, each once.
    std::vector<std::string> GetSectionNames() const;
    // Every key name of a section, in file order, each once.
    std::vector<std::string> GetKeyNames(std::string_view section) const;

    struct Section {
        std::string name;
        // The keys as GetString reads them (quotes removed), in file order,
        // the first of equal names only.
        std::vector<KeyValue> keys;
    };
    // The whole file read in one pass: every section as GetSectionNames
    // orders them, each with its keys. For files of many sections, where a
    // GetString per key would scan the file again each time.
    std::vector<Section> ReadSections() const;
    // The sections of a file's text already read, as ReadSections gives them.
    static std::vector<Section> ParseSections(const std::string& content);

    // Sets a key, creating the section and the file as needed. False when the
    // file cannot be read or replaced, or when a name or the value cannot be
    // stored in a line (line breaks, "=" or ";" starting a key, "]" in a
    // section name, a name ending in a lead byte).
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Removes the first equal key of the first equal section. True when the
    // key is absent afterwards.
    bool DeleteKey(std::string_view section, std::string_view key);
    // Removes every section of that name with its lines. True when no such
    // section is left.
    bool DeleteSection(std::string_view section);
    // Leaves the section without keys (its comments stay), creating it when
    // absent; always writes the file and gives the write's success.
    bool WriteEmptySection(std::string_view section);

  private:
    std::string fileName_;
};

// An integer as the profile functions read it: optional sign and leading
// digits; no digits is 0; values beyond 32 bits are held at the limit.
int ParseProfileInt(std::string_view text);

}  // namespace plat
