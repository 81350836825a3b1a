#pragma once

#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/reflect/ValueType.h"

namespace Engine {

class Method;
class TypeInfo;

// An authored list of calls: each binding names a target (a data asset, or an object of the same content file), a
// public operation registered for the target's type, and either a constant argument or nothing, in which case the
// raised value is passed when the operation takes one. Invoking runs the bindings in list order; a binding whose
// target has been destroyed is skipped.
class CallbackListBase {
public:
    struct Binding {
        Handle<Object> target;
        // The type that declares the operation, to reach it from the target.
        const TypeInfo* declaring = nullptr;
        const Method* method = nullptr;
        // The authored argument; null when the raised value (or nothing) is passed.
        std::shared_ptr<void> constant;
    };

    size_t size() const { return bindings_.size(); }
    bool empty() const { return bindings_.empty(); }
    const std::vector<Binding>& bindings() const { return bindings_; }

protected:
    // `raised` points at the one raised value, or is null.
    void InvokeWith(const void* raised) const;

private:
    friend struct CallbackListAccess;
    std::vector<Binding> bindings_;
};

template <class... Args>
class CallbackList : public CallbackListBase {
public:
    void Invoke(Args... args) const {
        if constexpr (sizeof...(Args) == 1) {
            InvokeWith(AddressOf(args...));
        } else {
            InvokeWith(nullptr);
        }
    }

private:
    template <class A>
    static const void* AddressOf(A& value) {
        return std::addressof(value);
    }
};

// Reading and re-pointing of callback lists, shared by every CallbackList<Args...>.
struct CallbackListAccess {
    // `raised` is the type of the one raised value, null when the list raises none; `arity` the number of raised
    // values.
    static void Read(const nlohmann::json& json, CallbackListBase& list, const ValueType* raised, size_t arity,
                     ReadContext& context);
    static void Remap(CallbackListBase& list, const CloneMap& map);
};

template <class... Args>
struct ValueTraits<CallbackList<Args...>> {
    static constexpr bool kHasReferences = true;
    static std::string Describe(const Registry&) { return "callback list"; }
    static void Read(const nlohmann::json& json, CallbackList<Args...>& value, ReadContext& context) {
        const ValueType* raised = nullptr;
        if constexpr (sizeof...(Args) == 1) {
            raised = &ValueTypeOf<std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>>();
        }
        CallbackListAccess::Read(json, value, raised, sizeof...(Args), context);
    }
    static void Remap(CallbackList<Args...>& value, const CloneMap& map, const Registry&) {
        CallbackListAccess::Remap(value, map);
    }
};

}  // namespace Engine
