/* Stand-ins for docbridge: "fails" and "noerror" fail every conversion with
 * result 3, "unknown" with a code the program has no words for; "counts"
 * writes a short English text and counts its conversions. */
#include <stdio.h>

#ifdef FAKE_counts
static int conversions = 0;

int FAKE_Conversions(void) {
    return conversions;
}

int DOCB_ConvertTextUnlessCancelled(const char* source, const char* target, const void* cancel) {
    (void)source;
    (void)cancel;
    ++conversions;
    FILE* out = fopen(target, "wb");
    if (out == NULL) {
        return 3;
    }
    fputs("\xEF\xBB\xBFThe pump starts.\n", out);
    return fclose(out) == 0 ? 0 : 3;
}
#else
int DOCB_ConvertTextUnlessCancelled(const char* source, const char* target, const void* cancel) {
    (void)source;
    (void)target;
    (void)cancel;
#ifdef FAKE_unknown
    return 77;
#else
    return 3;
#endif
}
#endif

#ifndef FAKE_noerror
const char* DOCB_GetConvertTextError(void) {
    return "the fake cannot convert";
}
#endif
