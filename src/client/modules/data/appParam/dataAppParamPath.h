// The folders of the installation and of the user. The order of the members is
// fixed: the dialog components read the record by position.
#pragma once

#include <string>

struct DdataAppParamPath {
    std::string m_strSystemPath;
    std::string m_strSystemSubPath[2];
    std::string m_strCommonPath;
    std::string m_strHomePath;
    std::string m_strUserPath;
    std::string m_strUserSubPath[2];
    std::string m_strUserCommonPath;
    std::string m_strUserTMPath;
    std::string m_strWorkPath;
    std::string m_strNetSharePath;
    std::string m_strReservedPath[2];
    std::string m_strStartupDir;
    std::string m_strReservedPath2;
    std::string m_strInstallPath;
};
