/*
 * Turns an office document, a zip archive of XML parts, into plain text. OfficeText bounds
 * pugixml's memory, opens the archive and lets the extension choose a walker, with OpenDocument as
 * the fallback. The walkers load parts through XmlPart, which gets its bytes from Archive::Read,
 * so the size totals kept in the one Archive cover all parts read for the document. Text is
 * appended to a single string that is shown to TextBounds after each added line, and a document
 * past a limit is abandoned midway by an exception.
 */
#include <zip.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "documentText.h"
#include "textBounds.h"
#include "xmlMemory.h"

namespace {

// A small archive may inflate to gigabytes, and the parsed XML takes many
// times its text. The parts read from an archive may together expand to
// kMaxInflateRatio times their own compressed size (kInflateAllowance
// whatever the size, as a small document's XML may compress better than
// that), and never to more than kMaxInflatedTotal: parts that are not read,
// stored padding among them, do not raise the bound. Sizes are checked before
// a part is inflated, and a part is never read past its size.
constexpr zip_uint64_t kMaxInflateRatio = 100;
// 8 MB. With a ratio of 100 this floor decides as long as the parts read total less than about 82
// KB compressed (8388608 / 100 = 83886 bytes).
constexpr zip_uint64_t kInflateAllowance = zip_uint64_t{8} << 20;
// 128 MB. Once the parts read pass about 1.28 MB compressed, the ratio would allow more than this,
// and the total alone decides.
constexpr zip_uint64_t kMaxInflatedTotal = zip_uint64_t{128} << 20;

// Rounds up, so that a total one byte over 128 MB is reported as 129 MB and not as the limit
// itself.
std::string Megabytes(zip_uint64_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// Finds and inflates parts by name, and keeps the running totals that Read's bound depends on. It
// cannot be copied, as two destructors would then discard the same handle.
class Archive {
  public:
    // Once open, the archive owns the descriptor.
    explicit Archive(int document) {
        int error = 0;
        zip_ = zip_fdopen(document, 0, &error);
        // Throwing here means the object never came to exist, so the destructor does not run on a
        // null handle.
        if (zip_ == nullptr) {
            throw std::runtime_error("not a readable zip archive");
        }
    }
    // Discarding closes the archive without writing anything back; the document is only read.
    ~Archive() { zip_discard(zip_); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Lets a caller test for an optional part first, since Read throws for one that is missing.
    bool Has(const std::string& name) const { return zip_name_locate(zip_, name.c_str(), 0) >= 0; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        zip_int64_t n = zip_get_num_entries(zip_, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
            // A string cannot be built from a null name, so such an entry is passed over and the
            // rest of the archive stays usable.
            if (name != nullptr) {
                names.emplace_back(name);
            }
        }
        return names;
    }

    std::string Read(const std::string& name) {
        zip_stat_t st;
        // libzip marks in valid which fields it filled in; without both sizes the bound below
        // could not be worked out.
        if (zip_stat(zip_, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            !(st.valid & ZIP_STAT_COMP_SIZE)) {
            throw std::runtime_error("missing part " + name);
        }
        // The clamp keeps a false, enormous compressed size from overflowing the multiplication
        // below.
        const zip_uint64_t compressed = compressed_ + std::min(st.comp_size, kMaxInflatedTotal);
        // For example, 50 KB of compressed parts may expand to 8 MB (the allowance), 500 KB to
        // about 49 MB (the ratio), and 5 MB to 128 MB (the total).
        const zip_uint64_t allowed =
            std::min(kMaxInflatedTotal, std::max(kInflateAllowance, compressed * kMaxInflateRatio));
        // Compares with the room left instead of adding, as a huge declared size could wrap the
        // sum and pass. With 8 MB allowed and 6 MB used, a 3 MB part is refused because only 2 MB
        // remain.
        if (st.size > allowed - std::min(allowed, inflated_)) {
            const zip_uint64_t total = inflated_ + st.size;
            throw DocumentTooLarge(allowed == kMaxInflatedTotal
                                       ? "its parts expand to " + Megabytes(total) +
                                             ", more than the " + Megabytes(kMaxInflatedTotal) +
                                             " a document may have"
                                       : "its parts expand to " + Megabytes(total) +
                                             ", more than " + std::to_string(kMaxInflateRatio) +
                                             " times their compressed size (a compressed bomb)");
        }
        compressed_ = compressed;
        inflated_ += st.size;
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(zip_, name.c_str(), 0),
                                                                &zip_fclose);
        if (file == nullptr) {
            throw std::runtime_error("cannot open part " + name);
        }
        std::string bytes(st.size, '\0');
        zip_int64_t got = zip_fread(file.get(), bytes.data(), st.size);
        // A negative count is a read error, and a short one means the data ended before the
        // declared size; either way no partial XML is handed on.
        if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
            throw std::runtime_error("cannot read part " + name);
        }
        return bytes;
    }

  private:
    zip_t* zip_ = nullptr;
    zip_uint64_t compressed_ = 0;  // the compressed size of the parts read so far
    zip_uint64_t inflated_ = 0;    // what they expanded to
};

// A part read and parsed where it lies: the document's strings point into
// its text, so that only the nodes count against the parse's memory.
class XmlPart {
  public:
    XmlPart(Archive& zip, const std::string& name) : text_(zip.Read(name)) {
        // parse_ws_pcdata keeps text nodes made only of white space. Without it a run holding just
        // the space between two words would vanish and the words would join.
        const pugi::xml_parse_result parsed = doc_.load_buffer_inplace(
            text_.data(), text_.size(), pugi::parse_default | pugi::parse_ws_pcdata);
        // The allocator installed by BoundXmlMemory makes the parse end this way once its bound is
        // reached, so the document is reported as too large and not as broken.
        if (parsed.status == pugi::status_out_of_memory) {
            throw DocumentTooLarge("its XML takes more than " +
                                   std::to_string(kMaxXmlMemory >> 20) + " MB to read");
        }
        if (!parsed) {
            throw std::runtime_error("broken XML in " + name);
        }
    }
    XmlPart(const XmlPart&) = delete;
    XmlPart& operator=(const XmlPart&) = delete;

    const pugi::xml_document& Doc() const { return doc_; }

  private:
    // Must stay declared before doc_: it is filled before the parse starts and destroyed after the
    // nodes that point into it.
    std::string text_;
    pugi::xml_document doc_;
};

// Drops the namespace prefix, so that "w:p" and "p" both give "p" and the walkers need not know
// which prefix a document chose.
std::string LocalName(const pugi::xml_node& node) {
    std::string name = node.name();
    size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// Limits the recursion of ParagraphText and Paragraphs, and with it their use of the stack: depth
// 1000 passes, 1001 throws.
void CheckDepth(int depth) {
    if (depth > kMaxDocumentDepth) {
        throw DocumentTooDeep("elements nested more than " + std::to_string(kMaxDocumentDepth) +
                              " deep");
    }
}

// Throws unless more bytes still fit after size bytes. It compares with the room left because size
// + more could wrap for a huge repeat count; reaching the limit exactly is allowed.
void CheckSize(size_t size, size_t more) {
    if (more > kMaxDocumentText - std::min(size, kMaxDocumentText)) {
        throw DocumentTooLarge("the text would be larger than " +
                               std::to_string(kMaxDocumentText >> 20) + " MB");
    }
}

void AppendChecked(std::string& out, std::string_view text) {
    CheckSize(out.size(), text.size());
    out += text;
}

// Collects the text below a paragraph node. OOXML keeps text in elements
// named textName; OpenDocument (textName empty) keeps it as character data.
void ParagraphText(const pugi::xml_node& node, const std::string& textName, std::string& out,
                   int depth = 0) {
    CheckDepth(depth);
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // In OOXML, character data outside the text elements is mostly white space between
            // tags, which must not reach the output.
            if (textName.empty()) {
                AppendChecked(out, child.value());
            }
            continue;
        }
        if (child.type() != pugi::node_element) {
            continue;
        }
        std::string local = LocalName(child);
        if (!textName.empty() && local == textName) {
            AppendChecked(out, child.text().get());
        } else if (local == "tab") {
            out += '\t';
        } else if (local == "br" || local == "cr" || local == "line-break") {
            out += '\n';
        } else if (local == "s" && textName.empty()) {
            // OpenDocument writes a run of spaces as one element with a count: text:c="3" gives
            // three, a missing count gives one, and zero or less is raised to one. The size is
            // checked before the spaces are made.
            const auto spaces =
                static_cast<size_t>(std::max(1, child.attribute("text:c").as_int(1)));
            CheckSize(out.size(), spaces);
            out.append(spaces, ' ');
        } else if (local != "instrText" && local != "delText" && local != "annotation") {
            // Field instructions, deleted text and annotations are left out with all they contain.
            // Other elements, such as runs and links, are looked through for text.
            ParagraphText(child, textName, out, depth + 1);
        }
    }
}

// Every paragraph (element named one of paragraphNames) of the part, one per
// line.
void Paragraphs(const pugi::xml_node& root, const std::vector<std::string>& paragraphNames,
                const std::string& textName, std::string& out, TextBounds& bounds, int depth = 0) {
    CheckDepth(depth);
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::find(paragraphNames.begin(), paragraphNames.end(), LocalName(child)) !=
            paragraphNames.end()) {
            std::string line;
            // The whole subtree goes to ParagraphText and is not walked here again, so a paragraph
            // nested in another adds to the outer one's line and appears once. The depth carries
            // on, so nesting is measured across both functions.
            ParagraphText(child, textName, line, depth + 1);
            // The extra byte is the line break, which an empty paragraph adds too.
            CheckSize(out.size(), line.size() + 1);
            out += line + "\n";
            bounds.Check(out);
        } else {
            Paragraphs(child, paragraphNames, textName, out, bounds, depth + 1);
        }
    }
}

// Parts named prefix<N>.xml in the order of N. The numbers are compared as
// digits, shorter first once their leading zeros are gone, so that one past
// any integer type orders as well.
std::vector<std::string> NumberedParts(const Archive& zip, const std::string& prefix) {
    std::vector<std::pair<std::string, std::string>> parts;  // the number, the name
    for (const std::string& name : zip.Names()) {
        if (name.starts_with(prefix) && name.ends_with(".xml")) {
            // The 4 is the length of ".xml": with the prefix "ppt/slides/slide", the name
            // "ppt/slides/slide10.xml" leaves "10".
            std::string number = name.substr(prefix.size(), name.size() - prefix.size() - 4);
            if (!number.empty() && std::all_of(number.begin(), number.end(), ::isdigit)) {
                // "007" becomes "7". For a number of zeros alone the search finds nothing, min
                // cuts the result to the length, and the empty string left over sorts first.
                number.erase(0, std::min(number.find_first_not_of('0'), number.size()));
                parts.emplace_back(std::move(number), name);
            }
        }
    }
    // Puts slide 9 before slide 10, as one digit is fewer than two; numbers of equal length
    // compare correctly as text.
    std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.size(), std::string_view(a.first)) <
               std::pair(b.first.size(), std::string_view(b.first));
    });
    std::vector<std::string> names;
    for (auto& p : parts) {
        names.push_back(p.second);
    }
    return names;
}

// Reads the main body alone; headers, footers and footnotes are kept in other parts and do not
// appear in the text.
std::string DocxText(Archive& zip, TextBounds& bounds) {
    std::string out;
    const XmlPart part(zip, "word/document.xml");
    Paragraphs(part.Doc(), {"p"}, "t", out, bounds);
    return out;
}

std::string PptxText(Archive& zip, TextBounds& bounds) {
    std::string out;
    for (const std::string& name : NumberedParts(zip, "ppt/slides/slide")) {
        // Lives for one turn of the loop, so one slide's nodes are freed before the next is
        // parsed, while the archive's size totals keep growing.
        const XmlPart part(zip, name);
        Paragraphs(part.Doc(), {"p"}, "t", out, bounds);
    }
    return out;
}

std::string XlsxText(Archive& zip, TextBounds& bounds) {
    std::vector<std::string> shared;
    const std::string sharedPart = "xl/sharedStrings.xml";
    std::optional<XmlPart> sharedDoc;
    // A workbook may have no shared strings, so their absence is no error.
    if (zip.Has(sharedPart)) {
        sharedDoc.emplace(zip, sharedPart);
        for (pugi::xml_node si : sharedDoc->Doc().document_element().children()) {
            std::string text;
            ParagraphText(si, "t", text);
            // Cells refer to these strings by position, so an empty one must be stored as well or
            // later indexes would shift.
            shared.push_back(text);
        }
    }
    std::string out;
    for (const std::string& name : NumberedParts(zip, "xl/worksheets/sheet")) {
        const XmlPart sheet(zip, name);
        // Matching on the local name finds the cells whatever prefix the sheet uses.
        for (pugi::xpath_node cell : sheet.Doc().select_nodes("//*[local-name()='c']")) {
            pugi::xml_node c = cell.node();
            std::string type = c.attribute("t").value();
            std::string text;
            if (type == "s") {
                // A missing index reads as -1. That, or an index past the table (2 when it holds
                // two strings), leaves the text empty and the cell is dropped.
                int index = c.child("v").text().as_int(-1);
                if (index >= 0 && static_cast<size_t>(index) < shared.size()) {
                    text = shared[static_cast<size_t>(index)];
                }
            } else if (type == "inlineStr") {
                ParagraphText(c, "t", text);
            } else {
                // Other cells give their value as stored, without the cell's number format: a date
                // comes out as its serial number.
                for (pugi::xml_node child : c.children()) {
                    if (LocalName(child) == "v") {
                        text = child.text().get();
                    }
                }
            }
            // Unlike an empty paragraph, an empty cell adds no line.
            if (!text.empty()) {
                CheckSize(out.size(), text.size() + 1);
                out += text + "\n";
                bounds.Check(out);
            }
        }
    }
    return out;
}

// Text documents, spreadsheets and presentations all keep their content in this one part. The
// empty text name makes ParagraphText collect character data, and "h" adds the headings.
std::string OpenDocumentText(Archive& zip, TextBounds& bounds) {
    std::string out;
    const XmlPart part(zip, "content.xml");
    Paragraphs(part.Doc(), {"p", "h"}, "", out, bounds);
    return out;
}

}  // namespace

// The extension is compared exactly, so it must come in lower case with its dot.
std::string OfficeText(int document, const std::string& extension, TextBounds& bounds) {
    // Has to precede pugixml's first allocation: Release expects a size in front of each block,
    // which a block from the default allocator would lack.
    BoundXmlMemory();
    Archive zip(document);
    if (extension == ".docx") {
        return DocxText(zip, bounds);
    }
    if (extension == ".xlsx") {
        return XlsxText(zip, bounds);
    }
    if (extension == ".pptx") {
        return PptxText(zip, bounds);
    }
    return OpenDocumentText(zip, bounds);
}
