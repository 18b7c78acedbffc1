#include "components/sharevault/sharedFileMgr.h"

#include <utility>

namespace {

CsharedFileMgr* g_instance = nullptr;

CsharedFileMgr::DicRenamer::Factory& renamerFactory() {
    static CsharedFileMgr::DicRenamer::Factory factory;
    return factory;
}

}  // namespace

CsharedFileMgr* CsharedFileMgr::GetInstance() {
    return g_instance;
}

void CsharedFileMgr::SetInstance(CsharedFileMgr* mgr) {
    g_instance = mgr;
}

std::vector<std::unique_ptr<CsharedFileElement>> CsharedFileMgr::GetAllInfoElements(int type) {
    std::vector<std::unique_ptr<CsharedFileElement>> elements;
    for (const DsharedFileInfo& info : ExtractInfoByType(type)) {
        if (auto element = CreateElmObjFromDownloadPath(type, info.m_strDownloadPath)) {
            elements.push_back(std::move(element));
        }
    }
    return elements;
}

std::string CsharedFileMgr::GetLastPathElement(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::unique_ptr<CsharedFileMgr::DicRenamer> CsharedFileMgr::DicRenamer::Create(
    std::string_view systemFolder, std::string_view workFolder) {
    const Factory& factory = renamerFactory();
    return factory ? factory(systemFolder, workFolder) : nullptr;
}

void CsharedFileMgr::DicRenamer::SetFactory(Factory factory) {
    renamerFactory() = std::move(factory);
}
