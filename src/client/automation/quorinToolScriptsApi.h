// The script services a tool object hands its members to: the script file
// dialog, sentence-pattern processing, the stream-edit step, document
// conversion, re-encoding and the check of an input file. Each keeps the
// text of its last failure; the tool object reads it after the call (the
// stream-edit step, which ends later, hands it to its end).
#pragma once

#include <functional>
#include <string>
#include <string_view>

class CquorinToolScriptsApi {
  public:
    virtual ~CquorinToolScriptsApi() = default;

    // The file dialog (open or save) for the expected direction (0 EJ, 1 JE,
    // -1 none) with the initial path, title and filter (empty: the
    // settings'). The chosen path, or empty when cancelled; then the chosen
    // direction and code page are kept.
    virtual std::string FileDialog(int direction, bool open, std::string_view path,
                                   std::string_view title, std::string_view filter) = 0;
    virtual int ChosenDirection() const = 0;
    virtual int ChosenCodePage() const = 0;
    // Pre-processing (pre set) or post-processing of sentence patterns; 1
    // done, 0 failed.
    virtual int ProcessPattern(int direction, bool pre, std::string_view input,
                               std::string_view output) = 0;
    // Starts one stream-edit step off this thread; done is called on this
    // thread once it has ended, with its result (0 done) and the text of its
    // failure. False, done not called, while another step runs.
    virtual bool ExecuteSed(std::string_view a, std::string_view b, std::string_view c,
                            std::function<void(int result, std::string errorText)> done) = 0;
    // Office or PDF document to text; 0 done, -1 not such a document.
    virtual int ConvertDocument(std::string_view document, std::string_view text) = 0;
    // Code-page conversion (toSjis 1 into Shift-JIS, 0 out of it); negative
    // on failure.
    virtual int EncodeDocument(std::string_view source, std::string_view target, int codePage,
                               int toSjis) = 0;
    // 0 when the file can be opened: its direction, kind and code page are
    // set; -1 otherwise.
    virtual int CheckFile(std::string_view path, int& direction, int& kind, int& codePage) = 0;
    virtual const std::string& LastError() const = 0;
};
