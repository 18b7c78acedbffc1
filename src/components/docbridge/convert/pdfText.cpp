/*
 * Extracts a PDF's text page by page with poppler. PdfText maps the file into memory, lets poppler
 * parse the mapping in place, and joins the pages' UTF-8 text in page order. The mapping has to
 * outlive the poppler document, which the order of the two declarations in PdfText ensures.
 */
#include <poppler-document.h>
#include <poppler-page.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "documentText.h"

namespace {

// The document mapped from its descriptor: poppler reads the pages it needs
// from memory as it would from the file, without a copy of the whole.
class MappedDocument {
  public:
    explicit MappedDocument(int document) {
        struct stat info {};
        if (fstat(document, &info) != 0) {
            throw std::runtime_error(std::string("cannot read the PDF document: ") +
                                     std::strerror(errno));
        }
        // A mapping of length zero would fail with a misleading system error, so an empty file is
        // turned away here as no PDF.
        if (info.st_size <= 0) {
            throw std::runtime_error("not a readable PDF document");
        }
        // poppler takes the length as an int.
        if (info.st_size > INT_MAX) {
            throw DocumentTooLarge("the PDF file is larger than 2 GB");
        }
        size_ = static_cast<size_t>(info.st_size);
        void* bytes = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, document, 0);
        if (bytes == MAP_FAILED) {
            throw std::runtime_error(std::string("cannot read the PDF document: ") +
                                     std::strerror(errno));
        }
        bytes_ = static_cast<const char*>(bytes);
    }
    // Runs only for a fully constructed object, so bytes_ is then a real mapping.
    ~MappedDocument() { munmap(const_cast<char*>(bytes_), size_); }
    MappedDocument(const MappedDocument&) = delete;
    MappedDocument& operator=(const MappedDocument&) = delete;

    const char* Bytes() const { return bytes_; }
    int Size() const { return static_cast<int>(size_); }

  private:
    const char* bytes_ = nullptr;
    size_t size_ = 0;
};

}  // namespace

std::string PdfText(int document) {
    // Unmapped only once the document that reads it is gone.
    const MappedDocument mapped(document);
    std::unique_ptr<poppler::document> doc(
        poppler::document::load_from_raw_data(mapped.Bytes(), mapped.Size()));
    if (doc == nullptr) {
        throw std::runtime_error("not a readable PDF document");
    }
    // Has to come before the pages are read, as a locked document does not give up its content.
    if (doc->is_locked()) {
        throw std::runtime_error("the PDF document is protected by a password");
    }
    std::string out;
    for (int i = 0; i < doc->pages(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        // A page that cannot be built is left out, and the others still give their text.
        if (page == nullptr) {
            continue;
        }
        poppler::byte_array utf8 = page->text().to_utf8();
        out.append(utf8.begin(), utf8.end());
        // Keeps one page's last line from running into the next page's first. An empty page adds
        // no line of its own.
        if (!out.empty() && out.back() != '\n') {
            out += '\n';
        }
    }
    return out;
}
