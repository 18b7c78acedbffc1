/*
 * Presents a Writer text as a flat row of numbered positions holding Shift-JIS text, and edits it
 * by those numbers. Load reads the paragraphs once into positions_, with the start and first
 * position of each paragraph beside it. CursorAt and Range turn positions into Writer cursors,
 * PositionOf does the reverse, and the formatting and editing methods work through them. Insert
 * and Erase change the text and so drop the loaded positions; the next call loads them afresh.
 * ReplaceText is built on those two and writes as little as it can.
 */
#include "addin/writer/writerText.h"

#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XTextField.hpp>

#include <algorithm>

#include "addin/tolvane/TolvaneAddin/addinCharUnits.h"
#include "addin/tolvane/TolvaneAddin/addinSegmentText.h"
#include "addin/writer/writerUnoText.h"
#include "platform/sjisChar.h"

using namespace css;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// The character format inserted text takes from its neighbour.
const char* const kFormatNames[] = {
    "CharBackColor",      "CharBackTransparent",   "CharColor",
    "CharFontName",       "CharFontNameAsian",     "CharHeight",
    "CharHidden",         "CharPosture",           "CharUnderline",
    "CharUnderlineColor", "CharUnderlineHasColor", "CharWeight",
};

// FormatAt reads values and Insert writes them back matched by index in this list, so both must
// use the same order. XMultiPropertySet also wants its names sorted, so a new one belongs in its
// alphabetical place.
uno::Sequence<OUString> FormatNames() {
    uno::Sequence<OUString> names(static_cast<sal_Int32>(std::size(kFormatNames)));
    for (std::size_t i = 0; i < std::size(kFormatNames); ++i) {
        names.getArray()[i] = OUString::createFromAscii(kFormatNames[i]);
    }
    return names;
}

// Writer's colours are 0xRRGGBB; the core's 0xBBGGRR.
sal_Int32 WriterColour(unsigned colour) {
    // Swaps the outer bytes and leaves green alone: the core's red 0x0000FF becomes Writer's
    // 0xFF0000.
    return static_cast<sal_Int32>(((colour & 0xFF) << 16) | (colour & 0xFF00) |
                                  ((colour >> 16) & 0xFF));
}

// The same swap backwards. Writer's -1 for no colour must be caught before the call, because it
// would come out as white, 0xFFFFFF.
unsigned CoreColour(sal_Int32 colour) {
    const auto c = static_cast<unsigned>(colour);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

EaddinSpanKind ObjectKind(const OUString& portionType) {
    if (portionType == "Annotation" || portionType == "AnnotationEnd") {
        return EaddinSpanKind::kComment;
    }
    if (portionType == "Frame") {
        return EaddinSpanKind::kInlineShape;
    }
    return EaddinSpanKind::kField;
}

}  // namespace

// Throws when the text cannot compare ranges, which loading and PositionOf both depend on.
CwriterText::CwriterText(const Reference<text::XText>& text, bool finalMark)
    : text_(text), compare_(text, UNO_QUERY_THROW), finalMark_(finalMark) {}

// Does nothing while the positions are loaded. For two paragraphs "ab" and "c" the positions are
// a, b, \r, c and paragraphFirst_ is {0, 3}; with finalMark_ one more \r follows and End() is 5.
void CwriterText::Load() {
    if (loaded_) {
        return;
    }
    positions_.clear();
    paragraphs_.clear();
    paragraphFirst_.clear();
    Reference<container::XEnumerationAccess> access(text_, UNO_QUERY_THROW);
    Reference<container::XEnumeration> elements = access->createEnumeration();
    while (elements->hasMoreElements()) {
        Reference<lang::XServiceInfo> element(elements->nextElement(), UNO_QUERY);
        // Tables in the body are texts of their own (their cells).
        if (!element.is() || !element->supportsService("com.sun.star.text.Paragraph")) {
            continue;
        }
        Reference<text::XTextRange> paragraph(element, UNO_QUERY_THROW);
        // The mark is put in before each paragraph but the first, so it is the last position of
        // the paragraph before, at paragraphFirst_[next] - 1.
        if (!paragraphs_.empty()) {
            positions_.push_back({Ekind::kChar, EaddinSpanKind::kField, "\r"});
        }
        // These two lists grow in step. Starting from a paragraph's own range lets CursorAt count
        // within one paragraph and never across a table that was skipped.
        paragraphs_.push_back(paragraph->getStart());
        paragraphFirst_.push_back(static_cast<int>(positions_.size()));
        LoadParagraph(paragraph);
    }
    if (finalMark_ && !paragraphs_.empty()) {
        positions_.push_back({Ekind::kChar, EaddinSpanKind::kField, "\r"});
    }
    loaded_ = true;
}

// Adds one position for each character or object. CursorAt and PositionOf count on one position
// being one step of a Writer cursor, so anything added here must keep to that.
void CwriterText::LoadParagraph(const Reference<text::XTextRange>& paragraph) {
    Reference<container::XEnumerationAccess> access(paragraph, UNO_QUERY_THROW);
    Reference<container::XEnumeration> portions = access->createEnumeration();
    while (portions->hasMoreElements()) {
        Reference<text::XTextRange> portion(portions->nextElement(), UNO_QUERY_THROW);
        Reference<beans::XPropertySet> properties(portion, UNO_QUERY_THROW);
        const OUString type = properties->getPropertyValue("TextPortionType").get<OUString>();
        if (type == "Text") {
            const bool hidden = properties->getPropertyValue("CharHidden").get<bool>();
            const OUString chars = portion->getString();
            for (std::string& c : SjisCharsOfUtf16(
                     std::u16string_view(reinterpret_cast<const char16_t*>(chars.getStr()),
                                         static_cast<std::size_t>(chars.getLength())))) {
                // The span kind is only a filler here: Spans looks at it for objects alone.
                positions_.push_back({hidden ? Ekind::kHidden : Ekind::kChar,
                                      EaddinSpanKind::kHidden, std::move(c)});
            }
            continue;
        }
        // Marks that take no room in Writer take no position either.
        if (compare_->compareRegionStarts(portion->getStart(), portion->getEnd()) == 0) {
            continue;
        }
        std::string shown;
        if (type == "TextField") {
            Reference<text::XTextField> field(properties->getPropertyValue("TextField"), UNO_QUERY);
            if (field.is()) {
                // False asks for the text the field displays and not for its command.
                shown = SjisOfOUString(field->getPresentation(false));
            }
        } else if (type == "Footnote") {
            shown = SjisOfOUString(portion->getString());
        }
        // An object is one position however long its shown text is: a page number "12" takes one
        // position but gives two bytes in Text. Frames and comment marks show nothing and give
        // none.
        positions_.push_back({Ekind::kObject, ObjectKind(type), shown});
    }
}

int CwriterText::End() {
    Load();
    return static_cast<int>(positions_.size());
}

// Out-of-range bounds are cut to the text. The length of the result is in bytes and says nothing
// about the number of positions, since a character may take two bytes and hidden ones may be left
// out.
std::string CwriterText::Text(int start, int end, bool includeHidden) {
    Load();
    std::string text;
    end = std::min(end, End());
    for (int p = std::max(start, 0); p < end; ++p) {
        const Position& position = positions_[static_cast<std::size_t>(p)];
        if (position.kind != Ekind::kHidden || includeHidden) {
            text += position.text;
        }
    }
    return text;
}

std::vector<DaddinSpan> CwriterText::Spans(int start, int end) {
    Load();
    std::vector<DaddinSpan> spans;
    const int last = End();
    // Starts at 0 and not at start, so that a hidden run reaching into the range is reported
    // whole: with positions 3 to 7 hidden and start 5, the span has start 3 and length 5.
    for (int p = 0; p < last;) {
        const Position& position = positions_[static_cast<std::size_t>(p)];
        if (position.kind == Ekind::kChar) {
            ++p;
            continue;
        }
        DaddinSpan span;
        span.start = p;
        if (position.kind == Ekind::kHidden) {
            span.kind = EaddinSpanKind::kHidden;
            while (p < last && positions_[static_cast<std::size_t>(p)].kind == Ekind::kHidden) {
                ++p;
            }
        } else {
            span.kind = position.object;
            span.shownText = position.text;
            ++p;
        }
        span.length = p - span.start;
        // Keeps the spans that overlap the half-open range; one that ends just at start or begins
        // at end is left out.
        if (span.start < end && p > start) {
            spans.push_back(std::move(span));
        }
    }
    return spans;
}

Reference<text::XTextCursor> CwriterText::CursorAt(int position) {
    Load();
    if (paragraphs_.empty()) {
        return text_->createTextCursor();
    }
    position = std::clamp(position, 0, End());
    // Finds the first paragraph that begins after the position; the one before it holds the
    // position. With {0, 3}, position 2 gives paragraph 0 and offset 2, and position 3 gives
    // paragraph 1 and offset 0. The first entry is 0, so there is a paragraph to step back to.
    const auto next = std::upper_bound(paragraphFirst_.begin(), paragraphFirst_.end(), position);
    const auto paragraph = static_cast<std::size_t>(next - paragraphFirst_.begin() - 1);
    Reference<text::XTextCursor> cursor = text_->createTextCursorByRange(paragraphs_[paragraph]);
    const int offset = position - paragraphFirst_[paragraph];
    // The final paragraph mark has no room after it.
    if (offset > 0 && !cursor->goRight(static_cast<sal_Int16>(std::min(offset, 0x7FFF)), false)) {
        cursor->gotoEnd(false);
    }
    return cursor;
}

// Gives a collapsed cursor at start when the range is empty or reversed.
Reference<text::XTextCursor> CwriterText::Range(int start, int end) {
    Reference<text::XTextCursor> cursor = CursorAt(start);
    if (end > start) {
        cursor->gotoRange(CursorAt(end)->getStart(), true);
    }
    return cursor;
}

// Finds the last paragraph that starts at or before the point, then steps a cursor towards it,
// counting. A point that does not belong to this text makes the comparison throw, and the result
// is -1.
int CwriterText::PositionOf(const Reference<text::XTextRange>& point) {
    Load();
    try {
        std::size_t paragraph = 0;
        // compareRegionStarts gives 1 when its first range starts earlier, 0 when both start
        // together and -1 when it starts later.
        while (paragraph + 1 < paragraphs_.size() &&
               compare_->compareRegionStarts(paragraphs_[paragraph + 1], point) >= 0) {
            ++paragraph;
        }
        if (paragraphs_.empty()) {
            return 0;
        }
        const int first = paragraphFirst_[paragraph];
        // The paragraph's own mark is the furthest a point in it can be: with {0, 3} the first
        // paragraph stops at 2. In the last paragraph goRight fails at the end of the text and
        // stops the count.
        const int last =
            paragraph + 1 < paragraphs_.size() ? paragraphFirst_[paragraph + 1] - 1 : End();
        Reference<text::XTextCursor> cursor =
            text_->createTextCursorByRange(paragraphs_[paragraph]);
        int position = first;
        while (position < last && compare_->compareRegionStarts(cursor.get(), point) > 0 &&
               cursor->goRight(1, false)) {
            ++position;
        }
        return position;
    } catch (const lang::IllegalArgumentException&) {
        return -1;
    }
}

int CwriterText::Underline(int position) {
    // A paragraph mark has no character to read a line from, so it counts as not underlined.
    // Hidden text is included in the check, or a hidden position would read as empty.
    if (position < 0 || position >= End() || Text(position, position + 1, true) == "\r") {
        return kAddinUnderlineNone;
    }
    Reference<beans::XPropertySet> range(Range(position, position + 1), UNO_QUERY_THROW);
    const auto kind = range->getPropertyValue("CharUnderline").get<sal_Int16>();
    // The double wave is how a segment is recognised again in the document, so this must stay the
    // same style that SetUnderline writes.
    if (kind == awt::FontUnderline::DOUBLEWAVE) {
        return kAddinUnderlineSegment;
    }
    // Any other line: what matters is that it is not a segment's.
    return kind == awt::FontUnderline::NONE ? kAddinUnderlineNone : 1;
}

unsigned CwriterText::Background(int position) {
    if (position < 0 || position >= End() || Text(position, position + 1, true) == "\r") {
        return kWriterNoBackground;
    }
    Reference<beans::XPropertySet> range(Range(position, position + 1), UNO_QUERY_THROW);
    // Stays -1, and so means no background, if the property holds no value.
    sal_Int32 colour = -1;
    range->getPropertyValue("CharBackColor") >>= colour;
    return colour == -1 ? kWriterNoBackground : CoreColour(colour);
}

void CwriterText::SetProperty(int start, int end, const char* name, const uno::Any& value) {
    // An empty range would give a collapsed cursor, which has no characters to format.
    if (start >= end) {
        return;
    }
    Reference<beans::XPropertySet> range(Range(start, end), UNO_QUERY_THROW);
    range->setPropertyValue(OUString::createFromAscii(name), value);
}

void CwriterText::SetHidden(int start, int end, bool hidden) {
    SetProperty(start, end, "CharHidden", uno::Any(hidden));
}

void CwriterText::SetBackground(int start, int end, unsigned colour) {
    // The core's value for no background is not a colour and must not go through WriterColour,
    // which keeps only the low 24 bits.
    if (colour == kWriterNoBackground) {
        SetProperty(start, end, "CharBackColor", uno::Any(sal_Int32(-1)));
        SetProperty(start, end, "CharBackTransparent", uno::Any(true));
        return;
    }
    SetProperty(start, end, "CharBackColor", uno::Any(WriterColour(colour)));
}

void CwriterText::SetUnderline(int start, int end, int kind, unsigned colour) {
    // A kind other than kAddinUnderlineSegment removes the line, and the colour is then ignored.
    const bool segment = kind == kAddinUnderlineSegment;
    SetProperty(start, end, "CharUnderline",
                uno::Any(segment ? awt::FontUnderline::DOUBLEWAVE : awt::FontUnderline::NONE));
    SetProperty(start, end, "CharUnderlineHasColor", uno::Any(segment));
    if (segment) {
        SetProperty(start, end, "CharUnderlineColor", uno::Any(WriterColour(colour)));
    }
}

void CwriterText::SetFontName(int start, int end, const std::string& name) {
    const uno::Any font(OUStringOfSjis(name));
    // Writer keeps separate fonts for Western and Asian characters; setting just one would leave
    // mixed text in two fonts.
    SetProperty(start, end, "CharFontName", font);
    SetProperty(start, end, "CharFontNameAsian", font);
}

uno::Sequence<uno::Any> CwriterText::FormatAt(int position) {
    // ReplaceText passes -1 when it inserts at the very start; the empty result tells Insert to
    // leave the format alone.
    if (position < 0 || End() == 0) {
        return {};
    }
    position = std::min(position, End() - 1);
    // A paragraph end carries the format of the point before it.
    Reference<text::XTextCursor> cursor = Text(position, position + 1, true) == "\r"
                                              ? CursorAt(position)
                                              : Range(position, position + 1);
    Reference<beans::XMultiPropertySet> properties(cursor, UNO_QUERY_THROW);
    return properties->getPropertyValues(FormatNames());
}

// Takes Shift-JIS text in which \r makes a new paragraph and \n a line break within one. The
// characters between are gathered and inserted in one piece.
void CwriterText::Insert(int position, const std::string& text,
                         const uno::Sequence<uno::Any>& format) {
    if (text.empty()) {
        return;
    }
    Reference<text::XTextCursor> cursor = CursorAt(position);
    std::string piece;
    auto flush = [&] {
        if (!piece.empty()) {
            text_->insertString(cursor.get(), OUStringOfSjis(piece), false);
            piece.clear();
        }
    };
    // Steps by whole characters so that a two-byte character is never split between pieces.
    for (std::size_t i = 0; i < text.size(); i += plat::SjisCharLength(text, i)) {
        if (text[i] == '\r' || text[i] == '\n') {
            flush();
            text_->insertControlCharacter(cursor.get(),
                                          text[i] == '\r' ? text::ControlCharacter::PARAGRAPH_BREAK
                                                          : text::ControlCharacter::LINE_BREAK,
                                          false);
            continue;
        }
        piece.append(text, i, plat::SjisCharLength(text, i));
    }
    flush();
    // Must come before Range below, which would otherwise look up the new text in the old
    // positions.
    Invalidate();
    if (format.getLength() == 0) {
        return;
    }
    // The range is counted in characters and not bytes: one two-byte character and one letter are
    // 3 bytes but 2 positions.
    Reference<beans::XPropertySet> inserted(Range(position, position + SjisCharCount(text)),
                                            UNO_QUERY_THROW);
    const uno::Sequence<OUString> names = FormatNames();
    for (sal_Int32 i = 0; i < names.getLength(); ++i) {
        // A value the neighbour does not hold (void) stays Writer's own.
        if (format[i].hasValue()) {
            inserted->setPropertyValue(names[i], format[i]);
        }
    }
}

void CwriterText::Erase(int start, int end) {
    if (start >= end) {
        return;
    }
    // Setting the range to an empty string deletes it, paragraph marks and objects included.
    Range(start, end)->setString(OUString());
    Invalidate();
}

// Tries three ways in turn: write around the old text, cut down to the new text, or replace only
// the middle that differs. Both bounds are cut to the text first, and a reversed range becomes an
// insertion at start.
void CwriterText::ReplaceText(int start, int end, const std::string& text) {
    Load();
    start = std::clamp(start, 0, End());
    end = std::clamp(end, start, End());
    // The characters Writer holds stay where the new text keeps them, so a
    // character Shift-JIS lacks (read as "?"), a field or a comment mark
    // around which the text is rewritten survives: only what differs is
    // written. Byte offsets of the old text's positions:
    std::vector<std::size_t> bounds{0};
    // A two-byte character followed by a letter gives bounds {0, 2, 3}. An object that shows
    // nothing repeats an offset: a, comment mark, b gives {0, 1, 1, 2}.
    std::string old;
    for (int p = start; p < end; ++p) {
        old += Text(p, p + 1, true);
        bounds.push_back(old.size());
    }
    // Read before anything changes: the format of the first replaced position or, for a pure
    // insertion, of the position before it.
    const uno::Sequence<uno::Any> format = FormatAt(start < end ? start : start - 1);
    // Gives the first position that begins at the byte. A byte inside a position is not in bounds
    // and gives count + 1, which the caller tests for.
    auto boundary = [&](std::size_t byte) {
        return static_cast<int>(std::find(bounds.begin(), bounds.end(), byte) - bounds.begin());
    };
    const int count = end - start;

    // The old text stands whole in the new one: write around it.
    if (!old.empty()) {
        // Old "cat" in new "the cat sat": " sat" goes in after it, then "the " before it. The end
        // comes first because an insertion at start would shift end.
        if (const std::size_t at = FindSjis(text, old); at != std::string::npos) {
            Insert(end, text.substr(at + old.size()), format);
            Insert(start, text.substr(0, at), format);
            return;
        }
    }
    // The new text is a run of whole old positions: remove what is around it.
    for (std::size_t at = FindSjis(old, text); at != std::string::npos && !text.empty();
         at = FindSjis(old, text, at + 1)) {
        // Old "the cat sat", new "cat": first is 4 and last is 7, so 7 to 11 goes, then 0 to 4,
        // again from the back. A match that cuts into a field's shown text is passed over and the
        // search goes on one byte further.
        const int first = boundary(at);
        const int last = boundary(at + text.size());
        if (first <= count && last <= count) {
            Erase(start + last, end);
            Erase(start, start + first);
            return;
        }
    }
    // Otherwise the positions both share at the start and the end stay.
    int head = 0;
    while (head < count &&
           text.compare(bounds[head], bounds[head + 1] - bounds[head], old, bounds[head],
                        bounds[head + 1] - bounds[head]) == 0 &&
           bounds[head + 1] <= text.size()) {
        ++head;
    }
    int tail = 0;
    // The shared end may use only the bytes the shared start has left over. For old "aXba" and new
    // "aba", head is 1 and tail stops at 2, so just the X is erased and nothing is inserted.
    while (tail < count - head) {
        const std::size_t size = bounds[count - tail] - bounds[count - tail - 1];
        const std::size_t used = bounds[count] - bounds[count - tail - 1];
        if (used > text.size() - bounds[head] ||
            text.compare(text.size() - used, size, old, bounds[count - tail - 1], size) != 0) {
            break;
        }
        ++tail;
    }
    const std::string middle = text.substr(
        bounds[head], text.size() - bounds[head] - (bounds[count] - bounds[count - tail]));
    // Taken before the erase, while the first position to be replaced still exists. For old "red
    // cat" and new "red dog", head is 4 and "dog" takes the format of the "c".
    const uno::Sequence<uno::Any> middleFormat =
        head < count - tail ? FormatAt(start + head) : format;
    // Erasing leaves start + head valid, since it lies before the removed part, so the insertion
    // can use the same number.
    Erase(start + head, end - tail);
    Insert(start + head, middle, middleFormat);
}
