/*
 * Keeps a converted text within its limits of size and sentences while it is still growing. Each
 * call scans only the bytes added since the last one, and the state between characters lives in
 * the members, so a sentence split over two calls is counted once.
 */
#include "textBounds.h"

#include "documentText.h"

namespace {

// 。！？ and their halfwidth or fullwidth forms end a sentence wherever they
// stand; the UTF-8 sequence's last byte is at text[i].
bool EndsJapaneseMark(const std::string& text, size_t i) {
    if (i < 2) {
        return false;
    }
    const auto b0 = static_cast<unsigned char>(text[i - 2]);
    const auto b1 = static_cast<unsigned char>(text[i - 1]);
    const auto b2 = static_cast<unsigned char>(text[i]);
    return (b0 == 0xE3 && b1 == 0x80 && b2 == 0x82) ||                  // 。
           (b0 == 0xEF && b1 == 0xBC && (b2 == 0x81 || b2 == 0x9F)) ||  // ！ ？
           (b0 == 0xEF && b1 == 0xBD && b2 == 0xA1);                    // ｡
}

}  // namespace

void TextBounds::Check(const std::string& text) {
    if (text.size() > kMaxDocumentText) {
        throw DocumentTooLarge("the text would be larger than " +
                               std::to_string(kMaxDocumentText >> 20) + " MB");
    }
    for (size_t i = counted_; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            // A line's last sentence is counted at its break, earlier ones when the next begins:
            // "A b. C d." followed by a line break adds one at "C" and one at the break. "3.14"
            // stays whole, as no space follows the point.
            sentences_ += lineHasText_ ? 1 : 0;
            lineHasText_ = ended_ = mark_ = false;
        } else if (c == ' ' || c == '\t') {
            ended_ = ended_ || mark_;
            mark_ = false;
        } else {
            if (ended_) {
                ++sentences_;
            }
            lineHasText_ = true;
            ended_ = EndsJapaneseMark(text, i);
            mark_ = c == '.' || c == '?' || c == '!';
        }
    }
    counted_ = text.size();
    if (sentences_ > kMaxDocumentSentences) {
        throw DocumentTooLarge("it holds more than " + std::to_string(kMaxDocumentSentences) +
                               " sentences");
    }
}
