// A Writer document as the add-in's core sees it: the body with the
// selection of its view, and the table cells and text frames beside it.
#pragma once

#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <cppuhelper/weakref.hxx>

#include "addin/tolvane/TolvaneAddin/addinDocumentApi.h"
#include "addin/writer/writerText.h"
#include "addin/writer/writerUnoText.h"

// The text calls go straight to body_, so the positions they take and return count in the body
// alone. Table cells and text frames are reached only through the two ForEach methods, each with
// positions of its own.
class CwriterDocument : public CaddinDocumentApi {
  public:
    explicit CwriterDocument(const css::uno::Reference<css::text::XTextDocument>& document);

    // Whether this stands for the document (false once it is closed).
    bool Is(const css::uno::Reference<css::frame::XModel>& model) const;
    // Makes the next call read the document again. Positions are kept between calls, so edits the
    // user makes in Writer would otherwise go unseen.
    void Invalidate() { body_.Invalidate(); }

    int End() override { return body_.End(); }
    std::string Text(int start, int end, bool includeHidden) override {
        return body_.Text(start, end, includeHidden);
    }
    std::vector<DaddinSpan> Spans(int start, int end) override { return body_.Spans(start, end); }
    // Gives kAddinUnderlineSegment for a double wave, kAddinUnderlineNone for no line and 1 for
    // another line.
    int Underline(int position) override { return body_.Underline(position); }
    unsigned Background(int position) override { return body_.Background(position); }
    void SetHidden(int start, int end, bool hidden) override {
        body_.SetHidden(start, end, hidden);
    }
    void SetBackground(int start, int end, unsigned colour) override {
        body_.SetBackground(start, end, colour);
    }
    void SetUnderline(int start, int end, int kind, unsigned colour) override {
        body_.SetUnderline(start, end, kind, colour);
    }
    void SetFontName(int start, int end, const std::string& name) override {
        body_.SetFontName(start, end, name);
    }
    // Moves whatever follows the range, so positions a caller holds beyond start may no longer fit
    // afterwards.
    void ReplaceText(int start, int end, const std::string& text) override {
        body_.ReplaceText(start, end, text);
    }

    bool Selection(Range* range) override;
    void Select(int start, int end) override;
    void ForEachTableCell(const std::function<void(CaddinTextApi&)>& visit) override;
    void ForEachTextFrame(const std::function<void(CaddinTextApi&)>& visit) override;

  private:
    css::uno::Reference<css::frame::XController> Controller() const;

    // Weak, so that this object does not keep a closed document's model alive.
    css::uno::WeakReference<css::frame::XModel> model_;
    CwriterText body_;
};
