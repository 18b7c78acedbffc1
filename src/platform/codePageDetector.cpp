#include "platform/codePageDetector.h"

#include <unicode/ucsdet.h>

#include <algorithm>
#include <cstring>

#include "platform/codePageConverter.h"

namespace plat {
namespace {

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
        candidates.push_back(std::move(c));
    }
    return candidates;
}

}  // namespace plat
