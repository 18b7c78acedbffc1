// The whole-text load of the import/export object: a short text becomes one
// source element.
#include <vector>

#include "client/modules/data/dataNBase.h"
#include "client/modules/data/dataNIo.h"
#include "client/modules/data/dataNIoImport.h"
#include "components/msgdesk/msgApi.h"
#include "lib/segment/sjisBlock.h"
#include "lib/segment/sjisNormalize.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"

namespace {

// Bytes of raw text taken for each block; only the last block can be shorter.
constexpr size_t kBlockSize = 32767;
// Limit on the normalised text, in bytes: 1024 still loads, 1025 is refused.
constexpr size_t kMaxWholeText = 1024;
// Ten failed blocks are tolerated and the eleventh makes the load give up, though only after the
// whole text has been gone through.
constexpr int kMaxBadBlocks = 10;

}  // namespace

// Returns what the import's End gives, or 0 when the text has too many bad blocks or is too long,
// -2000 when the file can't be read, and -1 when there is no store, segmentFlag is set, the user
// declines or the import can't begin.
int CdataNIo::LoadText(int memoryLength, const char* pathOrText, int position, int numberingMode,
                       int segmentFlag, int flag) {
    (void)flag;  // accepted for the callers; it changes nothing
    if (store_ == nullptr || segmentFlag != 0) {
        return -1;
    }
    messages_.Display(0x100, "");
    const bool english = store_->IsEnglishToJapanese();
    std::string raw;
    std::string path;
    // A positive length means pathOrText is the text itself; otherwise it is a path. For text from
    // memory, path stays empty in the later messages and the extension is left as it was.
    if (memoryLength > 0) {
        raw.assign(pathOrText, static_cast<size_t>(memoryLength));
    } else {
        path = pathOrText != nullptr ? pathOrText : "";
        if (path.empty() || plat::ReadWholeFile(path, &raw) != 0) {
            messages_.Display(0x102, 40001);
            return -2000;
        }
        SetExtension(GetPathExt(path));
    }
    // Normalise block by block, as the file is read, carrying a character
    // or CR LF cut by a block end into the next block.
    std::string text;
    std::vector<char> buffer;
    int badBlocks = 0;
    std::string carry;
    for (size_t start = 0; start < raw.size();) {
        std::string block = carry + raw.substr(start, kBlockSize);
        start += kBlockSize;
        carry.clear();
        bool more = start < raw.size();
        if (IsSjisTextBlock(block.data(), block.size()) == 0) {
            // The user is asked at the first bad block only. After a yes, later bad blocks are
            // just counted and still normalised.
            if (badBlocks++ == 0) {
                messages_.Display(0x400, 40086, path);
                if (messages_.GetResultCode() != kMsgAnswerYes) {
                    return -1;
                }
            }
        }
        if (more && SjisBlockCarry != 0) {
            carry = block.substr(block.size() - 1);
            block.pop_back();
        }
        // The call below is told no buffer size, so the room must be made here: 32767 bytes of
        // input get 262137.
        buffer.resize(block.size() * 8 + 1);
        size_t written =
            NormalizeSjisTextJoinLines(buffer.data(), block.data(), block.size(), english, english);
        text.append(buffer.data(), written);
        // start runs past the end on the last block, so the progress is capped: 40000 bytes report
        // 32767, then 40000.
        messages_.Display(0x100, 40080,
                          static_cast<unsigned>(start < raw.size() ? start : raw.size()));
    }
    if (badBlocks > kMaxBadBlocks) {
        messages_.Display(0x202, 40088, path);
        return 0;
    }
    if (text.size() > kMaxWholeText) {
        messages_.Display(0x201, 42100, static_cast<int>(kMaxWholeText));
        return 0;
    }
    messages_.Display(0x100, 40081, static_cast<int>(text.size()));
    Import import(*this, *store_, position, numberingMode);
    if (!import.Begin()) {
        return -1;
    }
    // Empty text adds no pair, and a failed AddPair only shows a message; End runs in both cases.
    if (!text.empty() && !import.AddPair(text, "", 0, &text)) {
        messages_.Display(0x2000, 40000);
    }
    int inserted = import.End(false);
    if (inserted > 0) {
        messages_.Display(0x100, 40008, inserted);
    } else {
        messages_.Display(0x100, position < 1 ? 40093u : 40092u);
    }
    return inserted;
}

// A length of 0 or less must stop here, because the longer form would take the text for a file
// path.
int CdataNIo::LoadText(const char* text, int length, int after, int segmentOption) {
    if (length <= 0) {
        return -1;
    }
    return LoadText(length, text, after, 0, segmentOption, 0);
}
