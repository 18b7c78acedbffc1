// One script of the script list with the arguments of one run: its name,
// category, path (path macros expanded) and description, the document type
// and the input and output kind words it is told, and extra arguments. The
// runner builds the argument vector from GetRun().
#pragma once

#include <string>
#include <vector>

#include "client/modules/file/fileScriptRunner.h"

class CtoolScriptData {
  public:
    enum StringKind { kName = 0, kPath = 1, kCategoryText = 2, kDescription = 3 };
    enum ValueKind { kCategory = 2 };
    // Category numbers.
    static constexpr int kInput = 0;
    static constexpr int kOutput = 1;
    static constexpr int kOperation = 2;
    static constexpr int kSystem = 3;

    CtoolScriptData() = default;
    CtoolScriptData(std::string name, std::string category, std::string path,
                    std::string description);

    // False (out untouched) for a kind not listed above.
    bool GetString(int kind, std::string* out) const;
    bool GetValue(int kind, int* out) const;

    const std::string& GetName() const { return name_; }
    const std::string& GetScriptPath() const { return run_.scriptPath; }
    int GetCategory() const { return category_; }

    void SetScriptPath(std::string path) { run_.scriptPath = std::move(path); }
    void SetDocType(std::string docType) { run_.docType = std::move(docType); }

    const DfileScriptRun& GetRun() const { return run_; }

    // "Input" 0, "Output" 1, "Operation" 2, "System" 3 without regard to
    // case; -1 for any other text.
    static int CategoryNumber(std::string_view text);

  private:
    std::string name_;
    std::string categoryText_;
    std::string description_;
    int category_ = -1;
    DfileScriptRun run_;
};
