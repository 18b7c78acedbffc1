// The question that offers back the work a run ended on without saving,
// asked of one backup left of a document: at a document's open, and at the
// start before the document is opened again for it.
#pragma once

#include <string_view>

#include "client/doc/quorinBackupFile.h"

class CmsgApi;

enum class EquorinLeftoverAnswer {
    // The work is to come back into the document.
    kRecover,
    // Declined: set aside under a name of its own (or, answered by nobody,
    // left to be offered again); the next backup may be asked about.
    kDeclined,
    // Cancelled: every backup stays as it is, to be offered at the next start.
    kCancelled,
};

// Asks whether the backup's work comes back into the document at document
// (its title when untitled); a No sets the backup aside beside it, saying
// so when it cannot.
EquorinLeftoverAnswer AskAboutLeftover(CmsgApi& msg, std::string_view document,
                                       const CquorinBackupFile::Leftover& leftover,
                                       std::string_view extension);
