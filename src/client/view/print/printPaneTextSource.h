// The text an editor pane's store holds, as printing reads it: buffers are
// sized from each side's visible length, so no sentence is cut short.
#pragma once

#include "client/view/print/printTextSource.h"

class CeditNEdit;

class CprintPaneTextSource : public CprintTextSourceApi {
  public:
    explicit CprintPaneTextSource(CeditNEdit& pane) : pane_(pane) {}

    int GetSentCount() override;
    bool GetSideText(int sentence, int side, std::string* text) override;
    bool GetParagraph(int side, int* sentence, int last, std::string* text) override;

  private:
    CeditNEdit& pane_;
};
