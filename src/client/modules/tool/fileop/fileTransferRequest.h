// One transfer of a dictionary's or memory's files: what the file-transfer
// component is asked to do, with the program's calls before and after it.
// The pages fill it; the component carries it out with its own progress
// window (CfileTransferApi).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "components/msgdesk/msgDisplay.h"

struct DfileTransferPair {
    std::string m_strSrc;
    int m_nSrcValue = 0;
    std::string m_strDst;
    int m_nDstValue = 0;
};

struct DfileTransferRequest {
    // 0 copy, 1 move, 2 delete.
    int m_nOperation = 0;
    std::vector<DfileTransferPair> m_pairs;
    std::string m_strTitle;
    std::string m_strMessage;
    // Called before any file is touched and after the transfer; a non-zero
    // result ends the transfer with that status. Empty: none.
    std::function<int()> m_preCallback;
    std::function<int()> m_postCallback;

    // Copy and move pairs carry 32 and 17.
    void AddPair(std::string_view src, std::string_view dst) {
        m_pairs.push_back({std::string(src), 32, std::string(dst), 17});
    }
    void AddDeletePath(std::string_view path) { m_pairs.push_back({std::string(path), 0, {}, 0}); }
};

// The file-transfer component as the pages call it.
class CfileTransferApi {
  public:
    virtual ~CfileTransferApi() = default;
    // 0 when every pair was transferred; owner is the window the progress
    // belongs to (null: none).
    virtual int FileOperation(const DfileTransferRequest& request, MsgOwnerWindow owner) = 0;
};
