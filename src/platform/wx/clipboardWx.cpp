/*
 * Stages text and private blocks between Open and Close and offers the whole set anew on each
 * change. Reads go to the toolkit's clipboard, not to the staged copies. Each operation that
 * learns whether text is there passes it to the process-wide ClipboardTextKnown, from which
 * HasText answers when it can. Apart from Close, which then does nothing, the operations fail
 * unless Open succeeded first.
 */
#include "platform/wx/clipboardWx.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "platform/codePage.h"
#include "platform/wx/clipboardTextKnownWx.h"

namespace plat {

bool ClipboardWx::Open() {
    if (open_ || !wxTheClipboard->Open()) {
        return false;
    }
    open_ = true;
    // Staging starts empty, so what an earlier session set is not offered again with the new data.
    text_.reset();
    blocks_.clear();
    return true;
}

void ClipboardWx::Close() {
    if (open_) {
        wxTheClipboard->Close();
        open_ = false;
    }
}

bool ClipboardWx::Empty() {
    if (!open_) {
        return false;
    }
    text_.reset();
    blocks_.clear();
    ClipboardTextKnown& known = ClipboardTextKnown::Get();
    // Taken before Clear: if an owner change is reported meanwhile, the event count moves on and
    // the answer learned below counts as stale.
    const ClipboardTextKnown::Stamp stamp = known.Now();
    wxTheClipboard->Clear();
    known.Learn(false, stamp);
    return true;
}

bool ClipboardWx::HasText() {
    if (!open_) {
        return false;
    }
    if (const std::optional<bool> known = ClipboardTextKnown::Get().Answer()) {
        return *known;
    }
    return AskForText();
}

bool ClipboardWx::AskForText() {
    ClipboardTextKnown& known = ClipboardTextKnown::Get();
    const ClipboardTextKnown::Stamp stamp = known.Now();
    const bool hasText = wxTheClipboard->IsSupported(wxDataFormat(wxDF_UNICODETEXT));
    known.Learn(hasText, stamp);
    return hasText;
}

bool ClipboardWx::SetText(std::string_view sjis) {
    if (!open_) {
        return false;
    }
    text_ = std::string(sjis);
    return Publish();
}

std::optional<std::string> ClipboardWx::GetText() {
    // Reading asks the owner anyway: the answer kept for the menus is not
    // trusted here.
    if (!open_ || !AskForText()) {
        return std::nullopt;
    }
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data)) {
        return std::nullopt;
    }
    const std::string utf8 = data.GetText().utf8_string();
    return SjisFromUtf8(utf8);
}

bool ClipboardWx::SetPrivate(std::string_view format, std::string_view bytes) {
    if (!open_ || format.empty()) {
        return false;
    }
    // Setting a format again replaces its block; the text and the other blocks stay staged.
    blocks_[std::string(format)] = std::string(bytes);
    return Publish();
}

std::optional<std::string> ClipboardWx::GetPrivate(std::string_view format) {
    if (!open_ || format.empty()) {
        return std::nullopt;
    }
    const wxDataFormat id(wxString::FromUTF8(format.data(), format.size()));
    if (!wxTheClipboard->IsSupported(id)) {
        return std::nullopt;
    }
    wxCustomDataObject data(id);
    if (!wxTheClipboard->GetData(data)) {
        return std::nullopt;
    }
    // Built from the size, so zero bytes inside the block survive.
    return std::string(static_cast<const char*>(data.GetData()), data.GetSize());
}

// Each SetData replaces the previous offer, so the composite is rebuilt from everything staged:
// SetText followed by SetPrivate ends with one offer holding both.
bool ClipboardWx::Publish() {
    auto* composite = new wxDataObjectComposite;
    if (text_) {
        const std::string utf8 = Utf8FromSjis(*text_);
        composite->Add(new wxTextDataObject(wxString::FromUTF8(utf8.data(), utf8.size())), true);
    }
    for (const auto& [format, bytes] : blocks_) {
        auto* block = new wxCustomDataObject(wxDataFormat(wxString::FromUTF8(format)));
        block->SetData(bytes.size(), bytes.data());
        composite->Add(block);
    }
    ClipboardTextKnown& known = ClipboardTextKnown::Get();
    const ClipboardTextKnown::Stamp stamp = known.Now();
    // The toolkit owns the composite from here, also when it refuses it.
    if (!wxTheClipboard->SetData(composite)) {
        // After a refusal it is uncertain what the clipboard holds, so the next HasText asks.
        known.Forget();
        return false;
    }
    // An offer of private blocks alone is learned as having no text.
    known.Learn(text_.has_value(), stamp);
    return true;
}

}  // namespace plat
