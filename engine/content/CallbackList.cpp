/*
 * Reads authored lists of calls from JSON, runs them, and re-points them when their targets are
 * copied. CallbackListAccess::Read passes each array entry to ReadBinding, which resolves the
 * target, looks the operation up in the registry and checks the argument; an entry that fails is
 * left out while the rest are kept. What is stored is a handle, the declaring type and the method,
 * so InvokeWith needs no lookup by name. Remap runs after a copy and moves targets over to their
 * copies.
 */
#include "engine/content/CallbackList.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"

namespace Engine {

void CallbackListBase::InvokeWith(const void* raised) const {
    // Walk by index over copies: a call may replace this list or destroy its owner.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        // The copy also shares ownership of the constant, so the argument outlives a change of the
        // list during the call.
        const Binding binding = bindings_[i];
        Object* target = binding.target.Get();
        if (!target)
            continue;
        void* owner = binding.declaring->FromObject(target);
        if (!owner)
            continue;
        // An authored constant takes precedence over the raised value.
        binding.method->Invoke(owner, binding.constant ? binding.constant.get() : raised);
    }
}

namespace {

// "/Door" and "../Lamp" are object paths, "Chime" is an asset name.
bool IsObjectPath(const std::string& target) {
    return !target.empty() && (target[0] == '/' || target[0] == '.');
}

struct Found {
    Object* target = nullptr;
    const TypeInfo* declaring = nullptr;
    const Method* method = nullptr;
};

// `method` stays null both for an unregistered type and for a type without that operation.
Found FindMethodOn(Object& candidate, const std::string& name, const Registry& registry) {
    Found found;
    if (const TypeInfo* type = registry.TypeOf(candidate)) {
        found.method = type->FindMethod(name, &found.declaring);
        if (found.method)
            found.target = &candidate;
    }
    return found;
}

// The object itself first, then its components in order.
Found FindMethodOnObject(GameObject& object, const std::string& name, const Registry& registry) {
    Found found = FindMethodOn(object, name, registry);
    if (found.method)
        return found;
    for (const auto& component : object.components()) {
        if (!component->IsAlive())
            continue;
        // The first living component with the operation wins; a later one of the same type is not
        // reached.
        found = FindMethodOn(*component, name, registry);
        if (found.method)
            return found;
    }
    return {};
}

// Fills `binding` and returns true, or returns false for the caller to drop it. The target is
// resolved before the method, since the method is looked up on the target's type, and the argument
// is checked last against the method found.
bool ReadBinding(const nlohmann::json& json, CallbackListBase::Binding& binding, const ValueType* raised, size_t arity,
                 ReadContext& context) {
    if (!json.is_object()) {
        context.Error("expected a binding object, found " + DescribeJson(json));
        return false;
    }
    for (auto item = json.begin(); item != json.end(); ++item) {
        if (item.key() != "target" && item.key() != "method" && item.key() != "arg") {
            ReadContext::Scope scope(context, item.key());
            context.Error("unknown binding member \"" + item.key() + "\"");
            return false;
        }
    }
    for (const char* key : {"target", "method"}) {
        auto member = json.find(key);
        if (member == json.end() || !member->is_string() || member->get_ref<const std::string&>().empty()) {
            context.Error(std::string("a binding needs a \"") + key + "\" string");
            return false;
        }
    }
    const auto& targetText = json["target"].get_ref<const std::string&>();
    const auto& methodName = json["method"].get_ref<const std::string&>();
    const Registry& registry = context.registry();

    Found found;
    {
        ReadContext::Scope scope(context, "target");
        if (IsObjectPath(targetText)) {
            GameObject* object = Reflect::ResolveObject(targetText, context);
            if (!object)
                return false;
            found = FindMethodOnObject(*object, methodName, registry);
        } else {
            Asset* asset = Reflect::ResolveAsset(targetText, context);
            if (!asset)
                return false;
            found = FindMethodOn(*asset, methodName, registry);
        }
    }
    const ValueType* argument = found.method ? found.method->argument() : nullptr;
    auto arg = json.find("arg");
    {
        ReadContext::Scope scope(context, "method");
        if (!found.method) {
            context.Error("\"" + targetText + "\" has no operation \"" + methodName + "\"");
            return false;
        }
        const std::string takes = "operation \"" + methodName + "\" takes ";
        if (arg != json.end() && !argument) {
            context.Error(takes + "no argument, but the binding gives one");
            return false;
        }
        if (arg != json.end() && !argument->make) {
            context.Error(takes + argument->describe(registry) + ", which cannot be given as a constant");
            return false;
        }
        // Without "arg" the raised value must have exactly the operation's argument type, with no
        // conversion: a list raising an int cannot feed a float. The arity test comes first
        // because `raised` may be null for other counts.
        if (arg == json.end() && argument && (arity != 1 || raised->type != argument->type)) {
            const std::string given = arity == 1   ? raised->describe(registry)
                                      : arity == 0 ? std::string("no value")
                                                   : std::string("several values");
            context.Error(takes + argument->describe(registry) + ", but the list raises " + given +
                          " and the binding has no \"arg\"");
            return false;
        }
    }
    if (arg != json.end()) {
        binding.constant = argument->make();
        // `read` reports through the context and not by a result, so a grown error count is the
        // sign of failure.
        const size_t errors = context.errorCount();
        ReadContext::Scope scope(context, "arg");
        argument->read(*arg, binding.constant.get(), context);
        if (context.errorCount() != errors)
            return false;
    }
    binding.target = Handle<Object>(found.target);
    binding.declaring = found.declaring;
    binding.method = found.method;
    return true;
}

}  // namespace

void CallbackListAccess::Read(const nlohmann::json& json, CallbackListBase& list, const ValueType* raised, size_t arity,
                              ReadContext& context) {
    if (!json.is_array()) {
        context.Error("expected an array of bindings, found " + DescribeJson(json));
        return;
    }
    std::vector<CallbackListBase::Binding> bindings;
    for (size_t i = 0; i < json.size(); ++i) {
        ReadContext::Scope scope(context, i);
        CallbackListBase::Binding binding;
        if (ReadBinding(json[i], binding, raised, arity, context))
            bindings.push_back(std::move(binding));
    }
    // The authored array replaces the list as a whole, including bindings it held before; the
    // early return above leaves those in place.
    list.bindings_ = std::move(bindings);
}

// Targets for which the map has no copy keep pointing where they did, and constants are left
// alone.
void CallbackListAccess::Remap(CallbackListBase& list, const CloneMap& map) {
    for (auto& binding : list.bindings_) {
        if (Object* copy = map.Find(binding.target.Get()))
            binding.target = Handle<Object>(copy);
    }
}

}  // namespace Engine
