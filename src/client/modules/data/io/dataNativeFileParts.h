// What a native bilingual file carries beside the sentence store's elements
// and bookmarks: the header fields of the import/export object, the colour
// slot words of the document's colour table, and the blocks that the
// document parameters, the settings object, the engine and the defined-word
// manager produce and read back. The file keeps those blocks as they are.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The width of the header's extension field, NUL-padded.
inline constexpr size_t kNativeNameField = 16;

struct DdataNativeFileParts {
    static constexpr int kColourWords = 119;

    uint16_t importKind = 0;  // 0, or 0x100 / 0x200 for an SGML import
    bool japaneseToEnglish = false;
    std::string extension;  // of the file last loaded, with its dot; at most 16 bytes
    std::string title;      // the application title; at most 15 bytes are kept
    std::string catalogue;  // the ".cat" path of an SGML import
    // The colour table's assignment words (CeditNColorTable::GetAssignWords).
    std::array<uint16_t, kColourWords> colourSlots{};

    std::string dictIdData;  // the engine's dictionary-id state
    std::string modeBlock;
    std::string dictBlock;
    std::string setupBlock;
    std::string tmSearchBlock;
    std::string spellBlock;
    std::string defwordBlock;

    bool HasCatalogue() const { return importKind == 0x100 || importKind == 0x200; }
    bool operator==(const DdataNativeFileParts&) const = default;
};
