/*
 * Sorts the program's arguments into file names, mode flags and one shell command. Parse tells
 * switches from names and strips the dashes, then ParseParam applies each argument at once, so a
 * later switch can override the command an earlier one set. Nothing is reset first: a second Parse
 * adds to what the first one left.
 */
#include "client/app/quorinCommandLineInfo.h"

#include <stdexcept>
#include <string_view>

#include "components/msgdesk/traceApi.h"
#include "platform/asciiNoCase.h"

void CquorinCommandLineInfo::Parse(int argc, const char* const* argv) {
    bool switches = true;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (switches && arg == "--") {
            switches = false;
            continue;
        }
        if (switches && arg.size() > 1 && arg[0] == '-') {
            // The bare "--" was handled above, so something is left here: "-dde" and "--dde" both
            // become "dde".
            arg.remove_prefix(arg[1] == '-' ? 2 : 1);
            ParseParam(std::string(arg), true);
            continue;
        }
        ParseParam(std::string(arg), false);
    }
}

void CquorinCommandLineInfo::ParseParam(const std::string& param, bool isFlag) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
    CtraceApi::TraceFile(
        "CquorinCommandLineInfo::ParseParam m_nShellCommand = %d, Param=%s, Flag=%d\n",
        m_nShellCommand, param, isFlag ? 1 : 0);
    if (!isFlag) {
        m_files.push_back(param);
        // Opening replaces only the default, so a name after "-dde" leaves FileDDE in place, and
        // "a.txt -embedding" ends as FileNothing with a.txt still in the list.
        if (m_nShellCommand == FileNew) {
            m_nShellCommand = FileOpen;
        }
        return;
    }
    if (plat::AsciiEqualNoCase(param, "embedding")) {
        m_bRunEmbedded = true;
        m_nShellCommand = FileNothing;
    } else if (plat::AsciiEqualNoCase(param, "automation")) {
        m_bRunAutomated = true;
        m_nShellCommand = FileNothing;
    } else if (plat::AsciiEqualNoCase(param, "regserver")) {
        m_nShellCommand = AppRegister;
    } else if (plat::AsciiEqualNoCase(param, "unregserver") ||
               plat::AsciiEqualNoCase(param, "unregister")) {
        m_nShellCommand = AppUnregister;
    } else if (plat::AsciiEqualNoCase(param, "dde")) {
        m_nShellCommand = FileDDE;
    } else if (plat::AsciiEqualNoCase(param, "trace")) {
        m_bTrace = true;
    }
    // Other switches are ignored, as the framework's parser ignores them; the
    // trace above names them.
}

const std::string& CquorinCommandLineInfo::GetFileName(int i) const {
    if (i < 0 || i >= GetFileCount()) {
        throw std::out_of_range("CquorinCommandLineInfo::GetFileName");
    }
    return m_files[static_cast<size_t>(i)];
}
