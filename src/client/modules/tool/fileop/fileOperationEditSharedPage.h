// The administrator page: the second tab for a registered shared file. It
// edits the list of administrators (the users who may write the file) or
// stops the sharing. While the user may rewrite the entries, the frame
// holds the administrator-information file so that no other client changes
// them meanwhile.
#pragma once

#include <string>
#include <vector>

#include "client/modules/tool/fileop/fileOperationPage.h"

class CfileOperationEditSharedPage : public CfileOperationPage {
  public:
    static constexpr int kChangeAdmins = 0;
    static constexpr int kStopSharing = 1;
    // State flags.
    static constexpr int kMayChange = 1;
    static constexpr int kFileHeld = 2;
    static constexpr int kReadFailed = 4;
    // Program statuses.
    static constexpr int kStatusNoOwnKey = -7967;
    static constexpr int kStatusAdminRewrite = -7958;

    explicit CfileOperationEditSharedPage(std::string path) : CfileOperationPage(path, path) {}

    // The selected operation (kChangeAdmins or kStopSharing).
    int m_nOperationType = kChangeAdmins;

    const std::vector<std::string>& GetAdmins() const { return admins_; }
    int GetStateFlags() const { return flags_; }
    // Why administrators cannot be changed, and the note when the entries
    // could not be read (each empty when it does not apply).
    const std::string& GetReasonText() const { return reason_; }
    const std::string& GetReadFailedText() const { return readFailed_; }

    // Control states.
    bool IsChangeAdminsEnabled() const { return (flags_ & (kMayChange | kFileHeld)) != 0; }
    bool IsAdminListEnabled() const { return m_nOperationType == kChangeAdmins; }
    bool IsAddEnabled() const;
    bool IsRemoveEnabled() const;
    bool IsBecomeAdminEnabled() const;
    bool CanBecomeAdmin() const;
    bool IsAdminListChanged() const { return admins_ != storedAdmins_; }

    // "管理者になる": appends the user's own key.
    void BecomeAdmin();
    // "追加": appends another user's key; false after the message when it is
    // listed already.
    bool AddAdmin(const std::string& key);
    // "削除": removes the entry at index (nothing outside the list).
    void RemoveAdmin(std::size_t index);

    void InitControls() override;
    bool UpdateExecuteButton() const override;
    int Run() override;
    void LoadSettings() override;
    void SaveSettings() override;

  protected:
    virtual int ChangeAdministrators();
    virtual int StopSharing();

  private:
    std::vector<std::string> admins_;
    std::vector<std::string> storedAdmins_;
    int flags_ = 0;
    std::string reason_;
    std::string readFailed_;
};

// The translation-memory form behaves the same.
class CtrmOperationEditSharedPage : public CfileOperationEditSharedPage {
  public:
    using CfileOperationEditSharedPage::CfileOperationEditSharedPage;
};
