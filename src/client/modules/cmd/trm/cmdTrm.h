// The command object of the translation-memory commands: the current pair to
// the memory pane, confirming the pane's pair, registering one pair or many
// by condition. A CcmdFactory of the family makes one per command; the
// memory is taken once per command from the main frame (cmd/cmdTrmHost.h),
// the dialogs come from the window layer (cmd/cmdDialogHost.h).
//
// Commands (Execute):
//   36033  SelectToPane (shows the memory bar)
//   36090  ConfirmPanePair
//   36130  RegisterCurrent
//   36172  BulkRegister
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/modules/cmd/cmdFactory.h"
#include "client/modules/cmd/trm/trmCollectEntry.h"
#include "client/modules/data/store/dataNListMode.h"
#include "client/modules/data/store/dataNPosition.h"

class CcmdTrmMemory;
class CdataNBase;
class CeditNEditBase;
class CsharedFileElement;
class CsharedFileMgr;

class CcmdTrm : public CcmdFamilyBase<> {
  public:
    using CcmdFamilyBase::CcmdFamilyBase;
    // The status word's origin field and its machine-translation value.
    static constexpr int kOriginMask = 0x0F00;
    static constexpr int kOriginMachine = 0x0100;
    static constexpr int kStatusTranLock = 0x02;
    static constexpr int kStatusUserLock = 0x10;
    // What a pair confirmed from the memory pane becomes: origin 1 and
    // translation lock, over the low byte it had.
    static constexpr int kConfirmedBits = 0x0102;

    int Execute(int commandId) override;

    // The caret's pair to the memory pane; true when the pair was handed
    // over.
    bool SelectToPane(bool showPane);
    int ConfirmPanePair();
    int RegisterCurrent();
    // Fills the record from the document; true when any count is not 0.
    bool CollectCounts();
    int BulkRegister();
    // scope: kTrmScopeCaret, kTrmScopeSelection or kTrmScopeAll. A sentence
    // qualifies by its lock class and the three conditions, or by sharing a
    // bookmark bit with the mask. False when nothing was registered because
    // the memory or its shared copy refused.
    bool RegisterPairs(int scope, bool noLock, bool tranLock, bool userLock, std::uint64_t mask);
    const DtrmCollectEntry& GetEntry() const { return entry_; }

  private:
    CeditNEditBase* Pane() const;
    // A selection over sentences: several sentences' text, or a range of
    // whole sentences.
    static bool IsSentenceSelection(int kind);
    // The visible text of one side of a sentence, whole.
    static std::string VisibleText(CdataNBase& store, int sentence, nstore::Side side,
                                   nstore::ListMode mode);
    // Makes the registration database safe for writing; *element is the
    // shared element of a shared database, held open-locked on success.
    bool PrepareRegDB(const std::string& path, std::unique_ptr<CsharedFileElement>* element);
    bool ReopenAfterAccess(CsharedFileMgr& mgr, const std::string& path);
    bool CheckShared(CsharedFileMgr& mgr, const std::string& path,
                     std::unique_ptr<CsharedFileElement>* element);
    bool SyncDown(CsharedFileMgr& mgr, CsharedFileElement& element);
    void SyncUp(CsharedFileMgr& mgr, CsharedFileElement& element);
    void RegisterRange(int first, int last, bool noLock, bool tranLock, bool userLock,
                       std::uint64_t mask);

    CcmdTrmMemory* memory_ = nullptr;
    DtrmCollectEntry entry_;
};

class CcmdTrmFactory : public CcmdFamilyFactory<CcmdTrm> {
  public:
    using CcmdFamilyFactory::CcmdFamilyFactory;
};
