/*
 * Keeps at most one hidden document per direction, 0 for EJ and 1 for JE, and hands it text or
 * words. Documents are opened on first need and reused until ForgetWebDocument clears their slot.
 * The slots are plain pointers, and nothing here deletes what they point to.
 */
#include "client/view/quorinWebDocuments.h"

#include <string>

#include "client/doc/quorinDoc.h"

void CquorinWebDocuments::CreateWebDocuments() {
    GetWebDocument(0, true);
    GetWebDocument(1, true);
}

CquorinDoc* CquorinWebDocuments::GetWebDocument(int direction, bool create) {
    if (direction != 0 && direction != 1) {
        return nullptr;
    }
    // A reference, so the assignment below fills the slot itself. If opening fails it stays null,
    // and a later call tries again.
    CquorinDoc*& slot = slots_[static_cast<size_t>(direction)];
    if (slot == nullptr && create && createAllowed_) {
        slot = host_.OpenHiddenDocument(direction);
        if (slot != nullptr) {
            slot->SetTitle(std::string("WEB-") + (direction == 0 ? "EJ" : "JE"));
            slot->ConnectEngine();
            slot->SyncSetupName(true);
        }
    }
    return slot;
}

CquorinDoc* CquorinWebDocuments::PrepareWebDocument(int direction) {
    CquorinDoc* document = GetWebDocument(direction, true);
    if (document != nullptr) {
        // Repeated on each use, so that a document opened earlier is also connected and
        // synchronised before it gets work.
        document->ConnectEngine();
        document->SyncSetupName(true);
    }
    return document;
}

void CquorinWebDocuments::ForgetWebDocument(const CquorinDoc* document) {
    for (CquorinDoc*& slot : slots_) {
        // Only addresses are compared. The slot must be cleared when its document goes away, or
        // the next request would return a dangling pointer.
        if (slot == document) {
            slot = nullptr;
        }
    }
}

bool CquorinWebDocuments::HasWebDocument(int direction) const {
    // The range test comes first and guards the index.
    return (direction == 0 || direction == 1) && slots_[static_cast<size_t>(direction)] != nullptr;
}

bool CquorinWebDocuments::IsAnyOpen() const {
    return slots_[0] != nullptr || slots_[1] != nullptr;
}

bool CquorinWebDocuments::Translate(int direction, std::string_view path, std::string_view text) {
    CquorinDoc* document = PrepareWebDocument(direction);
    if (document == nullptr) {
        // False tells the caller that the text was not handed over.
        return false;
    }
    document->OpenTextPath(path, text);
    return true;
}

void CquorinWebDocuments::Lookup(int direction, std::string_view word, bool registerWord) {
    CquorinDoc* document = PrepareWebDocument(direction);
    if (document == nullptr) {
        return;
    }
    if (registerWord) {
        document->LookupWordSelected(word);
    } else {
        document->LookupWord(word);
    }
}
