// The caller's side of one transfer request: builds the request block of
// _VNFO_FileOperation and owns it, its pair array and the UTF-16 copies of
// every path and text the block points to, for the life of one operation.
// The caller writes the operation and the owner window into the block
// itself. Texts and paths come in the program's Shift-JIS.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/fileshuttle/vnfoFileOperation.h"

class CVNFOInfoWrapper {
  public:
    struct _SRC_DST_PAIR_INFO {
        std::u16string src;
        int32_t srcValue = 0;
        std::u16string dst;
        int32_t dstValue = 0;
    };

    // The block is null when it could not be allocated; every Set and Add
    // then reports 0.
    CVNFOInfoWrapper();
    CVNFOInfoWrapper(const CVNFOInfoWrapper&) = delete;
    CVNFOInfoWrapper& operator=(const CVNFOInfoWrapper&) = delete;

    VNFO_INFO* GetInfo() { return info_.get(); }

    int SetTitle(std::string_view sjis);
    int SetMessage(std::string_view sjis);
    // A null callback means none.
    int SetPreCallback(VNFO_CALLBACK callback, void* context);
    int SetPostCallback(VNFO_CALLBACK callback, void* context);
    int AddPair(std::string_view source, int32_t sourceValue, std::string_view target,
                int32_t targetValue);
    int AddDeletePath(std::string_view path);

  private:
    std::unique_ptr<VNFO_INFO> info_;
    // A deque keeps its strings in place as it grows, so the block's
    // pointers stay valid.
    std::deque<_SRC_DST_PAIR_INFO> pairs_;
    std::vector<VNFO_PAIR> blockPairs_;
    std::u16string title_;
    std::u16string message_;
};
