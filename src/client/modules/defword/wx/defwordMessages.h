// The defined-word tools' message boxes: caption "定義語", owned by the given
// window or else by the application's active window.
#pragma once

#include <string>

class wxWindow;

// text: Shift-JIS; style: wxOK, wxYES_NO, wxCANCEL and an icon flag. The
// answer: wxID_OK, wxID_YES, wxID_NO or wxID_CANCEL.
int ShowDefwordMessage(wxWindow* owner, const std::string& text, long style);
// "定義語の登録は256件までです。\nこれ以上登録できません。"
void ShowDefwordLimitMessage(wxWindow* owner);
// Whether the registered word of the headword is to be overwritten.
bool AskDefwordOverwrite(wxWindow* owner, const std::string& headword);
