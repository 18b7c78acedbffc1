#include "components/memcore/tmxMarkup.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <vector>

#include "components/memcore/tmUtf.h"

namespace memcore {

namespace {

// XML 1.0 cannot hold most control characters even as references; they
// are left out. A carriage return is written as a reference, which a
// parser keeps (a literal one would become a line feed).
bool IsXmlChar(char32_t c) {
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
}

// The characters of text XML can hold, as UTF-8; a lone surrogate becomes
// U+FFFD.
std::string XmlUtf8(std::u16string_view text) {
    std::u16string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                    text[i + 1] <= 0xDFFF;
        if (pair) {
            kept += c;
            kept += text[++i];
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            kept += u'\uFFFD';
        } else if (IsXmlChar(c)) {
            kept += c;
        }
    }
    return Utf8FromUtf16(kept);
}

void AppendEscaped(std::string* out, std::string_view utf8) {
    for (const char c : utf8) {
        switch (c) {
            case '&':
                *out += "&amp;";
                break;
            case '<':
                *out += "&lt;";
                break;
            case '>':
                *out += "&gt;";
                break;
            case '"':
                *out += "&quot;";
                break;
            case '\r':
                *out += "&#13;";
                break;
            default:
                *out += c;
                break;
        }
    }
}

bool IsNativeCode(std::string_view name) {
    return name == "bpt" || name == "ept" || name == "ph" || name == "it" || name == "ut";
}

bool IsXmlBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// What a code's markup says it is, from its first tag.
enum class Claim { kText, kElement, kHighlightStart, kHighlightEnd };

struct Code {
    std::string markup;
    Claim claim = Claim::kText;
    std::string_view Name() const {
        size_t end = markup.starts_with("</") ? 2 : 1;
        const size_t first = end;
        while (end < markup.size() && markup[end] >= 'a' && markup[end] <= 'z') {
            ++end;
        }
        return std::string_view(markup).substr(first, end - first);
    }
};

Claim ClaimOf(const Code& code) {
    const std::string_view markup = code.markup;
    if (markup.size() < 3 || markup[0] != '<' || markup.back() != '>') {
        return Claim::kText;
    }
    const std::string_view name = code.Name();
    const size_t after = (markup[1] == '/' ? 2 : 1) + name.size();
    if (markup[1] == '/') {
        size_t at = after;
        while (at < markup.size() && IsXmlBlank(markup[at])) {
            ++at;
        }
        return name == "hi" && at == markup.size() - 1 ? Claim::kHighlightEnd : Claim::kText;
    }
    if (after >= markup.size() ||
        !(IsXmlBlank(markup[after]) || markup[after] == '>' || markup[after] == '/')) {
        return Claim::kText;
    }
    if (name == "hi") {
        return markup.ends_with("/>") ? Claim::kElement : Claim::kHighlightStart;
    }
    return IsNativeCode(name) ? Claim::kElement : Claim::kText;
}

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// The markup parsed as the content of an element, with no network access
// and no messages; null when it is not well-formed.
Document ParseContent(std::string_view markup) {
    const std::string wrapped = "<w>" + std::string(markup) + "</w>";
    return Document(
        xmlReadMemory(wrapped.data(), static_cast<int>(wrapped.size()), nullptr, "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
}

std::string_view NodeName(const xmlNode* node) {
    return reinterpret_cast<const char*>(node->name);
}

// Whether the markup is exactly one element of the name.
bool IsOneElement(std::string_view markup, std::string_view name) {
    Document doc = ParseContent(markup);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    return root != nullptr && root->children != nullptr && root->children == root->last &&
           root->children->type == XML_ELEMENT_NODE && NodeName(root->children) == name;
}

// The elements a segment's markup holds outside native codes, or -1 when one
// is no code TMX knows.
long CountCodeElements(const xmlNode* parent) {
    long count = 0;
    for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        const std::string_view name = NodeName(node);
        if (name == "hi") {
            const long inner = CountCodeElements(node);
            if (inner < 0) {
                return -1;
            }
            count += inner;
        } else if (!IsNativeCode(name)) {
            return -1;
        }
        ++count;
    }
    return count;
}

std::string Compose(std::u16string_view text, const vntm::TMCode* codes,
                    const std::vector<Code>& kept) {
    std::string markup;
    size_t plain = 0;
    for (size_t k = 0; k < kept.size(); ++k) {
        AppendEscaped(&markup, XmlUtf8(text.substr(plain, codes[k].first - plain)));
        if (kept[k].claim == Claim::kText) {
            AppendEscaped(&markup, kept[k].markup);
        } else {
            markup += kept[k].markup;
        }
        plain = codes[k].first + codes[k].length;
    }
    AppendEscaped(&markup, XmlUtf8(text.substr(plain)));
    return markup;
}

// The claims that stand on their own: elements that parse as one, and
// highlighting tags that pair up.
void KeepSoundCodes(std::vector<Code>* codes) {
    std::vector<Code*> open;
    for (Code& code : *codes) {
        if (code.claim == Claim::kElement && !IsOneElement(code.markup, code.Name())) {
            code.claim = Claim::kText;
        } else if (code.claim == Claim::kHighlightStart) {
            if (IsOneElement(code.markup + "</hi>", "hi")) {
                open.push_back(&code);
            } else {
                code.claim = Claim::kText;
            }
        } else if (code.claim == Claim::kHighlightEnd) {
            if (open.empty()) {
                code.claim = Claim::kText;
            } else {
                open.pop_back();
            }
        }
    }
    for (Code* unclosed : open) {
        unclosed->claim = Claim::kText;
    }
}

}  // namespace

void AppendXmlText(std::string* out, std::u16string_view text) {
    AppendEscaped(out, XmlUtf8(text));
}

void AppendSegment(std::string* out, std::u16string_view text, const vntm::TMCode* codes,
                   size_t count) {
    std::vector<Code> kept(count);
    long elements = 0;
    bool claimed = false;
    for (size_t k = 0; k < count; ++k) {
        kept[k].markup = XmlUtf8(text.substr(codes[k].first, codes[k].length));
        kept[k].claim = ClaimOf(kept[k]);
        elements += kept[k].claim == Claim::kElement || kept[k].claim == Claim::kHighlightStart;
        claimed = claimed || kept[k].claim != Claim::kText;
    }
    std::string markup = Compose(text, codes, kept);
    if (claimed) {
        // One parse says whether the codes as they claim make the segment:
        // each an element of its own, each a code TMX knows.
        Document doc = ParseContent(markup);
        const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        if (root == nullptr || CountCodeElements(root) != elements) {
            KeepSoundCodes(&kept);
            markup = Compose(text, codes, kept);
        }
    }
    *out += markup;
}

}  // namespace memcore
