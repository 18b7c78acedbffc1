// The catalogues of shared dictionaries, one for each direction, live as
// long as the program: a test that opens document parameters empties them
// before and after itself, so that no test sees another's dictionaries.
#pragma once

#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"

namespace testsupport {

inline void ClearSharedDictLists() {
    CdataDocParamEJ::SharedDictList()->Clear();
    CdataDocParamJE::SharedDictList()->Clear();
}

}  // namespace testsupport
