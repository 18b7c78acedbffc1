#include "components/pellum400/store/tmPostingFeed.h"

namespace pellum {

namespace {

// Pairs per hand-over, and hand-overs waiting at most: the thread keeps busy
// while little memory waits.
constexpr size_t kFeedBatchPairs = 256;
constexpr size_t kFeedBatchesAhead = 16;

}  // namespace

CtmPostingFeed::CtmPostingFeed(CtmPostings& numbered, CtmPostings& named)
    : numbered_(numbered), named_(named), thread_([this] { Run(); }) {}

CtmPostingFeed::~CtmPostingFeed() {
    Wait();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void CtmPostingFeed::Add(int64_t id, std::vector<uint64_t> numbers,
                         std::vector<std::string> terms) {
    batch_.push_back({id, std::move(numbers), std::move(terms)});
    if (batch_.size() == kFeedBatchPairs) {
        Hand();
    }
}

void CtmPostingFeed::Hand() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return ready_.size() < kFeedBatchesAhead; });
    ready_.push_back(std::move(batch_));
    batch_.clear();
    changed_.notify_all();
}

void CtmPostingFeed::Wait() {
    if (!batch_.empty()) {
        Hand();
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return ready_.empty() && !busy_; });
}

void CtmPostingFeed::Run() {
    for (;;) {
        Batch batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
            if (ready_.empty()) {
                return;
            }
            batch = std::move(ready_.front());
            ready_.pop_front();
            busy_ = true;
        }
        changed_.notify_all();
        for (const Posting& posting : batch) {
            for (uint64_t number : posting.numbers) {
                numbered_.AddNumbered(number, posting.id);
            }
            for (const std::string& term : posting.terms) {
                named_.Add(term, posting.id);
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            busy_ = false;
        }
        changed_.notify_all();
    }
}

}  // namespace pellum
