#include "components/mtbridge/mtBridgeEquiv.h"

bool SameSourcePlace(const EG_TRAN_EQUIV_T& a, const EG_TRAN_EQUIV_T& b) {
    if (a.count != b.count || a.count < 0 || a.count > EG_TRAN_EQUIV_T::kMaxRanges) {
        return false;
    }
    for (int i = 0; i < a.count; ++i) {
        if (a.range[i][0] != b.range[i][0] || a.range[i][1] != b.range[i][1]) {
            return false;
        }
    }
    return true;
}
