// What the document parameters ask of the options dialogs when a document's
// style or dictionaries are not available: a settings data manager loaded
// with every setting, shown in the options sheet, and saved into a style
// file. The options dialogs implement it.
#pragma once

#include <string>
#include <string_view>

class CdataDocParam;

class CdataSettingsSheetApi {
  public:
    struct CRequest {
        std::string title;
        int direction = 0;
        CdataDocParam* docParam = nullptr;  // the active frame's parameters
        std::string styleName;              // read back after a confirmed sheet
        int setupSwitch1 = 0;
        int setupSwitch2 = 0;     // enables the sheet's Reset button
        bool nameLocked = false;  // the style's name cannot be edited
    };

    virtual ~CdataSettingsSheetApi() = default;

    // Creates a data manager, loads every setting into it and runs the
    // options sheet on it. -1 when the sheet could not set up its pages,
    // else the sheet's answer (1 when confirmed).
    virtual int Run(CRequest& request) = 0;
    // Saves the values of the last sheet run into the style file.
    virtual void SaveAll(std::string_view styleFile) = 0;
};
