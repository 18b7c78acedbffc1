// What the document windows (the editor pane, the split view and their
// command states) ask of the translator tools: whether defined-word work is
// running, the bookmark-category editor, the defined-word editor and
// settings, and the terminology extraction dialog. The translator tools
// implement it and register themselves at start-up; until then
// QuorinToolServices() is null and callers treat every dialog as cancelled
// and no defined-word work as running.
#pragma once

#include <string_view>

class CdataNBase;

class CquorinToolServices {
  public:
    virtual ~CquorinToolServices() = default;

    // Defined words are being extracted or assigned; the views then disable
    // the translation, batch translation and translation-memory commands.
    virtual bool IsDefinedWordProcessing() const = 0;
    // The modal bookmark-category editor on the store; true when it ended
    // with OK and the categories changed.
    virtual bool EditBookmarkCategories(CdataNBase& store) = 0;
    // Opens the defined-word editor filled with both texts; the word is
    // added or overwritten (at most 256 words, asking before overwriting),
    // the view repainted and the words sent to the engine again.
    virtual void RegisterDefinedWord(std::string_view word, std::string_view translation) = 0;
    // The defined-word settings of the active document; the active view
    // gets the focus back afterwards.
    virtual void ShowDefinedWordSetup() = 0;
    // With the defined-word extraction switch on: the words the pattern
    // files find in the active document, offered in its defined-word
    // settings; nothing with the switch off.
    virtual void ExtractDefinedWords() = 0;
    // The terminology extraction dialog, modal, without a parent (36227).
    virtual void ShowTermExtraction() = 0;
};

namespace quorin_detail {
inline CquorinToolServices*& ToolServicesSlot() {
    static CquorinToolServices* services = nullptr;
    return services;
}
}  // namespace quorin_detail

// Used on the user-interface thread only.
inline void SetQuorinToolServices(CquorinToolServices* services) {
    quorin_detail::ToolServicesSlot() = services;
}
inline CquorinToolServices* QuorinToolServices() {
    return quorin_detail::ToolServicesSlot();
}
