// The folders of the installation and of the user, built once by Init.
#include <cctype>
#include <cstring>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/tables/dataStaticTables.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"
#include "platform/sjisChar.h"

namespace {

// Works out the program's and the user's folders and creates the latter. initPath runs the steps
// in a fixed order, since each builds on paths set before it: the system folder gives the common
// one, and the home folder gives the base under which the user's folders are made. A step that
// fails leaves its message in m_strInitError and returns 0, which stops the rest. Stored paths end
// in "/", so names are appended directly.
const std::string& ReinstallMessage() {
    static const std::string text =
        plat::Sjis("環境設定に誤りがあります。\n再インストールして下さい。");
    return text;
}

// True when the text ends with the single-byte characters of tail, compared
// without case, and the tail starts on a character of its own.
bool EndsWithCharsNoCase(std::string_view text, std::string_view tail) {
    if (text.size() < tail.size()) {
        return false;
    }
    size_t start = text.size() - tail.size();
    size_t pos = 0;
    // Walks whole characters from the start, because in Shift_JIS the second byte of a character
    // can equal an ASCII letter such as "b". If the walk steps over start, the tail begins inside
    // a character and does not match.
    while (pos < start) {
        pos += plat::SjisCharLength(text, pos);
    }
    if (pos != start) {
        return false;
    }
    for (size_t i = 0; i < tail.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[start + i])) !=
            std::tolower(static_cast<unsigned char>(tail[i]))) {
            return false;
        }
    }
    return true;
}

// TraceInfo gives the place and TraceFile the text, so the two calls belong together; callers pass
// their own __LINE__.
template <class... Args>
void Trace(int line, std::string_view format, const Args&... args) {
    CtraceApi::TraceInfo("dataAppParamFolders.cpp", line, 8);
    CtraceApi::TraceFile(format, args...);
}

std::string WithoutSlash(std::string folder) {
    // The size test keeps the root "/" from becoming empty; "/home//" becomes "/home".
    while (folder.size() > 1 && plat::SjisEndsWithChar(folder, '/')) {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

std::string CdataAppParam::GetSystemSubPath(int direction) const {
    // -1 asks for the system folder itself, 1 for the second direction, and any other value for
    // the first.
    if (direction == -1) {
        return m_path.m_strSystemPath;
    }
    return m_path.m_strSystemSubPath[direction == 1 ? 1 : 0];
}

// Has no case for -1: any value but 1 gives the first direction's folder.
std::string CdataAppParam::GetUserSubPath(int direction) const {
    return m_path.m_strUserSubPath[direction == 1 ? 1 : 0];
}

int CdataAppParam::initPath() {
    if (!host().GetCurrentFolder(&m_path.m_strStartupDir)) {
        m_strInitError = plat::Sjis("作業ディレクトリが取得できませんでした。");
        return 0;
    }
    if (initSystemPath() == 0) {
        return 0;
    }
    initCommonPath();
    initHomePath();
    // Must follow initHomePath, which leaves the home folder in m_strUserPath for this step to
    // extend.
    return initUserPath();
}

int CdataAppParam::initSystemPath() {
    std::string program = GetModuleDirectory();
    m_path.m_strSystemPath.clear();
    // The program has to sit in a "bin/" folder, whose four characters are cut off: "/opt/x/bin/"
    // gives "/opt/x/". Otherwise the path stays empty and start-up fails below.
    if (EndsWithCharsNoCase(program, "bin/")) {
        m_path.m_strSystemPath = program.substr(0, program.size() - 4);
    }
    Trace(__LINE__, plat::Sjis("システムパス名:%s"), m_path.m_strSystemPath);
    if (m_path.m_strSystemPath.empty()) {
        m_strInitError = ReinstallMessage();
        return 0;
    }

    // The environment variable, named after m_strCompany, takes precedence; without it the parent
    // of the system folder is used, which must come out as an absolute path.
    std::string install = host().GetEnv(m_strCompany + "InstallLocation");
    if (install.empty()) {
        install = expandPathMacros(m_path.m_strSystemPath + "../", "");
        if (install.empty() || install.front() != '/') {
            m_strInitError = ReinstallMessage();
            return 0;
        }
    }
    m_path.m_strInstallPath = AddBackslash(install);

    for (int d = 0; d < 2; ++d) {
        m_path.m_strSystemSubPath[d] = m_path.m_strSystemPath + DirectionFolderTable(d);
        // Both direction folders must exist; one missing is treated as a broken installation.
        if (!plat::IsFolder(m_path.m_strSystemSubPath[d])) {
            m_strInitError = ReinstallMessage();
            return 0;
        }
        Trace(__LINE__, plat::Sjis("システムサブパス名:%s"), m_path.m_strSystemSubPath[d]);
    }
    return 1;
}

void CdataAppParam::initCommonPath() {
    m_path.m_strCommonPath = m_path.m_strSystemPath + "common/";
    Trace(__LINE__, plat::Sjis("共通パス名:%s"), m_path.m_strCommonPath);
}

void CdataAppParam::initHomePath() {
    std::unique_ptr<varnel::RegIniAccessor> company =
        host().OpenUserStore("Software\\" + m_strCompany, "");
    std::unique_ptr<varnel::RegIniAccessor> zephra = host().OpenUserStore("Software\\Zephra", "");
    // Either store may be missing, which counts the same as an empty value.
    std::string homeDir = company ? company->GetString("HomeDir", "") : "";
    std::string userDir = zephra ? zephra->GetString("UserDir", "") : "";
    Trace(__LINE__, "CdataAppParam::initHomePath() sHome=%s,sOldHome=%s\n", homeDir, userDir);

    std::string home;
    if (!userDir.empty()) {
        // When both values name the same folder apart from trailing slashes, this is no change and
        // the stored "HomeDir" is kept; otherwise "UserDir" wins.
        home = WithoutSlash(homeDir) == WithoutSlash(userDir) ? homeDir : userDir;
    } else if (!homeDir.empty()) {
        home = homeDir;
    }
    // A folder that is unset or gone is replaced by the documents folder, and failing that by the
    // temporary one.
    if (home.empty() || !plat::IsFolder(home)) {
        home = host().GetDocumentsFolder();
        if (home.empty()) {
            home = host().GetTempFolder();
        }
    }
    home = WithoutSlash(home);

    // Only a folder that differs from the one stored is a change, so a
    // "UserDir" naming a missing folder is reported once, not at every start.
    if (!userDir.empty() && home != WithoutSlash(homeDir)) {
        msgApi().Display(kMsgStyleNotice, plat::Sjis("ホームディレクトリが変更されました。\n%s"),
                         home);
        if (company) {
            company->WriteString("HomeDir", home);
        }
        std::unique_ptr<varnel::RegIniAccessor> base = host().OpenUserStore(m_strRegBase, "");
        // Sections of the old home are dropped so that they start afresh; EJ\A and EJ\P stand
        // before EJ, children ahead of their parent.
        static const char* const kKeys[] = {"DICT\\EJ\\A",
                                            "DICT\\EJ\\P",
                                            "DICT\\EJ",
                                            "DICT\\JE\\A",
                                            "DICT\\JE\\P",
                                            "DICT\\JE",
                                            "DIALOG\\AllDictIniRead",
                                            "DIALOG\\FileOpen",
                                            "DIALOG\\FileOpenIns",
                                            "DIALOG\\FileSaveAs",
                                            "DIALOG\\ToolTrsFile"};
        for (const char* key : kKeys) {
            if (base) {
                base->DeleteSection(key);
            }
        }
    }
    // This is still just the home folder; initUserPath adds the company and edition parts.
    m_path.m_strUserPath = AddBackslash(home);
    m_path.m_strHomePath.clear();
}

int CdataAppParam::initUserPath() {
    Trace(__LINE__,
          "CdataAppParam::initUserPath() m_path.m_strHomePath=%s,m_path.m_strUserPath=%s\n",
          m_path.m_strHomePath, m_path.m_strUserPath);
    const std::string failText = plat::Sjis("\nが利用できないため起動できません。");

    // Memories, dictionaries, backups and the work files hold the user's
    // texts: each folder of the program's is the user's alone. One that
    // cannot be narrowed (a file system without permissions) still serves.
    auto makePrivate = [&](const std::string& folder) {
        bool narrowed = false;
        const int error = plat::MakePrivateFolder(folder, &narrowed);
        if (error != 0 || narrowed) {
            Trace(__LINE__, "%s %s\n", folder,
                  plat::SjisFromUtf8(error != 0 ? std::strerror(error)
                                                : "was open to others: now the user's alone"));
        }
        // An error is tolerated as long as the folder exists; only a folder that is not there
        // counts as a failure.
        return error == 0 || plat::IsFolder(folder);
    };

    std::string companyFolder = m_path.m_strUserPath + m_strCompany + "/";
    if (!makePrivate(companyFolder)) {
        // User data never moves to the temporary folder: start-up stops.
        m_strInitError = companyFolder + failText;
        return 0;
    }

    std::string user = companyFolder + m_strEdition + "/";
    std::string pending;
    auto create = [&](const std::string& folder) {
        // After the first failure no more folders are attempted, and pending keeps the message for
        // that one. The caller still runs on, so the path members are all filled in before the
        // failure is reported at the end.
        if (pending.empty() && !makePrivate(folder)) {
            pending = folder + failText;
        }
    };

    create(user);
    m_path.m_strUserPath = user;
    Trace(__LINE__, plat::Sjis("ユーザパス名:%s\n"), user);

    for (int d = 0; d < 2; ++d) {
        std::string sub = user + DirectionFolderTable(d);
        // Parents are created before the folders inside them.
        create(sub);
        m_path.m_strUserSubPath[d] = sub;
        Trace(__LINE__, plat::Sjis("ユーザサブパス名:%s\n"), sub);
        create(sub + "style/");
        create(sub + "style/tolvane/");
    }
    m_path.m_strUserCommonPath = user + "common/";
    create(m_path.m_strUserCommonPath);
    Trace(__LINE__, plat::Sjis("ユーザ共通パス名:%s\n"), m_path.m_strUserCommonPath);
    m_path.m_strUserTMPath = user + "dic/";
    create(m_path.m_strUserTMPath);
    Trace(__LINE__, plat::Sjis("ユーザー翻訳メモリパス名:%s\n"), m_path.m_strUserTMPath);
    m_path.m_strWorkPath = user + "work/";
    create(m_path.m_strWorkPath);
    Trace(__LINE__, plat::Sjis("ワークパス名:%s\n"), m_path.m_strWorkPath);
    m_path.m_strNetSharePath = user + "netshare/";
    create(m_path.m_strNetSharePath);

    // Learning files of the installation, copied once: files the user has
    // already are never overwritten.
    std::string learn = m_path.m_strSystemPath + "learn/";
    plat::FolderListing listing;
    // A missing or unreadable "learn/" folder is no error: there is simply nothing to copy.
    if (plat::IsFolder(learn) && plat::ListFolder(learn, "*", &listing) == 0) {
        std::vector<std::string> files;
        for (const plat::FolderEntry& entry : listing.entries) {
            if (!entry.isFolder) {
                files.push_back(entry.name);
            }
        }
        std::string target = user + "learn/";
        // Uses makePrivate and not create, so trouble with the learning files does not stop
        // start-up; without files the target folder is not made.
        if (!files.empty() && makePrivate(target)) {
            for (const std::string& name : files) {
                plat::CopyFileNoOverwrite(learn + name, target + name);
            }
        }
    }

    if (!pending.empty()) {
        m_strInitError = pending;
        return 0;
    }
    return 1;
}
