// The offline glossing engine of one direction: the system dictionary (the
// index the build makes from EDICT, in "common/dic/" of the system folder)
// and, for Japanese, MeCab. Its connections translate word by word (see
// gloss/glossJapaneseToEnglish.h and gloss/glossEnglishToJapanese.h).
#pragma once

#include <memory>
#include <string>

#include "components/mtbridge/gloss/glossDictionary.h"
#include "components/mtbridge/gloss/glossMecab.h"
#include "components/mtbridge/mtBridgeEngine.h"

// What the connections of one engine share; read-only once started.
struct CglossCore {
    int direction = 0;
    std::shared_ptr<const gloss::CglossDictionary> dictionary;
    gloss::CglossMecab mecab;
};

class CmtBridgeGlossEngine : public CmtBridgeEngine {
  public:
    explicit CmtBridgeGlossEngine(int direction);

    bool Start(std::string_view systemFolder) override;
    std::unique_ptr<CmtBridgeBase> Open(plat::CommandTarget frame,
                                        plat::CommandPoster* poster) override;
    std::string GetVersion() const override;
    // Why Start failed.
    const std::string& GetError() const { return m_strError; }

    // The index file under a system folder.
    static std::string IndexPath(std::string_view systemFolder);
    static CmtBridgeEngineFactory Factory();

  private:
    std::shared_ptr<CglossCore> m_core;
    std::string m_strError;
};
