#include "platform/iniFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "platform/asciiNoCase.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/sjisChar.h"

namespace plat {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Blanks are single bytes below 0x40, so they are never the trail byte of a
// double-byte character and can be cut from either end byte by byte.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t pos = 0; pos < a.size();) {
        size_t length = SjisCharLength(a, pos);
        if (length == 2) {
            if (a.compare(pos, 2, b.substr(pos, 2)) != 0) {
                return false;
            }
        } else if (AsciiLower(a[pos]) != AsciiLower(b[pos])) {
            return false;
        }
        pos += length;
    }
    return true;
}

size_t FindChar(std::string_view text, char c) {
    for (size_t pos = 0; pos < text.size(); pos += SjisCharLength(text, pos)) {
        if (text[pos] == c) {
            return pos;
        }
    }
    return std::string_view::npos;
}

enum class LineKind { kOther, kSection, kKey };

struct Line {
    size_t begin = 0;  // first byte of the line
    size_t end = 0;    // end of its text, before the line break
    size_t next = 0;   // first byte of the following line
    LineKind kind = LineKind::kOther;
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed, quotes kept
};

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

FileIdentity IdentityOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// One parsed state of a file. Shared read-only between calls; a change makes
// a new one.
struct Parsed {
    bool readable = true;  // false: the file exists but could not be read
    bool exists = false;
    FileIdentity identity;
    std::string content;
    std::vector<Line> lines;
};

std::vector<Line> ParseLines(const std::string& content) {
    std::vector<Line> lines;
    // A file of many lines (a team's records) is not moved as it grows.
    lines.reserve(static_cast<size_t>(std::ranges::count(content, '\n')) + 1);
    bool inSection = false;
    size_t begin = 0;
    while (begin < content.size()) {
        size_t lf = content.find('\n', begin);
        Line line;
        line.begin = begin;
        line.next = lf == std::string::npos ? content.size() : lf + 1;
        line.end = lf == std::string::npos ? content.size() : lf;
        if (line.end > begin && content[line.end - 1] == '\r') {
            --line.end;
        }
        std::string_view text = Trim(std::string_view(content).substr(begin, line.end - begin));
        if (!text.empty() && text.front() == '[') {
            size_t close = FindChar(text.substr(1), ']');
            if (close != std::string_view::npos) {
                line.kind = LineKind::kSection;
                line.name = Trim(text.substr(1, close));
                inSection = true;
            }
        } else if (inSection && !text.empty() && text.front() != ';') {
            size_t equals = FindChar(text, '=');
            std::string_view name = equals == std::string_view::npos ? std::string_view()
                                                                     : Trim(text.substr(0, equals));
            if (!name.empty()) {
                line.kind = LineKind::kKey;
                line.name = name;
                line.value = Trim(text.substr(equals + 1));
            }
        }
        lines.push_back(std::move(line));
        begin = lines.back().next;
    }
    return lines;
}

// Read as every reading by path is: a settings file in a folder others may
// change (one exported to a team's folder, or received) is never read
// through a member's link, nor waited on as a fifo.
std::shared_ptr<const Parsed> ReadFile(const std::string& fileName) {
    auto parsed = std::make_shared<Parsed>();
    int fd = -1;
    uint64_t size = 0;
    if (const int error = OpenForReading(fileName, &fd, &size); error != 0) {
        parsed->readable = error == ENOENT;
        return parsed;
    }
    struct stat st {};
    bool ok = size <= IniFile::kMaxFileBytes && fstat(fd, &st) == 0 &&
              ReadFromDescriptorUpTo(fd, IniFile::kMaxFileBytes, &parsed->content) == 0;
    close(fd);
    if (!ok) {
        parsed->readable = false;
        parsed->content.clear();
        return parsed;
    }
    parsed->exists = true;
    parsed->identity = IdentityOf(st);
    parsed->lines = ParseLines(parsed->content);
    return parsed;
}

// Parsed files of this process by UTF-8 name. A lookup checks the file's
// identity first, so another writer's change is read at the next call.
class Cache {
  public:
    std::shared_ptr<const Parsed> Get(const std::string& fileName, const std::string& utf8Name) {
        struct stat st {};
        bool present = stat(utf8Name.c_str(), &st) == 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = files_.find(utf8Name);
            if (it != files_.end() && present && it->second->exists &&
                it->second->identity == IdentityOf(st)) {
                return it->second;
            }
        }
        std::shared_ptr<const Parsed> parsed = ReadFile(fileName);
        std::lock_guard<std::mutex> lock(mutex_);
        if (parsed->exists) {
            files_[utf8Name] = parsed;
        } else {
            files_.erase(utf8Name);
        }
        return parsed;
    }

  private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Parsed>> files_;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::shared_ptr<const Parsed> Load(const std::string& fileName) {
    size_t lost = 0;
    std::string utf8Name = Utf8FromSjis(fileName, &lost);
    if (fileName.empty() || lost != 0) {
        auto unusable = std::make_shared<Parsed>();
        unusable->readable = false;
        return unusable;
    }
    return TheCache().Get(fileName, utf8Name);
}

// Index of the header of the first section of that name, npos when absent.
size_t FindSection(const Parsed& file, std::string_view section) {
    for (size_t i = 0; i < file.lines.size(); ++i) {
        if (file.lines[i].kind == LineKind::kSection && NamesEqual(file.lines[i].name, section)) {
            return i;
        }
    }
    return std::string::npos;
}

// Index one past the last line of the section whose header is at index header.
size_t SectionEnd(const Parsed& file, size_t header) {
    size_t i = header + 1;
    while (i < file.lines.size() && file.lines[i].kind != LineKind::kSection) {
        ++i;
    }
    return i;
}

size_t FindKey(const Parsed& file, size_t header, std::string_view key) {
    for (size_t i = header + 1; i < SectionEnd(file, header); ++i) {
        if (file.lines[i].kind == LineKind::kKey && NamesEqual(file.lines[i].name, key)) {
            return i;
        }
    }
    return std::string::npos;
}

std::string RemoveQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        SjisEndsWithChar(value, value.front())) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A name whose last byte is a lead byte would take the "]" or "=" written
// after it as its trail byte, so the reader could never find it again.
bool EndsInLeadByte(std::string_view name) {
    return !name.empty() && SjisLastCharOffset(name) == name.size() - 1 &&
           IsSjisLeadByte(static_cast<unsigned char>(name.back()));
}

bool IsWritableSectionName(std::string_view section) {
    return !HasLineBreak(section) && FindChar(section, ']') == std::string_view::npos &&
           !EndsInLeadByte(section);
}

bool IsWritableKeyName(std::string_view key) {
    return !key.empty() && !HasLineBreak(key) && FindChar(key, '=') == std::string_view::npos &&
           key.front() != ';' && key.front() != '[' && !EndsInLeadByte(key);
}

// Text appended after the last line starts a line of its own: a last line
// without LF (or ended by a CR alone, which is no line end) gets one first.
void EndLastLine(std::string* content, std::string_view lineBreak) {
    if (!content->empty() && content->back() != '\n') {
        content->append(lineBreak);
    }
}

// The line break the file already uses; CR LF for a new file, as the Windows
// programs that share these files write it.
std::string_view LineBreakOf(const Parsed& file) {
    size_t lf = file.content.find('\n');
    if (lf != std::string::npos && (lf == 0 || file.content[lf - 1] != '\r')) {
        return "\n";
    }
    return "\r\n";
}

// The file is replaced through a temporary file in its folder, so a failure
// leaves the previous file as it was.
bool Replace(const std::string& fileName, const std::string& content) {
    return ReplaceFileContents(fileName, content) == 0;
}

// Every section with its keys, the first of equal names only.
std::vector<IniFile::Section> SectionsOfLines(const std::vector<Line>& lines) {
    std::vector<IniFile::Section> sections;
    std::unordered_set<std::string> seenSections;
    std::unordered_set<std::string> seenKeys;
    // Lines of a second section of an already seen name are not read: the
    // first one wins, as for GetString.
    bool reading = false;
    for (const Line& line : lines) {
        if (line.kind == LineKind::kSection) {
            reading = seenSections.insert(SjisFoldAscii(line.name)).second;
            if (reading) {
                sections.push_back({line.name, {}});
                seenKeys.clear();
            }
        } else if (line.kind == LineKind::kKey && reading &&
                   seenKeys.insert(SjisFoldAscii(line.name)).second) {
            sections.back().keys.emplace_back(line.name, RemoveQuotes(line.value));
        }
    }
    return sections;
}

}  // namespace

int ParseProfileInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    value = negative ? -value : value;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

std::optional<std::string> IniFile::GetString(std::string_view section,
                                              std::string_view key) const {
    std::shared_ptr<const Parsed> file = Load(fileName_);
    size_t header = FindSection(*file, Trim(section));
    if (header == std::string::npos) {
        return std::nullopt;
    }
    size_t line = FindKey(*file, header, Trim(key));
    if (line == std::string::npos) {
        return std::nullopt;
    }
    return RemoveQuotes(file->lines[line].value);
}

std::optional<int> IniFile::GetInt(std::string_view section, std::string_view key) const {
    std::optional<std::string> text = GetString(section, key);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return ParseProfileInt(*text);
}

std::optional<std::vector<IniFile::KeyValue>> IniFile::GetSection(std::string_view section) const {
    std::shared_ptr<const Parsed> file = Load(fileName_);
    size_t header = FindSection(*file, Trim(section));
    if (header == std::string::npos) {
        return std::nullopt;
    }
    std::vector<KeyValue> pairs;
    for (size_t i = header + 1; i < SectionEnd(*file, header); ++i) {
        if (file->lines[i].kind == LineKind::kKey) {
            pairs.emplace_back(file->lines[i].name, file->lines[i].value);
        }
    }
    return pairs;
}

std::vector<std::string> IniFile::GetSectionNames() const {
    std::shared_ptr<const Parsed> file = Load(fileName_);
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const Line& line : file->lines) {
        if (line.kind == LineKind::kSection && seen.insert(SjisFoldAscii(line.name)).second) {
            names.push_back(line.name);
        }
    }
    return names;
}

std::vector<std::string> IniFile::GetKeyNames(std::string_view section) const {
    std::shared_ptr<const Parsed> file = Load(fileName_);
    std::vector<std::string> names;
    size_t header = FindSection(*file, Trim(section));
    if (header == std::string::npos) {
        return names;
    }
    for (size_t i = header + 1; i < SectionEnd(*file, header); ++i) {
        if (file->lines[i].kind == LineKind::kKey &&
            FindKey(*file, header, file->lines[i].name) == i) {
            names.push_back(file->lines[i].name);
        }
    }
    return names;
}

std::vector<IniFile::Section> IniFile::ReadSections() const {
    return SectionsOfLines(Load(fileName_)->lines);
}

std::vector<IniFile::Section> IniFile::ParseSections(const std::string& content) {
    return SectionsOfLines(ParseLines(content));
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    value = Trim(value);
    if (!IsWritableSectionName(section) || !IsWritableKeyName(key) || HasLineBreak(value)) {
        return false;
    }
    std::shared_ptr<const Parsed> file = Load(fileName_);
    if (!file->readable) {
        return false;
    }
    std::string_view lineBreak = LineBreakOf(*file);
    const std::string& old = file->content;
    size_t header = FindSection(*file, section);
    std::string content;
    if (header == std::string::npos) {
        content = old;
        EndLastLine(&content, lineBreak);
        content.append("[").append(section).append("]").append(lineBreak);
        content.append(key).append("=").append(value).append(lineBreak);
        return Replace(fileName_, content);
    }
    size_t line = FindKey(*file, header, key);
    if (line != std::string::npos) {
        const Line& found = file->lines[line];
        if (found.value == value) {
            return true;
        }
        content = old.substr(0, found.begin) + found.name + "=" + std::string(value) +
                  old.substr(found.end);
        return Replace(fileName_, content);
    }
    // A new key goes after the last key of the section, so the blank lines
    // and comments that lead to the next section stay where they are.
    size_t after = header;
    for (size_t i = header + 1; i < SectionEnd(*file, header); ++i) {
        if (file->lines[i].kind == LineKind::kKey) {
            after = i;
        }
    }
    const Line& previous = file->lines[after];
    content = old.substr(0, previous.next);
    EndLastLine(&content, lineBreak);
    content.append(key).append("=").append(value).append(lineBreak);
    content += old.substr(previous.next);
    return Replace(fileName_, content);
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    std::shared_ptr<const Parsed> file = Load(fileName_);
    if (!file->readable) {
        return false;
    }
    size_t header = FindSection(*file, Trim(section));
    size_t line = header == std::string::npos ? header : FindKey(*file, header, Trim(key));
    if (line == std::string::npos) {
        return true;
    }
    const std::string& old = file->content;
    return Replace(fileName_,
                   old.substr(0, file->lines[line].begin) + old.substr(file->lines[line].next));
}

bool IniFile::DeleteSection(std::string_view section) {
    std::shared_ptr<const Parsed> file = Load(fileName_);
    if (!file->readable) {
        return false;
    }
    section = Trim(section);
    std::string content;
    bool removed = false;
    for (size_t i = 0; i < file->lines.size();) {
        const Line& line = file->lines[i];
        if (line.kind == LineKind::kSection && NamesEqual(line.name, section)) {
            i = SectionEnd(*file, i);
            removed = true;
            continue;
        }
        content.append(file->content, line.begin, line.next - line.begin);
        ++i;
    }
    return !removed || Replace(fileName_, content);
}

bool IniFile::WriteEmptySection(std::string_view section) {
    section = Trim(section);
    if (!IsWritableSectionName(section)) {
        return false;
    }
    std::shared_ptr<const Parsed> file = Load(fileName_);
    if (!file->readable) {
        return false;
    }
    size_t header = FindSection(*file, section);
    std::string content;
    if (header == std::string::npos) {
        content = file->content;
        EndLastLine(&content, LineBreakOf(*file));
        content.append("[").append(section).append("]").append(LineBreakOf(*file));
        return Replace(fileName_, content);
    }
    size_t end = SectionEnd(*file, header);
    for (size_t i = 0; i < file->lines.size(); ++i) {
        const Line& line = file->lines[i];
        if (i <= header || i >= end || line.kind != LineKind::kKey) {
            content.append(file->content, line.begin, line.next - line.begin);
        }
    }
    return Replace(fileName_, content);
}

}  // namespace plat
