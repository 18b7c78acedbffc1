// The program's command line: every file position in order, the switches an
// automation client or the installer passes, and the shell command the
// framework would run for it. On this system a path may begin with "/", so a
// switch begins with "-" ("-Embedding", "--automation"); "--" ends the
// switches and a lone "-" is a name.
#pragma once

#include <string>
#include <vector>

class CquorinCommandLineInfo {
  public:
    // The framework's shell commands that the program tells apart.
    enum ShellCommand {
        FileNew = 0,
        FileOpen = 1,
        FileDDE = 5,
        AppUnregister = 6,
        AppRegister = 7,
        FileNothing = 8,
    };

    // Parses argv[1..argc-1]; switches the program does not know are ignored.
    void Parse(int argc, const char* const* argv);
    // One argument; flag is the argument without its leading dashes.
    void ParseParam(const std::string& param, bool isFlag);

    int GetFileCount() const { return static_cast<int>(m_files.size()); }
    // The name i; an index outside the list throws std::out_of_range.
    const std::string& GetFileName(int i) const;
    const std::vector<std::string>& GetFileNames() const { return m_files; }

    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    bool m_bTrace = false;
    int m_nShellCommand = FileNew;

  private:
    std::vector<std::string> m_files;
};
