// The translator tools as the document windows reach them: the bookmark-
// category editor, the terminology extraction on the active document, and
// the defined-word dialogs through the translation commands' dialogs. The
// main frame owns one and registers it for its lifetime.
#pragma once

#include "client/modules/defword/defwordProcessing.h"
#include "client/seams/quorinToolServices.h"

class CcmdTrsDialogsApi;

class CquorinToolServicesWx : public CquorinToolServices {
  public:
    explicit CquorinToolServicesWx(CcmdTrsDialogsApi& dialogs);
    ~CquorinToolServicesWx() override;

    bool IsDefinedWordProcessing() const override { return ::IsDefinedWordProcessing(); }
    bool EditBookmarkCategories(CdataNBase& store) override;
    void RegisterDefinedWord(std::string_view word, std::string_view translation) override;
    void ShowDefinedWordSetup() override;
    void ExtractDefinedWords() override;
    void ShowTermExtraction() override;

  private:
    CcmdTrsDialogsApi& dialogs_;
};
