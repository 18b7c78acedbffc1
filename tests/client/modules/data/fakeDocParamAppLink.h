// An application link for document-parameter tests: install defaults, the
// user's store (an INI file standing in for it) and style files in a
// temporary folder, a recording message display, scriptable engines and
// editions, and a record of the calls the parameters make.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/data/docParam/dataDocParamAppLink.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "lib/settings/iniFileAccessor.h"
#include "platform/fileSystem.h"
#include "support/tempDir.h"

// Most answers come from the public fields, which a test sets before it acts. The paths lie in a
// temporary folder that belongs to the object, so two links never share files.
class FakeDocParamAppLink : public CdataDocParamAppLink {
  public:
    FakeDocParamAppLink() : msgApi_(display_), install_(dir_.File("TolvaneSettings.ini"), "") {
        // The folders exist from the start, so code that lists a folder or writes into one finds
        // it even when the test adds no files.
        for (const char* folder :
             {"sys/ej/dic", "sys/je/dic", "user/ej", "user/je", "styles", "bin", "work"}) {
            std::filesystem::create_directories(dir_.Path() / folder);
        }
    }

    testsupport::TempDir& Dir() { return dir_; }
    CmsgRecordingDisplay& Display() { return display_; }
    std::string UserStoreFile() const { return dir_.File("user.ini"); }
    // The style file of a name (every direction shares the folder here).
    std::string StyleFile(std::string_view name) const {
        return dir_.File("styles/" + std::string(name) + ".ini");
    }
    // Touches an empty file (making its folders) and answers its path.
    std::string Touch(const std::string& relative) {
        // The parents are made first, since writing a file does not create them.
        // Touch("bin/c.ods/inner") therefore makes c.ods a folder.
        std::filesystem::create_directories((dir_.Path() / relative).parent_path());
        dir_.Write(relative, "");
        return dir_.File(relative);
    }

    varnel::RegIniAccessor& GetInstallDefaults() override { return install_; }
    std::unique_ptr<varnel::RegIniAccessor> OpenUserSettings() override {
        // Each call opens the same file with a new accessor that the caller owns, so documents
        // built on one link share their stored settings.
        return std::make_unique<varnel::IniFileAccessor>(UserStoreFile(), "");
    }
    CmsgApi& GetMsgApi() override { return msgApi_; }

    // The mask keeps the index inside the two elements: an even direction reads 0, an odd one 1.
    std::string GetStyleName(int direction) const override { return styleName[direction & 1]; }
    // With mustExist a missing file gives an empty string. Without it the path is returned in
    // either case, which is what a caller needs to create the file.
    std::string GetStyleFilePath(std::string_view name, int, bool mustExist) const override {
        std::string path = StyleFile(name);
        if (mustExist && !plat::FileExists(path)) {
            return {};
        }
        return path;
    }
    // Looks at the disk only, while HasStyle looks at the list only. A test can therefore have a
    // listed style without a file, or a file that is not listed.
    bool StyleFileExists(std::string_view name, int) const override {
        return plat::FileExists(StyleFile(name));
    }
    bool HasStyle(std::string_view name, int, int) const override {
        for (const std::string& style : styles) {
            if (style == name) {
                return true;
            }
        }
        return false;
    }
    // Appends without looking for the name, so a style registered twice shows up twice in styles.
    void AddUserStyle(std::string_view name, int) override { styles.emplace_back(name); }
    void ShowChosenStyle(std::string_view name, int direction) override {
        calls.push_back("ShowChosenStyle " + std::string(name) + " " + std::to_string(direction));
    }
    CdataSettingsSheetApi* GetSettingsSheet() override { return sheet; }

    std::string ExpandPathMacros(std::string_view text) const override {
        std::string out(text);
        const std::string macro = "%UserDir%";
        // Only a macro at the very start is expanded: "%UserDir%ej/a" becomes the user folder
        // followed by "ej/a". Other text comes back unchanged.
        if (out.rfind(macro, 0) == 0) {
            out = GetUserPath() + out.substr(macro.size());
        }
        return out;
    }
    std::string GetSystemPath() const override { return dir_.Folder() + "sys/"; }
    std::string GetSystemSubPath(int direction) const override {
        // Direction 1 is JE; any other value gives the EJ folder. The path ends in a slash, so
        // callers append names directly.
        return GetSystemPath() + (direction == 1 ? "je/" : "ej/");
    }
    std::string GetUserPath() const override { return dir_.Folder() + "user/"; }
    std::string GetUserSubPath(int direction) const override {
        return GetUserPath() + (direction == 1 ? "je/" : "ej/");
    }
    std::string GetProgramPath() const override { return dir_.Folder() + "bin/"; }
    std::string GetWorkPath() const override { return dir_.Folder() + "work/"; }

    int GetEditionIndex() const override { return editionIndex; }
    std::string GetEditionCode() const override { return editionCode; }
    int GetTmSearchFlags() const override { return tmSearchFlags; }
    std::string GetOsVersionText() const override { return "Linux"; }
    std::string GetAppName() const override { return "Tolvane"; }

    void StampSetupTime(int direction) override {
        calls.push_back("StampSetupTime " + std::to_string(direction));
    }
    void SaveSetup() override { calls.push_back("SaveSetup"); }

    // The document is ignored: every document on this link gets the same engine, or null while the
    // test has set none.
    CmtBridgeBase* GetEngineOfDocParam(const CdataDocParam&) override { return frameEngine; }
    CmtBridgeBase* GetActiveFrameEngine() override { return activeEngine; }

    bool AskDictName(std::string_view preset, std::string& name) override {
        calls.push_back("AskDictName " + std::string(preset));
        // An empty dictNameAnswer plays a cancelled dialog: the result is false and name keeps its
        // value. The call is recorded in both cases.
        if (dictNameAnswer.empty()) {
            return false;
        }
        name = dictNameAnswer;
        return true;
    }

    bool IsGrammarCheckerStarted() const override { return grammarStarted; }
    int DuckSetGcMode(int level) override {
        calls.push_back("DuckSetGcMode " + std::to_string(level));
        // The level is only recorded. The result is whatever the test put in grammarLevelResult, 1
        // unless changed.
        return grammarLevelResult;
    }
    int grammarLevelResult = 1;
    int ApplyFontAndEditorSettings(CdataSettingsPaneApi*) override { return 1; }

    // Index 0 is for EJ and 1 for JE, as with the folders.
    std::string styleName[2];
    std::vector<std::string> styles;
    // Not owned. The test's sheet has to live as long as documents may ask for it.
    CdataSettingsSheetApi* sheet = nullptr;
    int editionIndex = 0;
    std::string editionCode = "GENX";
    int tmSearchFlags = 0x11;
    CmtBridgeBase* frameEngine = nullptr;
    CmtBridgeBase* activeEngine = nullptr;
    std::string dictNameAnswer;
    bool grammarStarted = false;
    // In order of the calls, one string each with the arguments after the name. Tests compare
    // these strings, so a changed format breaks them.
    std::vector<std::string> calls;

  private:
    // Members are initialised in this order, whatever the constructor lists: install_ needs the
    // path from dir_, and msgApi_ needs display_.
    testsupport::TempDir dir_;
    CmsgRecordingDisplay display_;
    CmsgApi msgApi_;
    varnel::IniFileAccessor install_;
};
