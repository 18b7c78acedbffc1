// Guesses the code page of a text sample with ICU's charset detector, with
// rules ICU lacks: a byte-order mark decides at once, zero bytes all on one
// side of the byte pairs mean UTF-16 without a mark, a sample of 7-bit bytes
// without escape sequences is US-ASCII (20127), and ICU's weak UTF-16 guess
// holds only where the sample reads as UTF-16 text (random bytes get none).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct UCharsetDetector;

namespace plat {

struct CodePageCandidate {
    int codePage = 0;  // 0 for a charset outside the convertible code pages
    std::string charset;
    std::string language;
    int confidence = 0;  // percent
};

class CodePageDetector {
  public:
    // Null when ICU cannot create its detector; *error then holds ICU's code.
    static std::unique_ptr<CodePageDetector> Create(int* error);
    ~CodePageDetector();
    CodePageDetector(const CodePageDetector&) = delete;
    CodePageDetector& operator=(const CodePageDetector&) = delete;

    // At most maxCount candidates, the most likely first; none for an empty
    // sample or when ICU recognises nothing.
    std::vector<CodePageCandidate> Detect(std::string_view sample, size_t maxCount);

  private:
    explicit CodePageDetector(UCharsetDetector* detector) : detector_(detector) {}
    UCharsetDetector* detector_;
};

}  // namespace plat
