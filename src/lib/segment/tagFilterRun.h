// The generated tag-filter scanner: copies input to output, leaving out the
// tags that the filter lists.
#pragma once

#include <cstdio>

class CTagFilter;

// 0, -2002 when the input cannot be read, -2004 when the output cannot be
// written.
int RunTagFilter(const CTagFilter& filter, std::FILE* input, std::FILE* output);
