// What one translation of the glossing engine gives: the text, its
// alignment with the source, and per word the key it was looked up by, so
// that candidates, learning and word links can name the same word again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "components/mtbridge/gloss/glossAlignment.h"

namespace gloss {

struct CglossWord {
    std::string key;            // Shift-JIS base form (J->E) or lower-case base form (E->J)
    std::uint16_t wantPos = 0;  // the parts of speech its place asks for
    std::string reading;        // Shift-JIS hiragana (J->E), empty when unknown
    std::string defined;        // the defined translation of a defined word, else empty
};

struct CglossTranslation {
    CglossAlignment alignment;      // source, translation text and links
    std::vector<CglossWord> words;  // one per link
};

// Output text built piece by piece, each piece remembering the word it
// renders, so the translation ranges come out with the text.
class CglossTextBuilder {
  public:
    // A piece of output; link -1 for text no word owns. Pieces are joined
    // by a space unless glue is set or the piece is punctuation.
    void Add(std::string_view text, int link, bool glue = false);
    // True when the last piece ends with the character ("p.m." ends with ".").
    bool EndsWith(char c) const { return !m_pieces.empty() && m_pieces.back().text.ends_with(c); }
    // Fills the alignment's translation and the links' translation ranges.
    void Finish(CglossAlignment& alignment, bool capitalise) const;

  private:
    struct CPiece {
        std::string text;
        int link;
        bool glue;
    };
    std::vector<CPiece> m_pieces;
};

}  // namespace gloss
