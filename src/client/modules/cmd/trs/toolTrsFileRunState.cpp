/*
 * Holds the progress of one batch and plans its output names. Start resets everything and makes
 * the first file current; for each file the output type is settled before MakeOutputPath, which
 * uses it, and Next moves on. m_reserved ties the names together: it begins with the inputs and
 * grows by each planned output.
 */
#include "client/modules/cmd/trs/toolTrsFileRunState.h"

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/seams/quorinCommandIds.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"

namespace {

constexpr int kHtmlFileKind = 3;

}  // namespace

CtoolTrsFileRunState::CtoolTrsFileRunState(int kind) : m_nKind(kind) {
    Reset();
}

void CtoolTrsFileRunState::Reset() {
    m_files.clear();
    m_nCodePage = 0;
    m_nIndex = 0;
    m_strOutputFolder.clear();
    m_strDocumentTitle.clear();
    m_strDocumentPath.clear();
    m_bStop = false;
    m_bSkip = false;
    m_bInProgress = false;
    m_nDone = 0;
    m_nSaved = 0;
    m_bNoConfirmations = false;
    m_filters = {};
    m_openFailed.clear();
    m_saveFailed.clear();
    m_changed.clear();
    m_reserved.clear();
    m_nChosenOutputType = -1;
    m_nOutputType = -1;
    m_bStarted = false;
    // The command follows m_nKind, which Reset leaves alone, so one object serves many batches of
    // the same direction.
    m_nCompletionCommand = m_nKind == 0 ? kCmdFileRunEndFirst : kCmdFileRunEndLast;
}

void CtoolTrsFileRunState::Start(const std::vector<std::string>& files, int codePage,
                                 int outputType, const std::string& outputFolder,
                                 const std::string& documentTitle, const std::string& documentPath,
                                 bool noConfirmations,
                                 const std::array<std::string, kTrsFileFilterTexts>& filters) {
    // Reset runs before the arguments are copied, so they must not refer to this object's own
    // fields.
    Reset();
    m_files = files;
    m_nCodePage = codePage;
    m_nChosenOutputType = outputType;
    m_nOutputType = outputType;
    m_strOutputFolder = outputFolder.empty() ? "" : AddBackslash(outputFolder);
    m_strDocumentTitle = documentTitle;
    m_strDocumentPath = documentPath;
    m_bNoConfirmations = noConfirmations;
    m_filters = filters;
    // Reserving all inputs up front protects the files still waiting their turn, not just the
    // current one.
    for (const std::string& file : m_files) {
        m_reserved.insert(SameFileKey(file));
    }
    m_bStarted = true;
}

bool CtoolTrsFileRunState::Next() {
    // After the last file the index equals the total, so HasCurrentFile turns false and
    // GetCurrentFile gives an empty path.
    ++m_nIndex;
    return m_nIndex < GetTotal();
}

std::string CtoolTrsFileRunState::GetCurrentFile() const {
    return HasCurrentFile() ? m_files[static_cast<size_t>(m_nIndex)] : std::string();
}

void CtoolTrsFileRunState::SetOutputTypeForKind(int fileKind) {
    // Worked out from the chosen type each time, so the HTML type of one file does not carry over
    // to the next.
    m_nOutputType = m_nChosenOutputType == kTrsFileOutputTranslation && fileKind == kHtmlFileKind
                        ? kTrsFileOutputTranslatedHtml
                        : m_nChosenOutputType;
}

void CtoolTrsFileRunState::CountOpenFailed(const std::string& path) {
    m_openFailed.push_back(path);
}

void CtoolTrsFileRunState::CountSaveFailed(const std::string& path) {
    m_saveFailed.push_back(path);
}

void CtoolTrsFileRunState::NoteChanged(const std::string& path, std::string caution) {
    m_changed.push_back({path, std::move(caution)});
}

std::string CtoolTrsFileRunState::SameFileKey(const std::string& path) {
    std::string canonical;
    if (plat::CanonicalPath(path, &canonical) == 0) {
        return canonical;
    }
    // Not there yet: its folder decides which file the name will be.
    std::string folder;
    std::string name;
    SplitPathDirName(path, folder, name);
    // The name is joined to the resolved folder, so two spellings of one folder give the same key.
    // If the folder cannot be resolved either, the path itself is the key.
    if (!folder.empty() && plat::CanonicalPath(folder, &canonical) == 0) {
        return AddBackslash(canonical) + name;
    }
    return path;
}

std::string CtoolTrsFileRunState::MakeOutputPath(const CdataAppParam& app) {
    if (!HasCurrentFile()) {
        return "";
    }
    const std::string input = GetCurrentFile();
    std::string base = input;
    if (!m_strOutputFolder.empty()) {
        std::string folder;
        std::string name;
        SplitPathDirName(input, folder, name);
        base = m_strOutputFolder + name;
    }
    const std::string wanted = app.MakeOutputName(m_nKind, m_nOutputType, base);
    std::string path = wanted;
    // Each try splits wanted, not the last path, so the numbers do not pile up: if /out/a.txt is
    // taken, /out/a (2).txt is tried, then /out/a (3).txt. Only names of this batch count as
    // taken.
    for (int n = 2; m_reserved.count(SameFileKey(path)) != 0; ++n) {
        std::string folder;
        std::string title;
        std::string extension;
        SplitFileTitle(wanted, folder, title, extension);
        path = folder + title + " (" + std::to_string(n) + ")" + extension;
    }
    // The name stays reserved until Reset, so a second call for the same file gives a different
    // path.
    m_reserved.insert(SameFileKey(path));
    return path;
}
