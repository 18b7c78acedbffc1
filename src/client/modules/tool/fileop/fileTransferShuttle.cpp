/*
 * Translates a transfer request into the component's own block and runs it. The wrapper owns the
 * setup of that block, and the page's callbacks travel as context pointers that CallBack turns
 * back into function objects.
 */
#include "client/modules/tool/fileop/fileTransferShuttle.h"

#include "components/fileshuttle/vnfoInfoWrapper.h"

namespace {

int32_t CallBack(void* context) {
    return (*static_cast<const std::function<int()>*>(context))();
}

}  // namespace

int CfileTransferShuttle::FileOperation(const DfileTransferRequest& request, MsgOwnerWindow owner) {
    CVNFOInfoWrapper wrapper;
    VNFO_INFO* info = wrapper.GetInfo();
    if (info == nullptr) {
        return kVnfoBadRequest;
    }
    info->nOperation = request.m_nOperation;
    // The component only hands the owner to the progress window it shows.
    info->hOwner = const_cast<void*>(owner);
    if (!request.m_strTitle.empty()) {
        wrapper.SetTitle(request.m_strTitle);
    }
    if (!request.m_strMessage.empty()) {
        wrapper.SetMessage(request.m_strMessage);
    }
    // An empty function is not registered, since calling one would throw. The context points into
    // request, which therefore has to outlive the transfer; the const_cast only fits the untyped
    // pointer, and CallBack restores the const.
    if (request.m_preCallback) {
        wrapper.SetPreCallback(&CallBack,
                               const_cast<std::function<int()>*>(&request.m_preCallback));
    }
    if (request.m_postCallback) {
        wrapper.SetPostCallback(&CallBack,
                                const_cast<std::function<int()>*>(&request.m_postCallback));
    }
    for (const DfileTransferPair& pair : request.m_pairs) {
        wrapper.AddPair(pair.m_strSrc, pair.m_nSrcValue, pair.m_strDst, pair.m_nDstValue);
    }
    return _VNFO_FileOperation(info);
}
