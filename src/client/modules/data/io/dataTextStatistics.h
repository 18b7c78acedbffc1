// Byte statistics of a text sample, by which the program tells text from
// binary data and Japanese from English text.
#pragma once

#include <cstddef>
#include <string_view>

// Shares in percent of size: binary (NUL, lone CR, other control bytes),
// ASCII (printable 7-bit), control (tab, LF, CR LF), Japanese (half-width
// katakana and double-byte characters, counted by bytes), other (remaining
// bytes of 0x80 and above). All 0 for an empty buffer. Writes a trace.
void GetTextStatistics(const char* buffer, size_t size, double& binary, double& ascii,
                       double& control, double& japanese, double& other);

// The same shares as one record.
struct DtextStatistics {
    double binary = 0;
    double ascii = 0;
    double control = 0;
    double japanese = 0;
    double other = 0;
};
DtextStatistics GetTextStatistics(std::string_view sample);
