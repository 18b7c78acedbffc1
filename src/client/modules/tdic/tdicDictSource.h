// Dictionaries as source text and the writes the dictionary dialogs make:
// a source file holds one entry a line, "headword<TAB>equivalent<TAB>part
// of speech" in Shift-JIS, lines ending in CR LF. Source output writes a
// user dictionary's entries so; bulk registration puts the entries of
// dictionaries and source files into one writable dictionary in a single
// transaction; conversion turns a source of one direction into a source of
// the other by exchanging headword and equivalent. Files are written by the
// safe replace, so a failure leaves the old file as it was.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "components/mtbridge/gloss/glossUserDict.h"

// A source of a million entries is some tens of megabytes.
inline constexpr size_t kTdicMaxSourceBytes = size_t{256} << 20;

using DtdicEntries = std::vector<std::pair<std::string, gloss::CglossUserDict::CEntry>>;

// The file is read in the encoding File > Open finds for it, but as
// Shift-JIS where that finds a Western encoding and fewer of the file's
// lines are lost in Shift-JIS (a stray byte in a Japanese file). 0, or an
// errno value for a file that cannot be read (EILSEQ when its encoding
// cannot be detected). A line is refused, and its number (from 1) added
// to *refusedLines (may be null), when it lacks a headword or an
// equivalent, or holds bytes that are no character of its encoding or a
// character Shift-JIS has no code for: stored, it would read "?". A file
// larger than kTdicMaxSourceBytes is not read (EFBIG), and *tooLarge, when
// given, says why for the user.
int TdicReadDictSource(const std::string& path, DtdicEntries& entries,
                       std::vector<size_t>* refusedLines, std::string* tooLarge = nullptr);
// What a report of refused lines says (Shift-JIS): their numbers, the
// first twenty of them.
std::string TdicRefusedLinesText(const std::vector<size_t>& refusedLines);
int TdicWriteDictSource(const std::string& path, const DtdicEntries& entries);
// Headword and equivalent exchanged, part of speech kept.
DtdicEntries TdicSwapDictSource(const DtdicEntries& entries);

// The entries of a dictionary file; 0 or the engine's code.
int TdicReadDictionary(const std::string& file, DtdicEntries& entries);
// Puts the entries into the dictionary file, which must be writable; 0 or
// the engine's code (nothing put).
int TdicPutIntoDictionary(const std::string& file, const DtdicEntries& entries);
