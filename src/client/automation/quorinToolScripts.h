// The program's script services over the settings object: the input-file
// check, document conversion through docbridge and re-encoding are the
// settings' own operations; the file dialog is the window layer's, handed in
// as a function. Sentence-pattern processing runs the direction's rules
// (moldkit), the stream-edit step GNU sed (nsview) through the program's
// one sed step, off the user-interface thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/automation/quorinToolScriptsApi.h"

class CdataAppParam;
class CquorinSedStep;

// What the window layer's script file dialog gives back.
struct DquorinScriptDialogChoice {
    std::string path;  // empty when cancelled
    int direction = -1;
    int codePage = 0;
};

// (expected direction, open, initial path, title, filter).
using QuorinScriptDialogFn = std::function<DquorinScriptDialogChoice(
    int, bool, std::string_view, std::string_view, std::string_view)>;

class CquorinToolScripts : public CquorinToolScriptsApi {
  public:
    CquorinToolScripts(CdataAppParam& app, QuorinScriptDialogFn dialog, CquorinSedStep& sed)
        : app_(app), dialog_(std::move(dialog)), sed_(sed) {}

    std::string FileDialog(int direction, bool open, std::string_view path, std::string_view title,
                           std::string_view filter) override;
    int ChosenDirection() const override { return chosenDirection_; }
    int ChosenCodePage() const override { return chosenCodePage_; }
    int ProcessPattern(int direction, bool pre, std::string_view input,
                       std::string_view output) override;
    bool ExecuteSed(std::string_view a, std::string_view b, std::string_view c,
                    std::function<void(int result, std::string errorText)> done) override;
    int ConvertDocument(std::string_view document, std::string_view text) override;
    int EncodeDocument(std::string_view source, std::string_view target, int codePage,
                       int toSjis) override;
    int CheckFile(std::string_view path, int& direction, int& kind, int& codePage) override;
    const std::string& LastError() const override { return lastError_; }

  private:
    CdataAppParam& app_;
    QuorinScriptDialogFn dialog_;
    CquorinSedStep& sed_;
    std::string lastError_;
    int chosenDirection_ = -1;
    int chosenCodePage_ = 0;
};
