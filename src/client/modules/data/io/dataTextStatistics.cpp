/*
 * Sorts the bytes of a sample into five classes in one pass, turns the counts into percentages and
 * traces them. The record form calls the reference form and returns its results together.
 */
#include "client/modules/data/io/dataTextStatistics.h"

#include "components/msgdesk/traceApi.h"
#include "lib/segment/sjisClass.h"

void GetTextStatistics(const char* buffer, size_t size, double& binary, double& ascii,
                       double& control, double& japanese, double& other) {
    binary = ascii = control = japanese = other = 0;
    // Leaves the shares at 0 and avoids dividing by zero below.
    if (size == 0) {
        return;
    }
    size_t bin = 0;
    size_t asc = 0;
    size_t ctl = 0;
    size_t ja = 0;
    size_t oth = 0;
    size_t lines = 0;
    for (size_t i = 0; i < size; ++i) {
        auto c = static_cast<unsigned char>(buffer[i]);
        if (c >= 0x80) {
            if (c >= 0xA1 && c <= 0xDF) {
                ++ja;
            } else if (IsSjisLeadByte(c)) {
                // The trail byte counts with its lead; a lead at the very end
                // has none.
                ja += i + 1 < size ? 2 : 1;
                // Skips the trail byte, which may look like ASCII: 0x83 0x41 counts as two
                // Japanese bytes, not as one and a letter.
                ++i;
            } else {
                ++oth;
            }
        } else if (c >= 0x20 && c < 0x7F) {
            ++asc;
        } else if (c == '\r' && i + 1 < size && buffer[i + 1] == '\n') {
            // The pair is two control bytes but one line; a CR without LF falls through to binary.
            ctl += 2;
            ++lines;
            ++i;
        } else if (c == '\n') {
            ++ctl;
            ++lines;
        } else if (c == '\t') {
            ++ctl;
        } else {
            ++bin;
        }
    }
    // Each byte is counted in one class, so the shares add up to 100 but for rounding: "A", CR,
    // LF, NUL gives ASCII 25, control 50 and binary 25.
    auto share = [size](size_t n) {
        return static_cast<double>(n) * 100.0 / static_cast<double>(size);
    };
    binary = share(bin);
    ascii = share(asc);
    control = share(ctl);
    japanese = share(ja);
    other = share(oth);
    CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
    CtraceApi::TraceFile("Total Size = %d(100.0),Line Count = %d\n", size, lines);
    CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
    CtraceApi::TraceFile("Bin   = %d(%.1f)\n", bin, binary);
    CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
    CtraceApi::TraceFile("Ascii = %d(%.1f)\n", asc, ascii);
    CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
    CtraceApi::TraceFile("Ctrl  = %d(%.1f)\n", ctl, control);
    CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
    CtraceApi::TraceFile("Ja    = %d(%.1f)\n", ja, japanese);
}

DtextStatistics GetTextStatistics(std::string_view sample) {
    DtextStatistics shares;
    GetTextStatistics(sample.data(), sample.size(), shares.binary, shares.ascii, shares.control,
                      shares.japanese, shares.other);
    return shares;
}
