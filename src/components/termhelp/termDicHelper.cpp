/*
 * Keeps one factory for the whole process in a function-local static, built on first use, so
 * SetFactory works even while other files' static objects are being constructed.
 */
#include "components/termhelp/termDicHelper.h"

#include <utility>

namespace {

TermDicHelper::Factory& helperFactory() {
    static TermDicHelper::Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<TermDicHelper> TermDicHelper::Create(std::string_view systemFolder,
                                                     std::string_view workFolder) {
    const Factory& factory = helperFactory();
    return factory ? factory(systemFolder, workFolder) : nullptr;
}

void TermDicHelper::SetFactory(Factory factory) {
    helperFactory() = std::move(factory);
}
