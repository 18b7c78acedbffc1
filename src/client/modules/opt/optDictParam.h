// One dictionary of the dictionary page: its kind, display name, path
// (without extension), whether the document uses it, its colour, its id,
// the terminology flag and the id it had when the page's list was built.
// It also names the kinds for the dictionary lists.
#pragma once

#include <cstdint>
#include <string>

#include "components/mtbridge/mtBridgeDataDict.h"
#include "platform/winTypes.h"

class CoptDictParam {
  public:
    CoptDictParam() = default;
    CoptDictParam(const CoptDictParam&) = default;
    CoptDictParam& operator=(const CoptDictParam&) = default;
    virtual ~CoptDictParam() = default;

    // Kind 0, empty name and path, every number 0.
    virtual void Clear();
    // The label of the entry's kind ("基本語", "ユーザー(書込)", ...;
    // "種類不明" for a kind the lists do not know), inside "【" "】" with
    // bracket set.
    virtual void GetKindName(std::string& name, bool bracket) const;

    std::int32_t m_nKind = 0;
    std::string m_strName;
    std::string m_strPath;
    std::int32_t m_nUsed = 0;
    COLORREF m_color = 0;
    std::int32_t m_nID = 0;
    std::int32_t m_nYougo = 0;
    std::int32_t m_nLoadID = 0;

    // The engine's record of this dictionary.
    CmtBridgeDataDict ToDict() const;

    bool operator==(const CoptDictParam&) const = default;
};
