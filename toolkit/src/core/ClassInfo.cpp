/*
 * Holds the runtime type information of the toolkit: enumerations, class descriptions chained to
 * their parents through Parent, and a global class registry. Every name lookup ignores the case of
 * ASCII letters. A derived class's declarations shadow those of its ancestors of the same name.
 * The registry maps the upper-cased class name to its TClassInfo under a mutex, and classes can be
 * removed one by one or by the loaded module that holds their info.
 */
#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "qmx/CodePage.h"
#include "qmx/toolkit/Rtti.h"

namespace qmx {

namespace {

// Only ASCII letters are folded, so "Caption" matches "CAPTION", and any byte outside a to z must
// match exactly.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
               return up(x) == up(y);
           });
}

// The registry key: two names that SameName matches give the same key.
std::string UpperName(std::string_view name) {
    std::string result(name);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return result;
}

const TPropInfo* FindIn(const std::vector<TPropInfo>& list, std::string_view name) {
    for (const TPropInfo& p : list)
        if (SameName(p.Name, name)) return &p;
    return nullptr;
}

struct ClassRegistry {
    std::mutex mutex;
    std::map<std::string, const TClassInfo*> classes;
};

ClassRegistry& Registry() {
    static ClassRegistry registry;
    return registry;
}

} // namespace

// The index of the name in Names, or -1 when there is none.
int TEnumTypeInfo::ValueOf(std::string_view name) const {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (SameName(Names[i], name)) return static_cast<int>(i);
    return -1;
}

const TEnumTypeInfo& BooleanTypeInfo() {
    static const TEnumTypeInfo info{"Boolean", {"False", "True"}};
    return info;
}

// Searches from this class toward the root, so a derived class's redeclared property is found
// before the ancestor's.
const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (const TPropInfo* p = FindIn(c->Properties, name)) return p;
    return nullptr;
}

std::vector<const TPropInfo*> TClassInfo::PropertyList() const {
    // Starts from the parent's list. A redeclared name replaces the entry in place and keeps the
    // ancestor's position; new names are appended. For example, parent [Left, Top] and child [Top,
    // Width] give [Left, child's Top, Width].
    std::vector<const TPropInfo*> list = Parent ? Parent->PropertyList() : std::vector<const TPropInfo*>{};
    for (const TPropInfo& p : Properties) {
        auto same = std::find_if(list.begin(), list.end(),
                                 [&](const TPropInfo* q) { return SameName(q->Name, p.Name); });
        if (same != list.end()) *same = &p;
        else list.push_back(&p);
    }
    return list;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const TMethodInfo& m : c->Methods)
            if (SameName(m.Name, name)) return &m;
    return nullptr;
}

std::vector<const TMethodInfo*> TClassInfo::MethodList() const {
    std::vector<const TMethodInfo*> list = Parent ? Parent->MethodList() : std::vector<const TMethodInfo*>{};
    for (const TMethodInfo& m : Methods) {
        auto same = std::find_if(list.begin(), list.end(),
                                 [&](const TMethodInfo* q) { return SameName(q->Name, m.Name); });
        if (same != list.end()) *same = &m;
        else list.push_back(&m);
    }
    return list;
}

// Each class is searched in Properties before DeclaredProperties, and a whole class before its
// parent.
const TPropInfo* TClassInfo::FindDeclaredProperty(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->Parent) {
        if (const TPropInfo* p = FindIn(c->Properties, name)) return p;
        if (const TPropInfo* p = FindIn(c->DeclaredProperties, name)) return p;
    }
    return nullptr;
}

bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c == &ancestor) return true;
    return false;
}

bool TClassInfo::InheritsFrom(std::string_view className) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (SameName(c->Name, className)) return true;
    return false;
}

void RegisterClass(const TClassInfo& classInfo) {
    ClassRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    // Registering a name again replaces the earlier entry, so the later registration wins.
    r.classes[UpperName(classInfo.Name)] = &classInfo;
}

void RegisterClasses(std::initializer_list<const TClassInfo*> classes) {
    for (const TClassInfo* c : classes)
        if (c) RegisterClass(*c);
}

void UnRegisterClass(const TClassInfo& classInfo) {
    ClassRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(UpperName(classInfo.Name));
    // The entry is erased only when it is this very object, so unregistering a replaced class
    // leaves the newer one under that name.
    if (it != r.classes.end() && it->second == &classInfo) r.classes.erase(it);
}

namespace {

// The base address of the loaded object that holds address; null when none does.
const void* ModuleBaseOf(const void* address) {
    Dl_info info{};
    // Null also when dladdr cannot map the address.
    return dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
}

} // namespace

int UnRegisterModuleClasses(const void* addressInModule) {
    const void* base = ModuleBaseOf(addressInModule);
    if (!base) return 0;
    ClassRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    // Removes every class whose TClassInfo lies in the same loaded object as the given address,
    // and answers how many were removed.
    return static_cast<int>(std::erase_if(r.classes, [base](const auto& entry) { return ModuleBaseOf(entry.second) == base; }));
}

const TClassInfo* GetClass(std::string_view name) {
    ClassRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(UpperName(name));
    return it == r.classes.end() ? nullptr : it->second;
}

const TClassInfo& FindClass(std::string_view name) {
    // GetClass answers null for an unknown name, while FindClass throws EClassNotFound.
    if (const TClassInfo* c = GetClass(name)) return *c;
    throw EClassNotFound("Class " + std::string(name) + " not found");
}

} // namespace qmx
