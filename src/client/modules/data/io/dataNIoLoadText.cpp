// The whole-text loads of the import/export object: a short text becomes
// one source element, or a translation text fills the translation side
// sentence by sentence.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataChangesCaution.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNIoImport.h"
#include "client/modules/data/store/dataNBase.h"
#include "components/msgdesk/msgApi.h"
#include "lib/segment/segMgrBase.h"
#include "lib/segment/sjisBlock.h"
#include "lib/segment/sjisHalfKanaChanges.h"
#include "lib/segment/sjisNormalize.h"
#include "platform/charChanges.h"
#include "platform/descriptorRead.h"
#include "platform/fileSystem.h"
#include "platform/groupedDigits.h"
#include "platform/pathUtil.h"

namespace {

constexpr size_t kLoadBlockSize = 32767;
constexpr size_t kMaxWholeText = 1024;
constexpr int kLoadMaxBadBlocks = 10;
// Normalising one byte writes at most this many (a Western 8-bit byte).
constexpr size_t kMaxGrowth = 8;

// The bytes of a text to load, block by block: a file is read a block at a
// time instead of whole, so that a large text is never held twice (as read
// and as normalised); a caller's text in memory is lent, not copied.
class CLoadBytes {
  public:
    CLoadBytes() = default;
    CLoadBytes(const CLoadBytes&) = delete;
    CLoadBytes& operator=(const CLoadBytes&) = delete;
    ~CLoadBytes() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }

    void Lend(const char* bytes, size_t length) {
        memory_ = std::string_view(bytes, length);
        size_ = length;
    }
    // 0, or the errno of a file that cannot be opened for reading.
    int Open(const std::string& path) {
        uint64_t size = 0;
        const int error = plat::OpenForReading(path, &fd_, &size);
        size_ = static_cast<size_t>(size);
        return error;
    }
    // The bytes the text claims to hold: a file's size when it was opened.
    size_t Size() const { return size_; }
    // The next block into block, empty at the end; 0, or the errno of a
    // read that failed.
    int Next(std::string* block) {
        if (fd_ < 0) {
            const std::string_view part = memory_.substr(0, kLoadBlockSize);
            memory_.remove_prefix(part.size());
            block->assign(part);
            return 0;
        }
        block->resize(kLoadBlockSize);
        const long n = plat::ReadFullFromDescriptor(fd_, block->data(), block->size());
        if (n < 0) {
            const int error = errno;
            block->clear();
            return error;
        }
        block->resize(static_cast<size_t>(n));
        return 0;
    }

  private:
    int fd_ = -1;
    std::string_view memory_;
    size_t size_ = 0;
};

}  // namespace

int CdataNIo::ReadNormalised(int memoryLength, const char* pathOrText, bool english, bool join,
                             std::string* text) {
    std::string path;
    CLoadBytes bytes;
    if (memoryLength > 0) {
        bytes.Lend(pathOrText, static_cast<size_t>(memoryLength));
    } else {
        path = pathOrText != nullptr ? pathOrText : "";
        if (path.empty() || bytes.Open(path) != 0) {
            messages_.Display(kMsgStyleRefusal, 40001);
            return -2000;
        }
        SetExtension(GetPathExt(path));
    }
    const std::string& shown = shownPath_.empty() ? path : shownPath_;
    // The block after the one being normalised: a block that ends the text
    // keeps its last character.
    std::string next;
    if (bytes.Next(&next) != 0) {
        messages_.Display(kMsgStyleRefusal, 40001);
        return -2000;
    }
    if (next.empty()) {
        messages_.Display(kMsgStyleStatus, 40013);
        return 0;
    }
    // English text read as Western 8-bit text is transliterated, so it is
    // not held to Shift-JIS.
    const bool western = english && appParam_ != nullptr && appParam_->File().eightBitConv != 0;
    // Normalise block by block, as the file is read, carrying a character
    // or CR LF cut by a block end into the next block.
    text->clear();
    // Normalising keeps about as many bytes as it reads.
    text->reserve(bytes.Size());
    std::vector<char> buffer;
    int badBlocks = 0;
    size_t consumed = 0;
    std::string carry;
    // Half-width katakana become full-width: named like a conversion's
    // changes.
    plat::CharChanges changes;
    while (!next.empty()) {
        if (stop_.stop_requested()) {
            return kLoadStopped;
        }
        std::string block = carry + next;
        consumed += next.size();
        carry.clear();
        if (bytes.Next(&next) != 0) {
            messages_.Display(kMsgStyleRefusal, 40001);
            return -2000;
        }
        const bool more = !next.empty();
        if (IsSjisTextBlock(block.data(), block.size()) == 0 && !western) {
            if (badBlocks++ == 0) {
                messages_.Display(kMsgStyleQuestion, 40086, shown);
                if (messages_.GetResultCode() != kMsgAnswerYes) {
                    return -1;
                }
            }
        }
        if (more && SjisBlockCarry != 0) {
            carry = block.substr(block.size() - 1);
            block.pop_back();
        }
        if (!western) {
            NoteHalfKana(block, changes);
            changes.Resolve(block, 0);
        }
        buffer.resize(block.size() * kMaxGrowth + 1);
        size_t written =
            join ? NormalizeSjisTextJoinLines(buffer.data(), block.data(), block.size(), english,
                                              western)
                 : NormalizeSjisText(buffer.data(), block.data(), block.size(), english, western);
        text->append(buffer.data(), written);
        messages_.Display(kMsgStyleStatus, 40080, plat::GroupedDigits(consumed));
    }
    if (badBlocks > kLoadMaxBadBlocks) {
        messages_.Display(kMsgStyleFailure, 40088, shown);
        return 0;
    }
    if (!changes.Empty()) {
        messages_.Display(kMsgStyleCaution, ChangesCaution(0, changes));
    }
    if (join) {
        // Lines ended by LF alone (or CR alone) are joined like CR LF lines.
        // A line feed is never part of a double-byte character.
        if (english) {
            std::replace(text->begin(), text->end(), '\n', ' ');
        } else {
            std::erase(*text, '\n');
        }
    }
    return 1;
}

int CdataNIo::LoadText(int memoryLength, const char* pathOrText, int position, int numberingMode,
                       int segmentFlag, int flag) {
    (void)flag;  // accepted for the callers; it changes nothing
    int result = LoadTextBody(memoryLength, pathOrText, position, numberingMode, segmentFlag);
    if (result < 0) {
        messages_.Display(kMsgStyleFileError, 40019, result);
    }
    return result;
}

int CdataNIo::LoadTextBody(int memoryLength, const char* pathOrText, int position,
                           int numberingMode, int segmentFlag) {
    if (store_ == nullptr || (segmentFlag != 0 && segmentFlag != 1)) {
        return -1;
    }
    messages_.Display(kMsgStyleStatus, "");
    // The source language for the source side, the other one for the
    // translation side.
    const bool english = store_->IsEnglishToJapanese() == (segmentFlag == 0);
    std::string text;
    int rc = ReadNormalised(memoryLength, pathOrText, english, true, &text);
    if (rc <= 0) {
        return rc;
    }
    if (segmentFlag == 0 && text.size() > kMaxWholeText) {
        messages_.Display(kMsgStyleCaution, 42100, static_cast<int>(kMaxWholeText));
        return 0;
    }
    if (text.empty()) {
        messages_.Display(kMsgStyleStatus, position == 0 ? 40093u : 40092u);
        return 0;
    }
    messages_.Display(kMsgStyleStatus, 40081, static_cast<int>(text.size()));
    std::unique_ptr<CSegMgrBase> segments;
    if (segmentFlag == 1 && (segments = SegmentText(text, english)) == nullptr) {
        return -1000;
    }
    if (stop_.stop_requested()) {
        return kLoadStopped;
    }
    Import import(*this, *store_, position, numberingMode);
    if (!import.Begin()) {
        return -1;
    }
    if (segmentFlag == 0) {
        import.AddPair(text, "", 0, &text);
        return import.EndText();
    }
    // The first sentence to fill: the one at the position, or for an
    // element position the one at or after that element.
    int sentence = std::max(position, 1);
    if (numberingMode != 1 && position >= 1) {
        int isSentence = 0;
        int number = store_->IndexToSentNo(position, &isSentence);
        sentence = number < 0 ? store_->GetSentCount() + 1 : number + (isSentence != 0 ? 0 : 1);
    }
    import.first = sentence <= store_->GetSentCount() ? store_->SentNoToIndex(sentence) - 1
                                                      : store_->GetElementCount();
    import.after = import.first;
    InsertTranslationSegments(import, text, *segments, &sentence);
    return import.EndText();
}

int CdataNIo::LoadText(const char* text, int length, int after, int segmentOption) {
    if (length <= 0) {
        return -1;
    }
    return LoadText(length, text, after, 0, segmentOption, 0);
}
