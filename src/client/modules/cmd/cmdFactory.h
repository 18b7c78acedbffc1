// A command factory: a window handler hands it a command id and, for a
// family that takes them, the family's arguments (cmdArgs.h); the factory
// makes one command object of its family, lets it perform the command (or
// answer the state query) and deletes it. No
// command state survives between two calls. The factory hands every command
// it makes the context it was made with.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "client/modules/cmd/cmdBase.h"

class CcmdFactory {
  public:
    explicit CcmdFactory(const DcmdContext& context) : m_context(context) {}
    virtual ~CcmdFactory() = default;

    // The command's own result is not passed on; results travel back through
    // the file commands' block, the only family that has any.
    virtual void Execute(int commandId, const DcmdArgs& args);
    void Execute(int commandId) { Execute(commandId, DcmdArgs{}); }
    // A null block would pass as the file commands' own.
    void Execute(int commandId, std::nullptr_t) = delete;
    // The command's state query; 1 when no command could be made.
    virtual int GetState(int commandId);
    // A new command of the family; null when it cannot be made.
    virtual std::unique_ptr<CcmdBase> Create() = 0;

  protected:
    DcmdContext m_context;
};

// The factories of the families whose commands take the context as it is.
template <class Command>
class CcmdFamilyFactory : public CcmdFactory {
  public:
    using CcmdFactory::CcmdFactory;
    std::unique_ptr<CcmdBase> Create() override {
        return std::unique_ptr<CcmdBase>(new (std::nothrow) Command(m_context));
    }
};
