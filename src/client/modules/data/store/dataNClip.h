// Moves the pane's selection to the clipboard and clipboard text into the
// store. Besides the text it leaves a two-byte flag in a private format that
// tells a later paste what the text holds: source lines (0), translation
// lines (1), sentence pairs (2) or characters from inside one sentence
// (0xFFFF).
#pragma once

#include <cstdint>

class CdataNBase;
namespace plat {
class Clipboard;
}

class CdataNClip {
  public:
    static constexpr const char* kFlagFormat = "ZephraQuorinClipFlag";
    static constexpr uint16_t kSourceLines = 0;
    static constexpr uint16_t kTransLines = 1;
    static constexpr uint16_t kPairs = 2;
    static constexpr uint16_t kChars = 0xFFFF;

    CdataNClip() = default;
    virtual ~CdataNClip() = default;

    short Attach(CdataNBase* store);
    void SetClipboard(plat::Clipboard* clipboard) { clipboard_ = clipboard; }

    int CanPaste();
    short Copy();
    short Cut();
    // format -1: normal paste; 0: the text as new sentences.
    short Paste(int format);

  private:
    CdataNBase* store_ = nullptr;
    plat::Clipboard* clipboard_ = nullptr;
};
