/*
 * Inserts loaded text into the store element by element while the pane's repainting is suspended.
 * Begin must come first: it fixes the insertion point, which each successful insertion then moves
 * on, so elements land in the order they are added. The first failure or stop is remembered and
 * makes later insertions return false without touching the store, so a loader can simply leave its
 * loop. End or EndText then reports the counts and resumes repainting, with the destructor
 * covering early returns.
 */
#include "client/modules/data/io/dataNIoImport.h"

#include <algorithm>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "client/modules/data/store/dataNTypes.h"
#include "components/msgdesk/msgApi.h"

namespace {

// Insertions between two looks at the stop token, less one: a few hundred
// sentences take well under a millisecond.
constexpr unsigned kInsertionsPerStopCheck = 255;

}  // namespace

CdataNIo::Import::Import(CdataNIo& io, CdataNBase& store, int position, int numberingMode)
    : io(io), store(store), position(position), numberingMode(numberingMode) {}

// End clears updating once it has resumed repainting, so EndUpdate runs once for each BeginUpdate.
CdataNIo::Import::~Import() {
    if (updating && store.GetPane() != nullptr) {
        store.GetPane()->EndUpdate();
    }
}

bool CdataNIo::Import::Begin() {
    CdataNPaneApi* pane = store.GetPane();
    if (pane != nullptr) {
        pane->ClearPairSelection(0);
    }
    if (position == 0) {
        io.importKind_ = 0;
    }
    // The placeholder has to go before the element count is read below, or an append would count
    // it as content. Failing here also comes before BeginUpdate, so no repainting is left
    // suspended.
    if (store.IsEmpty() && store.GetElementCount() == 1 &&
        store.DeleteSent(1, nstore::ListMode::kElements) != 0) {
        io.messages_.Display(kMsgStyleRefusal, 40000);
        return false;
    }
    if (pane != nullptr) {
        pane->BeginUpdate();
        updating = true;
    }
    int index = position < 0 ? store.GetElementCount() : position;
    // Here position is a sentence number and must become an element index, since separators take
    // indexes too. A number past the last sentence appends: with 5 sentences, position 6 gives the
    // element count.
    if (numberingMode == 1 && position >= 1) {
        index = position > store.GetSentCount() ? store.GetElementCount()
                                                : store.SentNoToIndex(position);
    }
    // An element position past the end is pulled back to it: 50 in a store of 12 elements becomes
    // 12.
    first = std::clamp(index, 0, store.GetElementCount());
    after = first;
    return true;
}

bool CdataNIo::Import::Stopping() {
    // The mask lets the token be read on the 256th call, the 512th and so on. Setting failed as
    // well makes the caller's insertion fail; what was inserted before stays in the store.
    if (!stopped && (++insertions & kInsertionsPerStopCheck) == 0 && io.stop_.stop_requested()) {
        stopped = true;
        failed = true;
    }
    return stopped;
}

bool CdataNIo::Import::AddSeparator() {
    if (failed || Stopping() ||
        store.InsertSent(after, "\n", "\n", nsent::kSeparator, 0, nstore::ListMode::kElements,
                         nullptr, 1, 0) != 0) {
        failed = true;
        return false;
    }
    ++after;
    ++elements;
    return true;
}

bool CdataNIo::Import::AddPair(const std::string& source, const std::string& translation,
                               uint16_t status, const std::string* memo, uint16_t optionCode) {
    if (failed || Stopping() ||
        store.InsertSent(after, source.c_str(), translation.c_str(), status, optionCode,
                         nstore::ListMode::kElements, memo != nullptr ? memo->c_str() : nullptr, 1,
                         0) != 0) {
        failed = true;
        return false;
    }
    ++after;
    ++elements;
    ++pairs;
    return true;
}

bool CdataNIo::Import::AddBetween(const std::string& text) {
    if (failed || Stopping() ||
        store.InsertSent(after, text.c_str(), text.c_str(), nsent::kSeparator | nsent::kTranslated,
                         0, nstore::ListMode::kElements, text.c_str(), 1, 0) != 0) {
        failed = true;
        return false;
    }
    ++after;
    ++elements;
    return true;
}

bool CdataNIo::Import::FillTranslation(int sentence, const std::string& translation) {
    // The new flags are added to the sentence's present status, so its other bits, such as the
    // origin, survive.
    const auto status =
        static_cast<uint16_t>(store.GetStatus(sentence, nstore::ListMode::kSentences) |
                              nsent::kTranslated | nsent::kTransLock);
    if (failed || Stopping() ||
        store.SetText(sentence, nstore::Side::kTarget, translation.c_str(),
                      nstore::ListMode::kSentences, 0, 0) != 0 ||
        store.SetStatus(sentence, status, nstore::ListMode::kSentences, 0) != 0) {
        failed = true;
        return false;
    }
    // Nothing is inserted here, but moving the insertion point lets a following AddPair or
    // AddBetween land right behind this sentence. The filled sentence still counts as an element,
    // so End places the caret and returns a count.
    after = store.SentNoToIndex(sentence);
    ++elements;
    ++pairs;
    return true;
}

void CdataNIo::Import::Progress(unsigned id, int remaining) {
    io.messages_.Progress(pairs, id, pairs, remaining);
}

int CdataNIo::Import::End(bool messages) {
    if (stopped) {
        if (updating && store.GetPane() != nullptr) {
            store.GetPane()->EndUpdate();
            updating = false;
        }
        return kLoadStopped;
    }
    if (messages) {
        if (pairs == 0) {
            io.messages_.Display(kMsgStyleStatus, 40013);
        } else {
            io.messages_.Display(kMsgStyleStatus, 40008, pairs);
        }
        // Shown after the count, so an import that broke off partway reports both what went in and
        // the failure.
        if (failed) {
            io.messages_.Display(kMsgStyleStatus, 40000);
        }
    }
    // The document was filled in one go: its columns need no room to grow
    // beyond one step.
    if (elements > 0 && store.GetList() != nullptr) {
        store.GetList()->Trim();
    }
    CdataNPaneApi* pane = store.GetPane();
    if (pane != nullptr) {
        if (elements > 0) {
            // The caret is set while repainting is still suspended, and stays where it was if
            // nothing went in.
            pane->SetCaretPos({.sentence = first + 1}, nstore::ListMode::kElements);
        }
        if (updating) {
            pane->EndUpdate();
            updating = false;
        }
    }
    // Three CSV records give 3 with a numbering mode, but 6 without one, because their separators
    // count as elements.
    return numberingMode != 0 ? pairs : elements;
}

int CdataNIo::Import::EndText() {
    // A stop sets failed too, so it is handled first; otherwise it would be reported as a failed
    // insertion.
    if (stopped) {
        return End(false);
    }
    if (failed) {
        io.messages_.Display(kMsgStyleError, 40000);
    }
    int inserted = End(false);
    if (inserted > 0) {
        io.messages_.Display(kMsgStyleStatus, 40008, inserted);
    } else {
        io.messages_.Display(kMsgStyleStatus, position == 0 ? 40093u : 40092u);
    }
    return inserted;
}
