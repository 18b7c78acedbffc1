/* A stand-in docbridge whose conversion always fails with result 3. */
int DOCB_ConvertTextUnlessCancelled(const char* source, const char* target, const void* cancel) {
    (void)source;
    (void)target;
    (void)cancel;
    return 3;
}

#ifdef FAKE_fails
const char* DOCB_GetConvertTextError(void) {
    return "the fake cannot convert";
}
#endif
