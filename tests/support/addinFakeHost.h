// The word processor as the add-in's core sees it, for the add-in's tests: a
// document in memory, the toolbar's states, the messages shown and the
// answers to questions, and the monitor's notices queued until the test's
// thread, standing for the user-interface thread, runs them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "addin/tolvane/TolvaneAddin/addinHostApi.h"
#include "addin/tolvane/TolvaneAddin/connect.h"
#include "support/addinMemoryDocument.h"

namespace addintest {

// See FakeAddinHost::PumpUntil.
inline constexpr int kStateWaitMs = 60000;

class FakeAddinHost : public CaddinHostApi {
  public:
    MemoryDocument document;
    bool hasDocument = true;
    std::string caption = "Report.odt";
    std::map<EaddinButton, bool> enabled;
    std::vector<std::string> editionNames;
    int chosenEdition = -2;
    std::vector<std::string> messages;
    std::deque<bool> answers;
    int questions = 0;
    std::vector<std::string> launched;
    std::vector<std::string> raised;
    bool launchSucceeds = true;

    void SetButtonEnabled(EaddinButton button, bool on) override { enabled[button] = on; }
    void ShowEditions(const std::vector<std::string>& names, int chosen) override {
        editionNames = names;
        chosenEdition = chosen;
    }
    CaddinDocumentApi* ActiveDocument() override { return hasDocument ? &document : nullptr; }
    bool DocumentCaption(std::string* text) override {
        if (!hasDocument) {
            return false;
        }
        *text = caption;
        return true;
    }
    bool LaunchProgram(const std::string& path) override {
        launched.push_back(path);
        return launchSucceeds;
    }
    void RaiseProgram(const std::string& path) override { raised.push_back(path); }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool AskYesNo(const std::string&) override {
        ++questions;
        const bool answer = !answers.empty() && answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        return answer;
    }
    void PostNotice(const DaddinNotice& notice) override {
        std::lock_guard<std::mutex> guard(mutex_);
        notices_.push_back(notice);
        posted_.notify_all();
    }

    // Runs the notices queued so far, as the user-interface thread would.
    void Pump(CConnect& connect) {
        std::deque<DaddinNotice> taken;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            taken.swap(notices_);
        }
        for (const DaddinNotice& notice : taken) {
            connect.HandleNotice(notice);
        }
    }
    // Runs notices as they come until done() holds or ms have passed.
    // A wait for a state the program or the add-in must reach takes
    // kStateWaitMs: it ends as soon as the state holds, and only a hang
    // reaches the deadline, also when other work loads the machine.
    bool PumpUntil(CConnect& connect, const std::function<bool()>& done, int ms) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            {
                std::unique_lock<std::mutex> lock(mutex_);
                posted_.wait_for(lock, std::chrono::milliseconds(10),
                                 [this] { return !notices_.empty(); });
            }
            Pump(connect);
        }
        return true;
    }
    // The notices waiting, without running them.
    std::deque<DaddinNotice> TakeNotices() {
        std::lock_guard<std::mutex> guard(mutex_);
        std::deque<DaddinNotice> taken;
        taken.swap(notices_);
        return taken;
    }

  private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<DaddinNotice> notices_;
};

}  // namespace addintest
