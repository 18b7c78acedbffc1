/*
 * Forwards three scanner hooks to the functions of a Flex scanner with the segJ prefix, from setup
 * with the scan state to destruction.
 */
#include "lib/segment/segScannerJ.h"

int segJlex_init_extra(CSegScanState* state, void** scanner);
int segJlex(void* scanner);
int segJlex_destroy(void* scanner);

int CSegScannerJ::InitFlex(CSegScanState* state, void** scanner) {
    return segJlex_init_extra(state, scanner);
}

int CSegScannerJ::Lex(void* scanner) {
    return segJlex(scanner);
}

void CSegScannerJ::DestroyFlex(void* scanner) {
    segJlex_destroy(scanner);
}
