// Entry into the generated declaration scanner and parser.
#pragma once

#include <cstdio>

class CSgmlDtdReader;

// Parses the file with a fresh scanner: 0 accepted, 1 aborted, 2 stack overflow.
int SgmlDtdRun(CSgmlDtdReader& reader, FILE* file);
