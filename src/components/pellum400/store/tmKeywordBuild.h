// A memory's keyword index built apart from the memory, on a thread of its
// own: an import into an empty or small memory gives the rows here while it
// writes the pairs and their postings, and then takes the whole index into
// the memory in its own transaction (CtmStore::TakeKeywordIndex). Indexing
// every trigram of a pair costs about what all the rest of an import costs,
// so the two halves run side by side.
//
// The index lives in a scratch database next to the memory, on the same
// disk that is to hold it, removed when the build ends.
#pragma once

#include <sqlite3.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pellum {

class CtmKeywordBuild {
  public:
    // Makes the scratch database for the memory at memoryPath; Valid()
    // says whether that worked.
    explicit CtmKeywordBuild(const std::string& memoryPath);
    // Stops the thread and removes the scratch database.
    ~CtmKeywordBuild();
    CtmKeywordBuild(const CtmKeywordBuild&) = delete;
    CtmKeywordBuild& operator=(const CtmKeywordBuild&) = delete;

    bool Valid() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }
    // A pair's texts under its id; waits while the thread is far behind.
    void Add(int64_t id, std::string source, std::string target);
    // Waits until every pair given is in the index: kTmOk, or kTmErrDatabase
    // when the index could not be written.
    int Finish();

  private:
    struct Row {
        int64_t id;
        std::string source;
        std::string target;
    };
    void Index();
    void Hand(bool last);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::vector<Row> batch_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<Row>> ready_;
    bool finished_ = false;
    bool stopping_ = false;
    bool done_ = false;
    bool failed_ = false;
    std::thread thread_;
};

}  // namespace pellum
