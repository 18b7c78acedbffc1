// What the dictionary page does to its copy of the dictionary record: which
// dictionaries are in use and in which order, the one write dictionary, the
// terminology marks and colours, and dictionaries that join or leave the
// copy. Row r of the used list shows the entry at m_active[r] and row r of
// the available list the entry at m_available[r]; every operation answers
// the rows the lists select afterwards, so the window only shows them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "client/modules/opt/optDictData.h"
#include "client/modules/opt/optDictRequest.h"

// More dictionaries than this cannot be put into use from the page.
inline constexpr int kOptDictMaxUsed = 11;

// Lets the engine read a dictionary (the sheet's request 8192): the entry
// carries the path and kind 0; 0 means accepted, and the entry then holds
// the engine's kind, name, path, colour and id.
using OptDictRegisterRequest = std::function<int(CoptDictRequest&)>;

// Rows the two lists select; -1 for none.
struct DoptDictRows {
    int used = -1;
    int available = -1;
};

// A row of one of the lists.
struct DoptDictPlace {
    bool used = false;
    int row = -1;
};

class CoptDictPageLists {
  public:
    explicit CoptDictPageLists(CoptDictData& copy) : copy_(copy) {}

    // Drops the positions of both orders that name no entry, so that every
    // row of a list shows a dictionary.
    void DropDanglingPositions();

    // True when an entry of the copy has the path (ASCII letters without
    // case).
    bool KnowsPath(std::string_view path) const { return copy_.FindPath(path) >= 0; }
    int UsedCount() const { return static_cast<int>(copy_.m_active.size()); }
    int AvailableCount() const { return static_cast<int>(copy_.m_available.size()); }
    // The entry of a row, null when the row or its entry does not exist.
    CoptDictParam* UsedEntry(int row) const;
    CoptDictParam* AvailableEntry(int row) const;
    CoptDictParam* EntryOf(const DoptDictPlace& place) const {
        return place.used ? UsedEntry(place.row) : AvailableEntry(place.row);
    }

    // Puts the available dictionary into use in front of the selected used
    // row (at the top without one). It keeps its kind. Nothing when the row
    // does not exist or kOptDictMaxUsed are in use.
    std::optional<DoptDictRows> AddToUsed(int availableRow, int usedRow);
    // Takes a used dictionary other than the basic one out of use: a write
    // dictionary becomes a read dictionary and loses its terminology mark.
    // It returns to the available list at the place of its entry index.
    std::optional<DoptDictRows> RemoveFromUsed(int usedRow);
    // Swap with the row above or below; the row that now shows the entry,
    // or -1 when there is no such row.
    int MoveUp(int usedRow);
    int MoveDown(int usedRow);
    // A read dictionary becomes the one write dictionary.
    bool MakeWriteDictionary(int usedRow);
    bool MakeReadDictionary(int usedRow);
    bool ToggleTerminology(int usedRow);
    bool SetColor(const DoptDictPlace& place, COLORREF color);

    // Appends an entry the engine accepted as an available, unused
    // dictionary (a write dictionary enters as a read dictionary); its
    // available row.
    int AppendAvailable(const CoptDictParam& accepted);
    // Lets the engine read the dictionary and inserts it with the name at
    // the row of the list (at the end for a row below 0); a used list that
    // is full takes it into the available list instead. The place of the
    // new row, or nothing when the engine refused it.
    std::optional<DoptDictPlace> InsertRegisteredEntry(bool toUsed, std::string_view path,
                                                       std::string_view name, int row,
                                                       const OptDictRegisterRequest& request);
    // Drops the entry of the row from the copy; the later indexes of both
    // orders move down. The row that the list selects afterwards.
    std::optional<int> RemoveEntry(bool used, int row);
    // Puts the dictionary at the path in the place of the row's entry: the
    // same row, kind, use and terminology mark, the engine's colour. The
    // row keeps its entry when the engine refuses the new file.
    bool ReplaceEntry(bool used, int row, std::string_view path, std::string_view name,
                      const OptDictRegisterRequest& request);

  private:
    std::vector<std::int32_t>& order(bool used) {
        return used ? copy_.m_active : copy_.m_available;
    }
    CoptDictParam* entryAt(const std::vector<std::int32_t>& order, int row) const;
    // The engine's view of the dictionary at the path; nothing when refused.
    static std::optional<CoptDictParam> acceptFromEngine(std::string_view path,
                                                         const OptDictRegisterRequest& request);
    DoptDictPlace insertAccepted(bool toUsed, const CoptDictParam& accepted, std::string_view name,
                                 int row);

    CoptDictData& copy_;
};
