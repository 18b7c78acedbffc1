/*
 * Supplies toolbar bitmaps from a cache file when its fingerprint matches, and otherwise makes
 * them from theme icons or drawn text. The constructor reads the file, and Picture then hands out
 * bitmaps while recording in uses_ which tool got which one. Check later makes the cached pictures
 * again, compares pixels and swaps in those that differ. Write stores just the recorded pictures,
 * so Picture has to be called for the tools before Check or Keep. The flags fromFile_ and madeAny_
 * carry the state between these calls.
 */
#include "client/wx/app/quorinToolbarPictures.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "client/wx/app/quorinCacheFile.h"
#include "platform/fileSystem.h"

namespace {

constexpr int kPictureSize = 22;
constexpr int kTextPixelHeight = 11;
// Changes when the pictures are drawn otherwise: older files are then unused.
constexpr const char* kFileHeader = "tolvane toolbar pictures 1\n";
// A picture larger than this is no toolbar picture: the file is damaged.
constexpr std::uint32_t kLargestSide = 1024;

// The number is stored in the machine's own byte order, and ReadNumber copies it back the same
// way, so the file suits only machines with that order.
void AppendNumber(std::string* bytes, std::uint32_t value) {
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes->append(raw, sizeof raw);
}

bool ReadNumber(const std::string& bytes, size_t* at, std::uint32_t* value) {
    // *at must not be beyond the end, or the unsigned subtraction would wrap. This holds because
    // the position moves forward only after such a check.
    if (bytes.size() - *at < sizeof *value) {
        return false;
    }
    std::memcpy(value, bytes.data() + *at, sizeof *value);
    *at += sizeof *value;
    return true;
}

bool ReadText(const std::string& bytes, size_t* at, size_t length, std::string* text) {
    // Comparing with the bytes left, instead of adding length to *at, cannot overflow, and a
    // damaged length is refused before any memory is taken for it.
    if (bytes.size() - *at < length) {
        return false;
    }
    text->assign(bytes, *at, length);
    *at += length;
    return true;
}

}  // namespace

CquorinToolbarPictures::CquorinToolbarPictures(wxWindow& window, std::string file)
    : window_(window),
      file_(std::move(file)),
      scale_(window.GetContentScaleFactor()),
      textColour_(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)) {
    // Computed in the body because it needs scale_ and textColour_. It serves both to test the
    // file and, later, to label the one that Write makes.
    fingerprint_ = Fingerprint(window.GetFont(), textColour_, scale_);
    std::string bytes;
    // A missing file name, a failed read or a refused file all lead to the same result: the
    // pictures are made afresh.
    fromFile_ = !file_.empty() && plat::ReadWholeFile(file_, &bytes) == 0 &&
                Parse(bytes, fingerprint_, &kept_);
    if (!fromFile_) {
        kept_.clear();
    }
}

// Joins the font description, colour and scale with "|", so a change in any of them changes the
// string. Black text at scale 1 ends in "|#000000|1.000000".
std::string CquorinToolbarPictures::Fingerprint(const wxFont& font, const wxColour& text,
                                                double scale) {
    return font.GetNativeFontInfoDesc().utf8_string() + "|" +
           text.GetAsString(wxC2S_HTML_SYNTAX).utf8_string() + "|" + std::to_string(scale);
}

// Layout: header, fingerprint length and text, picture count, then for each picture its name
// length, name, width, height and pixels. The pixels carry no length of their own, so rgba must
// hold exactly width * height * 4 bytes: 1936 for 22 by 22. Parse has to be changed together with
// this.
std::string CquorinToolbarPictures::Serialize(const std::string& fingerprint,
                                              const std::map<std::string, Dkept>& pictures) {
    std::string bytes = kFileHeader;
    AppendNumber(&bytes, static_cast<std::uint32_t>(fingerprint.size()));
    bytes += fingerprint;
    AppendNumber(&bytes, static_cast<std::uint32_t>(pictures.size()));
    for (const auto& [name, kept] : pictures) {
        AppendNumber(&bytes, static_cast<std::uint32_t>(name.size()));
        bytes += name;
        AppendNumber(&bytes, static_cast<std::uint32_t>(kept.width));
        AppendNumber(&bytes, static_cast<std::uint32_t>(kept.height));
        bytes += kept.rgba;
    }
    return bytes;
}

bool CquorinToolbarPictures::Parse(const std::string& bytes, const std::string& fingerprint,
                                   std::map<std::string, Dkept>* pictures) {
    const size_t header = std::strlen(kFileHeader);
    if (bytes.compare(0, header, kFileHeader) != 0) {
        return false;
    }
    size_t at = header;
    std::uint32_t length = 0;
    std::string text;
    if (!ReadNumber(bytes, &at, &length) || !ReadText(bytes, &at, length, &text) ||
        text != fingerprint) {
        return false;
    }
    std::uint32_t count = 0;
    if (!ReadNumber(bytes, &at, &count)) {
        return false;
    }
    // Pictures are collected here and moved out only after the last check, so a refused file
    // leaves the caller's map untouched.
    std::map<std::string, Dkept> read;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        Dkept kept;
        // The order matters: the sides are limited to kLargestSide before they are multiplied, so
        // one picture can claim at most 1024 * 1024 * 4 = 4194304 bytes.
        if (!ReadNumber(bytes, &at, &length) || !ReadText(bytes, &at, length, &name) ||
            !ReadNumber(bytes, &at, &width) || !ReadNumber(bytes, &at, &height) || width == 0 ||
            height == 0 || width > kLargestSide || height > kLargestSide ||
            !ReadText(bytes, &at, size_t{width} * height * 4, &kept.rgba)) {
            return false;
        }
        kept.width = static_cast<int>(width);
        kept.height = static_cast<int>(height);
        read[name] = std::move(kept);
    }
    // Bytes left over mean that the count and the contents disagree, so the whole file is refused.
    if (at != bytes.size()) {
        return false;
    }
    *pictures = std::move(read);
    return true;
}

wxBitmap CquorinToolbarPictures::Picture(wxAuiToolBar& bar, int toolId, const char* icon,
                                         const wxString& text) {
    // The prefixes keep an icon and a text of the same name apart. The icon pointer itself is
    // stored in uses_ for Check, so the string must outlive this object, as a literal does.
    std::string name = icon != nullptr ? std::string("icon:") + icon : "text:" + text.utf8_string();
    uses_.push_back({&bar, toolId, name, icon, text});
    if (fromFile_) {
        if (auto found = kept_.find(name); found != kept_.end()) {
            return FromKept(found->second);
        }
    }
    wxBitmap made = Make(icon, text);
    kept_[name] = ToKept(made);
    madeAny_ = true;
    return made;
}

wxBitmap CquorinToolbarPictures::Make(const char* icon, const wxString& text) {
    const wxSize size(kPictureSize, kPictureSize);
    if (icon != nullptr) {
        return wxArtProvider::GetBitmap(icon, wxART_TOOLBAR, size);
    }
    if (!textFont_) {
        // Fitting a font to a pixel height measures it size after size: it
        // is done once for all the pictures.
        textFont_ = window_.GetFont().Bold();
        textFont_->SetPixelSize(wxSize(0, kTextPixelHeight));
    }
    // A text wider than an icon (a menu's name) widens its picture.
    wxCoord textWidth = 0;
    window_.GetTextExtent(text, &textWidth, nullptr, nullptr, nullptr, &*textFont_);
    // Two pixels of margin on either side, but never narrower than an icon: a text 30 wide gives
    // 34, one 15 wide gives 22.
    const int width = std::max(kPictureSize, textWidth + 4);
    wxBitmap bitmap(width, kPictureSize, 32);
    // Without an alpha channel the cleared background could not stay transparent around the
    // letters.
    bitmap.UseAlpha();
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxTRANSPARENT_BRUSH);
    dc.Clear();
    dc.SetFont(*textFont_);
    dc.SetTextForeground(textColour_);
    wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, (width - extent.x) / 2, (kPictureSize - extent.y) / 2);
    // The bitmap is released from the drawing context before it is handed out, as wx wants a
    // bitmap free of any context before other use.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

CquorinToolbarPictures::Dkept CquorinToolbarPictures::ToKept(const wxBitmap& bitmap) {
    Dkept kept;
    // A bitmap that could not be made is kept as width 0 with no pixels; FromKept turns that back
    // into a null bitmap.
    if (!bitmap.IsOk()) {
        return kept;
    }
    wxImage image = bitmap.ConvertToImage();
    kept.width = image.GetWidth();
    kept.height = image.GetHeight();
    const size_t pixels = static_cast<size_t>(kept.width) * static_cast<size_t>(kept.height);
    kept.rgba.resize(pixels * 4);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    // wxImage holds colour and alpha in separate arrays, which are interleaved here: pixel 1 comes
    // from rgb bytes 3 to 5 and goes to bytes 4 to 7. Without an alpha channel the pixel counts as
    // opaque, 255.
    for (size_t i = 0; i < pixels; ++i) {
        kept.rgba[i * 4] = static_cast<char>(rgb[i * 3]);
        kept.rgba[i * 4 + 1] = static_cast<char>(rgb[i * 3 + 1]);
        kept.rgba[i * 4 + 2] = static_cast<char>(rgb[i * 3 + 2]);
        kept.rgba[i * 4 + 3] = static_cast<char>(alpha != nullptr ? alpha[i] : 255);
    }
    return kept;
}

wxBitmap CquorinToolbarPictures::FromKept(const Dkept& kept) const {
    if (kept.width == 0) {
        return wxNullBitmap;
    }
    // The false skips clearing the image, since the loop below writes every pixel. InitAlpha has
    // to come before GetAlpha, which otherwise returns null.
    wxImage image(kept.width, kept.height, false);
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const size_t pixels = static_cast<size_t>(kept.width) * static_cast<size_t>(kept.height);
    for (size_t i = 0; i < pixels; ++i) {
        rgb[i * 3] = static_cast<unsigned char>(kept.rgba[i * 4]);
        rgb[i * 3 + 1] = static_cast<unsigned char>(kept.rgba[i * 4 + 1]);
        rgb[i * 3 + 2] = static_cast<unsigned char>(kept.rgba[i * 4 + 2]);
        alpha[i] = static_cast<unsigned char>(kept.rgba[i * 4 + 3]);
    }
    return wxBitmap(image, -1, scale_);
}

int CquorinToolbarPictures::Check() {
    int replaced = 0;
    bool changed = madeAny_;
    // Pictures made in this run need no comparison; for them only the writing below remains.
    if (fromFile_) {
        for (const Duse& use : uses_) {
            wxBitmap fresh = Make(use.icon, use.text);
            Dkept made = ToKept(fresh);
            Dkept& kept = kept_[use.name];
            if (made.width == kept.width && made.height == kept.height && made.rgba == kept.rgba) {
                continue;
            }
            kept = std::move(made);
            changed = true;
            // The bar may have been destroyed since Picture was called. The kept pixels are
            // updated all the same, but the picture is not counted as replaced.
            wxAuiToolBarItem* item = use.bar ? use.bar->FindTool(use.toolId) : nullptr;
            if (item == nullptr) {
                continue;
            }
            item->SetBitmap(fresh);
            // The greyed picture is derived from the normal one, so it has to be renewed with it.
            item->SetDisabledBitmap(fresh.IsOk() ? fresh.ConvertToDisabled() : wxNullBitmap);
            use.bar->Refresh();
            ++replaced;
        }
    }
    // From here on kept_ agrees with what was just made, so later calls of Picture may take their
    // bitmaps from it.
    fromFile_ = true;
    if (changed) {
        Write();
    }
    return replaced;
}

void CquorinToolbarPictures::Keep() {
    if (madeAny_) {
        Write();
    }
}

void CquorinToolbarPictures::Write() {
    madeAny_ = false;
    if (file_.empty()) {
        return;
    }
    // Only the pictures in use are kept.
    std::map<std::string, Dkept> used;
    // kept_ may still hold pictures read from the file that no tool asked for in this run; going
    // by uses_ drops them.
    for (const Duse& use : uses_) {
        used[use.name] = kept_[use.name];
    }
    KeepQuorinCacheFile(file_, Serialize(fingerprint_, used));
}
