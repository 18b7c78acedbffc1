/*
 * Runs the given phases one after another on a single worker thread while Run holds the window
 * open modally. The two sides meet in control_, which carries phase text and percentage one way
 * and the cancel request the other, and in finished_, which the worker sets last. A timer copies
 * the progress to the controls and ends the modal loop; cancelling or closing the window only
 * passes the request on. Run joins the worker before it returns, so what the phases refer to need
 * only live until then.
 */
#include "client/modules/defword/wx/defwordProgressDlg.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"

namespace {

constexpr int kPollMilliseconds = 50;
constexpr auto kLeastShown = std::chrono::milliseconds(500);

}  // namespace

CdefwordProgressDlg::CdefwordProgressDlg(wxWindow* parent, const std::string& title,
                                         std::vector<DdefwordRunPhase> phases)
    : platwx::Dialog(parent, plat::WxFromSjis(title)), phases_(std::move(phases)), timer_(this) {
    phase_ =
        new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(260, -1)));
    percent_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition,
                                FromDIP(wxSize(80, -1)), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    bar_ = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, FromDIP(wxSize(340, -1)));
    auto* cancel = new wxButton(this, wxID_CANCEL, plat::WxLiteral("中止"));
    auto* texts = new wxBoxSizer(wxHORIZONTAL);
    texts->Add(phase_, 1);
    texts->Add(percent_, 0);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(texts, 0, wxEXPAND | wxBOTTOM, Margin());
    content->Add(bar_, 0, wxEXPAND | wxBOTTOM, Margin());
    content->Add(cancel, 0, wxALIGN_CENTER);
    SetContent(content, nullptr);
    CentreOnParent();
    Bind(wxEVT_TIMER, &CdefwordProgressDlg::OnTimer, this);
    Bind(wxEVT_BUTTON, &CdefwordProgressDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CdefwordProgressDlg::OnClose, this);
}

CdefwordProgressDlg::~CdefwordProgressDlg() {
    control_.Cancel();
    if (worker_.joinable()) {
        worker_.join();
    }
}

int CdefwordProgressDlg::Run() {
    start_ = std::chrono::steady_clock::now();
    // Set before the thread starts, so the first ShowProgress already has a phase text to show.
    if (!phases_.empty()) {
        control_.SetPhase(phases_.front().text);
    }
    worker_ = std::thread([this] {
        int result = 0;
        for (size_t i = 0; i < phases_.size(); ++i) {
            control_.SetPhase(phases_[i].text);
            control_.SetPercent(0.0);
            // Any result other than 0 skips the remaining phases and becomes the result of Run.
            result = phases_[i].work(control_);
            if (result != 0) {
                break;
            }
        }
        // Written before finished_ is set, and read by Run only after the join, so it needs no
        // lock of its own.
        result_ = result;
        finished_.store(true);
    });
    ShowProgress();
    timer_.Start(kPollMilliseconds);
    ShowModal();
    timer_.Stop();
    // The loop also ends from outside (the program closing ends the window
    // as its close button would, past OnCancel): work still running is
    // stopped here, not waited for.
    if (!finished_.load()) {
        control_.Cancel();
    }
    worker_.join();
    return result_;
}

std::string CdefwordProgressDlg::PercentText(double percent) {
    const double whole = std::floor(percent);
    // For 3.056 the whole part is 3 and the hundredths are floor(5.6) = 5, which the zero padding
    // turns into "3.05％".
    const int hundredths = static_cast<int>(std::floor((percent - whole) * 100.0));
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", static_cast<int>(whole), hundredths);
    return text + plat::Sjis("％");
}

void CdefwordProgressDlg::ShowProgress() {
    const std::string phase = control_.GetPhase();
    if (plat::SjisFromWx(phase_->GetLabel()) != phase) {
        phase_->SetLabel(plat::WxFromSjis(phase));
    }
    const double percent = control_.GetPercent();
    const std::string text = PercentText(percent);
    if (text != shownPercent_) {
        percent_->SetLabel(plat::WxFromSjis(text));
        shownPercent_ = text;
    }
    const int bar = static_cast<int>(percent);
    // shownBar_ starts at -1, so the first call sets the bar even at 0. The bar moves only when
    // the whole percentage changes; values outside 0 to 100 are clamped for the gauge.
    if (bar != shownBar_) {
        bar_->SetValue(std::min(std::max(bar, 0), 100));
        shownBar_ = bar;
    }
}

void CdefwordProgressDlg::OnTimer(wxTimerEvent&) {
    ShowProgress();
    // Work that ends after 100 ms still keeps the window until a tick at 500 ms or later. IsModal
    // guards EndModal against a loop that has already been ended from outside.
    if (finished_.load() && std::chrono::steady_clock::now() - start_ >= kLeastShown && IsModal()) {
        timer_.Stop();
        EndModal(wxID_OK);
    }
}

void CdefwordProgressDlg::OnCancel(wxCommandEvent&) {
    control_.Cancel();
}

// The veto keeps the window up while the worker winds down; OnTimer closes it once finished_ is
// set.
void CdefwordProgressDlg::OnClose(wxCloseEvent& event) {
    control_.Cancel();
    event.Veto();
}
