/*
 * Holds the type descriptions that content reading relies on, and the code that applies them to
 * live instances. Declare adds one TypeInfo per C++ type; ReadFields then matches JSON keys to
 * fields along the chain of base types and runs the types' checks, while RemapFields and
 * CopyFields walk the same chain for cloning. Since a field belongs to the type that declared it,
 * the instance pointer goes through Upcast before a field touches it. Problems with content are
 * collected in the ReadContext with their position and reading goes on, whereas conflicting
 * declarations throw.
 */
#include "engine/reflect/Registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace Engine {

std::string ContentError::ToString() const {
    if (pointer.empty())
        return file + ": " + reason;
    return file + "#" + pointer + ": " + reason;
}

ReadContext::ReadContext(const Registry& registry, std::string file, std::vector<ContentError>& errors,
                         ReferenceResolver* resolver)
    : registry_(registry), file_(std::move(file)), errors_(errors), resolver_(resolver) {}

void ReadContext::Error(std::string reason) {
    // The pointer is built into text now, so later Push and Pop calls cannot move an error already
    // recorded.
    ContentError error{file_, pointer(), std::move(reason)};
    Log::Error(error.ToString());
    errors_.push_back(std::move(error));
}

// Escapes the key as JSON Pointer requires: "a/b~c" becomes "a~1b~0c". Working character by
// character in one pass keeps the '~' written for a slash from being escaped again.
void ReadContext::Push(std::string_view key) {
    std::string segment;
    segment.reserve(key.size());
    for (char c : key) {
        if (c == '~') {
            segment += "~0";
        } else if (c == '/') {
            segment += "~1";
        } else {
            segment += c;
        }
    }
    segments_.push_back(std::move(segment));
}

void ReadContext::Push(size_t index) {
    segments_.push_back(std::to_string(index));
}

// The segments were escaped when pushed, so they are joined as they are. With nothing pushed the
// result is empty, which stands for the whole document.
std::string ReadContext::pointer() const {
    std::string text;
    for (const auto& segment : segments_) {
        text += '/';
        text += segment;
    }
    return text;
}

std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        // Reached for the JSON library's binary and discarded kinds.
        default:
            return "an unsupported value";
    }
}

std::string Demangle(const std::type_info& type) {
    int status = 0;
    // Given no buffer, the function allocates the text with malloc, so it must be released with
    // free once copied. On failure the text is null, which free accepts, and the raw type name is
    // used.
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && text ? text : type.name();
    std::free(text);
    return result;
}

void ValueTraits<bool>::Read(const nlohmann::json& json, bool& value, ReadContext& context) {
    // No conversion is attempted: 1 or "true" is an error, and the value keeps what it held.
    if (!json.is_boolean()) {
        context.Error("expected a boolean, found " + DescribeJson(json));
        return;
    }
    value = json.get<bool>();
}

void ValueTraits<std::string>::Read(const nlohmann::json& json, std::string& value, ReadContext& context) {
    if (!json.is_string()) {
        context.Error("expected a string, found " + DescribeJson(json));
        return;
    }
    value = json.get<std::string>();
}

// ---- TypeInfo

bool TypeInfo::IsA(const TypeInfo& ancestor) const {
    // The walk starts at this type, so a type counts as its own ancestor. Comparing addresses is
    // enough because the registry keeps a single TypeInfo for each type.
    for (const TypeInfo* at = this; at; at = at->base_) {
        if (at == &ancestor)
            return true;
    }
    return false;
}

// The recursion puts the fields of the root type first and this type's own fields last, each group
// in its stored order.
std::vector<const Field*> TypeInfo::AllFields() const {
    std::vector<const Field*> all = base_ ? base_->AllFields() : std::vector<const Field*>{};
    for (const auto& field : fields_)
        all.push_back(field.get());
    return all;
}

// Searches from this type towards the root, so a field in a derived type hides one of the same
// name in a base. `declaring` is written only on success; callers need it to know which type the
// instance must be upcast to before the field is used.
const Field* TypeInfo::FindField(std::string_view name, const TypeInfo** declaring) const {
    for (const TypeInfo* at = this; at; at = at->base_) {
        for (const auto& field : at->fields_) {
            if (field->name() == name) {
                if (declaring)
                    *declaring = at;
                return field.get();
            }
        }
    }
    return nullptr;
}

const Method* TypeInfo::FindMethod(std::string_view name, const TypeInfo** declaring) const {
    for (const TypeInfo* at = this; at; at = at->base_) {
        for (const auto& method : at->methods_) {
            if (method->name() == name) {
                if (declaring)
                    *declaring = at;
                return method.get();
            }
        }
    }
    return nullptr;
}

// Converts one inheritance step at a time, because a base part can lie at a different address from
// the whole object. `pointer` must address an instance of this very type, and `ancestor` must be
// this type or one on its base chain; the callers here take it from FindField or from walking
// base().
void* TypeInfo::Upcast(void* pointer, const TypeInfo& ancestor) const {
    const TypeInfo* at = this;
    while (at && at != &ancestor) {
        pointer = at->toBase_(pointer);
        at = at->base_;
    }
    return pointer;
}

// Null for a type that has no asset factory, so the caller has to check.
std::unique_ptr<Asset> TypeInfo::CreateAsset() const {
    return createAsset_ ? createAsset_() : nullptr;
}

Component* TypeInfo::AddComponent(GameObject& object) const {
    return addComponent_ ? addComponent_(object) : nullptr;
}

// ---- Registry

Registry& Registry::Instance() {
    // Built on the first call, so code that runs during static initialisation can already declare
    // types, whatever the order of the source files.
    static Registry registry;
    return registry;
}

// Declaring a type again with the same name and kind returns the existing entry, so further
// members can be added to it. A different name or kind for the same type, or a name held by
// another type, throws std::logic_error.
TypeInfo& Registry::Declare(std::string name, TypeKind kind, const std::type_info& type) {
    auto byType = byType_.find(std::type_index(type));
    if (byType != byType_.end()) {
        TypeInfo& existing = *byType->second;
        if (existing.name() != name || existing.kind() != kind) {
            throw std::logic_error(Demangle(type) + " is already registered as " + existing.name());
        }
        return existing;
    }
    if (byName_.count(name))
        throw std::logic_error("the type name " + name + " is already taken");
    auto info = std::make_unique<TypeInfo>(name, kind, type);
    TypeInfo& added = *info;
    // The raw pointer must be stored before the next line moves the owner into byName_. Moving a
    // unique_ptr does not move the TypeInfo, so this pointer and `added` stay valid.
    byType_.emplace(std::type_index(type), info.get());
    byName_.emplace(std::move(name), std::move(info));
    return added;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second.get();
}

const TypeInfo* Registry::Find(const std::type_info& type) const {
    auto found = byType_.find(std::type_index(type));
    return found == byType_.end() ? nullptr : found->second;
}

// `instance` must be an object of exactly `type`, since the upcasts start from there. A bad member
// does not end the loop, so one pass can report several errors, and fields without a key in the
// JSON keep their current values.
void Registry::ReadFields(const TypeInfo& type, const nlohmann::json& json, void* instance,
                          ReadContext& context) const {
    for (auto item = json.begin(); item != json.end(); ++item) {
        const std::string& key = item.key();
        // Keys that start with '$' are not fields and are passed over without an error.
        if (!key.empty() && key[0] == '$')
            continue;
        ReadContext::Scope scope(context, key);
        const TypeInfo* declaring = nullptr;
        const Field* field = type.FindField(key, &declaring);
        if (!field) {
            context.Error("unknown field \"" + key + "\" on " + type.name());
            continue;
        }
        field->Read(item.value(), type.Upcast(instance, *declaring), context);
    }
    // Checks run after the loop, so a rule that compares two fields sees both, whichever came
    // first. They run even if a field failed to read, so a rule may meet that field's old value.
    // The member scopes have closed by now, which places these errors at the object itself.
    for (const TypeInfo* at = &type; at; at = at->base()) {
        for (const auto& check : at->checks()) {
            std::string reason;
            if (!check.rule(type.Upcast(instance, *at), reason))
                context.Error(reason);
        }
    }
}

void Registry::RemapFields(const TypeInfo& type, void* instance, const CloneMap& map) const {
    for (const TypeInfo* at = &type; at; at = at->base()) {
        void* owner = type.Upcast(instance, *at);
        for (const auto& field : at->fields()) {
            // Only fields whose kind supplies a remap function can need redirecting; the rest are
            // skipped.
            if (!field->type().remap)
                continue;
            // A field may have no address to offer, in which case there is nothing to update in
            // place.
            if (void* value = field->Address(owner))
                field->type().remap(value, map, *this);
        }
    }
}

void Registry::CopyFields(const TypeInfo& type, const void* from, void* to) const {
    for (const TypeInfo* at = &type; at; at = at->base()) {
        // Upcast takes a mutable pointer, hence the cast; the result becomes const again at once.
        // Source and target are upcast separately but must both be instances of `type`.
        const void* source = type.Upcast(const_cast<void*>(from), *at);
        void* target = type.Upcast(to, *at);
        for (const auto& field : at->fields())
            field->Copy(source, target);
    }
}

// ---- Registered value kinds

namespace Reflect {

// Error texts prefer the registered name and fall back on the C++ one, so types that were never
// registered can still be described.
std::string DescribeRegistered(const Registry& registry, const std::type_info& type) {
    const TypeInfo* info = registry.Find(type);
    return info ? info->name() : Demangle(type);
}

// Chooses the reading method by the kind under which the type was registered. Records are read
// field by field, values hand the whole JSON to their own reader, and the other kinds end in an
// error.
void ReadRegistered(const nlohmann::json& json, void* value, const std::type_info& type, ReadContext& context) {
    const TypeInfo* info = context.registry().Find(type);
    if (!info) {
        context.Error("values of type " + Demangle(type) + " cannot be read from content");
        return;
    }
    switch (info->kind()) {
        case TypeKind::Record:
            if (!json.is_object()) {
                context.Error("expected an object for " + info->name() + ", found " + DescribeJson(json));
                return;
            }
            context.registry().ReadFields(*info, json, value, context);
            return;
        case TypeKind::Value: {
            std::string reason;
            if (!info->valueReader()(json, value, reason))
                context.Error(reason);
            return;
        }
        case TypeKind::Class:
        case TypeKind::Enum:
            context.Error("values of type " + info->name() + " cannot be read from content");
            return;
    }
}

void RemapRegistered(void* value, const std::type_info& type, const CloneMap& map, const Registry& registry) {
    // Records are the one kind with fields to descend into here; unregistered types and other
    // kinds are left alone.
    const TypeInfo* info = registry.Find(type);
    if (info && info->kind() == TypeKind::Record)
        registry.RemapFields(*info, value, map);
}

// Accepts a name or a whole number, and writes `number` only when it matches one of the registered
// values. An unregistered type has no values to match, so everything is refused for it.
bool ReadEnum(const nlohmann::json& json, const std::type_info& type, int64_t& number, ReadContext& context) {
    const TypeInfo* info = context.registry().Find(type);
    if (json.is_number_integer()) {
        // Only a number the enumeration defines: any other would reach code that switches over its values.
        const bool fits = !json.is_number_unsigned() ||
                          json.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        // Without the range test a huge number would wrap on conversion: 18446744073709551615
        // would turn into -1 and match an enumerator with that value.
        if (info && fits) {
            for (const auto& [valueName, value] : info->enumValues()) {
                if (value == json.get<int64_t>()) {
                    number = value;
                    return true;
                }
            }
        }
        context.Error(json.dump() + " is not a value of " + DescribeRegistered(context.registry(), type));
        return false;
    }
    if (!json.is_string()) {
        context.Error("expected a name or a number of " + DescribeRegistered(context.registry(), type) + ", found " +
                      DescribeJson(json));
        return false;
    }
    const auto& name = json.get_ref<const std::string&>();
    if (info) {
        for (const auto& [valueName, value] : info->enumValues()) {
            if (valueName == name) {
                number = value;
                return true;
            }
        }
    }
    context.Error("\"" + name + "\" is not a value of " + DescribeRegistered(context.registry(), type));
    return false;
}

bool ReadReferenceText(const nlohmann::json& json, ReadContext& context, std::string& text, bool& isNull) {
    if (json.is_null()) {
        isNull = true;
        return true;
    }
    if (!json.is_string()) {
        context.Error("expected a reference (a string or null), found " + DescribeJson(json));
        return false;
    }
    text = json.get<std::string>();
    // An empty string counts as null too, so the traits clear the reference without a lookup.
    isNull = text.empty();
    return true;
}

namespace {
// Shared by the three lookups below, which differ only in the resolver method they call. An empty
// reason after a failed lookup means the cause was reported elsewhere, so nothing is added and one
// broken asset does not produce an error at each place that names it.
template <class Lookup>
auto Resolve(const std::string& text, ReadContext& context, Lookup lookup) {
    std::string reason;
    auto* found = context.resolver() ? lookup(*context.resolver(), reason) : nullptr;
    if (!found) {
        if (!context.resolver())
            reason = "no references can be resolved here (\"" + text + "\")";
        if (!reason.empty())
            context.Error(reason);
    }
    return found;
}
}  // namespace

Asset* ResolveAsset(const std::string& name, ReadContext& context) {
    return Resolve(name, context,
                   [&](ReferenceResolver& resolver, std::string& reason) { return resolver.FindAsset(name, reason); });
}

GameObject* ResolvePrefab(const std::string& path, ReadContext& context) {
    return Resolve(path, context,
                   [&](ReferenceResolver& resolver, std::string& reason) { return resolver.FindPrefab(path, reason); });
}

GameObject* ResolveObject(const std::string& path, ReadContext& context) {
    return Resolve(path, context,
                   [&](ReferenceResolver& resolver, std::string& reason) { return resolver.FindObject(path, reason); });
}

void ReportWrongAsset(const std::string& name, const Asset& found, const std::type_info& wanted, ReadContext& context) {
    const Registry& registry = context.registry();
    // Asset is polymorphic, so typeid on the reference gives the class of the actual object and
    // the message names that instead of the base.
    context.Error("asset \"" + name + "\" is a " + DescribeRegistered(registry, typeid(found)) + ", not a " +
                  DescribeRegistered(registry, wanted));
}

void ReportMissingComponent(const std::string& path, const std::type_info& wanted, ReadContext& context) {
    context.Error("\"" + path + "\" has no " + DescribeRegistered(context.registry(), wanted));
}

}  // namespace Reflect

}  // namespace Engine
