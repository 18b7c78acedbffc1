// The technical-dictionary auto-selection engine: counts, over source
// sentences, the index terms of each candidate dictionary and selects the
// dictionaries with the most hits. Texts are Shift-JIS byte strings. One
// index per source language lives in a process-wide slot: 'E' for English
// source text ("data/edsdb.idp" below the direction's system folder), 'J'
// for Japanese ("data/jdsdb.idp"). Used on the user-interface thread only.
//
// In the index, a dictionary is the key of four spaces and its base name in
// lower case, whose postings give its mask; a term's postings give the mask
// of every dictionary holding it. Two postings make a 64-bit mask, low half
// first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PaIndex;

// One candidate dictionary during a run.
struct dsdbCandidate {
    std::uint64_t mask = 0;
    std::int32_t count = 0;
    std::string name;  // as the caller passed it
};

// One matched index key.
struct dsdbMatch {
    std::uint64_t mask = 0;
    int keyLength = 0;
};

// Opens the index of the direction ('E' or 'J') below folder (ending with
// "/") into its slot, closing an index the slot still held; false, with the
// slot empty, for another letter or an index that cannot be opened.
bool dsdbOpen(std::string_view folder, char direction);
// Scans the sentences in order (stopping once timeLimit whole seconds have
// passed after a sentence; a negative limit scans all) and replaces
// candidates by the selection, most hits first. The number of sentences
// scanned, or -1 for another letter or an empty slot.
int dsdbSelect(const std::vector<std::string>& sentences, char direction,
               std::vector<std::string>& candidates, int timeLimit);
// Closes both indexes.
void dsdbClose();

// The parts of a run, on an index of the caller's.
namespace dsdb {

// The masks of the keys a look-up of query (cut to 199 bytes) finds, one
// per key, keys with a zero mask left out.
std::vector<dsdbMatch> LookupMasks(PaIndex& index, std::string_view query, int mode);
// The text the English scan reads: blanks as spaces, the punctuation
// ".,:;!?\"<>[]#(){}" dropped, double-byte characters kept whole.
std::string NormaliseEnglish(std::string_view sentence);
// The queries a sentence gives: English, each place a word starts up to the
// end of the normalised text; Japanese, each run of kanji and katakana. Each
// query ends with a space.
std::vector<std::string> EnglishQueries(std::string_view sentence);
std::vector<std::string> JapaneseQueries(std::string_view sentence);
// Adds the query's hits to the candidates: every key that ends at a space of
// the query counts once for each candidate sharing a bit of its mask.
void CountQuery(PaIndex& index, std::string_view query, std::vector<dsdbCandidate>& candidates);
// Orders the candidates (most hits first, equal counts by name, later name
// first) and returns the names selected: the first group of equal counts
// whole, a later group only while the names taken stay at most three, no
// name without hits.
std::vector<std::string> RankAndSelect(std::vector<dsdbCandidate> candidates);

}  // namespace dsdb
