// The dictionary-description library: reads what a user dictionary says
// about itself (its description, its counts). A helper works on the system
// folder of one direction and the work folder. The library installs its
// factory when it is loaded; without it Create gives null and callers treat
// every description as unavailable.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TermDicHelper {
  public:
    using Factory = std::function<std::unique_ptr<TermDicHelper>(std::string_view systemFolder,
                                                                 std::string_view workFolder)>;

    virtual ~TermDicHelper() = default;

    // The description stored in the dictionary at path (without extension);
    // desc is changed only on success. direction is passed on as the caller
    // gave it.
    virtual bool GetDesc(int direction, std::string_view path, std::string& desc) = 0;
    // The number of headwords and of translations of the dictionary; the
    // outputs are changed only on success.
    virtual bool GetProperty(bool isJE, std::string_view path, int& headwords,
                             int& translations) = 0;

    // A helper on the folder pair; null when the library is not installed.
    static std::unique_ptr<TermDicHelper> Create(std::string_view systemFolder,
                                                 std::string_view workFolder);
    // Installs the library's factory; an empty factory removes it.
    static void SetFactory(Factory factory);
};
