// The install defaults file "TolvaneSettings.ini" beside the program: the
// values a new user starts with.
#include <cstdlib>
#include <cstring>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataLogFontText.h"
#include "components/msgdesk/traceApi.h"
#include "lib/settings/makeSettingsFilePath.h"
#include "platform/codePage.h"
#include "platform/iniFile.h"
#include "platform/mulDiv.h"
#include "platform/sjisChar.h"

namespace {

// Fills the settings object with its starting values from the install defaults file, falling back
// on built-in constants or on the values the records already hold. initIniFile comes first,
// because it points m_iniDefault at the file and the other init methods read through that
// accessor. It also settles the registry base under which the user's sections are later bound.
// Some results are final settings, while others, such as m_tmSearchDefaults, serve as fallbacks
// when the user's store is loaded.
constexpr const char* kDefaultSupportPage = "https://tolvane.example/support/";
constexpr const char* kTmLibrary = "./pellum400.so";
constexpr const char* kLexviewLibrary = "./lexview.so";

// Texts of the program's string resources.
std::string ResourceText(int id) {
    // An id without a case gives an empty text, not an error, so a new id needs its own case here.
    switch (id) {
        case 610:
            return "Tolvane";
        case 621:
            return "Varnel";
        case 625:
            return "Tolvane V18";
        case 626:
            return "STD-TolvaneV18";
        case 627:
            return "GENX";
        default:
            return "";
    }
}

}  // namespace

void CdataAppParam::initIniFile() {
    // The accessor needs its target before anything else, since the file name traced and checked
    // below comes from it.
    m_iniDefault.SetAccessorTarget(
        varnel::MakeSettingsFilePath(GetModuleDirectory(), "TolvaneSettings.ini"), "");
    CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
    CtraceApi::TraceFile("CdataAppParam::CdataAppParam() IniFileFullPathName=%s\n",
                         m_iniDefault.GetFileName());

    // On failure the product names and the registry base stay unset and m_strInitError holds the
    // reason, so a caller has to look at that text before going on.
    if (!checkInstallValues()) {
        return;
    }
    m_strProductTitle = ResourceText(625);
    m_strProductName = ResourceText(610);

    // A base given by the file is taken as it stands. Company and Product are then read as names
    // of their own and do not change the base.
    std::string base = m_iniDefault.ReadRegistryKey();
    if (!base.empty()) {
        m_strRegBase = base;
        m_strCompany = m_iniDefault.GetString("RegistryKey", "Company", ResourceText(621));
        m_strProductKey = m_iniDefault.GetString("RegistryKey", "Product", ResourceText(626));
    } else {
        // Without a base in the file, the base is built from the resource texts and becomes
        // Software\Varnel\STD-TolvaneV18. The two names must be set before the line that joins
        // them.
        m_strCompany = ResourceText(621);
        m_strProductKey = ResourceText(626);
        m_strRegBase = "Software\\" + m_strCompany + "\\" + m_strProductKey;
    }

    m_strEdition = ResourceText(627);

    int initSwitch = m_iniDefault.GetInt("TRANSMEM", "InitSwitch", m_nTMIniSw);
    // The cast folds both range checks into one: -1 becomes a huge unsigned number and so fails
    // the test like 3 does. 0, 1 and 2 are kept, and other values become 0.
    m_nTMIniSw = static_cast<unsigned>(initSwitch) > 2 ? 0 : initSwitch;
    m_strSupportPage = m_iniDefault.GetString("Product", "SupportPage", kDefaultSupportPage);
}

// A NUL byte in a value would cut every path and message made from it, so
// start-up stops and names where the value is.
bool CdataAppParam::checkInstallValues() {
    // The file is opened a second time here to walk through its sections and keys, which the
    // accessor's single-key reads would not give.
    const plat::IniFile file(m_iniDefault.GetFileName());
    for (const std::string& section : file.GetSectionNames()) {
        const auto pairs = file.GetSection(section);
        // A section that yields no pairs is treated as an empty list, so the check moves on to the
        // next section.
        for (const auto& [key, value] : pairs.value_or(std::vector<plat::IniFile::KeyValue>())) {
            // std::string keeps its length apart from its content, so find can see a NUL that a C
            // string function would take for the end.
            if (value.find('\0') != std::string::npos) {
                m_strInitError = m_iniDefault.GetFileName() + "\n[" + section + "] " + key + "\n" +
                                 plat::Sjis("の値に NUL 文字が含まれているため起動できません。");
                return false;
            }
        }
    }
    return true;
}

// Each key falls back on the value already in m_engine, so a missing key leaves the record's
// initial value in force.
void CdataAppParam::initEngine() {
    varnel::DefaultSettingsAccessor& ini = m_iniDefault;
    m_engine.forcedStart = ini.GetInt("ENGINE", "ForcedStart", m_engine.forcedStart);
    m_engine.timeOut = ini.GetInt("ENGINE", "TimeOut", m_engine.timeOut);
    m_engine.retryTime = ini.GetInt("ENGINE", "RetryTime", m_engine.retryTime);
    m_engine.multiBootMax = ini.GetInt("ENGINE", "MultiBootMax", m_engine.multiBootMax);
    m_engine.multiTranMax = ini.GetInt("ENGINE", "MultiTranMax", m_engine.multiTranMax);
    // The number translating at once is held to the number of open windows: 8 translating with 5
    // open becomes 5. A value of -1 takes over the window limit as it is.
    if (m_engine.multiTranMax == -1 || m_engine.multiTranMax > m_engine.multiBootMax) {
        m_engine.multiTranMax = m_engine.multiBootMax;
    }
}

void CdataAppParam::initFrame() {
    varnel::DefaultSettingsAccessor& ini = m_iniDefault;
    DdataFrameSettings& f = m_frame;
    f.newType = ini.GetInt("FRAME", "NewType", f.newType);
    f.activeType = ini.GetInt("FRAME", "ActiveType", f.activeType);
    f.splash = ini.GetInt("FRAME", "Splash", f.splash);

    std::string face = ini.GetString("FRAME", "ToolBarFontName", "MS UI Gothic");
    int pointSize = ini.GetInt("FRAME", "ToolBarFontSize", 8);
    // The record is reset first, so the font fields not set below do not keep values from an
    // earlier font.
    f.toolBarFont = LOGFONT();
    // A negative height asks for the character height without the internal leading. 8 points at 96
    // dots per inch is 8 * 96 / 72, or about 10.7 pixels.
    f.toolBarFont.lfHeight = -plat::MulDiv(pointSize, display().GetLogPixelsY(), 72);
    f.toolBarFont.lfWeight = FW_NORMAL;
    f.toolBarFont.lfCharSet = SHIFTJIS_CHARSET;
    SetFaceName(f.toolBarFont, face);

    f.left = ini.GetInt("FRAME", "Left", f.left);
    f.top = ini.GetInt("FRAME", "Top", f.top);
    f.widthPercent = ini.GetInt("FRAME", "Width", f.widthPercent);
    f.heightPercent = ini.GetInt("FRAME", "Height", f.heightPercent);
    f.restore = ini.GetInt("FRAME", "Restore", f.restore);
    f.maximize = ini.GetInt("FRAME", "Maximize", f.maximize);
    f.tabFlat = ini.GetInt("FRAME", "TabFlat", f.tabFlat);
    f.tabTop = ini.GetInt("FRAME", "TabTop", f.tabTop);
    f.arrangePattern = ini.GetInt("FRAME", "ArrangePattern", f.arrangePattern);
    // The two sizes go into locals because the record's fields receive the scaled results further
    // down. A second call would take an already scaled size as its fallback and scale it again.
    int arrangeWidth = ini.GetInt("FRAME", "ArrangeWidthSize", f.arrangeWidth);
    int arrangeHeight = ini.GetInt("FRAME", "ArrangeHeightSize", f.arrangeHeight);
    f.paneDockingLayoutType = ini.GetInt("Frame", "PaneDockingLayoutType", f.paneDockingLayoutType);

    // The work area is kept in the record because LoadFramePlacement later tests the saved window
    // position against it.
    f.workArea = display().GetWorkArea();
    // The width is widened to long long so that the products below cannot overflow an int.
    long long w = static_cast<long long>(f.workArea.right) - f.workArea.left;
    long long h = static_cast<long long>(f.workArea.bottom) - f.workArea.top;
    f.initialFrame.left = f.left;
    f.initialFrame.top = f.top;
    // Multiplying before dividing keeps the percentage: 80 percent of a width of 1920 is 153600 /
    // 100, or 1536. llabs makes a negative percentage count as a positive size, so right never
    // falls left of left.
    f.initialFrame.right = f.left + static_cast<int>(std::llabs(f.widthPercent * w / 100));
    f.initialFrame.bottom = f.top + static_cast<int>(std::llabs(f.heightPercent * h / 100));
    // One expression each, so a work area below 1240 x 1028 scales down
    // instead of collapsing to 0.
    f.arrangeWidth = static_cast<int>(std::llabs(arrangeWidth * w / 1240));
    f.arrangeHeight = static_cast<int>(std::llabs(arrangeHeight * h / 1028));
}

void CdataAppParam::initOption() {
    m_option.onScript = m_iniDefault.GetInt("OPTION", "OnScript", m_option.onScript);
    m_option.lexview = m_iniDefault.GetInt("DICT", "Lexview", m_option.lexview);
}

// These values are not the live search settings. LoadTransMem takes the four switches from here
// when the user's store has no entry.
void CdataAppParam::initTransMem() {
    CdataTmSearchInfo& d = m_tmSearchDefaults;
    d.exact = m_iniDefault.GetInt("TRANSMEM", "TMSrchExact", 1);
    d.near = m_iniDefault.GetInt("TRANSMEM", "TMSrchNear", 0);
    d.pattern = m_iniDefault.GetInt("TRANSMEM", "TMSrchPattern", 0);
    d.quorin = m_iniDefault.GetInt("TRANSMEM", "TMSrchQuorin", 1);
    d.keywords.clear();
    d.preKeyword.clear();
}

// Kept apart from the live type, so LoadTextRendering can return to the installed choice when a
// key is missing.
void CdataAppParam::initTextRendering() {
    m_nTextRenderingDefault = m_iniDefault.GetInt("TEXT_RENDERING", "TextRenderingType", 0);
}

void CdataAppParam::initSharedFilesEnv() {
    DdataSharedFilesEnv& d = m_sharedFilesDefaults;
    d.downloadOnBoot = m_iniDefault.GetInt("SHARED_FILES_ENV", "DownloadOnBoot", 1);
    d.showMessageOnBoot = m_iniDefault.GetInt("SHARED_FILES_ENV", "DLOnBootShowMsg", 1);
    d.writeLog = m_iniDefault.GetInt("SHARED_FILES_ENV", "WriteLog", 1);
}

void CdataAppParam::initSetup() {
    // Index 0 is EJ and index 1 is JE, the same order as the section tables in LoadSetup and
    // SaveSetup.
    m_strStyleName[0] = m_iniDefault.GetString("SETUP.EJ", "StyleName", NoStyleName());
    m_strStyleName[1] = m_iniDefault.GetString("SETUP.JE", "StyleName", NoStyleName());
}

// A library is loaded only from the program folder: a relative path counts
// from there (never from the folder the program was started in), and a path
// that leaves it gives the library's place in it.
std::string CdataAppParam::libraryPath(std::string_view value, std::string_view fallback) const {
    std::string program = GetModuleDirectory();
    // Macros are expanded before the comparison, so the test sees the resulting path and not the
    // text written in the file.
    std::string path = expandPathMacros(value, program);
    if (path.compare(0, program.size(), program) == 0 && path.size() > program.size()) {
        return path;
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("library path outside the program folder refused: %s", value);
    return expandPathMacros(fallback, program);
}

void CdataAppParam::initFileSettings() {
    // The library constant is passed twice for two cases: as the value when the key is missing,
    // and as the replacement when the configured path is refused.
    m_file.tmDllPath =
        libraryPath(m_iniDefault.GetString("DLLPATH", "TRANSMEM", kTmLibrary), kTmLibrary);
    m_file.helpPath = m_iniDefault.GetString("FILE", "HelpPath", m_file.helpPath);
    m_file.eightBitConv = m_iniDefault.GetInt("FILE", "EightBitConv", m_file.eightBitConv);
    m_file.backupInterval = m_iniDefault.GetInt("FILE", "BackupInterval", m_file.backupInterval);
    m_file.lexviewDllPath =
        libraryPath(m_iniDefault.GetString("DICT", "LexviewDll", kLexviewLibrary), kLexviewLibrary);
    m_file.extractDefword = m_iniDefault.GetInt("FILE", "ExtractDefword", m_file.extractDefword);
}
