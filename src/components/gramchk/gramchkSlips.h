// How far a word a user typed is from a word the dictionary proposes for
// it, counted in slips of the keys: a letter left out, added, replaced, or
// two neighbours swapped, each one slip; a blank or hyphen that splits the
// word is a letter like the others. A misspelling is a slip or two from
// the word meant; a word further off only looks like it.
#pragma once

#include <cstddef>
#include <string_view>

// Letters compare without case.
size_t SlipsBetween(std::string_view typed, std::string_view proposed);

// The most slips a proposal for a word of this many letters may be away.
size_t MostSlipsFor(size_t letters);
