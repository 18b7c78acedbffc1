// One running import into the store: where it inserts, what it inserted,
// the pane's repainting and the messages at the end.
#pragma once

#include <string>

#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNWaitCursor.h"

class CdataNBase;

struct CdataNIo::Import {
    Import(CdataNIo& io, CdataNBase& store, int position, int numberingMode);
    // Resumes repainting when End was not reached.
    ~Import();
    Import(const Import&) = delete;
    Import& operator=(const Import&) = delete;

    // Clears the pair selection, deletes the store's empty placeholder,
    // suspends repainting and fixes the element to insert after: a negative
    // position appends, position 0 starts a new document at the top (the
    // import kind goes back to 0). False (message 40000 shown) when the
    // placeholder cannot be deleted.
    bool Begin();
    // A separator element ("\n" on both sides, status 0x08).
    bool AddSeparator();
    // A sentence element; memo may be null.
    bool AddPair(const std::string& source, const std::string& translation, uint16_t status,
                 const std::string* memo, uint16_t optionCode = 0);
    // Text kept between sentences: on both sides and as memo, status 0x09.
    bool AddBetween(const std::string& text);
    // The translation of an existing sentence (by number), marked
    // translated and locked.
    bool FillTranslation(int sentence, const std::string& translation);
    // The progress message after the 11th sentence and every 10th after it.
    void Progress(unsigned id, int remaining);
    // Puts the caret on the first inserted element and resumes repainting;
    // the end messages of line and pair loads when messages is set. The
    // pairs inserted (numbering mode != 0) or the elements; kLoadStopped,
    // without messages, after a stop.
    int End(bool messages = true);
    // End with the messages of a text load: a failed insertion, then the
    // count, or that nothing was inserted.
    int EndText();
    // True once the load's stop token was found stopped (looked at every
    // few hundred insertions): the import is then failed and stopped.
    bool Stopping();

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
    bool stopped = false;
    bool updating = false;
    unsigned insertions = 0;
};
