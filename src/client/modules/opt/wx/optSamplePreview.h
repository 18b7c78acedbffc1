// A small white window that draws a sample text in a chosen font, centred,
// as the font page shows each font.
#pragma once

#include <wx/window.h>

#include <optional>
#include <string>

#include "platform/winTypes.h"

class CoptSamplePreview : public wxWindow {
  public:
    CoptSamplePreview(wxWindow* parent, wxWindowID id, const wxSize& size);

    // The font to draw with; until one is set, the desktop's own.
    void SetSampleFont(const LOGFONT& font);
    const std::optional<LOGFONT>& GetSampleFont() const { return m_font; }
    // Shift-JIS.
    void SetSampleText(std::string text) { m_text = std::move(text); }

  private:
    void OnPaint(wxPaintEvent& event);

    std::optional<LOGFONT> m_font;
    std::string m_text;
};
