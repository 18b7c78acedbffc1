/*
 * Checks words against hunspell dictionaries and a personal word list, and proposes corrections.
 * Open starts a thread that reads the dictionaries into loaded_ and loadedBritish_; the first call
 * of Ready joins it and moves them to hunspell_ and british_, which the checks use. Open has to
 * come before the first check, because Ready takes the dictionaries over a single time.
 */
#include "components/gramchk/gramchkSpeller.h"

#include <hunspell/hunspell.hxx>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include "components/gramchk/gramchkSlips.h"
#include "platform/threadPriority.h"

CgcSpeller::CgcSpeller() = default;

CgcSpeller::~CgcSpeller() {
    if (loader_.joinable()) {
        plat::ReleaseBackgroundWork();
        loader_.join();
    }
}

Hunspell* CgcSpeller::Ready() const {
    std::call_once(joined_, [this] {
        if (loader_.joinable()) {
            // Needed now: a start still holding background work lets it go.
            plat::ReleaseBackgroundWork();
            loader_.join();
        }
        hunspell_ = std::move(loaded_);
        british_ = std::move(loadedBritish_);
        // Words listed while hunspell_ was still null wait in personal_ and are added here; later
        // ones go in directly from OpenPersonal and AddPersonal. Only the en_US dictionary gets
        // them.
        for (const std::string& word : personal_) {
            if (hunspell_ != nullptr) {
                hunspell_->add(word);
            }
        }
    });
    return hunspell_.get();
}

namespace {

// Folder and name are joined without a separator, so folder must end in one. A file system error
// counts as not installed.
bool HasDictionary(const std::string& folder, const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(folder + name + ".aff", ec) &&
           std::filesystem::exists(folder + name + ".dic", ec);
}

std::unique_ptr<Hunspell> LoadDictionary(const std::string& folder, const std::string& name) {
    const std::string aff = folder + name + ".aff";
    const std::string dic = folder + name + ".dic";
    return std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
}

// A proposal of several words ("a lot", "log-in") is right when each is.
bool IsEachPartAWord(Hunspell& hunspell, const std::string& proposal) {
    size_t start = 0;
    // end runs one past the last character so that the final part is tested too. "log-in" is cut
    // into "log" and "in"; a doubled blank or a hyphen at the end makes an empty part, which
    // fails.
    for (size_t end = 0; end <= proposal.size(); ++end) {
        if (end < proposal.size() && proposal[end] != ' ' && proposal[end] != '-') {
            continue;
        }
        const std::string part = proposal.substr(start, end - start);
        const bool letter = part == "a" || part == "A" || part == "I";
        if ((part.size() < 2 && !letter) || !hunspell.spell(part)) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

// opened_ means that the files were found, not that they were read. A second call returns true
// without starting another thread.
bool CgcSpeller::Open(const std::string& folder) {
    if (opened_ || !HasDictionary(folder, "en_US")) {
        return opened_;
    }
    const bool british = HasDictionary(folder, "en_GB");
    loader_ = std::thread([this, folder, british] {
        plat::YieldToOtherThreads();
        plat::WaitForBackgroundTurn();
        // A dictionary is read whole by its library: the program's end is
        // looked at before each.
        if (!plat::BackgroundWorkEnded()) {
            loaded_ = LoadDictionary(folder, "en_US");
        }
        if (british && !plat::BackgroundWorkEnded()) {
            loadedBritish_ = LoadDictionary(folder, "en_GB");
        }
    });
    opened_ = true;
    return true;
}

// The personal list comes first, so a listed word is answered without waiting for the loader.
// Without a dictionary every word counts as correct.
bool CgcSpeller::IsCorrect(const std::string& word) const {
    if (personal_.count(word) != 0) {
        return true;
    }
    Hunspell* hunspell = Ready();
    return hunspell == nullptr || hunspell->spell(word) ||
           (british_ != nullptr && british_->spell(word));
}

std::vector<std::string> CgcSpeller::Suggest(const std::string& word, size_t limit) const {
    Hunspell* hunspell = Ready();
    if (hunspell == nullptr) {
        return {};
    }
    // Hunspell also offers words that only share letters with the word
    // ("photoplethysmography": "photolithography") and splits into pieces
    // that are no words ("biger": "bi ger"); neither mends a misspelling.
    std::vector<std::string> list;
    for (std::string& proposal : hunspell->suggest(word)) {
        // Hunspell's order is kept. "teh" has 3 letters and allows 1 slip: "the" is one swap away
        // and passes, "them" would need an added letter as well and is dropped.
        if (list.size() < limit && SlipsBetween(word, proposal) <= MostSlipsFor(word.size()) &&
            IsEachPartAWord(*hunspell, proposal)) {
            list.push_back(std::move(proposal));
        }
    }
    return list;
}

std::string CgcSpeller::AmericanOf(const std::string& word) const {
    Hunspell* american = Ready();
    if (american == nullptr || british_ == nullptr || word.size() < 4 || american->spell(word) ||
        !british_->spell(word)) {
        return {};
    }
    // The regular differences, each tried where it stands in the word.
    static const std::pair<std::string_view, std::string_view> kChanges[] = {
        {"our", "or"},  {"ise", "ize"}, {"isa", "iza"},   {"ysi", "yzi"},    {"yse", "yze"},
        {"tre", "ter"}, {"bre", "ber"}, {"lled", "led"},  {"lling", "ling"}, {"ller", "ler"},
        {"mme", "m"},   {"ogue", "og"}, {"ence", "ense"}, {"grey", "gray"},  {"yre", "ire"},
        {"ae", "e"},    {"oe", "e"}};
    for (const auto& [from, to] : kChanges) {
        // Each candidate changes one place of the original word, and the first that en_US knows is
        // returned: "colour" has "our" at 3 and gives "color". The patterns are lower case, so
        // "COLOUR" matches none.
        for (size_t at = word.find(from); at != std::string::npos; at = word.find(from, at + 1)) {
            std::string candidate = word;
            candidate.replace(at, from.size(), to);
            if (american->spell(candidate)) {
                return candidate;
            }
        }
    }
    return {};
}

bool CgcSpeller::OpenPersonal(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::ifstream in(path);
    std::error_code ec;
    // A list that exists but cannot be read is refused before personalPath_ is changed, so
    // AddPersonal does not start appending to it.
    if (!in && std::filesystem::exists(path, ec)) {
        return false;
    }
    personalPath_ = path;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && personal_.insert(line).second && hunspell_ != nullptr) {
            hunspell_->add(line);
        }
    }
    return true;
}

bool CgcSpeller::AddPersonal(const std::string& word) {
    // A line break inside the word would come back as two words on the next read.
    if (personalPath_.empty() || word.empty() || word.find('\n') != std::string::npos) {
        return false;
    }
    if (personal_.count(word) != 0) {
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(personalPath_).parent_path(), ec);
    std::ofstream out(personalPath_, std::ios::app);
    out << word << '\n';
    // A full disk may show only when the buffer is written out, so the flush precedes the test.
    // personal_ takes the word after that, so a failed write leaves it unlisted.
    out.flush();
    if (!out) {
        return false;
    }
    personal_.insert(word);
    if (hunspell_ != nullptr) {
        hunspell_->add(word);
    }
    return true;
}
