// Direct access to a generated scanner's buffer between two matches, for
// the hand-written scanning paths that run before the scanner tables. Guts
// is the scanner's private state type. Between matches flex keeps a NUL in
// place of the byte after the last match (saved as the hold character).
#pragma once

#include <cstdint>

// The unscanned bytes in the buffer: the first is returned, end is set past
// the last. Every call is followed by exactly one FlexTake.
template <class Guts>
char* FlexText(Guts* g, const char** end) {
    *g->yy_c_buf_p = g->yy_hold_char;
    *end = g->yy_buffer_stack[g->yy_buffer_stack_top]->yy_ch_buf + g->yy_n_chars;
    return g->yy_c_buf_p;
}

// Takes the next length bytes as the scanner's current match (length 0
// takes nothing) and restores the state flex expects between matches.
template <class Guts>
void FlexTake(Guts* g, int32_t length) {
    char* start = g->yy_c_buf_p;
    char* next = start + length;
    g->yytext_r = start;
    g->yyleng_r = length;
    g->yy_hold_char = *next;
    *next = '\0';
    g->yy_c_buf_p = next;
}
