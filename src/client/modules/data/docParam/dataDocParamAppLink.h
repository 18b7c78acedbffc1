// What the document parameters ask of the application settings object: the
// install defaults, the user's settings store, folders and path macros, the
// current style of a direction and the style list, the edition, the
// application-wide switches they read, and the main window's style list. The
// application settings object provides it; tests give a fake over temporary
// files.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lib/settings/regIniAccessor.h"

class CdataDocParam;
class CdataSettingsSheetApi;
class CmsgApi;
class CmtBridgeBase;
class CdataSettingsPaneApi;

class CdataDocParamAppLink {
  public:
    virtual ~CdataDocParamAppLink() = default;

    // The install defaults file ("TolvaneSettings.ini"), read only.
    virtual varnel::RegIniAccessor& GetInstallDefaults() = 0;
    // A fresh accessor on the user's settings store below the registry base;
    // the caller binds its sections.
    virtual std::unique_ptr<varnel::RegIniAccessor> OpenUserSettings() = 0;
    // The message service, for the messages of the dictionary checks and the
    // style confirmation.
    virtual CmsgApi& GetMsgApi() = 0;

    // ---- Styles ----
    virtual std::string GetStyleName(int direction) const = 0;
    // The style's file; with mustExist only when the file exists, else "".
    virtual std::string GetStyleFilePath(std::string_view name, int direction,
                                         bool mustExist) const = 0;
    virtual bool StyleFileExists(std::string_view name, int direction) const = 0;
    // True when the style list holds the name for the direction with one of
    // the kinds of the mask (1 default, 2 system, 4 user).
    virtual bool HasStyle(std::string_view name, int direction, int kindMask) const = 0;
    virtual void AddUserStyle(std::string_view name, int direction) = 0;
    // The main window's style list shows the direction's styles with the one
    // chosen for a document selected, made current and applied to the
    // active editor; nothing without a main window.
    virtual void ShowChosenStyle(std::string_view name, int direction) = 0;
    // The options sheet, null when there is none (no window shell).
    virtual CdataSettingsSheetApi* GetSettingsSheet() = 0;

    // ---- Folders ----
    virtual std::string ExpandPathMacros(std::string_view text) const = 0;
    virtual std::string GetSystemPath() const = 0;
    virtual std::string GetSystemSubPath(int direction) const = 0;
    virtual std::string GetUserPath() const = 0;
    virtual std::string GetUserSubPath(int direction) const = 0;
    virtual std::string GetProgramPath() const = 0;
    virtual std::string GetWorkPath() const = 0;

    // ---- Edition and application state ----
    // 0..4 ("GENX", "BIOX", "IPX", "Cortexa", "Jurix"); anything else is an
    // unknown edition.
    virtual int GetEditionIndex() const = 0;
    virtual std::string GetEditionCode() const = 0;
    virtual int GetTmSearchFlags() const = 0;
    virtual std::string GetOsVersionText() const = 0;
    // The application name (string resource 610).
    virtual std::string GetAppName() const = 0;

    // ---- Set-up record (StampSetupTime, SaveSetup of the settings object) ----
    virtual void StampSetupTime(int direction) = 0;
    virtual void SaveSetup() = 0;

    // ---- Windows and the engine ----
    // The engine connection of the window that owns these parameters (the
    // child frame's, or the reverse-translation engine of the direction);
    // null when the window has none.
    virtual CmtBridgeBase* GetEngineOfDocParam(const CdataDocParam& param) = 0;
    // The engine connection of the active child frame, null when none.
    virtual CmtBridgeBase* GetActiveFrameEngine() = 0;

    // ---- Dialogs ----
    // Asks the user for a dictionary's name, preset with preset; false when
    // the dialog was cancelled.
    virtual bool AskDictName(std::string_view preset, std::string& name) = 0;

    // ---- Grammar checker and editor ----
    // True when the grammar checker started.
    virtual bool IsGrammarCheckerStarted() const = 0;
    // Sets the grammar checker's level from the document's SyntaxLevel: 1
    // done, 0 failed (the checker has said why).
    virtual int DuckSetGcMode(int syntaxLevel) = 0;
    // Applies the font and editor settings to the editor; the result of the
    // editor settings.
    virtual int ApplyFontAndEditorSettings(CdataSettingsPaneApi* editor) = 0;
};
