// What the engine manager needs of an engine of one direction: it starts
// from the system folder and opens one connection per window. The glossing
// engine and the scripted engine both serve behind it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "components/mtbridge/mtBridgeBase.h"
#include "platform/commandPoster.h"

class CmtBridgeEngine {
  public:
    virtual ~CmtBridgeEngine() = default;

    // False when the engine cannot translate (its data is missing).
    virtual bool Start(std::string_view systemFolder) = 0;
    // A connection for the window; asynchronous translations post their
    // completion through the poster.
    virtual std::unique_ptr<CmtBridgeBase> Open(plat::CommandTarget frame,
                                                plat::CommandPoster* poster) = 0;
    virtual std::string GetVersion() const = 0;
};

// Makes the engine of a direction (0 English to Japanese, 1 Japanese to English).
using CmtBridgeEngineFactory = std::function<std::unique_ptr<CmtBridgeEngine>(int direction)>;
