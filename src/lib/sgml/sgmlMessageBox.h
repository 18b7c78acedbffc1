// Where the parser's messages go when there is no error log: a message box
// of the desktop. The import passes the program's message service; tests
// pass a recording fake.
#pragma once

#include <string>

class CSgmlMessageBox {
  public:
    virtual ~CSgmlMessageBox() = default;
    // text and caption are program text (Shift-JIS); an empty caption leaves
    // the desktop's default.
    virtual void Show(const std::string& text, const std::string& caption) = 0;
};
