// The first tab of the file-operation dialogs: copies, moves or deletes one
// user dictionary or translation memory with all its component files and
// its shared copies, then keeps the shared-file service and the frame's
// operation record in step. The transfer itself is the file-transfer
// component's; the page calls it with the flavour's callbacks, which free
// the files before and name the new copy after.
#pragma once

#include <functional>
#include <string>

#include "client/modules/tool/fileop/fileOperationPage.h"

class CfileOperationFilePage : public CfileOperationPage {
  public:
    static constexpr int kCopy = 0;
    static constexpr int kMove = 1;
    static constexpr int kDelete = 2;

    // Program statuses of the page.
    static constexpr int kStatusRefused = -1;
    static constexpr int kStatusInUse = -7957;
    static constexpr int kStatusNoFreeName = -7972;
    static constexpr int kStatusTMNaming = -7975;
    static constexpr int kStatusNoDownloadFolder = -7986;
    static constexpr int kStatusNoContext = -8000;
    static constexpr int kStatusNoService = -9999;

    CfileOperationFilePage(std::string path, std::string displayName, std::string comment);

    // The controls' values.
    int m_nOperation = kCopy;  // -1: none selected
    std::string m_strDstDirPath;
    std::string m_strName;
    std::string m_strComment;

    // Why only copying is possible (empty when moving and deleting are).
    const std::string& GetOnlyCopyReason() const { return onlyCopyReason_; }
    bool CanMoveOrDelete() const { return onlyCopyReason_.empty(); }
    // The destination and name controls are enabled unless deleting.
    bool AreDetailsEnabled() const { return m_nOperation != kDelete; }
    virtual std::string GetNameLabel() const { return {}; }
    // The title of the group of the name and comment.
    virtual std::string GetInfoLabel() const;
    virtual bool HasComment() const { return true; }

    void InitControls() override;
    bool UpdateExecuteButton() const override;
    int Run() override;
    void LoadSettings() override;
    void SaveSettings() override;
    void ShowSuccessMessage(int operation) override;

    const std::string& GetDownloadPath() const { return m_strDownloadPath; }

  protected:
    virtual int CopyOrMove(int move);
    virtual int Delete();
    // The flavour's question before a move or delete (empty: none).
    virtual std::string GetConfirmText(int operation) const;
    virtual std::function<int()> GetCopyPreCallback() { return {}; }
    virtual std::function<int()> GetCopyPostCallback() { return {}; }
    virtual std::function<int()> GetDeletePreCallback() { return {}; }
    virtual std::function<int()> GetDeletePostCallback() { return {}; }

    // Waits until no other client uses the file and its download copy;
    // kStatusInUse after the service's message.
    int WaitForOtherClients(int type);

    std::string m_strDownloadPath;

  private:
    void RemoveSource(int type);

    std::string onlyCopyReason_;
};

class CtrmOperationFilePage : public CfileOperationFilePage {
  public:
    // flag: the translation-memory engine's flag, set to 1 when the
    // memories were closed; may be null.
    CtrmOperationFilePage(std::string path, std::string displayName, std::string comment, int* flag)
        : CfileOperationFilePage(std::move(path), std::move(displayName), std::move(comment)),
          flag_(flag) {}

    std::string GetNameLabel() const override;
    std::string GetInfoLabel() const override;

  protected:
    std::string GetConfirmText(int operation) const override;
    std::function<int()> GetCopyPreCallback() override {
        return [this] { return Release(); };
    }
    std::function<int()> GetDeletePreCallback() override {
        return [this] { return Release(); };
    }
    std::function<int()> GetCopyPostCallback() override {
        return [this] { return Name(); };
    }

  private:
    int Release();
    int Name();

    int* flag_;
};

class CdictOperationFilePage : public CfileOperationFilePage {
  public:
    // direction: 1 for an EJ dictionary, 0 for a JE one (the dialog's code).
    CdictOperationFilePage(int direction, std::string path, std::string displayName)
        : CfileOperationFilePage(std::move(path), std::move(displayName), {}),
          direction_(direction) {}

    std::string GetNameLabel() const override;
    bool HasComment() const override { return false; }
    int GetDirection() const { return direction_; }

  protected:
    std::string GetConfirmText(int operation) const override;
    std::function<int()> GetCopyPreCallback() override {
        return [this] { return Release(); };
    }
    std::function<int()> GetDeletePreCallback() override {
        return [this] { return Release(); };
    }
    std::function<int()> GetCopyPostCallback() override {
        return [this] { return Name(); };
    }

  private:
    int Release();
    int Name();

    int direction_;
};
