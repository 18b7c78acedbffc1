#include <poppler-document.h>
#include <poppler-page.h>

#include <memory>
#include <stdexcept>

#include "documentText.h"

std::string PdfText(const std::string& path) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path));
    if (doc == nullptr) {
        throw std::runtime_error("not a readable PDF document");
    }
    if (doc->is_locked()) {
        throw std::runtime_error("the PDF document is protected by a password");
    }
    std::string out;
    for (int i = 0; i < doc->pages(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        if (page == nullptr) {
            continue;
        }
        poppler::byte_array utf8 = page->text().to_utf8();
        out.append(utf8.begin(), utf8.end());
        if (!out.empty() && out.back() != '\n') {
            out += '\n';
        }
    }
    return out;
}
