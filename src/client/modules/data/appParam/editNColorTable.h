// The colours of one document: 128 text colours addressed by the colour
// index of the characters' attribute words, 10 background colours, 16 mark
// colours, 20 pen and 20 brush colours, and the assignable text colours
// 10-126 with the attribute id each one is assigned to. Text colour 127 is
// the technical dictionary's own colour, so it is never handed out and never
// reset with the assigned ones. The native file stores 118 assignment words
// (the last one stays free) and one reserved word as they are.
#pragma once

#include <array>
#include <cstdint>

class CmsgApi;

class CeditNColorTable {
  public:
    using COLORREF = uint32_t;  // red in the low byte, then green, then blue

    static constexpr int kTextColours = 128;
    static constexpr int kBkColours = 10;
    static constexpr int kMarkColours = 16;
    static constexpr int kAssignable = 118;   // words in the native file
    static constexpr int kUsableSlots = 117;  // text colours 10-126
    static constexpr int kPens = 20;
    static constexpr int kBrushes = 20;
    static constexpr int kFirstAssignable = 10;
    static constexpr uint16_t kInUse = 0x1000;
    static constexpr uint16_t kIdMask = 0x0FFF;

    explicit CeditNColorTable(CmsgApi* msg = nullptr) : msg_(msg) {}

    void SetMsgApi(CmsgApi* msg) { msg_ = msg; }
    short SetDefaults();
    // form 0: text colour of a fixed index (2 and 9 also release every
    // assignable colour); form 1: the assignable colour of an attribute id.
    short SetColor(int form, int indexOrId, COLORREF colour);
    void ClearAssigned(int forgetIds);
    void SetLineColor(COLORREF colour);
    void SetLineColourFlag(int flag) { lineFlag_ = static_cast<uint16_t>(flag); }

    COLORREF GetTextColor(int index) const;
    COLORREF GetBkColor(int index) const;
    COLORREF GetMarkColor(int index) const;
    // Solid pens and brushes are plain colours here; the surface makes the
    // toolkit's pen or brush when it draws. Out of range reads black.
    COLORREF GetPenColor(int index) const;
    COLORREF GetBrushColor(int index) const;
    void SetBkColor(int index, COLORREF colour);
    void SetMarkColor(int index, COLORREF colour);
    // Colour index of an attribute code: 0-2 and 9 stay, 1260 gives 8, an
    // assigned id 10 + its slot, anything else 0.
    int GetColorSlot(uint16_t attributeCode) const;
    // The 118 assignment words followed by the reserved word (always 0).
    const std::array<uint16_t, kAssignable + 1>& GetAssignWords() const { return assign_; }
    // Takes the words back from a stored document: 1, or 0 (nothing changed)
    // when the reserved word is not 0. The assignable colours return to the
    // colour of index 0 until their ids are given colours again.
    short SetAssignWords(const std::array<uint16_t, kAssignable + 1>& words);

  private:
    CmsgApi* msg_;
    std::array<COLORREF, kTextColours + kBkColours + kMarkColours> colours_{};
    std::array<COLORREF, kPens> pens_{};
    std::array<COLORREF, kBrushes> brushes_{};
    std::array<uint16_t, kAssignable + 1> assign_{};
    uint16_t lineFlag_ = 1;
};
