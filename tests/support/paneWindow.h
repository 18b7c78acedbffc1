// A frame holding one editor pane window, alone in it, over English
// sentences each translated as "訳": laid out and showing the first sentence,
// for window test programs that open dialogs over a real pane. Header-only:
// only programs built against wxWidgets and the editor pane include it.
#pragma once

#include <wx/frame.h>

#include <filesystem>
#include <initializer_list>
#include <memory>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "platform/codePage.h"
#include "support/windowTest.h"

namespace testsupport {

class PaneWindow {
  public:
    PaneWindow(const char* title, const std::filesystem::path& work,
               std::initializer_list<const char*> sentences) {
        frame_ = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(800, 400));
        window_ = new CeditNEditWnd(frame_, wxID_ANY);
        view_ = std::make_unique<SingleWindowView>(window_);
        frame_->Show();
        wxYield();
        CeditNEditBase& pane = window_->Pane();
        created_ = pane.Create(view_.get(), window_,
                               CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese,
                               nullptr, 4, "/", (work.string() + "/").c_str()) == 0;
        if (!created_) {
            return;
        }
        CdataNBase& store = *pane.GetStore();
        for (const char* text : sentences) {
            store.InsertSent(store.GetElementCount(), text, plat::Sjis("訳").c_str(), 0, 0,
                             nstore::ListMode::kElements, nullptr, 1, 0);
        }
        const wxSize size = window_->GetClientSize();
        pane.SetPaneRect(0, 0, size.GetWidth(), size.GetHeight(), 0);
        pane.GetDisplay()->ResetDigits();
        pane.ScrollToSentence(1);
    }
    ~PaneWindow() { frame_->Destroy(); }
    PaneWindow(const PaneWindow&) = delete;
    PaneWindow& operator=(const PaneWindow&) = delete;

    // False when the pane could not make its store.
    bool Created() const { return created_; }
    wxFrame* Frame() const { return frame_; }
    CeditNEditBase& Pane() const { return window_->Pane(); }

  private:
    wxFrame* frame_ = nullptr;
    CeditNEditWnd* window_ = nullptr;
    std::unique_ptr<SingleWindowView> view_;
    bool created_ = false;
};

}  // namespace testsupport
