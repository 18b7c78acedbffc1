// The file-transfer component: copies, moves or deletes the files of one
// dictionary or translation memory in one request, shows its progress and
// calls the caller back before the first file is touched and after the
// transfer.
//
// A copy or move never replaces an existing destination. A copy or move that
// fails (or is stopped) removes the destinations it made and leaves the
// sources as they were; a move removes the sources only after every copy was
// made and the post-callback accepted them, and refuses at once when a
// source's folder does not take removals. Every source is opened in its
// folder held open before the first copy; the copy is made from the file
// opened, and a move removes a source's name only while it still holds that
// file (another user's file put in its place stays). A
// delete takes every listed file it can (a missing one counts as deleted)
// and reports the first failure. The post-callback runs only after a
// successful transfer. Paths are UTF-16; the values of a pair (32 and 17 for
// copies and moves) and the reserved words are carried unread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Operations.
inline constexpr int32_t kVnfoCopy = 0;
inline constexpr int32_t kVnfoMove = 1;
inline constexpr int32_t kVnfoDelete = 2;

// Statuses besides 0 (done) and a callback's own non-zero result.
inline constexpr int kVnfoCancelled = -7910;
inline constexpr int kVnfoNoSource = -7911;
inline constexpr int kVnfoTargetExists = -7912;
inline constexpr int kVnfoIo = -7913;
inline constexpr int kVnfoBadRequest = -7914;

// A callback: the context it was given; 0 lets the transfer go on.
using VNFO_CALLBACK = int32_t (*)(void* context);

struct VNFO_PAIR {
    const char16_t* pszSrc = nullptr;
    int32_t nSrcValue = 0;
    const char16_t* pszDst = nullptr;
    int32_t nDstValue = 0;
};

struct VNFO_INFO {
    int32_t nOperation = 0;
    VNFO_PAIR* pPairs = nullptr;
    int32_t nPairs = 0;
    // The owner of the progress window (a wxWindow* of the caller), or null.
    void* hOwner = nullptr;
    int32_t nReserved1 = 0;
    const char16_t* pszTitle = nullptr;
    const char16_t* pszMessage = nullptr;
    VNFO_CALLBACK pfnPreCallback = nullptr;
    void* pPreContext = nullptr;
    VNFO_CALLBACK pfnPostCallback = nullptr;
    void* pPostContext = nullptr;
    int32_t nReserved2 = 0;
};

// Carries out the request; 0 on success.
int32_t _VNFO_FileOperation(VNFO_INFO* info);

// What the transfer shows while it runs. The program installs a progress
// window; without one the transfer runs silently.
class CvnfoProgress {
  public:
    virtual ~CvnfoProgress() = default;
    // Before the file at index done of total; false stops the transfer.
    virtual bool Step(int done, int total, const std::string& sjisFile) = 0;
};
using CvnfoProgressFactory = std::function<std::unique_ptr<CvnfoProgress>(
    void* owner, const std::u16string& title, const std::u16string& message, int total)>;
// Installs (an empty factory removes) the maker of progress windows.
void SetVnfoProgressFactory(CvnfoProgressFactory factory);
