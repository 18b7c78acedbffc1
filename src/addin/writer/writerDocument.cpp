/*
 * Ties a Writer document to the integer positions the core counts in. The body is one lasting
 * CwriterText, and the view's selection is translated to and from its positions. Each table cell
 * and text frame gets a short-lived CwriterText of its own, whose positions start again at zero.
 * The model is looked up through a weak reference at each use, so once the document is gone the
 * selection and visiting methods return early.
 */
#include "addin/writer/writerDocument.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/text/XTextFrame.hpp>
#include <com/sun/star/text/XTextFramesSupplier.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include <utility>

using namespace css;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

CwriterDocument::CwriterDocument(const Reference<text::XTextDocument>& document)
    : model_(Reference<frame::XModel>(document, UNO_QUERY_THROW)),
      body_(document->getText(), true) {}

// The test of mine keeps a closed document from matching an empty model reference, since two null
// references compare equal.
bool CwriterDocument::Is(const Reference<frame::XModel>& model) const {
    const Reference<frame::XModel> mine(model_);
    return mine.is() && mine == model;
}

Reference<frame::XController> CwriterDocument::Controller() const {
    const Reference<frame::XModel> model(model_);
    return model.is() ? model->getCurrentController() : Reference<frame::XController>();
}

bool CwriterDocument::Selection(Range* range) {
    Reference<view::XSelectionSupplier> supplier(Controller(), UNO_QUERY);
    if (!supplier.is()) {
        return false;
    }
    const uno::Any selection = supplier->getSelection();
    Reference<text::XTextRange> first(selection, UNO_QUERY);
    if (Reference<container::XIndexAccess> ranges(selection, UNO_QUERY);
        !first.is() && ranges.is() && ranges->getCount() > 0) {
        // Writer hands a text selection over as a list of ranges; when there are several, only the
        // first counts.
        first.set(ranges->getByIndex(0), UNO_QUERY);
    }
    // A selection in a table cell, a frame or of an object is none of the
    // body's.
    if (!first.is() || first->getText() != body_.UnoText()) {
        return false;
    }
    int start = body_.PositionOf(first->getStart());
    int end = body_.PositionOf(first->getEnd());
    if (start < 0 || end < 0) {
        return false;
    }
    // From here on start <= end holds. The caller's range is written only on success, so a false
    // result leaves it as it was.
    if (end < start) {
        std::swap(start, end);
    }
    range->start = start;
    range->end = end;
    return true;
}

void CwriterDocument::Select(int start, int end) {
    Reference<view::XSelectionSupplier> supplier(Controller(), UNO_QUERY);
    if (supplier.is()) {
        supplier->select(uno::Any(Reference<text::XTextRange>(body_.Range(start, end), UNO_QUERY)));
    }
}

void CwriterDocument::ForEachTableCell(const std::function<void(CaddinTextApi&)>& visit) {
    Reference<text::XTextTablesSupplier> supplier(Reference<frame::XModel>(model_), UNO_QUERY);
    if (!supplier.is()) {
        return;
    }
    Reference<container::XIndexAccess> tables(supplier->getTextTables(), UNO_QUERY_THROW);
    for (sal_Int32 t = 0; t < tables->getCount(); ++t) {
        Reference<text::XTextTable> table(tables->getByIndex(t), UNO_QUERY_THROW);
        for (const OUString& name : table->getCellNames()) {
            Reference<text::XText> cellText(table->getCellByName(name), UNO_QUERY);
            if (cellText.is()) {
                // The wrapper dies after the visit, so a visitor must not keep the reference.
                // False: a cell's text ends without a counted paragraph mark, unlike the body's.
                CwriterText cell(cellText, false);
                visit(cell);
            }
        }
    }
}

void CwriterDocument::ForEachTextFrame(const std::function<void(CaddinTextApi&)>& visit) {
    Reference<text::XTextFramesSupplier> supplier(Reference<frame::XModel>(model_), UNO_QUERY);
    if (!supplier.is()) {
        return;
    }
    Reference<container::XIndexAccess> frames(supplier->getTextFrames(), UNO_QUERY_THROW);
    for (sal_Int32 f = 0; f < frames->getCount(); ++f) {
        Reference<text::XTextFrame> frame(frames->getByIndex(f), UNO_QUERY_THROW);
        CwriterText text(frame->getText(), false);
        visit(text);
    }
}
