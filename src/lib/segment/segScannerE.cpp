/*
 * Forwards the scanner class's setup, token and teardown hooks to the reentrant flex functions
 * prefixed segElex.
 */
#include "lib/segment/segScannerE.h"

int segElex_init_extra(CSegScanState* state, void** scanner);
int segElex(void* scanner);
int segElex_destroy(void* scanner);

// Non-zero when flex fails to allocate the scanner.
int CSegScannerE::InitFlex(CSegScanState* state, void** scanner) {
    return segElex_init_extra(state, scanner);
}

int CSegScannerE::Lex(void* scanner) {
    return segElex(scanner);
}

void CSegScannerE::DestroyFlex(void* scanner) {
    segElex_destroy(scanner);
}
