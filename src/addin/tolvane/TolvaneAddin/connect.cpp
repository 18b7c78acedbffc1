#include "addin/tolvane/TolvaneAddin/connect.h"

#include "addin/tolvane/TolvaneAddin/addinSegmentText.h"
#include "addin/tolvane/TolvaneAddin/tolvaneAddinCommMgr.h"
#include "platform/codePage.h"

CConnect::CConnect(CaddinHostApi& host, CtolvaneAddinCommMgr& channel, varnel::RegIniAccessor& user,
                   const varnel::RegIniAccessor& machine, DaddinTiming timing)
    : host_(host),
      channel_(channel),
      user_(user),
      machine_(machine),
      timing_(timing),
      monitor_(state_, channel, host, timing_),
      option_(user) {}

CConnect::~CConnect() {
    OnDisconnection();
}

bool CConnect::OnConnection() {
    if (state_.running) {
        return true;
    }
    option_.SetReplaceSwitches(LoadReplaceFlag(user_));
    editions_ = LoadProductTable(machine_);
    const std::string clientName = LoadClientName(user_);
    int chosen = editions_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < editions_.size(); ++i) {
        if (editions_[i].productName == clientName) {
            chosen = static_cast<int>(i);
        }
    }
    ChooseEdition(chosen);
    // The sentence buttons wait for the monitor to see the program.
    state_.present = false;
    EnableButtons(false);
    for (EaddinButton button :
         {EaddinButton::kRun, EaddinButton::kOptimize, EaddinButton::kOption}) {
        host_.SetButtonEnabled(button, true);
    }
    // The caption goes once the program is there; a later change of it
    // (another document) drops the highlight's wait.
    host_.DocumentCaption(&caption_);
    captionPending_ = true;
    channel_.SetSendFailedNotice([this] { host_.PostNotice({EaddinNoticeKind::kSendFailed}); });
    state_.running = true;
    monitor_.Start();
    return true;
}

void CConnect::OnDisconnection() {
    if (!state_.running) {
        return;
    }
    state_.running = false;
    monitor_.Join();
    // The caption goes once the program is there; a later change of it
    // (another document) drops the highlight's wait.
    host_.DocumentCaption(&caption_);
    captionPending_ = true;
    channel_.SetSendFailedNotice(nullptr);
    SendDocumentCaption();
    SaveClientName(user_, selectedName_);
}

void CConnect::ChooseEdition(int index) {
    std::vector<std::string> names;
    for (const DaddinEdition& edition : editions_) {
        names.push_back(edition.productName);
    }
    if (index < 0 || index >= static_cast<int>(editions_.size())) {
        chosen_ = -1;
        selectedName_.clear();
        selectedKey_.clear();
    } else {
        chosen_ = index;
        selectedName_ = editions_[static_cast<std::size_t>(index)].productName;
        selectedKey_ = editions_[static_cast<std::size_t>(index)].productKey;
    }
    // The monitor takes the new key at its next cycle.
    state_.SetProductKey(selectedKey_);
    host_.ShowEditions(names, chosen_);
}

void CConnect::OnEditionClick(int index) {
    if (index < 0 || index >= static_cast<int>(editions_.size())) {
        return;
    }
    ChooseEdition(index);
    SaveClientName(user_, selectedName_);
}

void CConnect::EnableButtons(bool present) {
    state_.present = present;
    for (EaddinButton button : {EaddinButton::kReceive, EaddinButton::kSend, EaddinButton::kNext,
                                EaddinButton::kForward}) {
        host_.SetButtonEnabled(button, present);
    }
}

void CConnect::ActivateMainProgram() {
    if (chosen_ < 0) {
        host_.ShowMessage(plat::Sjis("Tolvane がインストールされていません。"));
        return;
    }
    const std::string& path = editions_[static_cast<std::size_t>(chosen_)].tolvanePath;
    if (path.empty()) {
        host_.ShowMessage(plat::Sjis("Tolvane のプログラムの場所が設定されていません。"));
        return;
    }
    if (state_.present) {
        host_.RaiseProgram(path);
        return;
    }
    if (!host_.LaunchProgram(path)) {
        host_.ShowMessage(plat::Sjis("Tolvane を起動できませんでした。\n") + path);
        return;
    }
    // The monitor enables the buttons once the program shows its window; the
    // caption goes as soon as the channel takes it.
    captionPending_ = true;
}

void CConnect::HandleNotice(const DaddinNotice& notice) {
    if (!state_.running) {
        return;
    }
    switch (notice.kind) {
        case EaddinNoticeKind::kRecordWaiting:
            OnReceiveData();
            return;
        case EaddinNoticeKind::kPresenceChanged:
            if (notice.present && notice.generation != generation_) {
                // A program that started anew knows no caption yet.
                generation_ = notice.generation;
                captionPending_ = true;
            }
            EnableButtons(notice.present);
            return;
        case EaddinNoticeKind::kClearHighlight:
            ClearSentenceHighlight();
            return;
        case EaddinNoticeKind::kTick:
            CheckDocumentCaption();
            return;
        case EaddinNoticeKind::kSendFailed:
            host_.ShowMessage(plat::Sjis(
                "Tolvane に送れませんでした。通信路が使用中です。もう一度操作してください。"));
            return;
    }
}

void CConnect::CheckDocumentCaption() {
    std::string caption;
    if (!host_.DocumentCaption(&caption)) {
        return;
    }
    if (caption != caption_) {
        caption_ = caption;
        captionPending_ = true;
        state_.highlight = false;
    }
    if (captionPending_ && state_.present && SendDocumentCaption()) {
        captionPending_ = false;
    }
}

bool CConnect::SendDocumentCaption() {
    std::string caption;
    if (!host_.DocumentCaption(&caption)) {
        return false;
    }
    caption_ = caption;
    TolvaneCommData record;
    record.command = kCommSetTitle;
    // A caption is a window title: one longer than the field (less its
    // closing zero) is cut at a character boundary.
    SetCommText(&record, SjisPrefix(caption, kTolvaneCommTextSize - 1));
    return channel_.Send(record);
}
