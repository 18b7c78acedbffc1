// The registered web pages and search engines as the web commands read them.
#include "client/modules/data/appParam/dataAppParam.h"

namespace {

// 1 with the entry, or 0 with an empty text for an index outside the list.
int Entry(const std::vector<std::string>& list, int index, std::string* out) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        out->clear();
        return 0;
    }
    *out = list[static_cast<size_t>(index)];
    return 1;
}

}  // namespace

int CdataAppParam::GetWebPage(std::string* out, int column, int index) const {
    switch (column) {
        case 0:
            return Entry(m_webSearch.pageNames, index, out);
        case 1:
            return Entry(m_webSearch.pageUrls, index, out);
        default:
            out->clear();
            return 0;
    }
}

int CdataAppParam::GetWebSearchString(std::string* out, int table, int index) const {
    switch (table) {
        case 0:
            return Entry(m_webSearch.engineNames, index, out);
        case 1:
            return Entry(m_webSearch.engineUrl1, index, out);
        case 2:
            return Entry(m_webSearch.engineUrl2, index, out);
        default:
            out->clear();
            return 0;
    }
}

int CdataAppParam::GetWebSearchCharset(int index) const {
    const std::vector<std::uint8_t>& codes = m_webSearch.engineEncodings;
    if (index < 0 || static_cast<size_t>(index) >= codes.size()) {
        return 0;
    }
    return codes[static_cast<size_t>(index)];
}
