// Adds a memory's postings on threads of their own: in a bulk write (an
// import, a rebuild of the lists) the numbers of each pair's pieces and the
// terms of its tokens are placed among the pending postings there, each
// table on its own thread, while the calling thread writes the pairs.
// Nothing else may touch the postings until Wait returns, nor after the
// next Add.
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
    CtmPostingFeed(const CtmPostingFeed&) = delete;
    CtmPostingFeed& operator=(const CtmPostingFeed&) = delete;

    // Waits while a thread is far behind.
    void Add(int64_t id, std::vector<uint64_t> numbers, std::vector<std::string> terms);
    // Waits until every posting given is among the postings' pending ones.
    void Wait();

  private:
    // One table's thread, given the keys (numbers or terms) of many pairs
    // at a time. Destruction adds what was given and stops the thread.
    template <typename Key>
    class Lane {
      public:
        explicit Lane(CtmPostings& postings);
        ~Lane();
        Lane(const Lane&) = delete;
        Lane& operator=(const Lane&) = delete;
        void Add(int64_t id, std::vector<Key> keys);
        void Wait();

      private:
        using Batch = std::vector<std::pair<int64_t, std::vector<Key>>>;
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

    Lane<uint64_t> numbers_;
    Lane<std::string> terms_;
};

}  // namespace pellum
