/*
 * Applies parsed form resources to a live component tree. ReadFormResources walks the root's class
 * chain from the most derived class upward, collecting each resource until it finds one not marked
 * inherited. It then has one TFormResourceReader read them from the base resource to the most
 * derived one. Reading sets properties and creates or finds child components; each component is
 * put into the loading state once and remembered. References to components not yet known are
 * queued, so Finish must be called last: it resolves those references and then calls Loaded on
 * every remembered component.
 */
#include "qmx/toolkit/FormResourceReader.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "qmx/CodePage.h"
#include "qmx/toolkit/FormResourceIdents.h"
#include "qmx/toolkit/FormResourceRegistry.h"
#include "qmx/toolkit/FormResourceTargets.h"
#include "qmx/toolkit/Strings.h"

namespace qmx {
namespace {

// Compares without regard to case under the western code page; used for component names, the
// "Strings", "Left" and "Top" property names, and the nil keyword.
bool SameName(std::string_view a, std::string_view b) { return AnsiSameText(a, b, CP_WESTERN); }

// Gives the article-led phrase used in error texts, such as "an integer expected for TColor, not a
// text". The return after the switch covers values outside the enumeration.
const char* KindName(TFormValueKind kind) {
    switch (kind) {
    case TFormValueKind::Integer: return "an integer";
    case TFormValueKind::Float: return "a number";
    case TFormValueKind::String: return "a text";
    case TFormValueKind::Identifier: return "an identifier";
    case TFormValueKind::Set: return "a set";
    case TFormValueKind::List: return "a list";
    case TFormValueKind::Collection: return "a collection";
    case TFormValueKind::Binary: return "binary data";
    }
    return "a value";
}

// A single process-wide replacement for SetParentComponent, guarded by its own mutex.
struct ParentProc {
    std::mutex Lock;
    TParentComponentProc Proc;
};

ParentProc& TheParentProc() {
    static ParentProc parentProc;
    return parentProc;
}

// Returns a copy, so the procedure is later called without the lock held.
TParentComponentProc CurrentParentProc() {
    ParentProc& parentProc = TheParentProc();
    std::lock_guard guard(parentProc.Lock);
    return parentProc.Proc;
}

} // namespace

// Passing an empty procedure makes ReadChild fall back to each component's own SetParentComponent.
void RegisterParentComponentProc(TParentComponentProc proc) {
    ParentProc& parentProc = TheParentProc();
    std::lock_guard guard(parentProc.Lock);
    parentProc.Proc = std::move(proc);
}

// The root enters loading first, so it heads loading_ and receives Loaded before any component
// read into it.
TFormResourceReader::TFormResourceReader(TComponent* root) : root_(root) {
    if (!root_) throw EInvalidOperation("a form resource needs a root component to be read into");
    StartLoading(root_);
}

// Always throws. Callers rely on this, for example by dereferencing a pointer right after calling
// Fail when it is null.
void TFormResourceReader::Fail(int line, const std::string& reason) const {
    throw EFormResourceError(resourceName_, line, reason);
}

void TFormResourceReader::StartLoading(TComponent* component) {
    // A component already listed is skipped, so an inherited child that appears in several
    // resources of a chain gets Loading and Loaded only once. A component already in csLoading is
    // not sent Loading again, but it is still recorded and will get Loaded.
    if (std::find(loading_.begin(), loading_.end(), component) != loading_.end()) return;
    if (!component->ComponentState().Contains(csLoading)) component->Loading();
    loading_.push_back(component);
}

void TFormResourceReader::Read(const TFormResource& resource) {
    resourceName_ = resource.ResourceName;
    const TFormObject& top = resource.Root;
    // The root may be a descendant of the class the resource names, which is how each ancestor's
    // resource in a chain is accepted.
    if (!root_->InheritsFrom(top.ClassName))
        Fail(top.Line, "the resource describes a " + top.ClassName + ", not a " + root_->ClassName());
    if (!top.Name.empty() && !SameName(root_->Name(), top.Name)) {
        // A second instance of a form in one owner gets "frmX_1", as in the original toolkit.
        std::string name = top.Name;
        // Tries top.Name, then top.Name_1, top.Name_2 and so on, until no other component of the
        // owner has that name. For example, if another form already holds frmMain, the root
        // becomes frmMain_1.
        if (TComponent* owner = root_->Owner())
            for (int n = 1; owner->FindComponent(name) && owner->FindComponent(name) != root_; ++n)
                name = top.Name + "_" + std::to_string(n);
        try {
            root_->SetName(name);
        } catch (const Exception& error) {
            Fail(top.Line, top.Name + ": " + error.Message());
        }
    }
    ReadObject(top, root_);
}

void TFormResourceReader::ReadObject(const TFormObject& object, TComponent* component) {
    // All of an object's properties are set before any of its children is read, and children are
    // read in the order they are written.
    for (const TFormProperty& property : object.Properties) ReadProperty(component, property, component->Name());
    for (const TFormObject& child : object.Children) ReadChild(child, component);
}

TComponent* TFormResourceReader::ReadChild(const TFormObject& child, TComponent* container) {
    TComponent* component = nullptr;
    // An inherited child must already be owned by the root with a compatible class; it is reused,
    // not created.
    if (child.Inherited) {
        component = root_->FindComponent(child.Name);
        if (!component) Fail(child.Line, "inherited component " + child.Name + " not found");
        if (!component->InheritsFrom(child.ClassName))
            Fail(child.Line, child.Name + " is a " + component->ClassName() + ", not a " + child.ClassName);
        StartLoading(component);
    } else {
        // New components are owned by the root, not by their container, so child names must be
        // unique across the whole form.
        if (root_->FindComponent(child.Name))
            Fail(child.Line, "a component named " + child.Name + " already exists");
        const TClassInfo* classInfo = GetClass(child.ClassName);
        if (!classInfo) Fail(child.Line, "class " + child.ClassName + " not found");
        if (!classInfo->Factory) Fail(child.Line, "class " + child.ClassName + " cannot be created");
        try {
            component = classInfo->Factory(root_);
        } catch (const Exception& error) {
            Fail(child.Line, "creating " + child.Name + ": " + error.Message());
        }
        // A factory that returns null is treated the same as a missing factory.
        if (!component) Fail(child.Line, "class " + child.ClassName + " cannot be created");
        // Loading starts before naming and parenting, so both of those steps run while the
        // component is already in the loading state.
        StartLoading(component);
        try {
            component->SetName(child.Name);
            // The component's own step (a control takes the container as its Parent, a menu item
            // joins its menu) unless a procedure is registered instead.
            if (TParentComponentProc setParent = CurrentParentProc())
                setParent(component, container);
            else
                component->SetParentComponent(container);
        } catch (const EFormResourceError&) {
            // Rethrown unchanged, so a resource error raised by a registered procedure keeps its
            // own line and text instead of being wrapped again.
            throw;
        } catch (const Exception& error) {
            Fail(child.Line, child.Name + ": " + error.Message());
        }
    }
    ReadObject(child, component);
    return component;
}

void TFormResourceReader::ReadProperty(TObject* instance, const TFormProperty& property,
                                       const std::string& context) {
    // A path such as "Form1.Font.Name"; for collection items the context already looks like
    // "Form1.Columns[0]".
    const std::string where = context + "." + property.Name;
    try {
        const std::string_view path = property.Name;
        // Only the last dot splits the path. For "Font.Style", the holder "Font" is fetched with
        // GetObjectProp and "Style" is then set on the object it returns.
        const std::size_t dot = path.rfind('.');
        TObject* target = instance;
        std::string_view last = path;
        if (dot != std::string_view::npos) {
            const std::string_view holder = path.substr(0, dot);
            target = GetObjectProp(instance, holder);
            if (!target) Fail(property.Line, where + ": " + std::string(holder) + " is nil");
            last = path.substr(dot + 1);
        }
        // The pseudo-property "Strings" of a TStrings target, as in "Items.Strings", replaces the
        // whole content of the list.
        if (auto* strings = dynamic_cast<TStrings*>(target); strings && SameName(last, "Strings")) {
            ReadStrings(strings, property.Value);
            return;
        }
        const TPropInfo* info = target->ClassInfo().FindProperty(last);
        if (!info) {
            // A property missing from the class info may still be taken by the object itself
            // through IFormResourceData; a false return falls through to the checks below.
            auto* data = dynamic_cast<IFormResourceData*>(target);
            if (data && data->ReadFormData(last, property.Value)) return;
            // Non-visual components (menus, image lists, data sets) carry the place the designer
            // showed them at; it means nothing at run time.
            if (target == instance && dynamic_cast<TComponent*>(target) &&
                (SameName(last, "Left") || SameName(last, "Top")) &&
                property.Value.Kind == TFormValueKind::Integer)
                return;
            Fail(property.Line, where + ": no such property in " + target->ClassName());
        }
        SetValue(target, *info, property.Value, where, property.Line);
    } catch (const EFormResourceError&) {
        throw;
    } catch (const Exception& error) {
        Fail(property.Line, where + ": " + error.Message());
    } catch (const std::exception& error) {
        Fail(property.Line, where + ": " + error.what());
    }
}

void TFormResourceReader::SetValue(TObject* instance, const TPropInfo& info, const TFormValue& value,
                                   const std::string& context, int line) {
    // Throws through Fail, so a call to expected never returns.
    auto expected = [&](const std::string& what) {
        Fail(line, context + ": " + what + " expected for " + info.TypeName + ", not " + KindName(value.Kind));
    };
    const bool isIdentifier = value.Kind == TFormValueKind::Identifier;
    switch (info.Kind) {
    case tkInteger:
        // Integer properties also accept identifiers through the type's registered lookup;
        // crHandPoint for a TCursor, for example, gives -21.
        if (value.Kind == TFormValueKind::Integer) return SetOrdProp(instance, info, value.Integer);
        if (isIdentifier) {
            auto number = IdentToInteger(info.TypeName, value.Text);
            if (!number) Fail(line, context + ": unknown value " + value.Text + " for " + info.TypeName);
            return SetOrdProp(instance, info, *number);
        }
        expected("an integer");
        break;
    case tkChar:
        // A character is given either as a code from 0 to 255 or as a one-byte text; the text "A"
        // is stored as 65.
        if (value.Kind == TFormValueKind::Integer && value.Integer >= 0 && value.Integer <= 255)
            return SetOrdProp(instance, info, value.Integer);
        if (value.Kind == TFormValueKind::String && value.Text.size() == 1)
            return SetOrdProp(instance, info, static_cast<unsigned char>(value.Text[0]));
        expected("a single-byte character");
        break;
    case tkEnumeration:
        if (isIdentifier) {
            // GetEnumValue returns a negative ordinal for a name it does not know.
            const int ordinal = GetEnumValue(info, value.Text);
            if (ordinal < 0) Fail(line, context + ": unknown value " + value.Text + " for " + info.TypeName);
            return SetOrdProp(instance, info, ordinal);
        }
        expected("an identifier");
        break;
    case tkFloat:
        if (value.Kind == TFormValueKind::Float) return SetFloatProp(instance, info.Name, value.Float);
        if (value.Kind == TFormValueKind::Integer)
            return SetFloatProp(instance, info.Name, static_cast<double>(value.Integer));
        expected("a number");
        break;
    case tkString:
        if (value.Kind == TFormValueKind::String) return SetStrProp(instance, info, value.Text);
        expected("a text");
        break;
    case tkSet:
        // Each element sets the bit for its ordinal in a 64-bit mask, so elements with ordinals 0
        // and 2 give 5. An ordinal of 64 or more cannot fit and fails like an unknown name.
        if (value.Kind == TFormValueKind::Set && info.EnumType) {
            std::uint64_t bits = 0;
            for (const AnsiString& element : value.Elements) {
                const int ordinal = GetEnumValue(*info.EnumType, element);
                if (ordinal < 0 || ordinal >= 64)
                    Fail(line, context + ": unknown value " + element + " for " + info.TypeName);
                bits |= std::uint64_t{1} << ordinal;
            }
            return SetOrdProp(instance, info, static_cast<std::int64_t>(bits));
        }
        expected("a set");
        break;
    case tkClass:
        if (isIdentifier) {
            if (SameName(value.Text, "nil")) return SetObjectProp(instance, info.Name, nullptr);
            if (TComponent* component = FindReference(value.Text))
                return SetObjectProp(instance, info.Name, component);
            // Written before the component it names: set when the reading is finished.
            fixups_.push_back(Fixup{instance, &info, value.Text, resourceName_, line, context});
            return;
        }
        if (value.Kind == TFormValueKind::Collection) {
            TObject* collection = GetObjectProp(instance, info.Name);
            if (!collection) Fail(line, context + " is nil");
            auto* target = dynamic_cast<IFormResourceCollection*>(collection);
            if (!target) Fail(line, context + ": a " + collection->ClassName() + " is not a collection");
            // The collection is emptied first. One item is then added per written item, and its
            // properties are read like a component's, with a context such as "Grid.Columns[2]".
            target->ClearForReading();
            for (std::size_t i = 0; i < value.CollectionItems.size(); ++i) {
                TPersistent* item = target->AddForReading();
                if (!item) Fail(value.CollectionItems[i].Line, context + ": the collection added no item");
                const std::string itemContext = context + "[" + std::to_string(i) + "]";
                for (const TFormProperty& property : value.CollectionItems[i].Properties)
                    ReadProperty(item, property, itemContext);
            }
            return;
        }
        expected("a component name or a collection");
        break;
    case tkMethod:
        if (isIdentifier) {
            if (SameName(value.Text, "nil")) return SetMethodProp(instance, info, TMethod());
            // Handlers are looked up among the root's published methods, even for properties of
            // child components or collection items.
            TMethod method = GetPublishedMethod(root_, value.Text);
            if (!method.Assigned())
                Fail(line, context + ": " + root_->ClassName() + " has no published method " + value.Text);
            return SetMethodProp(instance, info, method);
        }
        expected("a method name");
        break;
    case tkUnknown:
        break;
    }
    // Only tkUnknown reaches this line, since every other case either returns or throws through
    // expected.
    Fail(line, context + ": a property of type " + info.TypeName + " cannot be read from a resource");
}

void TFormResourceReader::ReadStrings(TObject* strings, const TFormValue& value) {
    auto* list = static_cast<TStrings*>(strings);
    // Every item is checked before the list is touched, so a bad item leaves the old contents in
    // place.
    if (value.Kind != TFormValueKind::List)
        throw EPropertyError(std::string("a list of texts expected, not ") + KindName(value.Kind));
    for (const TFormValue& item : value.Items)
        if (item.Kind != TFormValueKind::String)
            throw EPropertyError(std::string("a list of texts expected, not ") + KindName(item.Kind) +
                                 " in the list");
    // BeginUpdate and EndUpdate stay paired even when Clear or Add throws.
    list->BeginUpdate();
    try {
        list->Clear();
        for (const TFormValue& item : value.Items) list->Add(item.Text);
    } catch (...) {
        list->EndUpdate();
        throw;
    }
    list->EndUpdate();
}

TComponent* TFormResourceReader::FindReference(std::string_view name) const {
    // The first segment may be the root's own name; each later segment is looked up with
    // FindComponent on the component found before it. For "Form1.frame1.edName", Form1 is the
    // root, frame1 is found in Form1, and edName is found in frame1. A miss at any step gives
    // null.
    const std::size_t dot = name.find('.');
    const std::string_view first = name.substr(0, dot);
    TComponent* found = SameName(first, root_->Name()) ? root_ : root_->FindComponent(first);
    if (!found || dot == std::string_view::npos) return found;
    // "frame.edName": a component owned by a component of the form.
    std::string_view rest = name.substr(dot + 1);
    while (found && !rest.empty()) {
        const std::size_t next = rest.find('.');
        found = found->FindComponent(rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return found;
}

void TFormResourceReader::Finish() {
    std::vector<Fixup> fixups;
    // Both lists are swapped out before use, so a second call to Finish does nothing.
    fixups.swap(fixups_);
    for (const Fixup& fixup : fixups) {
        // A reference that still cannot be resolved throws before any Loaded call, which leaves
        // every component in the loading state and loading_ still filled.
        TComponent* component = FindReference(fixup.ComponentName);
        if (!component)
            throw EFormResourceError(fixup.ResourceName, fixup.Line,
                                     fixup.Context + ": component " + fixup.ComponentName + " not found");
        try {
            SetObjectProp(fixup.Instance, fixup.Info->Name, component);
        } catch (const Exception& error) {
            throw EFormResourceError(fixup.ResourceName, fixup.Line, fixup.Context + ": " + error.Message());
        }
    }
    std::vector<TComponent*> loading;
    loading.swap(loading_);
    for (TComponent* component : loading) component->Loaded();
}

bool ReadFormResources(TComponent* root) {
    if (!root) return false;
    std::vector<std::shared_ptr<const TFormResource>> chain;
    // For example, if TFormB derives from TFormA, TFormB's inherited resource is collected first,
    // and then TFormA's non-inherited resource ends the walk. Classes without a resource are
    // skipped.
    for (const TClassInfo* classInfo = &root->ClassInfo(); classInfo; classInfo = classInfo->Parent) {
        auto resource = FindFormResource(classInfo->Name);
        if (!resource) continue;
        chain.push_back(resource);
        if (!resource->Root.Inherited) break;
    }
    if (chain.empty()) return false;
    const TFormResource& base = *chain.back();
    // The walk reached the top of the class chain without finding a resource that is not marked
    // inherited.
    if (base.Root.Inherited)
        throw EFormResourceError(base.ResourceName, base.Root.Line,
                                 "inherited resource of " + base.Root.ClassName + ", but no ancestor has a form resource");
    TFormResourceReader reader(root);
    // Resources are read from base to most derived, so derived values overwrite ancestor values,
    // and a single Finish covers them all.
    for (auto resource = chain.rbegin(); resource != chain.rend(); ++resource) reader.Read(**resource);
    reader.Finish();
    return true;
}

} // namespace qmx
