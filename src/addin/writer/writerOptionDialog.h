// The add-in's settings dialog in Writer ("Tolvane アドイン設定"): the two
// switches after a replacement and the font of a Japanese target.
#pragma once

#include <com/sun/star/awt/XWindowPeer.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <string>

#include "addin/tolvane/TolvaneAddin/addinSettings.h"
#include "addin/writer/writerUnoText.h"

struct DwriterOptions {
    DaddinReplaceSwitches switches;
    // Shift-JIS.
    std::string targetFont;
};

// Shows the dialog over parent with the options; true when the user chose
// OK (the options then hold the new values).
bool RunOptionDialog(const css::uno::Reference<css::uno::XComponentContext>& context,
                     const css::uno::Reference<css::awt::XWindowPeer>& parent,
                     DwriterOptions* options);
