/*
 * Turns a value into text by visiting the alternative it holds. A kind added to the variant needs
 * its own overload in the visitor, or it is rejected or converted to another kind.
 */
#include "engine/core/Variant.h"

#include "engine/text/Format.h"

namespace Engine {

std::string Variant::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool value) const { return value ? "True" : "False"; }
        std::string operator()(int value) const { return std::to_string(value); }
        std::string operator()(int64_t value) const { return std::to_string(value); }
        std::string operator()(float value) const { return Strings::ToString(value); }
        std::string operator()(double value) const { return Strings::ToString(value); }
        std::string operator()(const std::string& value) const { return value; }
        std::string operator()(const Handle<Object>& value) const {
            // Looked up at each call, so the text is the object's present name.
            Object* object = value.Get();
            return object ? object->name() : "";
        }
        std::string operator()(const std::shared_ptr<const Boxed>& value) const {
            // A null box is still a held alternative, for which isNull() is false.
            return value ? value->ToString() : "";
        }
    };
    return std::visit(Visitor{}, value_);
}

}  // namespace Engine
