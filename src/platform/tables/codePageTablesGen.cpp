// Writes the CP932 tables that the code page's conversions look up, for
// codePage.cpp to include: made from ICU's converter when the program is
// built, they are data in the program instead of some six million
// instructions and eighty fresh pages at each start. They are constants of
// that file alone, as a program and the components it loads each link the
// platform library.
//
// Usage: codePageTablesGen OUTPUT.inc
#include <unicode/ucnv.h>
#include <unicode/uset.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "platform/sjisChar.h"

namespace plat {
namespace {

// ICU's CP932 converter differs from the Windows table in a few single bytes
// and lacks some mappings that Windows has; both tables below start from ICU
// and apply these corrections.
//
// Each table is filled by converting its candidates a block at a time, which
// costs a small part of converting them one by one. Unmapped input is
// skipped, and the offsets tie each output unit to the input it came from.

using Converter = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

// ICU's converter that skips what it cannot convert; null when it is missing.
Converter OpenCp932() {
    UErrorCode err = U_ZERO_ERROR;
    Converter conv(ucnv_open("ibm-943_P15A-2003", &err), &ucnv_close);
    if (U_SUCCESS(err)) {
        ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &err);
        ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_SKIP, nullptr, nullptr, nullptr,
                              &err);
    }
    return U_SUCCESS(err) ? std::move(conv) : Converter(nullptr, &ucnv_close);
}

// Calls set(code, u) with every single byte and its character, which map
// the same both ways.
template <class Set>
void ForEachSingleByte(Set set) {
    for (unsigned b = 0; b < 0x80; ++b) {
        set(b, static_cast<char16_t>(b));
    }
    set(0x80, 0x0080);
    set(0xA0, 0xF8F0);
    for (unsigned b = 0xA1; b <= 0xDF; ++b) {
        set(b, static_cast<char16_t>(0xFF61 + (b - 0xA1)));
    }
    set(0xFD, 0xF8F1);
    set(0xFE, 0xF8F2);
    set(0xFF, 0xF8F3);
}

struct ToUnicodeTable {
    // Index: a single byte (0x00-0xFF) or a double-byte code (lead << 8 | trail).
    std::array<char16_t, 0x10000> units{};
    std::array<bool, 0x10000> valid{};

    ToUnicodeTable() {
        if (Converter conv = OpenCp932()) {
            FillDoubleBytes(conv.get());
        }
        ForEachSingleByte([this](unsigned code, char16_t u) {
            units[code] = u;
            valid[code] = true;
        });
    }

    // Every lead and trail byte pair, each followed by a line feed: a pair
    // the converter rejects may leave its trail byte to start the next
    // character, and the line feed ends that character before the next pair.
    // A pair maps when exactly one unit comes from its lead byte and none
    // from its trail byte. One lead byte's pairs go at a time through
    // buffers on the stack: the whole table's input and output at once took
    // some hundred pages of fresh memory, whose first touches cost more than
    // the conversion.
    void FillDoubleBytes(UConverter* conv) {
        constexpr unsigned kFirstTrail = 0x40;
        constexpr size_t kPairs = 0xFC - kFirstTrail + 1;
        constexpr size_t kStride = 3;
        std::array<char, kPairs * kStride> in{};
        std::array<UChar, kPairs * kStride * 2> out{};
        std::array<int32_t, out.size()> offsets{};
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsSjisLeadByte(static_cast<unsigned char>(lead))) {
                continue;
            }
            for (size_t pair = 0; pair < kPairs; ++pair) {
                in[pair * kStride] = static_cast<char>(lead);
                in[pair * kStride + 1] = static_cast<char>(kFirstTrail + pair);
                in[pair * kStride + 2] = '\n';
            }
            UChar* target = out.data();
            const char* source = in.data();
            UErrorCode err = U_ZERO_ERROR;
            ucnv_resetToUnicode(conv);
            ucnv_toUnicode(conv, &target, out.data() + out.size(), &source, in.data() + in.size(),
                           offsets.data(), true, &err);
            if (U_FAILURE(err)) {
                return;
            }
            std::array<uint8_t, kPairs> fromLead{};
            std::array<bool, kPairs> fromTrail{};
            std::array<char16_t, kPairs> unit{};
            for (size_t k = 0; k < static_cast<size_t>(target - out.data()); ++k) {
                const auto offset = static_cast<size_t>(offsets[k]);
                const size_t pair = offset / kStride;
                if (offset % kStride == 0) {
                    fromLead[pair] = static_cast<uint8_t>(std::min(fromLead[pair] + 1, 2));
                    unit[pair] = out[k];
                } else if (offset % kStride == 1) {
                    fromTrail[pair] = true;
                }
            }
            for (size_t pair = 0; pair < kPairs; ++pair) {
                if (fromLead[pair] == 1 && !fromTrail[pair]) {
                    const unsigned code = lead << 8 | static_cast<unsigned>(kFirstTrail + pair);
                    units[code] = unit[pair];
                    valid[code] = true;
                }
            }
        }
    }
};

struct FromUnicodeTable {
    // Index: a BMP code point; value: the byte code (0 means unmapped, except U+0000).
    std::array<uint16_t, 0x10000> codes{};

    FromUnicodeTable() {
        if (Converter conv = OpenCp932()) {
            FillFromUnicode(conv.get());
        }
        ForEachSingleByte(
            [this](unsigned code, char16_t u) { codes[u] = static_cast<uint16_t>(code); });
        ApplyWindowsFallbacks();
    }

    // The code points of the basic plane from U+0080 that the converter has
    // any mapping for (most of the plane has none, and skipping each of those
    // would cost more than the rest); a code point maps when two bytes come
    // from it. They go a block at a time through buffers on the stack, as the
    // pairs above.
    void FillFromUnicode(UConverter* conv) {
        UErrorCode err = U_ZERO_ERROR;
        std::unique_ptr<USet, decltype(&uset_close)> mapped(uset_openEmpty(), &uset_close);
        ucnv_getUnicodeSet(conv, mapped.get(), UCNV_ROUNDTRIP_AND_FALLBACK_SET, &err);
        if (U_FAILURE(err)) {
            return;
        }
        std::array<UChar, 1024> in{};
        size_t used = 0;
        ucnv_resetFromUnicode(conv);
        for (int32_t r = 0; r < uset_getItemCount(mapped.get()); ++r) {
            UChar32 first = 0;
            UChar32 last = 0;
            uset_getItem(mapped.get(), r, &first, &last, nullptr, 0, &err);
            for (UChar32 u = std::max<UChar32>(first, 0x80); u <= std::min<UChar32>(last, 0xFFFF);
                 ++u) {
                if (U_IS_SURROGATE(u)) {
                    continue;
                }
                in[used++] = static_cast<UChar>(u);
                if (used == in.size()) {
                    if (!FromUnicodeBlock(conv, in.data(), used)) {
                        return;
                    }
                    used = 0;
                }
            }
        }
        FromUnicodeBlock(conv, in.data(), used);
    }

    // Converts the code points in[0, n) and keeps those that map to two
    // bytes; false when the converter failed.
    bool FromUnicodeBlock(UConverter* conv, const UChar* in, size_t n) {
        std::array<char, 4096> out{};
        std::array<int32_t, out.size()> offsets{};
        char* target = out.data();
        const UChar* source = in;
        UErrorCode err = U_ZERO_ERROR;
        ucnv_fromUnicode(conv, &target, out.data() + out.size(), &source, in + n, offsets.data(),
                         true, &err);
        if (U_FAILURE(err)) {
            return false;
        }
        const auto produced = static_cast<size_t>(target - out.data());
        size_t k = 0;
        while (k < produced) {
            size_t end = k + 1;
            while (end < produced && offsets[end] == offsets[k]) {
                ++end;
            }
            if (end - k == 2) {
                const char16_t u = in[static_cast<size_t>(offsets[k])];
                codes[u] = static_cast<uint16_t>(static_cast<unsigned char>(out[k]) << 8 |
                                                 static_cast<unsigned char>(out[k + 1]));
            }
            k = end;
        }
        return true;
    }

    void ApplyWindowsFallbacks() {
        static constexpr std::pair<char16_t, uint16_t> kFallbacks[] = {
            {0x00A2, 0x8191}, {0x00A3, 0x8192}, {0x00A6, 0xFA55},
            {0x00AC, 0x81CA}, {0x2014, 0x815C}, {0x2016, 0x8161},
            {0x203E, 0x007E}, {0x2212, 0x817C}, {0x301C, 0x8160},
        };
        for (auto [u, code] : kFallbacks) {
            if (codes[u] == 0) {
                codes[u] = code;
            }
        }
        // Windows writes the yen sign as 0x5C, which every reader of the
        // program's text takes for a backslash: the full-width yen keeps it a
        // yen sign in every output.
        codes[0x00A5] = 0x818F;
    }
};

// The code points whose code reads back as another character (the one-way
// mappings above and ICU's own), one bit each: a conversion names them, as
// what it writes will not come back as it was.
std::array<uint32_t, 0x10000 / 32> OneWayBits(const ToUnicodeTable& to,
                                              const FromUnicodeTable& from) {
    std::array<uint32_t, 0x10000 / 32> bits{};
    for (unsigned u = 1; u < 0x10000; ++u) {
        const uint16_t code = from.codes[u];
        if (code != 0 && (!to.valid[code] || to.units[code] != u)) {
            bits[u / 32] |= 1u << (u % 32);
        }
    }
    return bits;
}

// Writes values as the initializer of an array named name.
template <class Value, size_t N>
void WriteArray(std::ofstream& out, const char* type, const char* name,
                const std::array<Value, N>& values) {
    out << "constexpr std::array<" << type << ", " << N << "> " << name << " = {\n";
    for (size_t i = 0; i < N; ++i) {
        out << static_cast<unsigned>(values[i]) << (i % 16 == 15 ? ",\n" : ",");
    }
    out << "};\n";
}

}  // namespace
}  // namespace plat

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: codePageTablesGen OUTPUT.inc\n");
        return 2;
    }
    if (!plat::OpenCp932()) {
        std::fprintf(stderr, "codePageTablesGen: ICU has no CP932 converter\n");
        return 1;
    }
    const auto to = std::make_unique<plat::ToUnicodeTable>();
    const auto from = std::make_unique<plat::FromUnicodeTable>();
    // Written beside and renamed, so that a failed run leaves no half table.
    const std::string temporary = std::string(argv[1]) + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << "// Made by codePageTablesGen from ICU's CP932 converter.\n"
               "// Index: a single byte (0x00-0xFF) or a double-byte code (lead << 8 | trail).\n";
        plat::WriteArray(out, "char16_t", "kCp932ToUnits", to->units);
        plat::WriteArray(out, "bool", "kCp932ToValid", to->valid);
        out << "// Index: a code point of the basic plane; value: the byte code (0 means\n"
               "// unmapped, except for U+0000).\n";
        plat::WriteArray(out, "uint16_t", "kCp932FromCodes", from->codes);
        out << "// Bit u % 32 of entry u / 32: code point u maps one way only.\n";
        plat::WriteArray(out, "uint32_t", "kCp932FromOneWay", plat::OneWayBits(*to, *from));
        out.close();
        if (!out) {
            std::fprintf(stderr, "codePageTablesGen: cannot write %s\n", temporary.c_str());
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[1]) != 0) {
        std::perror("codePageTablesGen");
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
