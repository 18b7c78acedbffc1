/*
 * Reads sentence and paragraph text from the pane for printing. The store is fetched anew on each
 * call that needs it, and a pane without one counts as having no sentences.
 */
#include "client/view/print/printPaneTextSource.h"

#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/edit/pane/editNEdit.h"

int CprintPaneTextSource::GetSentCount() {
    CdataNBase* store = pane_.GetStore();
    return store != nullptr ? store->GetSentCount() : 0;
}

bool CprintPaneTextSource::GetSideText(int sentence, int sideNumber, std::string* text) {
    CdataNBase* store = pane_.GetStore();
    if (store == nullptr || (sideNumber != 0 && sideNumber != 1)) {
        return false;
    }
    const nstore::Side side = nstore::SideOf(sideNumber);
    // Sized from the visible length; grown should the pane count otherwise,
    // so that a long sentence is never cut short.
    size_t capacity =
        static_cast<size_t>(store->GetVisibleLength(sentence, side, nstore::ListMode::kSentences,
                                                    nstore::CharCount::kVisible, 0)) +
        3;
    std::vector<char> buffer;
    int n = 0;
    for (;;) {
        buffer.resize(capacity);
        n = pane_.GetVisibleText(sentence, side, buffer.data(), static_cast<int>(capacity));
        if (n < 0) {
            return false;
        }
        // A result this close to the capacity may have been cut, so the read is repeated with
        // twice the room. With a capacity of 13, 10 bytes are accepted, while 11 lead to a second
        // read with 26.
        if (static_cast<size_t>(n) + 2 < capacity) {
            break;
        }
        capacity *= 2;
    }
    text->assign(buffer.data(), static_cast<size_t>(n));
    return true;
}

// Only a negative result is a failure; 0 still counts as a collected paragraph.
bool CprintPaneTextSource::GetParagraph(int side, int* sentence, int last, std::string* text) {
    return pane_.CollectParagraphText(side, sentence, last, text) >= 0;
}
