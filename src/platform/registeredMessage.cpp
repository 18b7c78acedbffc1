/*
 * Hands out message identifiers in order of first registration from one table guarded by its own
 * lock. The map finds an id by upper-cased name and the vector finds the first spelling by id, so
 * both must grow together.
 */
#include "platform/registeredMessage.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace plat {

namespace {

std::string FoldAscii(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return folded;
}

struct Registry {
    std::mutex lock;
    std::unordered_map<std::string, unsigned> ids;  // by folded name
    std::vector<std::string> names;                 // by id - first
};

Registry& TheRegistry() {
    // Built on first use, so a registration made while other statics are initialised finds it
    // ready.
    static Registry registry;
    return registry;
}

}  // namespace

unsigned RegisterMessage(std::string_view name) {
    if (name.empty()) {
        return 0;
    }
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    std::string key = FoldAscii(name);
    if (auto found = registry.ids.find(key); found != registry.ids.end()) {
        return found->second;
    }
    // The first name gets 0xC000, the third 0xC002; after 0x4000 names the next would be 0x10000,
    // and 0 is returned with neither table changed.
    unsigned id = kFirstRegisteredMessage + static_cast<unsigned>(registry.names.size());
    if (id > kLastRegisteredMessage) {
        return 0;
    }
    registry.ids.emplace(std::move(key), id);
    registry.names.emplace_back(name);
    return id;
}

std::string RegisteredMessageName(unsigned id) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    if (id < kFirstRegisteredMessage || id - kFirstRegisteredMessage >= registry.names.size()) {
        return {};
    }
    return registry.names[id - kFirstRegisteredMessage];
}

}  // namespace plat
