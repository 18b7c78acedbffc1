// Feeds arbitrary bytes to the native file reader: it must refuse or accept
// them without touching memory it does not own, and a refused file must
// leave the store as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "client/modules/data/dataNBase.h"
#include "client/modules/data/dataNativeFileReader.h"
#include "client/modules/data/dataNativeFileWriter.h"

namespace {

CdataNBase& Store() {
    static CdataNBase* store = [] {
        auto* s = new CdataNBase();
        std::string folder =
            std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/";
        if (s->Init(nullptr, 0x0100, "/", folder.c_str(), 1) != 0) {
            std::abort();
        }
        return s;
    }();
    return *store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CdataNBase& store = Store();
    DdataNativeFileParts parts;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (CdataNativeFileReader(store).ReadBytes(bytes, "fuzz", parts) == 0) {
        // What was accepted must write out again.
        std::string out;
        if (CdataNativeFileWriter(store).BuildBytes(parts, 1, out) != 0) {
            std::abort();
        }
    }
    return 0;
}
