// The check of a file before it opens as a source text: documents become
// text, other encodings Shift-JIS, binary data is refused, and the source
// language is guessed from the share of Japanese characters.
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataFileHead.h"
#include "client/modules/data/io/dataReadFailureText.h"
#include "client/modules/data/io/dataTextStatistics.h"
#include "components/msgdesk/msgApi.h"
#include "lib/segment/sjisClass.h"

#include <utility>

namespace {

constexpr size_t kKindSampleSize = 4096;
constexpr int kSampleLines = 100;
constexpr size_t kLinesBytes = 1 << 20;
constexpr unsigned kMessageUnreadable = 40001;
constexpr unsigned kMessageNotText = 40015;
constexpr unsigned kMessageKindRefused = 40221;

// The source side of pair text (the line after each "--/" head) or of CSV
// pairs (the text before the first comma), at most 4096 bytes of it.
std::string SourceSideSample(const std::string& bytes, int kind) {
    std::string sample;
    size_t pos = 0;
    for (int line = 0; line < kSampleLines && pos < bytes.size(); ++line) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string_view text = std::string_view(bytes).substr(pos, end - pos);
        if (text.ends_with('\r')) {
            text.remove_suffix(1);  // lines are read as text: CR LF ends a line
        }
        if (kind == 1 && line % 3 == 1) {
            sample += text;
        } else if (kind == 13) {
            size_t comma = text.find(',');
            if (comma != std::string_view::npos && comma > 0) {
                sample += text.substr(0, comma);
            }
        }
        pos = end + 1;
    }
    if (sample.size() > kKindSampleSize) {
        sample.resize(kKindSampleSize);
    }
    return sample;
}

bool IsKanji(unsigned code) {
    return (code >= 0x889F && code <= 0x9872) || (code >= 0x989F && code <= 0xEAA4) ||
           (code >= 0xED40 && code <= 0xEEEC) || (code >= 0xFA5C && code <= 0xFC4B);
}

// Kana (either width) or kanji, not symbols such as typographic quotes.
bool HasKanaOrKanji(std::string_view text) {
    for (size_t i = 0; i < text.size(); i += plat::SjisCharLength(text, i)) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xA6 && c <= 0xDD) {
            return true;
        }
        if (plat::SjisCharLength(text, i) == 2) {
            unsigned code = c << 8 | static_cast<unsigned char>(text[i + 1]);
            int16_t kind = GetJaCharKind(&text[i]);
            if (kind == 1 || kind == 2 || IsKanji(code)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int CdataAppParam::AnalyzeInputFile(std::string_view path, int kind, int& sourceIsJapanese,
                                    std::string& errorText) {
    sourceIsJapanese = -1;
    errorText.clear();
    if (IsEditionCortexa() != 0 && (kind == 10 || kind == 12)) {
        errorText = msgApi().LoadStringA(kMessageKindRefused);
        return 0;
    }
    std::string file(path);
    std::string converted;
    std::string copy;
    if (IsDocbridgeKind(kind) != 0) {
        converted = MakeTempFileName("", "CONV", ".txt", "");
        if (ConvertWithDocbridge(path, converted) != 0) {
            errorText = m_strLastError;
            RemoveFile(converted);
            return 0;
        }
        // The component's text may be in any encoding; the sample is judged
        // as program text.
        int codePage = 0;
        copy = detectEncoding(converted, codePage, false);
        file = copy.empty() ? converted : copy;
    }
    std::string bytes;
    bool lines = kind == 1 || kind == 13;
    int error = ReadFileHead(file, lines ? kLinesBytes : kKindSampleSize, bytes);
    for (const std::string& temp : {converted, copy}) {
        if (!temp.empty()) {
            RemoveFile(temp);
        }
    }
    if (error != 0) {
        errorText = msgApi().LoadStringA(kMessageUnreadable) + "\n" + std::string(path) + "\n" +
                    ReadFailureText(error);
        return 0;
    }
    std::string sample = lines ? SourceSideSample(bytes, kind) : bytes;
    if (sample.empty()) {
        return 1;
    }
    const DtextStatistics shares = GetTextStatistics(sample);
    // What reaches this check is Shift-JIS or 8-bit text, the encoding check
    // having made its copy of anything else; such text holds no NUL, while
    // random bytes (one in 256 a NUL) stay mostly printable by the shares.
    const bool holdsNul = sample.find('\0') != std::string::npos;
    if (holdsNul ||
        (shares.binary > 0 && shares.binary > shares.ascii && shares.binary > shares.japanese)) {
        if (kind == 1 || kind == 2 || kind == 3 || kind == 13) {
            errorText = msgApi().LoadStringA(kMessageNotText);
            return 0;
        }
        return 1;
    }
    bool japaneseSource = kind == 3 ? HasKanaOrKanji(sample) : shares.japanese > 40;
    sourceIsJapanese = japaneseSource ? 1 : 0;
    return 1;
}

int CdataAppParam::PrepareInputFile(std::string_view path, int kind, int& codePage,
                                    int& sourceIsJapanese) {
    std::string file(path);
    std::string converted;
    if (IsDocbridgeKind(kind) != 0) {
        converted = MakeTempFileName(path, "", "", "");
        if (const int rc = ConvertWithDocbridge(path, converted); rc != 0) {
            if (!IsConversionStopped(rc)) {
                // The box names the document: a batch refuses one of many.
                msgApi().Display(kMsgStyleFailure, "%s\n%s", std::string(path), m_strLastError);
            }
            RemoveFile(converted);
            sourceIsJapanese = -1;
            return 0;
        }
        file = converted;
        kind = 2;
    }
    // Only looked at: the open that converts the text says what it could
    // not keep, once.
    std::string copy = detectEncoding(file, codePage, false);
    std::string errorText;
    int result = AnalyzeInputFile(copy.empty() ? file : copy, kind, sourceIsJapanese, errorText);
    if (result == 0) {
        msgApi().Display(kMsgStyleFailure, "%s", errorText);
        m_strLastError = errorText;
    } else if (sourceIsJapanese == -1) {
        sourceIsJapanese = 0;
    }
    if (result != 0 && !converted.empty()) {
        m_keptConversion.Keep(path, std::exchange(converted, std::string()));
    }
    for (const std::string& temp : {converted, copy}) {
        if (!temp.empty()) {
            RemoveFile(temp);
        }
    }
    return result;
}
