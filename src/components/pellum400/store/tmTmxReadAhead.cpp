#include "components/pellum400/store/tmTmxReadAhead.h"

#include <unicode/unistr.h>

#include "components/memcore/tmAutoRelease.h"

namespace pellum {

namespace {

// Units per batch, and batches read ahead at most: enough to keep both
// threads busy, little memory.
constexpr size_t kBatchUnits = 256;
constexpr size_t kBatchesAhead = 8;

std::string Utf8(const char16_t* text) {
    std::string out;
    if (text != nullptr) {
        icu::UnicodeString(text).toUTF8String(out);
    }
    return out;
}

}  // namespace

CtmxReadAhead::CtmxReadAhead(vntm::TMFileReader& reader, int sourceLanguage, int targetLanguage)
    : thread_([this, &reader, sourceLanguage, targetLanguage] {
          Read(reader, sourceLanguage, targetLanguage);
      }) {}

CtmxReadAhead::~CtmxReadAhead() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void CtmxReadAhead::Read(vntm::TMFileReader& reader, int sourceLanguage, int targetLanguage) {
    vntm::TMAutoRelease<vntm::TMEntry> entry;
    std::vector<TmPairKeys> batch;
    bool brokeOff = false;
    for (int end = 0;;) {
        if (reader.next(entry.reset(), &end) != 0) {
            brokeOff = true;
            break;
        }
        if (end != 0) {
            break;
        }
        batch.push_back(
            TmPairKeysOf(Utf8(entry->text(sourceLanguage)), Utf8(entry->text(targetLanguage))));
        if (batch.size() == kBatchUnits) {
            if (!Hand({std::move(batch), reader.progress()})) {
                return;
            }
            batch.clear();
        }
    }
    if (!batch.empty() && !Hand({std::move(batch), 100})) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    brokeOff_ = brokeOff;
    error_ = brokeOff ? reader.error_text() : "";
    finished_ = true;
    changed_.notify_all();
}

bool CtmxReadAhead::Hand(Batch&& batch) {
    std::unique_lock<std::mutex> lock(mutex_);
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
    if (ready_.empty()) {
        return {};
    }
    Batch batch = std::move(ready_.front());
    ready_.pop_front();
    changed_.notify_all();
    percent_ = batch.percent;
    return std::move(batch.units);
}

bool CtmxReadAhead::BrokeOff(std::string* message) {
    std::lock_guard<std::mutex> lock(mutex_);
    *message = error_;
    return brokeOff_;
}

}  // namespace pellum
