/*
 * Paint saves one background per position before colouring the range, and Restore writes them
 * back, with saved_[p - start_] belonging to position p.
 */
#include "addin/tolvane/TolvaneAddin/addinHighlight.h"

#include <algorithm>

void CaddinHighlight::Paint(CaddinDocumentApi& document, int start, int end) {
    // Must come before the backgrounds are read, or an overlapping range would save the old yellow
    // as the text's own colour.
    Restore(&document);
    document_ = &document;
    start_ = start;
    end_ = end;
    saved_.clear();
    for (int p = start; p < end; ++p) {
        saved_.push_back(document.Background(p));
    }
    document.SetBackground(start, end, kAddinColourYellow);
}

void CaddinHighlight::Restore(CaddinDocumentApi* active) {
    if (document_ != nullptr && document_ == active) {
        // The text may have become shorter since Paint; positions past its end are skipped.
        const int end = std::min(end_, active->End());
        for (int p = start_; p < end;) {
            // One call per run of one colour.
            int q = p + 1;
            while (q < end && saved_[static_cast<std::size_t>(q - start_)] ==
                                  saved_[static_cast<std::size_t>(p - start_)]) {
                ++q;
            }
            active->SetBackground(p, q, saved_[static_cast<std::size_t>(p - start_)]);
            p = q;
        }
    }
    document_ = nullptr;
    start_ = end_ = 0;
    saved_.clear();
}
