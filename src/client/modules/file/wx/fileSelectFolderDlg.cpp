/*
 * Wraps the toolkit's folder chooser and reduces whatever path it returns to a folder.
 */
#include "client/modules/file/wx/fileSelectFolderDlg.h"

#include <wx/dirdlg.h>

#include "platform/fileSystem.h"
#include "platform/wx/sjisWxText.h"

namespace {

// The values of wxID_OK and wxID_CANCEL differ from these, so DoModal translates the result.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

}  // namespace

CfileSelectFolderDlg::CfileSelectFolderDlg(const std::string& title,
                                           const std::string& initialFolder, wxWindow* parent)
    : m_title(title), m_initial(initialFolder), m_parent(parent) {}

std::string CfileSelectFolderDlg::FolderOfChoice(const std::string& path) {
    if (path.empty() || plat::IsFolder(path)) {
        return path;
    }
    // For paths that are not existing folders, "/a/b.txt" gives "/a", "/b.txt" gives "/" rather
    // than an empty string, and "b.txt" comes back unchanged.
    const size_t slash = path.rfind('/');
    return slash == 0 ? "/" : slash == std::string::npos ? path : path.substr(0, slash);
}

int CfileSelectFolderDlg::DoModal() {
    wxDirDialog dialog(m_parent, plat::WxFromSjis(m_title), plat::WxFromSjis(m_initial),
                       wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) {
        // Drops the folder of an earlier successful run on the same object.
        m_folder.clear();
        return kIdCancel;
    }
    m_folder = FolderOfChoice(plat::SjisFromWx(dialog.GetPath()));
    return kIdOk;
}
