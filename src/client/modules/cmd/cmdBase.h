// The base of every command object. A command is made with its context
// (cmdContext.h) and reaches the application through it only. It works on
// the context's frame, or, when that is null, on the application's active
// child frame at the moment of each access; the accessors resolve that frame
// and reach its engine connection, view, editor pane, document, document
// parameters and run record, and the main frame's message object. Every
// accessor answers null (GetTranKind -1) when what it names does not exist,
// and callers check.
#pragma once

#include <type_traits>
#include <variant>

#include "client/modules/cmd/cmdArgs.h"
#include "client/modules/cmd/cmdContext.h"
#include "client/modules/cmd/cmdFamily.h"

class CdataDocParam;
class CmsgApi;
class CmtBridgeBase;
class CquorinChildFrameApi;
class CcmdDocumentApi;
class CquorinEditApi;
class CquorinViewApi;
struct DcmdTrsRunInfo;

// Results of CcmdBase::Execute.
inline constexpr int kCmdDone = 1;
inline constexpr int kCmdFailed = 0;
// The id is not one of the command's; nothing was done.
inline constexpr int kCmdNotHandled = -1;
// The id is the command's, but a seam it needs is missing (a build or a test
// without the window that realises it); nothing was done.
inline constexpr int kCmdUnavailable = -2;

class CcmdBase {
  public:
    explicit CcmdBase(const DcmdContext& context)
        : m_pServices(context.services), m_pFrame(context.frame) {}
    virtual ~CcmdBase() = default;
    CcmdBase(const CcmdBase&) = delete;
    CcmdBase& operator=(const CcmdBase&) = delete;

    // The entry a factory calls: the command with the arguments of its
    // family, or none (CcmdFamilyBase).
    virtual int Run(int commandId, const DcmdArgs& args) = 0;
    // The state query; 1 unless a family says otherwise.
    virtual int IsBusy(int commandId);

    CquorinChildFrameApi* GetFrame() const;
    CmtBridgeBase* GetEngine() const;
    CquorinViewApi* GetView() const;
    // Null also while the active view is the print preview.
    CquorinEditApi* GetEdit() const;
    CcmdDocumentApi* GetActiveDocument() const;
    CdataDocParam* GetFrameDocParam(CquorinChildFrameApi* frame) const;
    // The message service the command shows its messages with, never null:
    // the context's, or before the main frame exists one that still reaches
    // the user (the program's display).
    CmsgApi& Msg() const;
    // 0 English to Japanese, 1 Japanese to English, -1 without a frame.
    int GetTranKind() const;
    // Null without a frame, without a view and for the print preview.
    DcmdTrsRunInfo* GetRunInfo() const;
    void PumpMessages() const;
    // The application's services; all null without any.
    const DcmdServices& Services() const;
    // The context for a command this one starts: the same services, on the
    // active child frame as every family but the translation runs.
    DcmdContext ActiveFrameContext() const { return DcmdContext{m_pServices, nullptr}; }

  protected:
    // Fixes the command on the frame that is active now, so that a command
    // that runs while the user switches windows stays with its window.
    void PinFrame();
    // Answers kCmdNotHandled for an id the command does not perform; an id
    // of its own family that reaches it is traced, so that a command the
    // build lacks never passes silently.
    static int NotHandled(EcmdFamily family, int commandId);
    // Answers kCmdUnavailable for an id of the family whose seam is missing;
    // traced, as the running program always has its seams.
    static int Unavailable(EcmdFamily family, int commandId);
    // Answers kCmdNotHandled for arguments of another family; traced, as
    // only a wrong route table sends them.
    static int ForeignArgs(int commandId);

    const DcmdServices* m_pServices;
    // Null: the application's active child frame.
    CquorinChildFrameApi* m_pFrame;
};

// The base of a family's command: Execute states what the family receives
// besides the id; a caller that passes none gets the record as it is made
// (a null address for a block taken by address).
template <class Args = void>
class CcmdFamilyBase : public CcmdBase {
  public:
    using CcmdBase::CcmdBase;
    using Param = std::conditional_t<std::is_pointer_v<Args>, Args, const Args&>;
    virtual int Execute(int commandId, Param args) = 0;
    int Run(int commandId, const DcmdArgs& args) final {
        if (std::holds_alternative<std::monostate>(args)) {
            return Execute(commandId, Args{});
        }
        const Args* own = std::get_if<Args>(&args);
        return own != nullptr ? Execute(commandId, *own) : ForeignArgs(commandId);
    }
};

// A family whose commands take nothing but their id.
template <>
class CcmdFamilyBase<void> : public CcmdBase {
  public:
    using CcmdBase::CcmdBase;
    virtual int Execute(int commandId) = 0;
    int Run(int commandId, const DcmdArgs& args) final {
        return std::holds_alternative<std::monostate>(args) ? Execute(commandId)
                                                            : ForeignArgs(commandId);
    }
};
