// Feeds arbitrary bytes to the auto-selection index reader: opening and
// look-ups of both kinds must end without reading outside the image.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "client/modules/tdic/paIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    PaIndex index;
    if (!index.Open(std::span<const std::uint8_t>(data, size))) {
        return 0;
    }
    // Queries from the seeds' keys and from the input's own last bytes.
    const size_t tail = size < 24 ? size : 24;
    const std::string own(reinterpret_cast<const char*>(data + size - tail), tail);
    std::vector<PaPosting> results;
    for (const std::string& query : {std::string(), std::string("ab"), std::string("abc "),
                                     std::string("long term here"), std::string(250, 'q'), own}) {
        index.Lookup(PaKey(query), PaIndex::kLookupExact, results);
        index.Lookup(PaKey(query), PaIndex::kLookupPrefix, results);
    }
    return 0;
}
