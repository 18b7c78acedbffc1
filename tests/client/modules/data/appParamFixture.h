// A temporary install tree, home and user store for the settings object:
//   root/inst/bin/    program folder (TolvaneSettings.ini lives here)
//   root/inst/ej/, je/, learn/
//   root/docs/        the user's documents folder
//   root/tmp/         the temporary folder
// The user store lies in the SettingsHome folder; messages are recorded.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "lib/settings/registryAccessor.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "support/settingsHome.h"

namespace apptest {

class FakeHost : public CdataAppParamHost {
  public:
    std::string programFolder;
    std::string currentFolder;
    bool hasCurrentFolder = true;
    std::map<std::string, std::string> env;
    std::string documentsFolder;
    std::string tempFolder;
    DdataLocalTime now{2026, 12, 12, 9, 5, 7};

    std::string GetProgramFolder() const override { return programFolder; }
    bool GetCurrentFolder(std::string* folder) const override {
        *folder = currentFolder;
        return hasCurrentFolder;
    }
    std::string GetEnv(std::string_view name) const override {
        auto it = env.find(std::string(name));
        return it == env.end() ? "" : it->second;
    }
    std::string GetDocumentsFolder() const override { return documentsFolder; }
    std::string GetTempFolder() const override { return tempFolder; }
    DdataLocalTime Now() const override { return now; }
    std::unique_ptr<varnel::RegIniAccessor> OpenUserStore(std::string_view base,
                                                          std::string_view section) const override {
        auto accessor = std::make_unique<varnel::RegistryAccessor>();
        accessor->Open("HKCU", base, section);
        return accessor;
    }
};

// A display with a chosen work area; everything else headless.
class FakeDisplay : public CdataHeadlessDisplay {
  public:
    RECT workArea{0, 0, 1920, 1080};
    RECT GetWorkArea() const override { return workArea; }
};

class AppParamTree : public ::testing::Test {
  protected:
    AppParamTree() {
        root = home.Dir().Folder();
        install = root + "inst/";
        for (const char* folder : {"inst/bin", "inst/ej", "inst/je", "docs", "tmp", "cwd"}) {
            plat::MakeFolderChain(root + folder);
        }
        host.programFolder = install + "bin/";
        host.currentFolder = root + "cwd";
        host.documentsFolder = root + "docs/";
        host.tempFolder = root + "tmp/";
        msgApi.SetDisplay(messages);
    }

    // Installs the shipped install defaults file.
    void UseShippedSettings() {
        std::ifstream in(std::string(TOLVANE_STAGE_DIR) + "/bin/TolvaneSettings.ini",
                         std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        ASSERT_EQ(plat::ReplaceFileContents(host.programFolder + "TolvaneSettings.ini", bytes), 0);
    }
    // Writes the install defaults file (UTF-8 text, stored as Shift-JIS).
    void WriteSettings(const std::string& utf8) {
        ASSERT_EQ(plat::ReplaceFileContents(host.programFolder + "TolvaneSettings.ini",
                                            plat::SjisFromUtf8(utf8)),
                  0);
    }

    std::unique_ptr<CdataAppParam> MakeParam() {
        auto param = std::make_unique<CdataAppParam>();
        param->SetHost(&host);
        param->SetDisplay(&display);
        param->SetMsgApi(&msgApi);
        return param;
    }
    std::unique_ptr<CdataAppParam> InitParam() {
        auto param = MakeParam();
        EXPECT_EQ(param->Init(), 1) << plat::Utf8FromSjis(param->GetInitError());
        return param;
    }
    // The shipped settings read with their work folder made, and the link
    // the document parameters read them through: where a document opens.
    void OpenDocumentSettings(std::unique_ptr<CdataAppParam>& app,
                              std::unique_ptr<CdataAppParamDocLink>& link) {
        UseShippedSettings();
        app = InitParam();
        plat::MakeFolderChain(app->GetWorkPath());
        link = std::make_unique<CdataAppParamDocLink>(*app);
    }

    // The user store below the registry base.
    varnel::RegistryAccessor UserStore(const std::string& section = "") {
        varnel::RegistryAccessor store;
        store.Open("HKCU", "Software\\Varnel\\STD-TolvaneV18", section);
        return store;
    }

    testsupport::SettingsHome home;
    std::string root;
    std::string install;
    FakeHost host;
    FakeDisplay display;
    CmsgRecordingDisplay messages;
    CmsgApi msgApi;
};

}  // namespace apptest
