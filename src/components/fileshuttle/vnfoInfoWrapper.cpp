/*
 * Builds a transfer request piece by piece: each setter converts its text to UTF-16, keeps that
 * copy in a member and points the block at it. The pointers handed out by GetInfo therefore hold
 * only while this object lives and no setter replaces them.
 */
#include "components/fileshuttle/vnfoInfoWrapper.h"

#include <new>

#include "platform/codePage.h"

CVNFOInfoWrapper::CVNFOInfoWrapper() : info_(new (std::nothrow) VNFO_INFO()) {
    if (info_ != nullptr) {
        info_->nReserved1 = 0;
    }
}

int CVNFOInfoWrapper::SetTitle(std::string_view sjis) {
    if (info_ == nullptr) {
        return 0;
    }
    title_ = plat::Utf16FromSjis(sjis);
    info_->pszTitle = title_.c_str();
    return 1;
}

int CVNFOInfoWrapper::SetMessage(std::string_view sjis) {
    if (info_ == nullptr) {
        return 0;
    }
    message_ = plat::Utf16FromSjis(sjis);
    info_->pszMessage = message_.c_str();
    return 1;
}

int CVNFOInfoWrapper::SetPreCallback(VNFO_CALLBACK callback, void* context) {
    if (info_ == nullptr) {
        return 0;
    }
    // A non-zero result from this callback becomes the request's status before any file is
    // touched.
    info_->pfnPreCallback = callback;
    info_->pPreContext = context;
    return 1;
}

int CVNFOInfoWrapper::SetPostCallback(VNFO_CALLBACK callback, void* context) {
    if (info_ == nullptr) {
        return 0;
    }
    // Runs only after a successful transfer; for a move, a non-zero result keeps the sources.
    info_->pfnPostCallback = callback;
    info_->pPostContext = context;
    return 1;
}

int CVNFOInfoWrapper::AddPair(std::string_view source, int32_t sourceValue, std::string_view target,
                              int32_t targetValue) {
    if (info_ == nullptr) {
        return 0;
    }
    pairs_.push_back(
        {plat::Utf16FromSjis(source), sourceValue, plat::Utf16FromSjis(target), targetValue});
    // Growing the vector may move its storage, so the array is rebuilt and pPairs and nPairs are
    // set again on every add.
    blockPairs_.clear();
    for (const _SRC_DST_PAIR_INFO& pair : pairs_) {
        blockPairs_.push_back({pair.src.c_str(), pair.srcValue, pair.dst.c_str(), pair.dstValue});
    }
    info_->pPairs = blockPairs_.data();
    info_->nPairs = static_cast<int32_t>(blockPairs_.size());
    return 1;
}

// The target goes unread, as ReadPairs converts pszDst only for a copy or move.
int CVNFOInfoWrapper::AddDeletePath(std::string_view path) {
    return AddPair(path, 0, "", 0);
}
