// One direction of the glossing engine on the staged dictionary,
// translating at once; text in UTF-8 both ways.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "components/mtbridge/mtBridgeParam.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "platform/codePage.h"
#include "support/queuedCommandPoster.h"

namespace testsupport {

class CglossUtf8Translator {
  public:
    explicit CglossUtf8Translator(int direction) : m_engine(direction) {
        m_started = m_engine.Start(TOLVANE_STAGE_DIR "/");
        m_connection = m_engine.Open(nullptr, &m_poster);
    }
    bool Started() const { return m_started; }
    std::string Translate(std::string_view utf8) {
        CmtBridgeParam block;
        block.SetTranslateOriginalText(0, plat::Sjis(utf8));
        EXPECT_EQ(m_connection->Request(eRequestTypeTranslate, &block), 1);
        CmtBridgeParam out;
        EXPECT_EQ(m_connection->Request(eRequestTypeTranslateResult, &out), 1);
        return plat::Utf8FromSjis(out.GetTranslateText());
    }

  private:
    QueuedCommandPoster m_poster;
    CmtBridgeGlossEngine m_engine;
    bool m_started = false;
    std::unique_ptr<CmtBridgeBase> m_connection;
};

}  // namespace testsupport
