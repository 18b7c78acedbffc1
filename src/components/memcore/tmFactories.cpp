// The entries the program binds by name after loading the library: the
// factories.
#include <new>

#include "components/memcore/tmApi.h"
#include "components/memcore/tmxEntry.h"
#include "components/memcore/tmxFileReader.h"
#include "components/memcore/tmxFileWriter.h"
#include "components/memcore/tmxProperties.h"

namespace {

// Allocation without exceptions turns lack of memory into a null object and -1, so no exception
// crosses the C interface to the program.
template <class Implementation, class Interface>
int Create(Interface** object) {
    if (object == nullptr) {
        return -1;
    }
    *object = new (std::nothrow) Implementation();
    return *object != nullptr ? 0 : -1;
}

}  // namespace

extern "C" {

// C linkage keeps the exported name exactly as written, which the lookup by name depends on. The
// caller owns the new object and gives it back with release.
int tm_create_file_reader(vntm::TMFileReader** object) {
    return Create<memcore::TmxFileReader>(object);
}

int tm_create_file_writer(vntm::TMFileWriter** object) {
    return Create<memcore::TmxFileWriter>(object);
}

int tm_create_entry(vntm::TMEntry** object) {
    return Create<memcore::TmxEntry>(object);
}

int tm_create_properties(vntm::TMProperties** object) {
    return Create<memcore::TmxProperties>(object);
}
}
