// Entry into the generated instance scanner and parser.
#pragma once

#include <cstdio>

class CSgmlInstanceReader;

// Parses the file with a fresh scanner: 0 accepted, 1 aborted, 2 stack overflow.
int SgmlInstanceRun(CSgmlInstanceReader& reader, FILE* file);
