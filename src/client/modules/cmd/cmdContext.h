// What a command works with. The application owns one DcmdServices and fills
// it as its main frame and its windows come and go (a member is null while
// what it names does not exist, and commands check); every command gets a
// DcmdContext that points to it and names the command's frame. A command
// reaches nothing else of the application: a test gives it a context of its
// own stand-ins.
#pragma once

class CcmdDialogHost;
class CcmdEditWindowApi;
class CcmdEquivPaneApi;
class CcmdFileDialogsApi;
class CcmdFileWebApi;
class CcmdFileWindowsApi;
class CcmdJapaneseWordsApi;
class CcmdPageSetupApi;
class CcmdTdicDialogsApi;
class CcmdTdicWindowsApi;
class CcmdToolScriptHost;
class CcmdToolWindowsApi;
class CcmdTrmHost;
class CcmdTrsDialogsApi;
class CcmdTrsHost;
class CfileScriptListApi;
class CfindDialogHost;
class CquorinAppServices;
class CquorinChildFrameApi;
class CquorinMainFrameServices;
class CquorinToolServices;

namespace plat {
class UiStatus;
}

struct DcmdServices {
    // The settings, the active child frame, the memory binding, the pump.
    CquorinAppServices* app = nullptr;
    // The message service, the style list, the tray icon.
    CquorinMainFrameServices* mainFrame = nullptr;
    // The defined-word work and the bookmark-category editor.
    CquorinToolServices* tools = nullptr;
    // The status line and the wait cursor.
    plat::UiStatus* status = nullptr;

    // The dialog and window seams of the command rooms.
    CcmdDialogHost* dialogs = nullptr;
    CcmdTrsHost* trs = nullptr;
    CcmdTrsDialogsApi* trsDialogs = nullptr;
    CcmdTrmHost* trm = nullptr;
    CcmdTdicDialogsApi* tdicDialogs = nullptr;
    CcmdTdicWindowsApi* tdicWindows = nullptr;
    CcmdToolWindowsApi* toolWindows = nullptr;
    CcmdToolScriptHost* toolScripts = nullptr;
    CcmdFileDialogsApi* fileDialogs = nullptr;
    CcmdFileWindowsApi* fileWindows = nullptr;
    CcmdFileWebApi* web = nullptr;
    CcmdPageSetupApi* pageSetup = nullptr;
    CcmdEditWindowApi* editWindow = nullptr;
    CcmdEquivPaneApi* equivPane = nullptr;
    // MeCab's word at a place in a Japanese sentence.
    CcmdJapaneseWordsApi* japaneseWords = nullptr;
    CfindDialogHost* findDialogs = nullptr;
    // The automation's script list the file and batch dialogs offer.
    CfileScriptListApi* fileScripts = nullptr;
};

struct DcmdContext {
    // The application's; null leaves the command without any service.
    const DcmdServices* services = nullptr;
    // The command's frame; null: the application's active child frame at
    // the moment of each access.
    CquorinChildFrameApi* frame = nullptr;
};
