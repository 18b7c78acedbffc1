// The application settings object as the document parameters see it: their
// install defaults, user store, folders, styles, set-up record, engines and
// editor settings all come from the one CdataAppParam. The window shell adds
// what only it has (the options sheet, the dictionary-name dialog, the
// grammar checker, the main window's style list); without them the document
// parameters run headless.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParamAppLink.h"

class CdataAppParamDocLink : public CdataDocParamAppLink {
  public:
    // Asks the user for a dictionary's name preset with preset; false when
    // cancelled.
    using DictNameAsker = std::function<bool(std::string_view preset, std::string& name)>;
    // Passes a document's SyntaxLevel to the grammar checker: 1 done, 0 failed.
    using GrammarLevelSetter = std::function<int(int syntaxLevel)>;
    // Shows a style chosen for a document in the main window's style list.
    using StyleShower = std::function<void(std::string_view name, int direction)>;

    // The settings object must outlive the link.
    explicit CdataAppParamDocLink(CdataAppParam& app) : m_app(app) {}

    void SetSettingsSheet(CdataSettingsSheetApi* sheet) { m_pSheet = sheet; }
    void SetDictNameAsker(DictNameAsker asker) { m_askDictName = std::move(asker); }
    void SetGrammarLevelSetter(GrammarLevelSetter setter) { m_setGrammarLevel = std::move(setter); }
    void SetStyleShower(StyleShower shower) { m_showStyle = std::move(shower); }

    varnel::RegIniAccessor& GetInstallDefaults() override { return m_app.GetInstallDefaults(); }
    std::unique_ptr<varnel::RegIniAccessor> OpenUserSettings() override {
        return m_app.OpenUserStore("");
    }
    CmsgApi& GetMsgApi() override { return m_app.GetMsgApi(); }

    std::string GetStyleName(int direction) const override { return m_app.GetStyleName(direction); }
    std::string GetStyleFilePath(std::string_view name, int direction,
                                 bool mustExist) const override;
    bool StyleFileExists(std::string_view name, int direction) const override {
        return m_app.GetStyleList().FileExists(name, direction);
    }
    bool HasStyle(std::string_view name, int direction, int kindMask) const override {
        return m_app.GetStyleList().ExistsKind(name, direction, kindMask) != 0;
    }
    void AddUserStyle(std::string_view name, int direction) override;
    void ShowChosenStyle(std::string_view name, int direction) override {
        if (m_showStyle) {
            m_showStyle(name, direction);
        }
    }
    CdataSettingsSheetApi* GetSettingsSheet() override { return m_pSheet; }

    std::string ExpandPathMacros(std::string_view text) const override {
        return m_app.ExpandPathMacros(text);
    }
    std::string GetSystemPath() const override { return m_app.GetSystemPath(); }
    std::string GetSystemSubPath(int direction) const override {
        return m_app.GetSystemSubPath(direction);
    }
    std::string GetUserPath() const override { return m_app.GetUserPath(); }
    std::string GetUserSubPath(int direction) const override {
        return m_app.GetUserSubPath(direction);
    }
    std::string GetProgramPath() const override { return m_app.GetModuleDirectory(); }
    std::string GetWorkPath() const override { return m_app.GetWorkPath(); }

    int GetEditionIndex() const override { return CdataAppParam::GetEditionIndex(); }
    std::string GetEditionCode() const override { return m_app.GetEditionCode(); }
    int GetTmSearchFlags() const override { return m_app.GetTmSearchFlags(); }
    std::string GetOsVersionText() const override;
    std::string GetAppName() const override { return m_app.GetProductName(); }

    void StampSetupTime(int direction) override { m_app.StampSetupTime(direction); }
    void SaveSetup() override { m_app.SaveSetup(nullptr); }

    CmtBridgeBase* GetEngineOfDocParam(const CdataDocParam& param) override {
        return m_app.GetEngineOfDocParam(&param);
    }
    CmtBridgeBase* GetActiveFrameEngine() override { return m_app.GetActiveFrameEngine(); }

    bool AskDictName(std::string_view preset, std::string& name) override;

    bool IsGrammarCheckerStarted() const override {
        return m_app.Option().grammarCheckAvailable != 0;
    }
    int DuckSetGcMode(int syntaxLevel) override;
    int ApplyFontAndEditorSettings(CdataSettingsPaneApi* editor) override;

  private:
    CdataAppParam& m_app;
    CdataSettingsSheetApi* m_pSheet = nullptr;
    DictNameAsker m_askDictName;
    GrammarLevelSetter m_setGrammarLevel;
    StyleShower m_showStyle;
};
