/*
 * Turns a work file into a sorted word list and writes that list as a tab-separated table. Load
 * reads the whole file, feeds its lines to a counter that lives only for the call, and keeps the
 * result; Listed and Write then work from it.
 */
#include "components/tallyx/tallyxList.h"

#include "platform/codePage.h"
#include "platform/fileSystem.h"

int CtallyxList::Load(const std::string& workFile, int language, std::string* error) {
    language_ = language;
    // Cleared before anything can fail, so a failed Load leaves no words of an earlier file.
    words_.clear();
    std::string bytes;
    if (const int failed = plat::ReadWholeFile(workFile, &bytes); failed != 0) {
        return failed;
    }
    CtallyxCounter counter(language);
    if (!counter.Open(error)) {
        return -1;
    }
    size_t start = 0;
    // For "ab\r\ncd" the break is found at 3, the line "ab\r" loses its '\r', and the next starts
    // at 4. With no further break the end is 6, and start becomes 7, which ends the loop. A final
    // line break adds no empty line.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string_view line(bytes.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        counter.AddLine(line);
        start = end + 1;
    }
    words_ = counter.Words();
    return 0;
}

std::vector<DtallyxWord> CtallyxList::Listed(bool functionWords) const {
    std::vector<DtallyxWord> listed;
    for (const DtallyxWord& word : words_) {
        if (functionWords || !word.function) {
            listed.push_back(word);
        }
    }
    return listed;
}

int CtallyxList::TotalCount(const std::vector<DtallyxWord>& words) {
    int total = 0;
    for (const DtallyxWord& word : words) {
        total += word.count;
    }
    return total;
}

int CtallyxList::Write(const std::string& path, bool functionWords) {
    const bool japanese = language_ == CtallyxCounter::kJapanese;
    std::string text = japanese ? "単語\t品詞\t出現回数\n" : "単語\t出現回数\n";
    for (const DtallyxWord& word : Listed(functionWords)) {
        text += plat::Utf8FromSjis(word.word);
        if (japanese) {
            text += '\t' + plat::Utf8FromSjis(word.pos);
        }
        text += '\t' + std::to_string(word.count) + '\n';
    }
    const int failed = plat::ReplaceFileContents(path, text);
    // A failed write keeps the name of the last list written.
    if (failed == 0) {
        outputFile_ = path;
    }
    return failed;
}
