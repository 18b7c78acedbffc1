/*
 * Queues postings in batches from the calling thread to one worker per table. Add fills batch_
 * without a lock, as the worker does not touch it; Hand moves a full batch into ready_ under the
 * mutex, waiting while 16 are queued. Run takes batches in order and adds them outside the lock.
 * Wait hands over the partial batch too, then blocks until the worker has nothing queued or in
 * hand.
 */
#include "components/pellum400/store/tmPostingFeed.h"

#include <type_traits>

namespace pellum {

namespace {

// Pairs per hand-over, and hand-overs waiting at most: the thread keeps busy
// while little memory waits.
constexpr size_t kFeedBatchPairs = 256;
constexpr size_t kFeedBatchesAhead = 16;

}  // namespace

CtmPostingFeed::CtmPostingFeed(CtmPostings& numbered, CtmPostings& named)
    : numbers_(numbered), terms_(named) {}

void CtmPostingFeed::Add(int64_t id, std::vector<uint64_t> numbers,
                         std::vector<std::string> terms) {
    numbers_.Add(id, std::move(numbers));
    terms_.Add(id, std::move(terms));
}

void CtmPostingFeed::Wait() {
    numbers_.Wait();
    terms_.Wait();
}

// The thread is the last member declared, so the mutex, queue and flags that Run uses are made
// before it starts.
template <typename Key>
CtmPostingFeed::Lane<Key>::Lane(CtmPostings& postings)
    : postings_(postings), thread_([this] { Run(); }) {}

template <typename Key>
CtmPostingFeed::Lane<Key>::~Lane() {
    Wait();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

template <typename Key>
void CtmPostingFeed::Lane<Key>::Add(int64_t id, std::vector<Key> keys) {
    batch_.emplace_back(id, std::move(keys));
    if (batch_.size() == kFeedBatchPairs) {
        Hand();
    }
}

template <typename Key>
void CtmPostingFeed::Lane<Key>::Hand() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return ready_.size() < kFeedBatchesAhead; });
    ready_.push_back(std::move(batch_));
    batch_.clear();
    changed_.notify_all();
}

template <typename Key>
void CtmPostingFeed::Lane<Key>::Wait() {
    if (!batch_.empty()) {
        Hand();
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return ready_.empty() && !busy_; });
}

template <typename Key>
void CtmPostingFeed::Lane<Key>::Run() {
    for (;;) {
        Batch batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
            // An empty queue here means stopping_ was set: batches still queued are worked off
            // before the thread ends.
            if (ready_.empty()) {
                return;
            }
            batch = std::move(ready_.front());
            ready_.pop_front();
            // Set under the same lock as the pop, otherwise Wait could see an empty queue while
            // this batch is still being added.
            busy_ = true;
        }
        changed_.notify_all();
        for (const auto& [id, keys] : batch) {
            if constexpr (std::is_same_v<Key, uint64_t>) {
                postings_.AddNumbered(keys, id);
            } else {
                for (const std::string& term : keys) {
                    postings_.Add(term, id);
                }
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            busy_ = false;
        }
        changed_.notify_all();
    }
}

template class CtmPostingFeed::Lane<uint64_t>;
template class CtmPostingFeed::Lane<std::string>;

}  // namespace pellum
