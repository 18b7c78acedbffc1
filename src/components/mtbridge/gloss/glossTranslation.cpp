/*
 * Joins the pieces of a translation into one text and records which characters of it belong to
 * which source word. Add collects the pieces in output order; Finish then puts in the spaces and
 * sets the ranges in the alignment's links as the text grows.
 */
#include "components/mtbridge/gloss/glossTranslation.h"

#include <cctype>

namespace gloss {
namespace {

bool IsClosingPunctuation(std::string_view text) {
    return text == "." || text == "," || text == "?" || text == "!" || text == ";" || text == ":" ||
           text == ")";
}

}  // namespace

void CglossTextBuilder::Add(std::string_view text, int link, bool glue) {
    // Finish reads the first character of each piece, so an empty one must not get in.
    if (!text.empty()) {
        m_pieces.push_back({std::string(text), link, glue});
    }
}

void CglossTextBuilder::Finish(CglossAlignment& alignment, bool capitalise) const {
    std::string out;
    int chars = 0;
    for (const CPiece& piece : m_pieces) {
        // Two numbers side by side stay two ("3 4", not "34").
        const bool digits = !out.empty() && std::isdigit(static_cast<unsigned char>(out.back())) &&
                            std::isdigit(static_cast<unsigned char>(piece.text.front()));
        // "(03)": nothing between an opening bracket and what it opens.
        if (!out.empty() && (!piece.glue || digits) && !IsClosingPunctuation(piece.text) &&
            out.back() != '(') {
            out += ' ';
            ++chars;
        }
        const int length = SjisCharCount(piece.text);
        if (piece.link >= 0 && piece.link < static_cast<int>(alignment.links.size())) {
            CglossLink& link = alignment.links[static_cast<size_t>(piece.link)];
            // A length of 0 marks a link not met yet, so links must arrive with 0. Later pieces
            // stretch the range over what lies between: "turn" (link 0), "it" (1), "off" (0) gives
            // link 0 start 0 and length 11.
            if (link.trnLength == 0) {
                link.trnStart = chars;
                link.trnLength = length;
            } else {
                link.trnLength = chars + length - link.trnStart;
            }
        }
        out += piece.text;
        chars += length;
    }
    if (capitalise && !out.empty()) {
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    }
    alignment.translation = std::move(out);
}

}  // namespace gloss
