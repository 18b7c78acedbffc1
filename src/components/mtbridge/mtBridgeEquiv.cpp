/*
 * Checks that a record's ranges fit its array and compares the source places of two records.
 */
#include "components/mtbridge/mtBridgeEquiv.h"

bool RangesFit(const EG_TRAN_EQUIV_T& equiv) {
    // With the flag set, nine source ranges still fit; ten do not.
    return equiv.count >= 0 &&
           equiv.count + (equiv.flag != 0 ? 1 : 0) <= EG_TRAN_EQUIV_T::kMaxRanges;
}

bool SameSourcePlace(const EG_TRAN_EQUIV_T& a, const EG_TRAN_EQUIV_T& b) {
    if (a.count != b.count || !RangesFit(a) || !RangesFit(b)) {
        return false;
    }
    for (int i = 0; i < a.count; ++i) {
        if (a.range[i][0] != b.range[i][0] || a.range[i][1] != b.range[i][1]) {
            return false;
        }
    }
    return true;
}
