// The About box: title, version and rights notice from "VersionInfo.ini"
// beside the program, the picture "About.bmp", the build line of the active
// window's direction and engine, and who runs the program since when.
#pragma once

#include <ctime>
#include <string>

#include "platform/wx/dialogWx.h"

struct DquorinAboutInfo {
    std::string programFolder;  // ends with "/"
    int direction = -1;         // of the active translation window; -1 none
    std::string engineVersion;
    std::string userName;
    std::string userFolder;
    std::time_t startTime = 0;
};

class CquorinAboutDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdBuild = 6029,
        kIdCopyright = 6338,
        kIdTitle = 6339,
        kIdInformation = 6340,
        kIdVersion = 6411,
        kIdPicture = 6658,
    };

    CquorinAboutDlg(wxWindow* parent, const DquorinAboutInfo& info);
};

// "%D 日%H時間%M分%S秒経過" of the seconds since the start (UTF-8).
std::string FormatElapsed(long long seconds);
