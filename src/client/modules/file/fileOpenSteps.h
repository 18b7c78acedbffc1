// The steps an open or an insert takes from the file the user chose to the
// file the document reads: Convert (an Office or PDF document to text, a
// text of another code page to Shift-JIS), Filter (the user's pre-filter)
// and Script (an opening script, which loads the file itself); the caller's
// Load reads what the steps leave (LoadRequest). Each step works on the
// file the step before made and answers its own result, so a failure names
// its step. The temporary files the steps make go with the steps object.
#pragma once

#include <string>
#include <string_view>

#include "client/modules/file/fileOpenRequest.h"
#include "client/modules/file/fileTempFiles.h"

class CdataAppParam;
class CfileScriptRunnerApi;

enum class EfileOpenStep { kNone, kConvert, kFilter, kScript, kLoad };

// The step's name for the trace ("convert", "filter", "script", "load").
std::string_view FileOpenStepName(EfileOpenStep step);

struct DfileStepResult {
    enum class Eoutcome { kDone, kSkipped, kFailed };

    // kNone on a failure the user needs no word of (the user stopped it).
    EfileOpenStep step = EfileOpenStep::kNone;
    Eoutcome outcome = Eoutcome::kSkipped;
    // Failed: why, for the user (Shift-JIS; empty when there is nothing to
    // add). Done: a caution the user should read (characters that could not
    // be converted), usually empty.
    std::string message;
    // Failed, and the open may go on without the step (a pre-filter that
    // failed: the user decides).
    bool mayGoOn = false;

    bool Failed() const { return outcome == Eoutcome::kFailed; }
};

class CfileOpenSteps {
  public:
    // runner may be null: Filter and Script then fail.
    CfileOpenSteps(CdataAppParam& app, DfileOpenRequest request, CfileScriptRunnerApi* runner);

    // An SGML document with its document type is found here too: the load
    // reads it through the SGML import.
    DfileStepResult Convert();
    DfileStepResult Filter();
    // docType: what the script is told ("New", "Opened", "Insert").
    DfileStepResult Script(std::string_view docType);

    // The request for the load: the user's file and kind, read from what
    // the steps made.
    const DfileOpenRequest& LoadRequest() const { return request_; }

  private:
    // The conversion of Convert to the program's text.
    DfileStepResult ConvertToSjis();
    DfileStepResult Result(EfileOpenStep step, DfileStepResult::Eoutcome outcome,
                           std::string message = {}) const;
    // A new temporary file named after the user's file; empty when none
    // could be made (message says why).
    std::string TempFile(std::string_view extension, std::string* message);

    CdataAppParam& app_;
    DfileOpenRequest request_;
    CfileScriptRunnerApi* runner_;
    std::string kindWord_;
    CfileTempFiles temps_;
};
