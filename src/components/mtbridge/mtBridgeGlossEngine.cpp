/*
 * Builds one direction's engine: the constructor makes the core, Start fills it, and Open, which
 * needs a loaded dictionary, hands it to each new connection to share.
 */
#include "components/mtbridge/mtBridgeGlossEngine.h"

#include "components/mtbridge/mtBridgeGlossConnection.h"

CmtBridgeGlossEngine::CmtBridgeGlossEngine(int direction) : m_core(std::make_shared<CglossCore>()) {
    m_core->direction = direction;
}

std::string CmtBridgeGlossEngine::IndexPath(std::string_view systemFolder) {
    std::string path(systemFolder);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path + "common/dic/edict.gdx";
}

bool CmtBridgeGlossEngine::Start(std::string_view systemFolder) {
    m_core->dictionary = gloss::CglossDictionary::Shared(IndexPath(systemFolder), &m_strError);
    if (m_core->dictionary == nullptr) {
        return false;
    }
    // Direction 0 needs no MeCab and leaves it unopened. For direction 1 a MeCab failure shows in
    // this result and not in Open, which tests only the dictionary.
    return m_core->direction == 0 || m_core->mecab.Open(&m_strError);
}

std::unique_ptr<CmtBridgeBase> CmtBridgeGlossEngine::Open(plat::CommandTarget /*frame*/,
                                                          plat::CommandPoster* poster) {
    // Null until Start has loaded the index, so opening too early or after a failed load gives no
    // connection.
    if (m_core->dictionary == nullptr) {
        return nullptr;
    }
    return std::make_unique<CmtBridgeGlossConnection>(m_core, poster);
}

std::string CmtBridgeGlossEngine::GetVersion() const {
    return m_core->direction == 0 ? "Tolvane glossing engine 1.0 EJ (EDICT)"
                                  : "Tolvane glossing engine 1.0 JE (EDICT, MeCab)";
}

CmtBridgeEngineFactory CmtBridgeGlossEngine::Factory() {
    return [](int direction) { return std::make_unique<CmtBridgeGlossEngine>(direction); };
}
