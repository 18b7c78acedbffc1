// The state of one batch file translation: the input files in run order, the
// file being processed, the output folder and type, the filters and scripts
// chosen in the batch dialog, the document title to give back at the end,
// and what happened to each file (opened, saved, failed). The batch command
// (CcmdTrs::execTrsFileRun / FileRunEnd) drives it from file to file.
//
// Output names are planned here so that no two outputs of one batch share a
// path and no output overwrites one of the batch's input files: a clash gets
// " (2)", " (3)", ... before the extension.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

class CdataAppParam;

// Output types of the batch dialog's format list (the save-as output types
// of the same number); the translated text of an HTML input is written as
// translated HTML.
enum : int {
    kTrsFileOutputNative = 1,
    kTrsFileOutputPairText = 2,
    kTrsFileOutputCsv = 3,
    kTrsFileOutputTranslation = 4,
    kTrsFileOutputTranslatedHtml = 6,
};

// The six filter texts: input filter, input filter runner, input script,
// then the same for the output side.
enum : size_t {
    kTrsFileInFilter = 0,
    kTrsFileInFilterScript = 1,
    kTrsFileInScript = 2,
    kTrsFileOutFilter = 3,
    kTrsFileOutFilterScript = 4,
    kTrsFileOutScript = 5,
    kTrsFileFilterTexts = 6,
};

class CtoolTrsFileRunState {
  public:
    // kind: the direction of the frame (0 E->J, 1 J->E).
    explicit CtoolTrsFileRunState(int kind);
    virtual ~CtoolTrsFileRunState() = default;

    void Reset();
    void Start(const std::vector<std::string>& files, int codePage, int outputType,
               const std::string& outputFolder, const std::string& documentTitle,
               const std::string& documentPath, bool noConfirmations,
               const std::array<std::string, kTrsFileFilterTexts>& filters);
    // Advances to the next file; false when there is none.
    bool Next();

    int GetKind() const { return m_nKind; }
    int GetIndex() const { return m_nIndex; }
    int GetTotal() const { return static_cast<int>(m_files.size()); }
    bool HasCurrentFile() const { return m_nIndex >= 0 && m_nIndex < GetTotal(); }
    // The current input path; empty when the index lies outside the list.
    std::string GetCurrentFile() const;
    int GetCodePage() const { return m_nCodePage; }
    int GetOutputType() const { return m_nOutputType; }
    // The output type of the current file: the chosen one, except that the
    // translated text of an HTML file (kind 3) is written as HTML.
    void SetOutputTypeForKind(int fileKind);
    const std::string& GetOutputFolder() const { return m_strOutputFolder; }
    int GetCompletionCommand() const { return m_nCompletionCommand; }
    const std::string& GetDocumentTitle() const { return m_strDocumentTitle; }
    const std::string& GetDocumentPath() const { return m_strDocumentPath; }
    bool IsNoConfirmations() const { return m_bNoConfirmations; }
    const std::string& GetFilter(size_t which) const { return m_filters[which]; }

    bool IsStopped() const { return m_bStop; }
    void SetStop() { m_bStop = true; }
    // The current file could not be opened or prepared: nothing is saved.
    bool IsSkipped() const { return m_bSkip; }
    void SetSkip(bool skip) { m_bSkip = skip; }
    // A file is open in the window and its run has not ended yet.
    bool IsFileInProgress() const { return m_bInProgress; }
    void SetFileInProgress(bool inProgress) { m_bInProgress = inProgress; }

    // Counts of the batch so far; the failed files by name.
    void CountOpened() { ++m_nDone; }
    void CountOpenFailed(const std::string& path);
    void CountSaved() { ++m_nSaved; }
    void CountSaveFailed(const std::string& path);
    int GetSavedCount() const { return m_nSaved; }
    const std::vector<std::string>& GetOpenFailures() const { return m_openFailed; }
    const std::vector<std::string>& GetSaveFailures() const { return m_saveFailed; }
    // A file whose text did not come in as it was, with the open's caution
    // that names each change.
    struct Changed {
        std::string path;
        std::string caution;
    };
    void NoteChanged(const std::string& path, std::string caution);
    const std::vector<Changed>& GetChangedFiles() const { return m_changed; }

    // The output path of the current file: beside the input, or in the
    // output folder under the input's name, with the ending of the output
    // type; made unique against the batch's inputs and earlier outputs and
    // reserved. Empty without a current file.
    std::string MakeOutputPath(const CdataAppParam& app);

  private:
    // The form of a path two names of one file share (the folder resolved).
    static std::string SameFileKey(const std::string& path);

    int m_nKind;
    std::vector<std::string> m_files;
    int m_nCodePage = 0;
    int m_nIndex = 0;
    int m_nChosenOutputType = -1;
    int m_nOutputType = -1;
    std::string m_strOutputFolder;
    bool m_bStarted = false;
    int m_nCompletionCommand = 0;
    std::string m_strDocumentTitle;
    std::string m_strDocumentPath;
    bool m_bStop = false;
    bool m_bSkip = false;
    bool m_bInProgress = false;
    int m_nDone = 0;
    int m_nSaved = 0;
    bool m_bNoConfirmations = false;
    std::array<std::string, kTrsFileFilterTexts> m_filters;
    std::vector<std::string> m_openFailed;
    std::vector<std::string> m_saveFailed;
    std::vector<Changed> m_changed;
    // Same-file keys of the inputs and of the outputs planned so far.
    std::set<std::string> m_reserved;
};
