// The source sentences of an editor pane's document, as the auto-selection
// dialog reads them: numbered as the pane numbers them (sentences, or
// elements when the pane counts elements).
#pragma once

#include "client/modules/tdic/tdicAutoSelectDlgCore.h"

class CeditNEditBase;

class CtdicEditorSentences : public CtdicSentenceSource {
  public:
    explicit CtdicEditorSentences(CeditNEditBase& editor) : m_editor(editor) {}

    int GetSentenceCount() override;
    std::string GetSourceText(int n) override;
    bool IsFromEnglish() override;

  private:
    CeditNEditBase& m_editor;
};
