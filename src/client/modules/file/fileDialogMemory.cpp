/*
 * Picks a settings name from the command id once, in the constructor, and reads and writes a
 * dialog's remembered values under that name through the application parameters. An empty name
 * marks a command without memory: the folder and file type loads then answer defaults and
 * StoreChoice writes nothing. Numbers are stored as given and brought into range when loaded.
 */
#include "client/modules/file/fileDialogMemory.h"

#include <algorithm>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/seams/quorinCommandIds.h"
#include "platform/codePage.h"

namespace {

constexpr int kCmdUnknownWordList = 36097;

}  // namespace

CfileDialogMemory::CfileDialogMemory(CdataAppParam& app, int commandId) : m_app(app) {
    switch (commandId) {
        case kCmdFileInsert:
            m_name = "FileOpenIns";
            m_title = plat::Sjis("カーソル位置に挿入");
            break;
        case kCmdUnknownWordList:
            m_name = "UnknownList";
            m_title = plat::Sjis("未知語リスト出力");
            break;
        case kCmdFileOpen:
            m_name = "FileOpen";
            m_title = plat::Sjis("開く");
            break;
        case kCmdFileSaveAs:
            m_name = "FileSaveAs";
            m_title = plat::Sjis("名前を付けて保存");
            break;
        default:
            break;
    }
}

std::string CfileDialogMemory::LoadFolder() const {
    std::string folder;
    if (m_name.empty()) {
        return m_app.GetUserPath();
    }
    m_app.LoadDialogString(m_name, "Dir", &folder, m_app.GetUserPath());
    return folder;
}

int CfileDialogMemory::LoadFilterIndex(int given) const {
    // A given 3 is answered as 3. Without a name, a given 0 or -1 becomes 1, the first file type.
    if (given > 0 || m_name.empty()) {
        return std::max(given, 1);
    }
    int index = 1;
    m_app.LoadDialogInt(m_name, "Idx", &index, 1);
    return index > 0 ? index : 1;
}

void CfileDialogMemory::StoreChoice(const std::string& chosenPath, int filterIndex) {
    if (m_name.empty() || chosenPath.empty()) {
        return;
    }
    // "/a/b.txt" stores "/a". For "/b.txt" the part before the slash is empty, so "/" is stored
    // instead, as it is for a name without a slash.
    const size_t slash = chosenPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : chosenPath.substr(0, slash);
    m_app.SaveDialogString(m_name, "Dir", folder.empty() ? "/" : folder);
    m_app.SaveDialogInt(m_name, "Idx", filterIndex);
}

int CfileDialogMemory::LoadFilterChoice() const {
    int value = 0;
    m_app.LoadDialogInt(m_name, "FIdx", &value, 0);
    return std::max(value, 0);
}

int CfileDialogMemory::LoadScriptChoice() const {
    const std::string& edition = m_app.GetEditionCode();
    // Position 0 of the script combo is the "none" entry, so 1 is the first script.
    const int fallback = (edition == "IPX" || edition == "Jurix") ? 1 : 0;
    int value = fallback;
    m_app.LoadDialogInt(m_name, "SIdx", &value, fallback);
    return std::max(value, 0);
}

void CfileDialogMemory::StoreFilterAndScript(int filterChoice, int scriptChoice) {
    m_app.SaveDialogInt(m_name, "FIdx", filterChoice);
    m_app.SaveDialogInt(m_name, "SIdx", scriptChoice);
}

bool CfileDialogMemory::LoadOpenAfterSave() const {
    int value = 0;
    m_app.LoadDialogInt(m_name, "OutApp", &value, 0);
    return value != 0;
}

void CfileDialogMemory::StoreOpenAfterSave(bool open) {
    m_app.SaveDialogInt(m_name, "OutApp", open ? 1 : 0);
}
