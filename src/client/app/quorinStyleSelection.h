// What choosing a translation style in the toolbar does to the program: the
// style becomes current for the active window's direction, that window's
// parameters load it, and with apply they hand it to the window's engine
// connection for its active editor.
#pragma once

#include <string_view>

class CquorinAppServices;

// True when a document window took the style (the caller then gives its
// view the keyboard).
bool SelectStyleForActiveFrame(CquorinAppServices& app, std::string_view name, bool apply);
