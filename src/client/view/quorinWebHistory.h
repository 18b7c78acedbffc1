// The web view's visited pages, kept in the settings' web-search record
// newest first: the toolbar's drop-down offers the newest nine.
#pragma once

#include <string>
#include <string_view>

struct DdataWebSearchInfo;

// Entries the drop-down offers (commands 37200 to 37208).
inline constexpr int kWebVisitedOffered = 9;
// Entries kept for the run; the oldest goes first.
inline constexpr int kWebVisitedKept = 64;

// Adds the page as the newest entry when the history is switched on and
// the address is not the newest entry already; a page without a name is
// named by its address. True when it was added.
bool AddVisitedPage(DdataWebSearchInfo& info, std::string_view name, std::string_view url);

// The address of drop-down entry n (0 the newest); empty outside the
// offered entries.
std::string VisitedPageUrl(const DdataWebSearchInfo& info, int n);
