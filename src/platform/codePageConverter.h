// Chunked conversion between the code pages a text file may arrive in and
// the program's Shift-JIS. Files are converted chunk by chunk with constant
// memory, so a character split between two chunks is carried over by the
// converter itself (stateful, as ISO-2022-JP needs). Characters that cannot
// be converted become "?" and are counted; into Shift-JIS, the program's
// text, they become their stand-ins (sjisStandIn.h) and are named.
//
// Code page 932 uses the Windows table of codePage.h. 51932 (EUC-JP) and
// 50220 (ISO-2022-JP) follow Windows: they carry the characters of code page
// 932 that have a JIS X 0208 position (NEC row 13 and the NEC-selected IBM
// rows included; an IBM extension is written as its NEC-selected twin), and
// 50220 writes half-width katakana as full-width ones. Their JIS X 0212
// characters are read as ICU reads them, and are never written.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/charChanges.h"

namespace plat {

inline constexpr int kCodePageSjis = 932;
inline constexpr int kCodePageUtf16Le = 1200;
inline constexpr int kCodePageUtf16Be = 1201;
inline constexpr int kCodePageWestern = 1252;
inline constexpr int kCodePageAscii = 20127;
inline constexpr int kCodePageLatin1 = 28591;
inline constexpr int kCodePageJis = 50220;
inline constexpr int kCodePageEucJp = 51932;
inline constexpr int kCodePageUtf8 = 65001;

// True for the nine code pages above.
bool IsConvertibleCodePage(int codePage);

class CodePageConverter {
  public:
    class Decoder;
    class Encoder;

    // Both code pages must be convertible (IsConvertibleCodePage).
    CodePageConverter(int sourceCodePage, int targetCodePage);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    // Appends the conversion of the chunk to out. An unfinished character at
    // the end of the chunk waits for the next call; with last set it becomes
    // "?" and the output returns to its initial shift state.
    void Convert(std::string_view chunk, bool last, std::string& out);

    // Characters replaced by "?" (or, into Shift-JIS, the geta mark) so far.
    size_t Lost() const;
    // Into Shift-JIS: the characters so far that were not kept as they were
    // (written as "?" or as another character), with their lines. Empty for
    // other targets.
    const CharChanges& Changes() const { return changes_; }

  private:
    void ConvertSome(std::string_view chunk, bool last, std::string& out);

    // UTF-8 and Shift-JIS go straight through the code page 932 table; the
    // other pairs pass through UTF-16.
    using Direct = size_t (*)(std::string_view, bool, std::string&, size_t&, CharChanges*);
    Direct direct_ = nullptr;
    bool toSjis_ = false;
    CharChanges changes_;
    std::string carry_;
    size_t directLost_ = 0;
    std::unique_ptr<Decoder> decoder_;
    std::unique_ptr<Encoder> encoder_;
    std::u16string pivot_;
};

// One-call form of CodePageConverter.
std::string ConvertCodePage(std::string_view text, int sourceCodePage, int targetCodePage,
                            size_t* lost = nullptr);

}  // namespace plat
