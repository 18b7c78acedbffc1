// The dictionary page's file-operation dialog as the program gives it: the
// tools' dialog on one user dictionary, whose record goes back to the page.
#pragma once

#include <string>

class CoptDictData;
class wxWindow;
struct DfileOperationResult;

// direction: the page's (0 English to Japanese, 1 Japanese to English).
// True when the dialog closed with a completed operation.
bool RunDictOperationDialog(wxWindow* parent, int direction, const std::string& path,
                            const std::string& name, CoptDictData& copy,
                            DfileOperationResult& result);
