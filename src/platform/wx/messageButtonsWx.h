// The buttons of a toolkit message box in the program's language: GTK names
// its stock buttons in the desktop's language, so under an English desktop
// a Japanese question was answered with "Yes" and "No".
#pragma once

class wxMessageDialog;

namespace platwx {

// Labels every button the box's style can show (はい, いいえ, キャンセル, OK).
void JapaneseButtons(wxMessageDialog& dialog);

}  // namespace platwx
