// One direction of the glossing engine on the staged dictionary,
// translating at once; text in UTF-8 both ways.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <span>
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

// A sentence and the text its translation must hold, exactly; where a wrong
// reading is known, the text it must not hold.
struct DglossMeaningCase {
    const char* source;
    const char* kept;
    const char* absent = nullptr;
};

// Fails each case whose translation in the direction lacks its text or holds
// the wrong one; prints how many of the kind hold.
inline void RunMeaningKind(int direction, const char* kind,
                           std::span<const DglossMeaningCase> cases) {
    CglossUtf8Translator translator(direction);
    ASSERT_TRUE(translator.Started());
    int held = 0;
    for (const DglossMeaningCase& c : cases) {
        const std::string out = translator.Translate(c.source);
        const bool ok = out.find(c.kept) != std::string::npos &&
                        (c.absent == nullptr || out.find(c.absent) == std::string::npos);
        EXPECT_TRUE(ok) << c.source << " -> " << out << " (wants " << c.kept << ")"
                        << (c.absent != nullptr ? " without " : "")
                        << (c.absent != nullptr ? c.absent : "");
        held += ok ? 1 : 0;
    }
    std::printf("%s: %d/%zu\n", kind, held, cases.size());
}

}  // namespace testsupport
