// A command factory: a window handler hands it a command id and an optional
// parameter block; the factory makes one command object of its family, lets
// it perform the command (or answer the state query) and deletes it. No
// command state survives between two calls.
#pragma once

#include <memory>
#include <new>

#include "client/modules/cmd/cmdBase.h"

class CcmdFactory {
  public:
    virtual ~CcmdFactory() = default;

    // The command's own result is not passed on; results travel back through
    // the parameter block where a command has any.
    virtual void Execute(int commandId, void* param);
    // The command's state query; 1 when no command could be made.
    virtual int GetState(int commandId);
    // A new command of the family; null when it cannot be made.
    virtual std::unique_ptr<CcmdBase> Create() = 0;
};

// The factories of the families whose commands take no frame of their own:
// their commands work on the application's active child frame.
template <class Command>
class CcmdFamilyFactory : public CcmdFactory {
  public:
    std::unique_ptr<CcmdBase> Create() override {
        return std::unique_ptr<CcmdBase>(new (std::nothrow) Command());
    }
};
