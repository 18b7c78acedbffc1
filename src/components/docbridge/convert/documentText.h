// Text extraction of the document kinds docbridge handles. Each function
// returns the document's text as UTF-8, one paragraph (or cell, or line) per
// line, or throws std::runtime_error with a reason.
#pragma once

#include <string>

// .docx, .xlsx, .pptx and OpenDocument files (.odt, .ods, .odp): zip
// archives of XML parts.
std::string OfficeText(const std::string& path, const std::string& extension);
std::string PdfText(const std::string& path);
std::string RtfText(const std::string& path);
