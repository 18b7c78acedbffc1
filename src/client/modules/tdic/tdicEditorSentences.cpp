/*
 * Lets the auto-selection read an editor pane's document, asking the pane for its store and
 * numbering mode on each call. A pane without a store counts as an empty document.
 */
#include "client/modules/tdic/tdicEditorSentences.h"

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"

int CtdicEditorSentences::GetSentenceCount() {
    CdataNBase* store = m_editor.GetStore();
    if (store == nullptr) {
        return 0;
    }
    return m_editor.GetSentMode() == nstore::ListMode::kSentences ? store->GetSentCount()
                                                                  : store->GetElementCount();
}

std::string CtdicEditorSentences::GetSourceText(int n) {
    CdataNBase* store = m_editor.GetStore();
    char buffer[2049] = {};
    // A negative result yields an empty text, so the sentence still keeps its place.
    if (store == nullptr || store->GetVisibleText(n, nstore::Side::kSource, buffer, sizeof buffer,
                                                  m_editor.GetSentMode()) < 0) {
        return {};
    }
    return buffer;
}

bool CtdicEditorSentences::IsFromEnglish() {
    return m_editor.IsEnglishToJapanese();
}
