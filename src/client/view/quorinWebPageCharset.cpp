#include "client/view/quorinWebPageCharset.h"

#include "client/modules/data/io/dataCodePage.h"
#include "client/modules/data/io/dataMLang.h"

namespace {

// Markup takes most of a page's first bytes; the sample reaches the text.
constexpr int kSampleSize = 16384;

}  // namespace

std::string LocalPageCharset(const std::string& target) {
    if (target.empty() || target.front() != '/') {
        return {};
    }
    CdataMLang lang;
    if (lang.Init(target, kSampleSize) == 0) {
        return {};
    }
    return GetCodePageCharsetName(lang.GetCodePage());
}
