// Adds a memory's numbered postings on a thread of its own: in a bulk write
// (an import, a rebuild of the lists) the numbers of each pair's pieces are
// placed among the pending postings there while the calling thread writes
// the pairs. Nothing else may touch the postings until Wait returns, nor
// after the next Add.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "components/pellum400/store/tmPostings.h"

namespace pellum {

class CtmPostingFeed {
  public:
    explicit CtmPostingFeed(CtmPostings& postings);
    // Adds what was given and stops the thread.
    ~CtmPostingFeed();
    CtmPostingFeed(const CtmPostingFeed&) = delete;
    CtmPostingFeed& operator=(const CtmPostingFeed&) = delete;

    // Waits while the thread is far behind.
    void Add(int64_t id, const std::vector<uint64_t>& numbers);
    // Waits until every number given is among the postings' pending ones.
    void Wait();

  private:
    using Batch = std::vector<std::pair<int64_t, std::vector<uint64_t>>>;
    void Run();
    void Hand();

    CtmPostings& postings_;
    Batch batch_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> ready_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace pellum
