/*
 * Starts up the settings object: Init reads the install defaults, sets up the folders, loads the
 * user's sections and lists the style files of both directions. A failed defaults file or folder
 * step ends it early, with m_strInitError as the shared error state. The host and display
 * accessors fall back to built-in objects when none was set.
 */
#include "client/modules/data/appParam/dataAppParam.h"

#include <cstdio>

#include "client/modules/data/docParam/dataDocParam.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/fileSystem.h"

namespace {

// Shared by the whole process, since the getter is static. It is also -1 after Init when the
// edition code is not in the table.
int g_editionIndex = -1;

}  // namespace

CdataAppParam::CdataAppParam()
    : m_strStyleName{NoStyleName(), NoStyleName()},
      m_file{"./pellum400.so", "common/help/tolvane.chm", 1, 10, 0, "./lexview.so", 0} {
    m_styleList.SetAppParam(this);
}

// Defined here because the frame map owns CdataDocParam objects, and the header only declares that
// type.
CdataAppParam::~CdataAppParam() = default;

int CdataAppParam::GetEditionIndex() {
    return g_editionIndex;
}

// The system host is made at the first call without a set host and then kept. The const_cast
// allows this from const methods.
const CdataAppParamHost& CdataAppParam::host() const {
    if (m_pHost != nullptr) {
        return *m_pHost;
    }
    if (!m_systemHost) {
        const_cast<CdataAppParam*>(this)->m_systemHost = MakeSystemAppParamHost();
    }
    return *m_systemHost;
}

const CdataDisplayInfo& CdataAppParam::display() const {
    return m_pDisplay != nullptr ? *m_pDisplay : m_headlessDisplay;
}

std::string CdataAppParam::GetModuleDirectory() const {
    return host().GetProgramFolder();
}

void CdataAppParam::initEdition() {
    static const char* const kEditions[] = {"GENX", "BIOX", "IPX", "Cortexa", "Jurix"};
    g_editionIndex = -1;
    for (int i = 0; i < 5; ++i) {
        std::string_view code = kEditions[i];
        // The lengths are compared first because std::equal would otherwise read past a shorter
        // m_strEdition. Case is ignored, so "biox" gives index 1.
        if (code.size() == m_strEdition.size() &&
            std::equal(code.begin(), code.end(), m_strEdition.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            g_editionIndex = i;
            return;
        }
    }
}

int CdataAppParam::Init() {
    initIniFile();
    if (!m_strInitError.empty()) {
        return 0;
    }
    initEdition();
    initEngine();
    initFrame();
    initOption();
    LoadDefaultEditor(nullptr);
    LoadDefaultPrint(nullptr);
    LoadDefaultWebSearch();
    initTransMem();
    initTextRendering();
    initSharedFilesEnv();
    initSetup();
    if (initPath() == 0) {
        return 0;
    }
    initFileSettings();
    BindSections();
    // Runs after the sections are loaded, because the scan checks the current style names and may
    // reset them.
    scanStyles(0);
    scanStyles(1);
    // An error text left by a later step also makes the result 0, although the steps have run.
    return m_strInitError.empty() ? 1 : 0;
}

void CdataAppParam::scanStyles(int direction) {
    plat::FolderListing listing;
    std::string ext(StyleFileExtension);
    if (plat::ListFolder(GetUserStylePath(direction), "*" + ext, &listing) == 0) {
        for (const plat::FolderEntry& entry : listing.entries) {
            // The length test keeps the subtractions below from wrapping around for names shorter
            // than the extension.
            if (entry.isFolder || entry.name.size() < ext.size()) {
                continue;
            }
            // The pattern matches without case; a style file ends in ".ini" exactly.
            if (entry.name.compare(entry.name.size() - ext.size(), ext.size(), ext) != 0) {
                continue;
            }
            std::string title = entry.name.substr(0, entry.name.size() - ext.size());
            // The title is the name without its extension, so "law.ini" gives "law". The default
            // style's key is accepted without the name check.
            bool isDefault = title == DefaultStyleKey;
            if (!isDefault && !CdataStyleInfo::IsValidName(title)) {
                CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
                CtraceApi::TraceFile("style file with an unusable name skipped: %s", entry.name);
                continue;
            }
            // A file already listed for this direction is not added twice.
            if (m_styleList.Exists(entry.name, direction) != 0) {
                continue;
            }
            m_styleList.AddParsed(entry.name, direction, CdataStyleInfo::kUser);
        }
    }
    // Done even when the folder could not be listed, so the direction still gets its "no style"
    // entry.
    if (m_styleList.ExistsKind(NoStyleName(), direction, CdataStyleInfo::kDefault) == 0) {
        m_styleList.Add(NoStyleName(), direction, CdataStyleInfo::kDefault);
    }
    // A current style missing from the list, for example because its file was deleted, is replaced
    // by "no style".
    const std::string& current = m_strStyleName[direction];
    if (m_styleList.CountKey(direction) == 0 ||
        m_styleList.ExistsKind(current, direction, -1) == 0) {
        m_strStyleName[direction] = NoStyleName();
    }
}
