/*
 * Builds the engine rows from numbered strings that a loader supplies. The first entry holds the
 * row count as text and the ids right after it hold one row each, so the count has to be read
 * first. LoadEngineSetString has the loader's signature and can serve as that source.
 */
#include "client/app/quorinEngineSet.h"

#include <charconv>
#include <map>

namespace {

constexpr int kFirstSingleServer = 600;
constexpr int kFirstMultiServer = 605;

int ParseDecimal(const std::string& text) {
    // The zero stays when the text does not start with a number or the number does not fit an int;
    // characters after the digits are ignored.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::optional<std::string> LoadEngineSetString(int id) {
    // Each count must match the rows after it: "4" at 600 covers 601 to 604, "2" at 605 covers 606
    // and 607.
    static const std::map<int, std::string> table = {
        {600, "4"},
        {601, "0\nQuorinSrvEJ.DocumentA.qn18\nej/bin/qnej18A.srv"},
        {602, "0\nQuorinSrvEJ.DocumentB.qn18\nej/bin/qnej18B.srv"},
        {603, "1\nQuorinSrvJE.DocumentA.qn18\nje/bin/qnje18A.srv"},
        {604, "1\nQuorinSrvJE.DocumentB.qn18\nje/bin/qnje18B.srv"},
        {605, "2"},
        {606, "0\nQuorinSrvEJ.DocumentM.qn18\nej/bin/qnej18M"},
        {607, "1\nQuorinSrvJE.DocumentM.qn18\nje/bin/qnje18M"},
    };
    auto found = table.find(id);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool LoadEngineSet(bool multiServer, const QuorinStringLoader& load,
                   std::vector<DengineSet>* rows) {
    rows->clear();
    const int first = multiServer ? kFirstMultiServer : kFirstSingleServer;
    std::optional<std::string> countText = load(first);
    if (!countText) {
        return false;
    }
    const int count = ParseDecimal(*countText);
    for (int i = 1; i <= count; ++i) {
        std::optional<std::string> row = load(first + i);
        if (!row) {
            return false;
        }
        // In row 601 the separators are at 1 and 28, so the direction is "0" and the name is the
        // 26 characters from 2 on.
        size_t first_separator = row->find('\n');
        size_t second_separator = first_separator == std::string::npos
                                      ? std::string::npos
                                      : row->find('\n', first_separator + 1);
        if (second_separator == std::string::npos) {
            return false;
        }
        DengineSet entry;
        entry.direction = ParseDecimal(row->substr(0, first_separator));
        entry.progId = row->substr(first_separator + 1, second_separator - first_separator - 1);
        entry.serverFile = row->substr(second_separator + 1);
        rows->push_back(std::move(entry));
    }
    return true;
}
