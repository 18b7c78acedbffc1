// The REMOVE list and the tag filter that copies a document without the
// listed tags (start and end tags alike; the text between them stays).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lib/segment/externalTable.h"
#include "lib/segment/spObj.h"

class CExtFilterTag {
  public:
    int m_nReserved = 0;
    std::string m_strName;  // upper-cased
    // Written in place of the tag; none (the tag is just removed) for
    // entries read from a file.
    std::optional<std::string> m_replacement;
};

class CTagFilter : public CExternalTable<CExtFilterTag>, public CSpObj {
  public:
    int ParseLine(const std::string& line, CExtFilterTag& entry) override;
    void Sort() override;
    bool Find(std::string_view name) const;
    // Also gives the entry's replacement (null when it has none).
    bool Find(std::string_view name, const std::string** replacement) const;

    // Copies input to output without the tags of the REMOVE table. Returns 0;
    // -1 when a path is null, the input cannot be opened or the output cannot
    // be created; -2002 when the input cannot be read; -2004 when the output
    // cannot be written or closed. A REMOVE table that cannot be loaded
    // leaves the list empty, so the copy is unchanged.
    int FilterFile(const char* outputPath, const char* removeTablePath, const char* inputPath);

  private:
    const CExtFilterTag* Lookup(std::string_view name) const;
};
