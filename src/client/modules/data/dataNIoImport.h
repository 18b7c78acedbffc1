// One running import into the store: where it inserts, what it inserted,
// the pane's repainting and the messages at the end.
#pragma once

#include <string>

#include "client/modules/data/dataNIo.h"
#include "client/modules/data/dataNWaitCursor.h"

class CdataNBase;

struct CdataNIo::Import {
    Import(CdataNIo& io, CdataNBase& store, int position, int numberingMode);
    // Resumes repainting when End was not reached.
    ~Import();
    Import(const Import&) = delete;
    Import& operator=(const Import&) = delete;

    // Clears the pair selection, deletes the store's empty placeholder,
    // suspends repainting and fixes the element to insert after. False
    // (message 40000 shown) when the placeholder cannot be deleted.
    bool Begin();
    // A separator element ("\n" on both sides, status 0x08).
    bool AddSeparator();
    // A sentence element; memo may be null.
    bool AddPair(const std::string& source, const std::string& translation, uint16_t status,
                 const std::string* memo);
    // The progress message after the 11th sentence and every 10th after it.
    void Progress(unsigned id, int remaining);
    // Puts the caret on the first inserted element and resumes repainting;
    // the end messages of line and pair loads when messages is set. The
    // pairs inserted (numbering mode != 0) or the elements.
    int End(bool messages = true);

    CdataNWaitCursor waitCursor;
    CdataNIo& io;
    CdataNBase& store;
    int position;
    int numberingMode;
    int first = 0;  // the element inserted after, fixed by Begin
    int after = 0;  // the element the next insertion follows
    int pairs = 0;
    int elements = 0;
    bool failed = false;
    bool updating = false;
};
