// Why the store asks the editor pane to repaint rows: which columns of a row
// are painted.
#pragma once

namespace nreason {
inline constexpr int kSource = 0;
inline constexpr int kTrans = 1;
inline constexpr int kText = 2;
inline constexpr int kGap = 4;
inline constexpr int kMarks = 5;
inline constexpr int kAll = 6;
inline constexpr int kMarksOnly = 13;
inline constexpr int kSourceMarks = 14;
}  // namespace nreason
