/*
 * One thread parses translation units into batches, short-lived tasks work out each batch's keys,
 * and the caller collects the results through Next. The tasks may finish in any order, but their
 * futures are waited for oldest first, so batches keep the file's order. The mutex guards the
 * ready queue and the end and stop flags, and a single condition variable wakes both sides. The
 * reader is held by reference and must outlive the object.
 */
#include "components/pellum400/store/tmTmxReadAhead.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <future>
#include <utility>

#include "components/memcore/tmAutoRelease.h"
#include "components/pellum400/store/tmTmxCodes.h"

namespace pellum {

namespace {

// Units per batch, and batches read ahead at most: enough to keep both
// threads busy, little memory.
constexpr size_t kBatchUnits = 256;
constexpr size_t kBatchesAhead = 8;
// Threads working out keys at most: two keep ahead of the writing, and each
// keeps memory of its own in the allocator.
constexpr unsigned kKeyingThreads = 4;

}  // namespace

// The thread may lock the mutex at once, so thread_ has to stay the last member declared: the
// others are then constructed before it starts.
CtmxReadAhead::CtmxReadAhead(vntm::TMFileReader& reader, int sourceLanguage, int targetLanguage)
    : thread_([this, &reader, sourceLanguage, targetLanguage] {
          Read(reader, sourceLanguage, targetLanguage);
      }) {}

CtmxReadAhead::~CtmxReadAhead() {
    {
        // Set under the lock, or Hand could test the flag, miss the notification and sleep on
        // while join waits for it.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void CtmxReadAhead::Read(vntm::TMFileReader& reader, int sourceLanguage, int targetLanguage) {
    using Texts = std::vector<std::pair<TmCodedText, TmCodedText>>;
    // The units are parsed here a batch at a time; their keys are worked
    // out on other threads, a few batches ahead, and handed over in order.
    std::deque<std::future<Batch>> keying;
    // An unknown processor count is reported as 0 and gives 2; 16 processors give 4.
    const size_t window = std::clamp(std::thread::hardware_concurrency(), 2u, kKeyingThreads);
    auto handFirst = [&] {
        Batch batch = keying.front().get();
        keying.pop_front();
        return Hand(std::move(batch));
    };
    vntm::TMAutoRelease<vntm::TMEntry> entry;
    bool brokeOff = false;
    for (int end = 0; end == 0 && !brokeOff;) {
        Texts texts;
        texts.reserve(kBatchUnits);
        while (texts.size() < kBatchUnits) {
            if (reader.next(entry.reset(), &end) != 0) {
                brokeOff = true;
                break;
            }
            if (end != 0) {
                break;
            }
            texts.emplace_back(TmCodedTextOf(*entry.get(), sourceLanguage),
                               TmCodedTextOf(*entry.get(), targetLanguage));
        }
        // A short last batch still goes on: 600 units make batches of 256, 256 and 88. Only a
        // batch without units is dropped.
        if (texts.empty()) {
            break;
        }
        const int percent = end != 0 ? 100 : reader.progress();
        keying.push_back(std::async(std::launch::async, [texts = std::move(texts), percent] {
            Batch batch{{}, percent};
            batch.units.reserve(texts.size());
            for (const auto& [source, target] : texts) {
                batch.units.push_back(TmPairKeysOf(source.text, target.text));
                batch.units.back().codes = TmPairCodesText(source, target);
            }
            return batch;
        }));
        // Returning early still waits for the tasks under way, since a future from std::async
        // blocks when destroyed.
        if (keying.size() >= window && !handFirst()) {
            return;
        }
    }
    while (!keying.empty()) {
        if (!handFirst()) {
            return;
        }
    }
    // Set only after the last batch is queued, along with the outcome BrokeOff reports.
    std::lock_guard<std::mutex> lock(mutex_);
    brokeOff_ = brokeOff;
    error_ = brokeOff ? reader.error_text() : "";
    finished_ = true;
    changed_.notify_all();
}

bool CtmxReadAhead::Hand(Batch&& batch) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A full queue holds the parsing back until Next takes a batch or the destructor runs.
    changed_.wait(lock, [this] { return stopping_ || ready_.size() < kBatchesAhead; });
    if (stopping_) {
        return false;
    }
    ready_.push_back(std::move(batch));
    changed_.notify_all();
    return true;
}

std::vector<TmPairKeys> CtmxReadAhead::Next() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return finished_ || !ready_.empty(); });
    // Batches still queued after the end are given out first, so empty means both finished and
    // drained.
    if (ready_.empty()) {
        return {};
    }
    Batch batch = std::move(ready_.front());
    ready_.pop_front();
    changed_.notify_all();
    // Percent reads this without the lock, so call it from the thread that calls Next.
    percent_ = batch.percent;
    return std::move(batch.units);
}

bool CtmxReadAhead::BrokeOff(std::string* message) {
    std::lock_guard<std::mutex> lock(mutex_);
    *message = error_;
    return brokeOff_;
}

}  // namespace pellum
