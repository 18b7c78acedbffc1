#include "platform/codePageDetector.h"

#include <unicode/ucsdet.h>

#include <algorithm>
#include <cstring>

#include "platform/codePageConverter.h"

namespace plat {
namespace {

// ICU's confidence in UTF-16 for a sample whose first bytes give no sign of it.
constexpr int kIcuBareUtf16Confidence = 10;

int CodePageOfIcuName(const char* name) {
    struct Entry {
        const char* name;
        int codePage;
    };
    static constexpr Entry kNames[] = {
        {"UTF-8", kCodePageUtf8},        {"UTF-16LE", kCodePageUtf16Le},
        {"UTF-16BE", kCodePageUtf16Be},  {"Shift_JIS", kCodePageSjis},
        {"EUC-JP", kCodePageEucJp},      {"ISO-2022-JP", kCodePageJis},
        {"ISO-8859-1", kCodePageLatin1}, {"windows-1252", kCodePageWestern},
    };
    for (const Entry& e : kNames) {
        if (std::strcmp(e.name, name) == 0) {
            return e.codePage;
        }
    }
    return 0;
}

CodePageCandidate CandidateOfByteOrderMark(std::string_view sample) {
    if (sample.starts_with("\xEF\xBB\xBF")) {
        return {kCodePageUtf8, "UTF-8", "", 100};
    }
    if (sample.starts_with("\xFF\xFE")) {
        return {kCodePageUtf16Le, "UTF-16LE", "", 100};
    }
    if (sample.starts_with("\xFE\xFF")) {
        return {kCodePageUtf16Be, "UTF-16BE", "", 100};
    }
    return {};
}

// How many of the sample's units read in one byte order are characters of
// text (Latin, the Japanese scripts, ideographs, full-width forms); -1 when
// that reading holds a control character text does not use or an unpaired
// surrogate.
long PlausibleUtf16Units(std::string_view sample, bool littleEndian) {
    long plausible = 0;
    bool pendingHigh = false;
    for (size_t p = 0; p + 1 < sample.size(); p += 2) {
        const auto first = static_cast<unsigned char>(sample[p]);
        const auto second = static_cast<unsigned char>(sample[p + 1]);
        const unsigned unit = littleEndian ? (second << 8) | first : (first << 8) | second;
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        const bool control =
            unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\r' && unit != '\f';
        if (control || low != pendingHigh) {
            return -1;
        }
        pendingHigh = high;
        if (unit < 0x250 || (unit >= 0x2000 && unit <= 0x30FF) ||
            (unit >= 0x4E00 && unit <= 0x9FFF) || (unit >= 0xFF00 && unit <= 0xFFEF) || low) {
            ++plausible;
        }
    }
    return plausible;
}

// Nine units in ten of a UTF-16 reading must be characters of text.
bool IsMostlyText(long plausibleUnits, size_t units) {
    return plausibleUnits >= 0 && static_cast<size_t>(plausibleUnits) * 10 >= units * 9;
}

bool ReadsAsUtf16Text(std::string_view sample, bool littleEndian) {
    return IsMostlyText(PlausibleUtf16Units(sample, littleEndian), sample.size() / 2);
}

// UTF-16 without a mark: 8-bit text holds no zero bytes, while UTF-16 puts
// one beside every character of the Latin range (spaces, line ends, digits)
// and beside characters such as U+3000. A sample with more zeros than a
// stray byte is read in both byte orders; the one that gives text wins.
CodePageCandidate CandidateOfZeroBytePattern(std::string_view sample) {
    const size_t units = sample.size() / 2;
    const size_t zeros = static_cast<size_t>(
        std::count(sample.begin(), sample.begin() + static_cast<long>(units * 2), '\0'));
    if (zeros < std::max<size_t>(1, units / 64)) {
        return {};
    }
    const long little = PlausibleUtf16Units(sample, true);
    const long big = PlausibleUtf16Units(sample, false);
    if (!IsMostlyText(little, units) && !IsMostlyText(big, units)) {
        return {};
    }
    if (little >= big) {
        return {kCodePageUtf16Le, "UTF-16LE", "", 100};
    }
    return {kCodePageUtf16Be, "UTF-16BE", "", 100};
}

bool IsPlainAscii(std::string_view sample) {
    return std::all_of(sample.begin(), sample.end(), [](char c) {
        auto b = static_cast<unsigned char>(c);
        return b != 0 && b != 0x1B && b < 0x80;
    });
}

}  // namespace

std::unique_ptr<CodePageDetector> CodePageDetector::Create(int* error) {
    UErrorCode err = U_ZERO_ERROR;
    UCharsetDetector* detector = ucsdet_open(&err);
    if (U_FAILURE(err)) {
        *error = err;
        return nullptr;
    }
    return std::unique_ptr<CodePageDetector>(new CodePageDetector(detector));
}

CodePageDetector::~CodePageDetector() {
    ucsdet_close(detector_);
}

std::vector<CodePageCandidate> CodePageDetector::Detect(std::string_view sample, size_t maxCount) {
    std::vector<CodePageCandidate> candidates;
    if (sample.empty() || maxCount == 0) {
        return candidates;
    }
    if (CodePageCandidate bom = CandidateOfByteOrderMark(sample); bom.codePage != 0) {
        candidates.push_back(std::move(bom));
        return candidates;
    }
    if (CodePageCandidate utf16 = CandidateOfZeroBytePattern(sample); utf16.codePage != 0) {
        candidates.push_back(std::move(utf16));
        return candidates;
    }
    if (IsPlainAscii(sample)) {
        candidates.push_back({kCodePageAscii, "US-ASCII", "", 100});
        return candidates;
    }
    UErrorCode err = U_ZERO_ERROR;
    ucsdet_setText(detector_, sample.data(), static_cast<int32_t>(sample.size()), &err);
    int32_t found = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector_, &found, &err);
    if (U_FAILURE(err)) {
        return candidates;
    }
    // ICU guesses UTF-16 at 10% for any sample without zero pairs at its
    // start, so random bytes come out as UTF-16 when nothing reads them
    // better. Such a guess stands only where the reading is text; once it
    // fell, a weaker guess is noise and the sample is recognised as nothing,
    // which leaves it to the callers' checks for binary data.
    bool weakUtf16Fell = false;
    for (int32_t i = 0; i < found && candidates.size() < maxCount; ++i) {
        CodePageCandidate c;
        c.charset = ucsdet_getName(matches[i], &err);
        const char* language = ucsdet_getLanguage(matches[i], &err);
        c.language = language != nullptr ? language : "";
        c.confidence = ucsdet_getConfidence(matches[i], &err);
        if (U_FAILURE(err)) {
            break;
        }
        c.codePage = CodePageOfIcuName(c.charset.c_str());
        if ((c.codePage == kCodePageUtf16Le || c.codePage == kCodePageUtf16Be) &&
            !ReadsAsUtf16Text(sample, c.codePage == kCodePageUtf16Le)) {
            weakUtf16Fell = true;
            continue;
        }
        if (weakUtf16Fell && c.confidence < kIcuBareUtf16Confidence) {
            break;
        }
        candidates.push_back(std::move(c));
    }
    return candidates;
}

}  // namespace plat
