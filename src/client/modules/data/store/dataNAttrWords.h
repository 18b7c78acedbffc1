// The attribute words a side's text gets from its bytes alone: the default
// word of every byte, and the rebuild that decides which bytes are shown.
// Text that comes into the store with rebuilt words keeps exactly these
// words until something colours, hides or edits it, so the sentence list
// stores none for it and derives them when they are read.
#pragma once

#include <cstdint>

// words[0..n]: every byte's class, visible, colour 1 (a lead byte's next
// byte a trail byte), and the terminator at n.
void NDefaultAttrs(const char* text, int n, uint16_t* words);

// Recomputes class and visibility of words[0..n] from the text: blanks at
// either end, a blank after a blank, a line break after a hyphen, blanks
// between double-byte characters and the ideographic space are hidden.
// colour < 0 keeps each word's colour, else it becomes every word's colour
// (then words need hold nothing before).
void NRebuildAttrs(const char* text, int n, uint16_t* words, int colour);

// The words of a text that came into the store rebuilt: NDefaultAttrs, then
// NRebuildAttrs keeping their colour.
void NTextAttrs(const char* text, int n, uint16_t* words);
