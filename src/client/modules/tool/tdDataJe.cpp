/*
 * Hands the analysis data and the caller's table unchanged to mtbridge::DecodeAnalysisData and
 * returns its answer.
 */
#include "client/modules/tool/tdDataJe.h"

#include "components/mtbridge/mtBridgeAnalysisData.h"

int td_get_data_je(const unsigned char* data, size_t dataLength, int16_t* table,
                   size_t tableBytes) {
    return mtbridge::DecodeAnalysisData(data, dataLength, table, tableBytes);
}
