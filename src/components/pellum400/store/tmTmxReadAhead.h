// Reads the units of an open TMX file on a thread of its own and works out
// their pairs' keys on others, a batch on each, handing them over in batches
// in the file's order: an import writes one batch while the next ones are
// read, so that the file's parsing and the text work overlap the database's.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "components/memcore/tmApi.h"
#include "components/pellum400/store/tmStore.h"

namespace pellum {

class CtmxReadAhead {
  public:
    // sourceLanguage and targetLanguage: the memcore languages whose
    // variants become the pair's source and translation. The reader is read
    // by the thread until the end of the file, a failure or destruction.
    CtmxReadAhead(vntm::TMFileReader& reader, int sourceLanguage, int targetLanguage);
    // Stops the reading and waits for the thread.
    ~CtmxReadAhead();
    CtmxReadAhead(const CtmxReadAhead&) = delete;
    CtmxReadAhead& operator=(const CtmxReadAhead&) = delete;

    // The next units in file order; empty at the end of the file or after a
    // failure.
    std::vector<TmPairKeys> Next();
    // How much of the file the units Next gave so far came from, 0 to 100.
    int Percent() const { return percent_; }
    // Whether the file broke off (not well-formed), with the parser's
    // message; known once Next answered empty.
    bool BrokeOff(std::string* message);

  private:
    struct Batch {
        std::vector<TmPairKeys> units;
        int percent = 0;
    };
    void Read(vntm::TMFileReader& reader, int sourceLanguage, int targetLanguage);
    // False when the reading is to stop.
    bool Hand(Batch&& batch);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> ready_;
    int percent_ = 0;
    bool finished_ = false;
    bool stopping_ = false;
    bool brokeOff_ = false;
    std::string error_;
    std::thread thread_;
};

}  // namespace pellum
