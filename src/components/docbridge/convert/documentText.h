// Text extraction of the document kinds docbridge handles. Each function
// reads the document from a descriptor open on a regular file (docbridge
// opened it, never through a link another user may have put at its name) and
// returns its text as UTF-8, one paragraph (or cell, or line) per line, or
// throws: DocumentTooLarge or DocumentTooDeep for the limits below,
// std::runtime_error with a reason for a damaged or unreadable document.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "components/docbridge/docbridge.h"

// The most text a conversion may give (DOCB_MAX_TEXT): the converter's
// output is limited to this (and its byte-order mark) too, so a small
// document that asks for more (a repeat count, a bomb of parts) is refused
// before it is expanded.
inline constexpr size_t kMaxDocumentText = DOCB_MAX_TEXT;
// Elements nested deeper than this are refused: no real document comes near.
inline constexpr int kMaxDocumentDepth = 1000;

struct DocumentTooLarge : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct DocumentTooDeep : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TextBounds;

// .docx, .xlsx, .pptx and OpenDocument files (.odt, .ods, .odp): zip
// archives of XML parts. The text is checked against bounds as it grows.
std::string OfficeText(int document, const std::string& extension, TextBounds& bounds);
std::string PdfText(int document);
std::string RtfText(int document);
