#include "qmx/toolkit/ImageResources.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace qmx {
namespace {

// Resource names are ASCII identifiers: fold ASCII letters only.
std::string Key(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return key;
}

struct Entry {
    const void* Owner;
    std::string Bytes;
};

struct Registry {
    std::mutex Lock;
    // Per name, the registrations in the order they were made; the last one is found.
    std::map<std::string, std::vector<Entry>> Entries;
};

// Function-local so that libraries registering from their static initialisers find it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

void RegisterImageResource(std::string_view name, std::string_view bytes, const void* owner) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.Lock);
    std::vector<Entry>& entries = registry.Entries[Key(name)];
    std::erase_if(entries, [owner](const Entry& e) { return e.Owner == owner; });
    entries.push_back(Entry{owner, std::string(bytes)});
}

void UnregisterImageResource(std::string_view name, const void* owner) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.Lock);
    const auto found = registry.Entries.find(Key(name));
    if (found == registry.Entries.end()) return;
    std::erase_if(found->second, [owner](const Entry& e) { return e.Owner == owner; });
    if (found->second.empty()) registry.Entries.erase(found);
}

bool ImageResourceExists(std::string_view name) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.Lock);
    return registry.Entries.count(Key(name)) != 0;
}

std::optional<std::string> FindImageResource(std::string_view name) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.Lock);
    const auto found = registry.Entries.find(Key(name));
    if (found == registry.Entries.end() || found->second.empty()) return std::nullopt;
    return found->second.back().Bytes;
}

} // namespace qmx
