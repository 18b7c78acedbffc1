// One Writer text (the body, a table cell, a text frame's text) as the
// add-in's core counts it: every character, counted by code point so that a
// surrogate pair stays one, is one position; so is every paragraph end
// ("\r"), every field (showing its result), comment mark and character-bound
// frame. Bookmarks, frames bound to a paragraph and other marks that take no
// room in Writer take no position. Writer's cursor steps the same way, which
// is how a position becomes a range.
//
// The positions are read once and kept until the text is written to through
// this object or Invalidate is called (the host calls it before every
// command, since the user may have typed in between).
#pragma once

#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>

#include <string>
#include <vector>

#include "addin/tolvane/TolvaneAddin/addinDocumentApi.h"
#include "addin/writer/writerUnoText.h"

// The background of a character that has none; Writer's transparent.
inline constexpr unsigned kWriterNoBackground = 0xFFFFFFFF;

class CwriterText : public CaddinTextApi {
  public:
    // finalMark: the last paragraph's end is a position too (the body's, as
    // in a word processor's main story), not in cells and frames.
    CwriterText(const css::uno::Reference<css::text::XText>& text, bool finalMark);

    int End() override;
    std::string Text(int start, int end, bool includeHidden) override;
    std::vector<DaddinSpan> Spans(int start, int end) override;
    int Underline(int position) override;
    unsigned Background(int position) override;
    void SetHidden(int start, int end, bool hidden) override;
    void SetBackground(int start, int end, unsigned colour) override;
    void SetUnderline(int start, int end, int kind, unsigned colour) override;
    void SetFontName(int start, int end, const std::string& name) override;
    void ReplaceText(int start, int end, const std::string& text) override;

    void Invalidate() { loaded_ = false; }
    const css::uno::Reference<css::text::XText>& UnoText() const { return text_; }
    // The range over [start, end).
    css::uno::Reference<css::text::XTextCursor> Range(int start, int end);
    // The position of a point of this text; -1 when it lies elsewhere.
    int PositionOf(const css::uno::Reference<css::text::XTextRange>& point);

  private:
    enum class Ekind { kChar, kHidden, kObject };
    struct Position {
        Ekind kind = Ekind::kChar;
        EaddinSpanKind object = EaddinSpanKind::kField;
        // The character (Shift-JIS), or what an object shows.
        std::string text;
    };

    void Load();
    void LoadParagraph(const css::uno::Reference<css::text::XTextRange>& paragraph);
    css::uno::Reference<css::text::XTextCursor> CursorAt(int position);
    void SetProperty(int start, int end, const char* name, const css::uno::Any& value);
    // The character format of a position, to give inserted text.
    css::uno::Sequence<css::uno::Any> FormatAt(int position);
    void Insert(int position, const std::string& text,
                const css::uno::Sequence<css::uno::Any>& format);
    void Erase(int start, int end);

    css::uno::Reference<css::text::XText> text_;
    css::uno::Reference<css::text::XTextRangeCompare> compare_;
    bool finalMark_;
    bool loaded_ = false;
    std::vector<Position> positions_;
    // Each paragraph's start, and its first position.
    std::vector<css::uno::Reference<css::text::XTextRange>> paragraphs_;
    std::vector<int> paragraphFirst_;
};
