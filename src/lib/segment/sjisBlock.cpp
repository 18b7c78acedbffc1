/*
 * Validates a block with a lead-and-trail state machine that reports a split last character
 * through a global, and counts CR LF pairs.
 */
#include "lib/segment/sjisBlock.h"

#include "lib/segment/sjisClass.h"

uint16_t SjisBlockCarry = 0;

int16_t IsSjisTextBlock(const char* buffer, size_t n) {
    SjisBlockCarry = 0;
    bool afterLead = false;
    bool accepted = true;
    for (size_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(buffer[i]);
        if (afterLead) {
            afterLead = false;
            if (!IsSjisTrailByte(c)) {
                accepted = false;
                break;
            }
            continue;
        }
        uint16_t cls = GetSjisCharClass(c);
        if (cls == kSjisClassControl) {
            accepted = false;
            break;
        }
        afterLead = cls == kSjisClassLead;
    }
    // An accepted block may still end on a lead byte. The next call clears the flag, so it must be
    // read before then.
    if (afterLead || (n > 0 && buffer[n - 1] == '\r')) {
        SjisBlockCarry = 1;
    }
    return accepted ? 1 : 0;
}

size_t CountCrLf(const char* text, size_t n) {
    size_t count = 0;
    // Stopping one byte early keeps text[i + 1] within n.
    for (size_t i = 0; i + 1 < n && text[i] != '\0'; ++i) {
        if (text[i] == '\r' && text[i + 1] == '\n') {
            ++count;
        }
    }
    return count;
}
