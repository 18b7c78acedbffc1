// Pictures of real windows for the window test programs: the window's client
// area saved as a PNG for a person to look at, and the count of its pixels
// that differ from the background. Header-only, for programs built against
// wxWidgets.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdio>
#include <string>

#include "support/mnemonicClashes.h"

namespace testsupport {

// Pixels of the rectangle (x0, y0)-(x1, y1) whose colour differs from its
// top-left pixel.
inline int InkIn(const wxImage& image, int x0, int y0, int x1, int y1) {
    const unsigned char br = image.GetRed(x0, y0);
    const unsigned char bg = image.GetGreen(x0, y0);
    const unsigned char bb = image.GetBlue(x0, y0);
    int ink = 0;
    for (int y = y0; y < y1 && y < image.GetHeight(); ++y) {
        for (int x = x0; x < x1 && x < image.GetWidth(); ++x) {
            ink +=
                image.GetRed(x, y) != br || image.GetGreen(x, y) != bg || image.GetBlue(x, y) != bb
                    ? 1
                    : 0;
        }
    }
    return ink;
}

// Saves the window's client area at path; returns the pixels unlike its
// top-left one, or -1 when the picture cannot be written. A window where one
// mnemonic letter leads to two controls answers -1 too: so every window a
// test pictures is checked for them.
inline int SaveWindowPicture(wxWindow* window, const std::string& path) {
    if (const std::string clashes = MnemonicClashes(window); !clashes.empty()) {
        std::fprintf(stderr, "%s: one mnemonic letter for %s\n", path.c_str(), clashes.c_str());
        return -1;
    }
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size);
    {
        wxClientDC source(window);
        wxMemoryDC target(bitmap);
        target.Blit(0, 0, size.GetWidth(), size.GetHeight(), &source, 0, 0);
    }
    const wxImage image = bitmap.ConvertToImage();
    if (!image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) {
        return -1;
    }
    const int ink = InkIn(image, 0, 0, image.GetWidth(), image.GetHeight());
    std::printf("wrote %s (%dx%d), ink %d\n", path.c_str(), image.GetWidth(), image.GetHeight(),
                ink);
    return ink;
}

// Lets the window paint itself, then saves its picture as SaveWindowPicture
// does.
inline int SettledWindowPicture(wxWindow* window, const std::string& path) {
    window->Refresh();
    window->Update();
    for (int i = 0; i < 10; ++i) {
        wxYield();
        wxMilliSleep(20);
    }
    return SaveWindowPicture(window, path);
}

}  // namespace testsupport
