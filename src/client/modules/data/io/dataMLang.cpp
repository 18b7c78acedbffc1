/*
 * Detects the code page of a file and converts files or strings between code pages. A file is
 * converted one buffer per call: the call that names an output opens the input and a temporary
 * file beside the target, and later calls go on with the open files and the same converter.
 * CloseFiles ends the job, and puts the temporary file in the target's place only when the whole
 * input was converted without an error. Init must succeed first, because the other operations use
 * its detector as the sign that the object is ready. Failures return 0 and leave the cause in
 * m_nError and m_nErrorDetail.
 */
#include "client/modules/data/io/dataMLang.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"
#include "platform/codePageDetector.h"
#include "platform/descriptorRead.h"
#include "platform/fileSystem.h"
#include "platform/staleTempFiles.h"

namespace {

// A conversion writes at most this many bytes for each it reads: a byte of
// Shift-JIS (a half-width katakana) becomes three of UTF-8.
constexpr uint64_t kMostBytesPerByte = 3;

// Stops at the largest value instead of wrapping, so a huge need for room cannot look like a small
// one.
uint64_t SaturatingSum(uint64_t a, uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

std::string_view ByteOrderMark(int codePage) {
    switch (codePage) {
        case plat::kCodePageUtf8:
            return "\xEF\xBB\xBF";
        case plat::kCodePageUtf16Le:
            return "\xFF\xFE";
        case plat::kCodePageUtf16Be:
            return "\xFE\xFF";
        default:
            return {};
    }
}

}  // namespace

CdataMLang::CdataMLang() = default;

CdataMLang::~CdataMLang() {
    // Takes the same path as an explicit close: a completed output replaces its target, an
    // unfinished one is removed.
    CloseFiles();
}

int CdataMLang::Init(std::string_view inputPath, int bufferSize) {
    int error = 0;
    m_pDetector = plat::CodePageDetector::Create(&error);
    if (m_pDetector == nullptr) {
        m_nError = kErrorCreate;
        m_nErrorDetail = error;
        return 0;
    }
    m_strInputPath = inputPath;
    m_nBufferSize = bufferSize;
    m_nConsumed = 0;
    m_nError = kErrorNone;
    m_nErrorDetail = 0;
    // Only a file that cannot be read makes Init fail. An undetected or unsupported page leaves
    // the detected pages at 0 and still counts as success, which is why the error is reset below.
    // Without an input path no detection takes place.
    if (!m_strInputPath.empty() && DetectFileCodePage(m_nCodePage, m_nCodePage2) == 0 &&
        m_nError == kErrorFile) {
        return 0;
    }
    m_nError = kErrorNone;
    m_nErrorDetail = 0;
    m_nConvertNote = 0;
    return 1;
}

// Returns 0 so that a caller can record the cause and fail in one statement.
int CdataMLang::FileError(int cause) {
    m_nError = kErrorFile;
    m_nErrorDetail = cause;
    return 0;
}

int CdataMLang::DetectFileCodePage(int& first, int& second) {
    first = 0;
    second = 0;
    int fd = -1;
    if (const int error = plat::OpenForReading(m_strInputPath, &fd, &m_nFileLength); error != 0) {
        return FileError(error);
    }
    std::vector<char> sample(static_cast<size_t>(std::max(m_nBufferSize, 0)));
    const long n = plat::ReadFullFromDescriptor(fd, sample.data(), sample.size());
    // Saved before close, which may overwrite errno.
    int cause = errno;
    close(fd);
    if (n < 0) {
        return FileError(cause);
    }
    return DetectInputCodePage(first, second, sample.data(), static_cast<size_t>(n));
}

int CdataMLang::DetectInputCodePage(int& first, int& second, const char* buffer, size_t size) {
    if (m_pDetector == nullptr) {
        m_nError = kErrorNoObject;
        return 0;
    }
    first = 0;
    second = 0;
    std::vector<plat::CodePageCandidate> candidates =
        m_pDetector->Detect(std::string_view(buffer, size), 2);
    // Nothing recognised returns 0 without setting an error, unlike an unsupported first
    // candidate, which sets kErrorCodePage.
    if (candidates.empty()) {
        return 0;
    }
    for (size_t i = 0; i < candidates.size(); ++i) {
        const plat::CodePageCandidate& c = candidates[i];
        CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
        CtraceApi::TraceFile(plat::Sjis("%d: 言語 = %s , コードページ = %d (%s) , 信頼度 = %d%%"),
                             static_cast<int>(i), c.language, c.codePage, c.charset, c.confidence);
        // A copy, because IsSupportedCodePage sets its argument to 0 when it refuses the page.
        int codePage = c.codePage;
        if (i == 0) {
            if (IsSupportedCodePage(codePage) == 0) {
                return 0;
            }
            first = codePage;
        } else if (codePage != 0) {
            // The detector always lists weak alternatives; one outside the
            // supported pages is not a reason to reject the first.
            second = codePage;
        }
    }
    return 1;
}

int CdataMLang::IsSupportedCodePage(int& codePage) {
    if (plat::IsConvertibleCodePage(codePage)) {
        return 1;
    }
    codePage = 0;
    m_nError = kErrorCodePage;
    return 0;
}

int CdataMLang::ConvertToSjis(const char* outputPath, int sourceCodePage) {
    m_strOutputPath = outputPath != nullptr ? outputPath : "";
    return ConvertFile(sourceCodePage, plat::kCodePageSjis);
}

int CdataMLang::ConvertFromSjis(const char* outputPath, int targetCodePage) {
    m_strOutputPath = outputPath != nullptr ? outputPath : "";
    return ConvertFile(plat::kCodePageSjis, targetCodePage);
}

int CdataMLang::OpenFiles(int sourceCodePage, int targetCodePage) {
    // Ends an earlier conversion first, so its descriptors and temporary file are not lost when
    // the members are set anew.
    CloseFiles();
    m_nRoomNeeded = 0;
    int source = sourceCodePage;
    int target = targetCodePage;
    if (IsSupportedCodePage(source) == 0 || IsSupportedCodePage(target) == 0) {
        return 0;
    }
    uint64_t size = 0;
    if (const int error = plat::OpenForReading(m_strInputPath, &m_inputFd, &size); error != 0) {
        return FileError(error);
    }
    std::string_view bom = ByteOrderMark(source);
    // The mark does not count towards the limit. Taking the smaller value keeps the subtraction
    // from wrapping: a 2-byte file read as UTF-8 gives 2 - 2 = 0, not 2 - 3. Whether the mark is
    // really there is not known yet; ConvertFile counts exactly later.
    if (size - std::min<uint64_t>(size, bom.size()) > m_bounds.limit) {
        m_nError = kErrorTooLarge;
        return 0;
    }
    // The user's alone until it takes the target's place with the target's
    // permissions (a new file's for a new target).
    const std::string temp = plat::NewTempFileName();
    // The temporary file is created in the target's own folder, and the folder stays held so that
    // the final rename happens in the same place.
    int error = plat::HoldFileOf(m_strOutputPath, &m_outputFolder, &m_strOutputName);
    if (error != 0) {
        return FileError(error);
    }
    // Dividing the limit avoids an overflow in size * 3. With a limit of 100, a size of 20 gives
    // 60, while 40 exceeds 100 / 3 = 33 and gives 100.
    const uint64_t most =
        size > m_bounds.limit / kMostBytesPerByte ? m_bounds.limit : size * kMostBytesPerByte;
    // Asked before the temporary file is created, so a full disk leaves nothing to clean up.
    if (CheckRoom(SaturatingSum(most, ByteOrderMark(target).size())) == 0) {
        return 0;
    }
    if (error = m_outputFolder.CreateExclusive(temp, {}, &m_outputFd, 0600); error != 0) {
        return FileError(error);
    }
    // Recorded only after the creation succeeded, so DiscardOutput cannot remove a file that this
    // object did not make.
    m_strTempName = temp;
    std::string head(bom.size(), '\0');
    const long n = plat::ReadFullFromDescriptor(m_inputFd, head.data(), head.size());
    if (n < 0) {
        return FileError(errno);
    }
    m_nConsumed = bom.size();
    // Without a matching mark the bytes just read are text, so reading starts again at 0 and they
    // are converted with the rest.
    if (bom.empty() || head != bom) {
        m_nConsumed = 0;
        if (lseek(m_inputFd, 0, SEEK_SET) < 0) {
            return FileError(errno);
        }
    }
    try {
        m_pConverter = std::make_unique<plat::CodePageConverter>(source, target);
    } catch (const std::exception&) {
        // No converter for the page on this system, or no memory for one.
        m_nError = kErrorCodePage;
        return 0;
    }
    m_nMarkLength = m_nConsumed;
    m_nWritten = 0;
    m_nLost = 0;
    m_changes = plat::CharChanges();
    m_bComplete = false;
    // The target's mark is written directly and is not counted in m_nWritten, so the output limit
    // applies to the text alone.
    if (!WriteOutput(ByteOrderMark(target))) {
        return FileError(errno);
    }
    return 1;
}

bool CdataMLang::WriteOutput(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(m_outputFd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        // write may accept only part of the bytes; the loop goes on with the remainder.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

int CdataMLang::CheckRoom(uint64_t bytes) {
    const int error = m_outputFolder.HasRoomFor(bytes, m_bounds.keepFree);
    if (error == 0) {
        return 1;
    }
    // Set only on failure: the bytes asked for plus the reserve that must stay free.
    m_nRoomNeeded = SaturatingSum(bytes, m_bounds.keepFree);
    return FileError(error);
}

int CdataMLang::ConvertFile(int sourceCodePage, int targetCodePage) {
    m_nConvertNote = 0;
    m_nError = kErrorNone;
    if (m_pDetector == nullptr) {
        m_nError = kErrorNoObject;
        return 0;
    }
    m_bEndOfInput = false;
    // A call with an output path starts a new conversion. A null or empty one skips the opening
    // and converts the next buffer of the files already open; the code page arguments then have no
    // effect.
    if (!m_strInputPath.empty() && !m_strOutputPath.empty() &&
        OpenFiles(sourceCodePage, targetCodePage) == 0) {
        return 0;
    }
    if (m_inputFd < 0 || m_outputFd < 0 || m_pConverter == nullptr) {
        m_nError = kErrorNoObject;
        return 0;
    }
    // At least one byte, since with an empty buffer the test for the end below could never become
    // true.
    std::vector<char> chunk(static_cast<size_t>(std::max(m_nBufferSize, 1)));
    const long n = plat::ReadFullFromDescriptor(m_inputFd, chunk.data(), chunk.size());
    if (n < 0) {
        return FileError(errno);
    }
    // A short read marks the end. With a buffer of 4 and a file of 8 bytes, the third call reads
    // nothing and tells the converter that the input is over.
    m_bEndOfInput = static_cast<size_t>(n) < chunk.size();
    m_nConsumed += static_cast<uint64_t>(n);
    // Counted as it is read: a file may grow after its size was judged.
    if (m_nConsumed - m_nMarkLength > m_bounds.limit) {
        m_nError = kErrorTooLarge;
        return 0;
    }
    std::string out;
    try {
        m_pConverter->Convert(std::string_view(chunk.data(), static_cast<size_t>(n)), m_bEndOfInput,
                              out);
    } catch (const std::bad_alloc&) {
        m_nError = kErrorCodePage;
        return 0;
    }
    // m_nWritten never exceeds the limit, so this subtraction cannot wrap, whereas a sum on the
    // left could.
    if (out.size() > m_bounds.limit - m_nWritten) {
        m_nError = kErrorTooLarge;
        return 0;
    }
    // Asked again for each buffer, as other programs may have used up the room since the start.
    if (CheckRoom(out.size()) == 0) {
        return 0;
    }
    if (!WriteOutput(out)) {
        return FileError(errno);
    }
    m_nWritten += out.size();
    m_nLost = m_pConverter->Lost();
    if (m_nLost > 0) {
        m_nConvertNote = kNoteLost;
    }
    // Set after the last bytes are written, so a failure before this point keeps CloseFiles from
    // replacing the target.
    m_bComplete = m_bEndOfInput;
    return 1;
}

void CdataMLang::DiscardOutput() {
    // An empty name means the file was renamed or never created. The removal goes through the held
    // folder and so must come before its release.
    if (!m_strTempName.empty()) {
        m_outputFolder.Remove(m_strTempName);
        m_strTempName.clear();
    }
    m_outputFolder = plat::HeldFolder();
}

void CdataMLang::CloseFiles() {
    if (m_inputFd >= 0) {
        close(m_inputFd);
        m_inputFd = -1;
    }
    if (m_outputFd >= 0) {
        bool ok = m_bComplete && m_nError == kErrorNone;
        // close stands first in the condition so that it runs for a failed conversion too. It can
        // report a delayed write error, and then the target is left as it was.
        if (close(m_outputFd) != 0 && ok) {
            ok = false;
            FileError(errno);
        }
        m_outputFd = -1;
        // Synced and renamed over the target inside the held folder.
        if (ok) {
            if (const int error =
                    m_outputFolder.ReplaceWithFile(m_strOutputName, m_outputFolder, m_strTempName);
                error != 0) {
                FileError(error);
            } else {
                // The temporary file has become the target; clearing the name stops DiscardOutput
                // from removing it.
                m_strTempName.clear();
            }
        }
        DiscardOutput();
    }
    if (m_pConverter != nullptr) {
        // The record of replaced characters belongs to the converter and must be copied before the
        // converter is destroyed.
        m_changes = m_pConverter->Changes();
    }
    m_pConverter.reset();
    m_bComplete = false;
}

int CdataMLang::ConvertString(int sourceCodePage, int targetCodePage, const char* buffer,
                              size_t size) {
    if (m_pDetector == nullptr) {
        m_nError = kErrorNoObject;
        return 0;
    }
    // The previous result goes first, so a failed call leaves no old text in the buffer.
    FreeConvertBuffer();
    int source = sourceCodePage;
    int target = targetCodePage;
    if (IsSupportedCodePage(source) == 0 || IsSupportedCodePage(target) == 0) {
        return 0;
    }
    m_nLost = 0;
    try {
        m_convertBuffer =
            plat::ConvertCodePage(std::string_view(buffer, size), source, target, &m_nLost);
    } catch (const std::exception&) {
        m_nError = kErrorCodePage;
        return 0;
    }
    m_nConvertNote = m_nLost > 0 ? kNoteLost : 0;
    // An empty result is treated as a failure, so input that converts to nothing also returns 0.
    if (m_convertBuffer.empty()) {
        m_nError = kErrorCodePage;
        return 0;
    }
    return 1;
}

void CdataMLang::FreeConvertBuffer() {
    m_convertBuffer.clear();
    // clear alone may keep the memory; this asks for a large result's storage to be given back.
    m_convertBuffer.shrink_to_fit();
}
