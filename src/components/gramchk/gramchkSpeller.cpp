#include "components/gramchk/gramchkSpeller.h"

#include <hunspell/hunspell.hxx>

#include <filesystem>
#include <fstream>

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
        for (const std::string& word : personal_) {
            if (hunspell_ != nullptr) {
                hunspell_->add(word);
            }
        }
    });
    return hunspell_.get();
}

bool CgcSpeller::Open(const std::string& folder) {
    const std::string aff = folder + "en_US.aff";
    const std::string dic = folder + "en_US.dic";
    std::error_code ec;
    if (opened_ || !std::filesystem::exists(aff, ec) || !std::filesystem::exists(dic, ec)) {
        return opened_;
    }
    loader_ = std::thread([this, aff, dic] {
        plat::YieldToOtherThreads();
        plat::WaitForBackgroundTurn();
        loaded_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    });
    opened_ = true;
    return true;
}

bool CgcSpeller::IsCorrect(const std::string& word) const {
    if (personal_.count(word) != 0) {
        return true;
    }
    Hunspell* hunspell = Ready();
    return hunspell == nullptr || hunspell->spell(word);
}

std::vector<std::string> CgcSpeller::Suggest(const std::string& word, size_t limit) const {
    Hunspell* hunspell = Ready();
    if (hunspell == nullptr) {
        return {};
    }
    std::vector<std::string> list = hunspell->suggest(word);
    if (list.size() > limit) {
        list.resize(limit);
    }
    return list;
}

bool CgcSpeller::OpenPersonal(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::ifstream in(path);
    std::error_code ec;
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
