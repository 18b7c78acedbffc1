/* A stand-in docbridge whose conversion always fails with result 3. */
int DOCB_ConvertText(const char* source, const char* target) {
    (void)source;
    (void)target;
    return 3;
}

#ifdef FAKE_fails
const char* DOCB_GetConvertTextError(void) { return "the fake cannot convert"; }
#endif
