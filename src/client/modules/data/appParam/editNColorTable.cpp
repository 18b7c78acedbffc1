/*
 * Keeps text, background and mark colours back to back in one array, with pens and brushes in
 * arrays of their own, and ties attribute ids to text colours through a parallel array of
 * assignment words. SetColor with form 1 claims or reuses a slot, GetColorSlot finds it again from
 * the id, and GetTextColor turns that index into a colour. SetDefaults refills the palettes but
 * leaves the assignment words alone. SetAssignWords brings back ids without colours, so SetColor
 * has to follow for each of them.
 */
#include "client/modules/data/appParam/editNColorTable.h"

#include "components/msgdesk/msgApi.h"

namespace {

// Desktop colours have no system palette here; these are the usual ones.
constexpr uint32_t kWindow = 0xFFFFFF;
constexpr uint32_t kWindowText = 0x000000;
constexpr uint32_t kGrayText = 0x808080;
constexpr uint32_t kHighlightText = 0xFFFFFF;
constexpr uint32_t kHighlight = 0xD77800;
constexpr uint32_t k3dLight = 0xE3E3E3;
constexpr uint32_t kMenu = 0xF0F0F0;
constexpr uint32_t kMenuText = 0x000000;

// Offsets into colours_: backgrounds start at 128 and marks at 138, so mark index 5 is element
// 143.
constexpr int kBk = CeditNColorTable::kTextColours;
constexpr int kMark = kBk + CeditNColorTable::kBkColours;

}  // namespace

short CeditNColorTable::SetDefaults() {
    for (int i = 0; i < kTextColours; ++i) {
        colours_[i] = 0x000000;
    }
    colours_[0] = 0xFF0000;
    colours_[1] = kWindowText;
    colours_[2] = colours_[9] = 0x000080;
    colours_[3] = colours_[7] = 0x0000FF;
    colours_[4] = kGrayText;
    colours_[5] = 0xFFFFFF;
    colours_[6] = kHighlightText;
    colours_[127] = 0x808000;
    const uint32_t bk[kBkColours] = {kWindow,  0x80FFFF,    0x80FF80,   0xFFFF80, 0xFF8000,
                                     k3dLight, kWindowText, kHighlight, 0xF0F0F0, 0xA0A0A0};
    for (int i = 0; i < kBkColours; ++i) {
        colours_[kBk + i] = bk[i];
    }
    // The line flag is read only here, so SetLineColourFlag has to come before SetDefaults to have
    // an effect.
    const uint32_t line = lineFlag_ == 1 ? 0xC0C0C0 : 0x808080;
    const uint32_t mark[kMarkColours] = {
        0x000000, 0x000000,    0x000080, 0xFF0080, 0x0000FF, line,     kMenuText, kMenu,
        kWindow,  kWindowText, 0xFF8000, 0x8000FF, 0xFFFF80, 0xFFC0FF, kWindow,   kWindow};
    for (int i = 0; i < kMarkColours; ++i) {
        colours_[kMark + i] = mark[i];
    }
    pens_ = {line,     kHighlightText, kWindow,  0x800000, 0xFFFFFF, 0x696969, kGrayText,
             0x3C3C3C, 0xFFFFFF,       0x646464, 0x000000, 0xC86464, 0x0000C8, 0xC80000,
             0x00C8C8, 0x00C800,       0xC80064, 0xC8C800, 0x000078, 0x0A0A0A};
    brushes_ = {line,     kHighlightText, kWindow,  0x800000, 0xFFFFFF, 0xA0A0A0, 0xFFFFFF,
                0x646464, 0x00F000,       0x0000FF, 0x000000, 0xFFE1E1, 0x0000FA, 0xF00000,
                0x00FAFA, 0x00F000,       0xF00078, 0xF0F000, 0x000096, 0x141414};
    return 0;
}

short CeditNColorTable::SetColor(int form, int indexOrId, COLORREF colour) {
    // The return value separates the cases: 0 for an index or id with bit 0x8000 set, -1 for a
    // fixed index out of range or no slot left, 1 for success.
    if (indexOrId & 0x8000) {
        if (msg_ != nullptr) {
            msg_->Display(kMsgStyleError, 0u);
        }
        return 0;
    }
    if (form == 1) {
        const uint16_t id = static_cast<uint16_t>(indexOrId) & kIdMask;
        for (int k = 0; k < kUsableSlots; ++k) {
            const bool free = (assign_[k] & kInUse) == 0;
            // The first slot that is free or already holds the id wins, and an id left in a free
            // slot is overwritten. On an empty table id 5 stores 0x1005 and colours index 10;
            // giving id 5 again changes that same colour.
            if (free || (assign_[k] & kIdMask) == id) {
                assign_[k] = id | kInUse;
                colours_[kFirstAssignable + k] = colour;
                return 1;
            }
        }
        return -1;
    }
    if (indexOrId < 0 || indexOrId >= kTextColours) {
        return -1;
    }
    colours_[indexOrId] = colour;
    if (indexOrId == 2 || indexOrId == 9) {
        for (int k = 0; k < kUsableSlots; ++k) {
            // Dropping the in-use bit but keeping the id turns 0x1005 into 0x0005: GetColorSlot no
            // longer finds it, and SetColor may hand the slot out again.
            assign_[k] &= kIdMask;
            colours_[kFirstAssignable + k] = colours_[0];
        }
    }
    return 1;
}

// With 1 the words become 0; any other value keeps the ids and only frees the slots. Either way
// the colours fall back to that of index 0.
void CeditNColorTable::ClearAssigned(int forgetIds) {
    for (int k = 0; k < kUsableSlots; ++k) {
        assign_[k] = forgetIds == 1 ? 0 : (assign_[k] & kIdMask);
        colours_[kFirstAssignable + k] = colours_[0];
    }
}

// Writes the three places where SetDefaults puts the line colour, so they stay equal; a later
// SetDefaults replaces it.
void CeditNColorTable::SetLineColor(COLORREF colour) {
    colours_[kMark + 5] = colour;
    pens_[0] = colour;
    brushes_[0] = colour;
}

CeditNColorTable::COLORREF CeditNColorTable::GetPenColor(int index) const {
    return (index >= 0 && index < kPens) ? pens_[index] : 0;
}

CeditNColorTable::COLORREF CeditNColorTable::GetBrushColor(int index) const {
    return (index >= 0 && index < kBrushes) ? brushes_[index] : 0;
}

CeditNColorTable::COLORREF CeditNColorTable::GetTextColor(int index) const {
    return (index >= 0 && index < kTextColours) ? colours_[index] : 0;
}

CeditNColorTable::COLORREF CeditNColorTable::GetBkColor(int index) const {
    return (index >= 0 && index < kBkColours) ? colours_[kBk + index] : 0;
}

CeditNColorTable::COLORREF CeditNColorTable::GetMarkColor(int index) const {
    return (index >= 0 && index < kMarkColours) ? colours_[kMark + index] : 0;
}

void CeditNColorTable::SetBkColor(int index, COLORREF colour) {
    if (index >= 0 && index < kBkColours) {
        colours_[kBk + index] = colour;
    }
}

void CeditNColorTable::SetMarkColor(int index, COLORREF colour) {
    if (index >= 0 && index < kMarkColours) {
        colours_[kMark + index] = colour;
    }
}

short CeditNColorTable::SetAssignWords(const std::array<uint16_t, kAssignable + 1>& words) {
    if (words[kAssignable] != 0) {
        return 0;
    }
    assign_ = words;
    // The words carry no colours, so those of the previous assignments must not stay behind under
    // the new ids.
    for (int k = 0; k < kUsableSlots; ++k) {
        colours_[kFirstAssignable + k] = colours_[0];
    }
    return 1;
}

int CeditNColorTable::GetColorSlot(uint16_t code) const {
    if (code <= 2 || code == 9) {
        return code;
    }
    // 1260 fits in the 12 id bits, so it is tested before the search; otherwise a slot with that
    // id could answer instead of 8.
    if (code == 1260) {
        return 8;
    }
    for (int k = 0; k < kUsableSlots; ++k) {
        if ((assign_[k] & kInUse) && (assign_[k] & kIdMask) == (code & kIdMask)) {
            return kFirstAssignable + k;
        }
    }
    return 0;
}
