// The rules a native bilingual file keeps, in one place for both sides of
// it: the reader refuses a file that breaks one, and the writer refuses to
// write a document that would, before anything is replaced, so that a file
// the program wrote always opens again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "client/modules/data/io/dataNativeFileParts.h"
#include "client/modules/data/store/dataNBase.h"

namespace nativefile {

// One element as the file holds it. Texts are without their NUL; a side
// without text has hasText false. A phrase table is count first, then five
// words an entry; null for none.
struct ElementView {
    std::string_view memo;
    std::string_view texts[2];
    bool hasText[2] = {false, false};
    const int16_t* phrases[2] = {nullptr, nullptr};
    size_t engineLength = 0;
};

// What is wrong with the element, as a UTF-8 text for the user; null when
// it keeps every rule.
const char* ElementFault(const ElementView& element);

// The rules of one phrase table of a side of textLength bytes (with the
// NUL; 0 for a side without text).
bool PhraseTableSound(const int16_t* table, size_t textLength);

// The header's parts: the import kind is plain or an SGML import, whose
// catalogue path holds no NUL. Null when sound.
const char* PartsFault(const DdataNativeFileParts& parts);

// The bookmark categories and the current one: no name holds a line break
// (the file separates them with line breaks), and the current category is
// one of them (0 without any). Null when sound.
const char* CategoriesFault(const std::vector<BOOKMARK_CATEGORY>& categories, uint32_t current);

}  // namespace nativefile
