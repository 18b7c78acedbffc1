// Adds a memory's postings on a thread of its own: in a bulk write (an
// import, a rebuild of the lists) the numbers of each pair's pieces and the
// terms of its tokens are placed among the pending postings there while the
// calling thread writes the pairs. Nothing else may touch the postings until
// Wait returns, nor after the next Add.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "components/pellum400/store/tmPostings.h"

namespace pellum {

class CtmPostingFeed {
  public:
    // numbered: a table of numbered terms; named: one of terms as text.
    CtmPostingFeed(CtmPostings& numbered, CtmPostings& named);
    // Adds what was given and stops the thread.
    ~CtmPostingFeed();
    CtmPostingFeed(const CtmPostingFeed&) = delete;
    CtmPostingFeed& operator=(const CtmPostingFeed&) = delete;

    // Waits while the thread is far behind.
    void Add(int64_t id, std::vector<uint64_t> numbers, std::vector<std::string> terms);
    // Waits until every number given is among the postings' pending ones.
    void Wait();

  private:
    struct Posting {
        int64_t id;
        std::vector<uint64_t> numbers;
        std::vector<std::string> terms;
    };
    using Batch = std::vector<Posting>;
    void Run();
    void Hand();

    CtmPostings& numbered_;
    CtmPostings& named_;
    Batch batch_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> ready_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace pellum
