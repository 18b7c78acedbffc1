// Downloaded copies of shared user dictionaries: the application registers
// them with the shared-file service when it refreshes shared files, so that
// the service keeps them in step with their network files.
#pragma once

#include <string>
#include <vector>

#include "client/modules/data/docParam/dataDocParamAppLink.h"
#include "components/mtbridge/mtBridgeDataDictList.h"

// Registers with the active shared-file service every downloaded shared
// dictionary of the direction (0 EJ, 1 JE) found in the user folder of the
// direction or in the user's stored catalogue that it does not know yet,
// titled with the dictionary's description.
void RegisterDownloadedDicts(CdataDocParamAppLink& app, int direction);
// The user dictionaries (kinds 2 and 3) of the user's stored catalogue of
// the direction whose files exist, one entry per path.
void ReadRegistryUserDictList(CdataDocParamAppLink& app, int direction,
                              CmtBridgeDataDictList& list);
// The download copies (paths without extension) of the shared dictionaries
// of the direction that the active shared-file service records and whose
// copy exists, whether or not their share can be reached now.
std::vector<std::string> SharedDictCopies(int direction);
