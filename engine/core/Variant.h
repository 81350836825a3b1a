#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Handle.h"

namespace Engine {

// A value of one of the kinds that analytics payloads and similar dictionaries carry. Kinds the engine does not know
// (the framework's number types) travel boxed with their own text.
class Variant {
public:
    class Boxed {
    public:
        virtual ~Boxed() = default;
        virtual std::string ToString() const = 0;
    };

    Variant() = default;
    Variant(bool value) : value_(value) {}
    Variant(int value) : value_(value) {}
    Variant(int64_t value) : value_(value) {}
    Variant(float value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}
    Variant(Object* value) : value_(Handle<Object>(value)) {}
    Variant(std::shared_ptr<const Boxed> value) : value_(std::move(value)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(value_);
    }
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&value_);
    }

    // The value's text as the game writes it: "True"/"False", numbers in their default text, an object's name,
    // "" for null and for a destroyed object.
    std::string ToString() const;

    friend bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

private:
    std::variant<std::monostate, bool, int, int64_t, float, double, std::string, Handle<Object>,
                 std::shared_ptr<const Boxed>>
        value_;
};

}  // namespace Engine
