/*
 * Finds a native code in segment text in two steps. A scan of the bytes picks the candidate run
 * from its first tag to its end tag, and a libxml2 parse then accepts or refuses that run as a
 * whole, without changing its length.
 */
#include "components/memcore/tmxInlineCode.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

namespace memcore {

namespace {

// True when the run is exactly one well-formed element: libxml2 judges it
// inside a wrapper element, with no network access and no messages.
bool IsOneElement(std::string_view run) {
    const std::string wrapped = "<w>" + std::string(run) + "</w>";
    xmlDocPtr doc =
        xmlReadMemory(wrapped.data(), static_cast<int>(wrapped.size()), nullptr, "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        return false;
    }
    xmlNodePtr root = xmlDocGetRootElement(doc);
    // Being well-formed inside the wrapper is not enough: "<ph/><ph/>" and "<ph/>x" parse too, but
    // give the root two children, so first and last differ.
    const bool one = root != nullptr && root->children != nullptr && root->children == root->last &&
                     root->children->type == XML_ELEMENT_NODE;
    xmlFreeDoc(doc);
    return one;
}

}  // namespace

bool IsTmxNativeCode(std::string_view name) {
    return name == "bpt" || name == "ept" || name == "ph" || name == "it" || name == "ut";
}

size_t TmxNativeCodeLength(std::string_view text, size_t at) {
    if (at >= text.size() || text[at] != '<') {
        return 0;
    }
    size_t nameEnd = at + 1;
    while (nameEnd < text.size() && text[nameEnd] >= 'a' && text[nameEnd] <= 'z') {
        ++nameEnd;
    }
    const std::string_view name = text.substr(at + 1, nameEnd - at - 1);
    // The name must also end properly: in "<ph1>" the scan stops at "ph", and the "1" after it
    // refuses the run.
    if (!IsTmxNativeCode(name) || nameEnd >= text.size() ||
        (text[nameEnd] != '>' && text[nameEnd] != '/' && text[nameEnd] != ' ')) {
        return 0;
    }
    const size_t tagEnd = text.find('>', nameEnd);
    if (tagEnd == std::string_view::npos) {
        return 0;
    }
    size_t end = tagEnd + 1;
    if (text[tagEnd - 1] != '/') {
        const std::string close = "</" + std::string(name) + ">";
        const size_t closeAt = text.find(close, tagEnd);
        if (closeAt == std::string_view::npos) {
            return 0;
        }
        end = closeAt + close.size();
    }
    // For "<ph>x</ph>" at 0, tagEnd is 3, closeAt is 5 and end is 10, so the length is 10.
    return IsOneElement(text.substr(at, end - at)) ? end - at : 0;
}

}  // namespace memcore
