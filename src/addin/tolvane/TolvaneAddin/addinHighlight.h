// The one range of a document the add-in has painted yellow, with the
// backgrounds it had, so that clearing it gives the text its own colours back
// and leaves the rest of the document alone.
#pragma once

#include <vector>

#include "addin/tolvane/TolvaneAddin/addinDocumentApi.h"

class CaddinHighlight {
  public:
    // Restores an earlier highlight of the same document first.
    void Paint(CaddinDocumentApi& document, int start, int end);
    // Gives the painted range its backgrounds back; a highlight of a
    // document that is no longer the active one is forgotten.
    void Restore(CaddinDocumentApi* active);
    bool IsOn(const CaddinDocumentApi* document) const {
        return document_ != nullptr && document_ == document;
    }
    int Start() const { return start_; }
    int End() const { return end_; }

  private:
    CaddinDocumentApi* document_ = nullptr;
    int start_ = 0;
    int end_ = 0;
    std::vector<unsigned> saved_;
};
