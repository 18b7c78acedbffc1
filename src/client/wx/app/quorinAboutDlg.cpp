/*
 * Builds the About box once, in its constructor, from the caller's info and the texts and picture
 * in the program folder. The texts come in two encodings: those of the ini file and the user
 * folder are Shift-JIS, the rest is handled as UTF-8, and each is converted before it reaches a
 * control. The elapsed time is worked out when the box is made and does not run on while it is
 * open.
 */
#include "client/wx/app/quorinAboutDlg.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>

#include "platform/codePage.h"
#include "platform/iniFile.h"
#include "platform/wx/sjisWxText.h"

namespace {

// The build's date and time, as the build line and the shared-file log name show it.
constexpr const char* kBuildStamp = __DATE__ " " __TIME__;

// Local time in the date and time style of the current C locale.
std::string LongDateTime(std::time_t time) {
    char buffer[128];
    std::tm local{};
    localtime_r(&time, &local);
    std::strftime(buffer, sizeof buffer, "%x %X", &local);
    return buffer;
}

}  // namespace

// Days are not wrapped, the smaller units are: 93784 seconds give 93784 / 86400 = 1 day, 26 % 24 =
// 2 hours, 1563 % 60 = 3 minutes and 4 seconds, shown as "1 日02時間03分04秒経過".
std::string FormatElapsed(long long seconds) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%lld 日%02lld時間%02lld分%02lld秒経過", seconds / 86400,
                  seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return buffer;
}

CquorinAboutDlg::CquorinAboutDlg(wxWindow* parent, const DquorinAboutInfo& info)
    : platwx::Dialog(parent, plat::WxLiteral("バージョン情報")) {
    plat::IniFile versionInfo(info.programFolder + "VersionInfo.ini");
    // A missing key gives an empty label, not a failure. The folder already ends with "/", so the
    // file name is simply appended.
    std::string title = versionInfo.GetString("Editor", "Title").value_or("");
    std::string version = versionInfo.GetString("Editor", "Version").value_or("");
    std::string copyright = versionInfo.GetString("Editor", "Copyright").value_or("");

    auto* content = new wxBoxSizer(wxVERTICAL);
    wxBitmap picture;
    // The picture is optional: when it cannot be loaded, the title becomes the first row.
    if (picture.LoadFile(wxString::FromUTF8(info.programFolder + "About.bmp"), wxBITMAP_TYPE_BMP)) {
        content->Add(new wxStaticBitmap(this, kIdPicture, picture), 0, wxALIGN_CENTER | wxBOTTOM,
                     Margin());
    }
    auto* titleText = new wxStaticText(this, kIdTitle, plat::WxFromSjis(title));
    titleText->SetFont(titleText->GetFont().Bold().Scaled(1.3f));
    content->Add(titleText, 0, wxBOTTOM, Margin());
    content->Add(new wxStaticText(this, kIdVersion, plat::WxFromSjis(version)), 0, wxBOTTOM,
                 Margin());
    // With no translation window active the direction is -1, and the build line is left out.
    if (info.direction == 0 || info.direction == 1) {
        // The std::string around "CW" makes the whole chain a string concatenation; two plain
        // literals cannot be added. The stamp is fixed when this source is compiled, not when the
        // program is linked.
        std::string build = (info.direction == 0 ? "ビルド番号(EJ)：" : "ビルド番号(JE)：") +
                            std::string("CW") + kBuildStamp + "-" + info.engineVersion;
        content->Add(new wxStaticText(this, kIdBuild, wxString::FromUTF8(build)), 0, wxBOTTOM,
                     Margin());
    }
    content->Add(new wxStaticText(this, kIdCopyright, plat::WxFromSjis(copyright)), 0, wxBOTTOM,
                 Margin());

    long long elapsed = static_cast<long long>(std::time(nullptr) - info.startTime);
    std::string information = "ユーザー名：" + info.userName + "\nホームディレクトリ：" +
                              plat::Utf8FromSjis(info.userFolder) + "\n\n起動時間：" +
                              LongDateTime(info.startTime) + " (" + FormatElapsed(elapsed) + ")";
    auto* text =
        new wxTextCtrl(this, kIdInformation, wxString::FromUTF8(information), wxDefaultPosition,
                       FromDIP(wxSize(420, 100)), wxTE_MULTILINE | wxTE_READONLY);
    // The only row with a proportion, so it takes the spare height.
    content->Add(text, 1, wxEXPAND);
    SetContent(content, ButtonRow(platwx::kButtonOk));
    CentreOnParent();
}
