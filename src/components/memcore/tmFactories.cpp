// The entries the program binds by name after loading the library: the
// factories, and the finder of the native codes the reader keeps.
#include <new>
#include <string>

#include "components/memcore/tmApi.h"
#include "components/memcore/tmUtf.h"
#include "components/memcore/tmxEntry.h"
#include "components/memcore/tmxFileReader.h"
#include "components/memcore/tmxFileWriter.h"
#include "components/memcore/tmxInlineCode.h"
#include "components/memcore/tmxProperties.h"

namespace {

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

size_t tm_native_code_length(const char16_t* text, size_t size, size_t at) {
    if (text == nullptr || at >= size || text[at] != u'<') {
        return 0;
    }
    const std::string utf8 = memcore::Utf8FromUtf16(std::u16string_view(text + at, size - at));
    const size_t bytes = memcore::TmxNativeCodeLength(utf8, 0);
    return bytes == 0 ? 0 : memcore::Utf16FromUtf8(std::string_view(utf8).substr(0, bytes)).size();
}
}
