// What the settings object needs to know of the screen: its resolution, the
// work area left by panels, the system font, and how a requested font turns
// out. The window shell answers from the desktop; without a display the fixed
// headless answer below is used.
#pragma once

#include <memory>

#include "platform/winTypes.h"

class CdataDisplayInfo {
  public:
    virtual ~CdataDisplayInfo() = default;

    virtual int GetLogPixelsY() const = 0;
    virtual RECT GetWorkArea() const = 0;
    virtual LOGFONT GetSystemFont() const = 0;
    // The description of the font the system would make of the request.
    virtual LOGFONT RealizeFont(const LOGFONT& request) const = 0;
};

// A 96-dpi screen of 1920 x 1080 pixels without panels.
class CdataHeadlessDisplay : public CdataDisplayInfo {
  public:
    int GetLogPixelsY() const override { return 96; }
    RECT GetWorkArea() const override { return RECT{0, 0, 1920, 1080}; }
    LOGFONT GetSystemFont() const override;
    LOGFONT RealizeFont(const LOGFONT& request) const override { return request; }
};
