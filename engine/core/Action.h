#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {

// A plain list of callbacks (not authored). Duplicates are allowed; removal takes the last equal entry; an
// invocation walks the list as it stood when it began; a handler bound to a destroyed object is skipped.
// Entries added with an object and a member operation compare equal when both match; entries added as a bare
// function are removed through the token Add returned.
template <class... Args>
class Action {
public:
    using Token = uint64_t;

    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        Handle<Object> owner = ObjectOf(target);
        const bool tied = static_cast<bool>(owner);
        Append({nextToken_++, [target, method](Args... args) { (target->*method)(args...); }, owner, target,
                MethodKey(method), tied});
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        RemoveLast([&](const Entry& entry) { return entry.target == target && entry.method == MethodKey(method); });
    }

    // A function, optionally tied to an object whose destruction makes it skipped.
    Token Add(std::function<void(Args...)> function, const Object* owner = nullptr) {
        const Token token = nextToken_++;
        Append({token, std::move(function), Handle<Object>(const_cast<Object*>(owner)), nullptr, {}, owner != nullptr});
        return token;
    }
    void Remove(Token token) {
        RemoveLast([token](const Entry& entry) { return entry.token == token; });
    }

    void Invoke(Args... args) const {
        const auto snapshot = entries_;
        for (const Entry& entry : *snapshot) {
            if (entry.tiedToOwner && !entry.owner)
                continue;
            entry.function(args...);
        }
    }

    void Clear() { entries_ = std::make_shared<const std::vector<Entry>>(); }
    size_t size() const { return entries_->size(); }
    bool empty() const { return entries_->empty(); }

private:
    struct Entry {
        Token token;
        std::function<void(Args...)> function;
        Handle<Object> owner;
        const void* target;
        std::pair<uintptr_t, uintptr_t> method;
        bool tiedToOwner;  // skipped once the owner is destroyed
    };

    template <class T>
    static Handle<Object> ObjectOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return Handle<Object>(target);
        } else if constexpr (std::is_polymorphic_v<T>) {
            return Handle<Object>(dynamic_cast<Object*>(target));
        } else {
            return Handle<Object>();
        }
    }

    template <class M>
    static std::pair<uintptr_t, uintptr_t> MethodKey(M method) {
        static_assert(sizeof(M) <= 2 * sizeof(uintptr_t));
        uintptr_t words[2] = {0, 0};
        std::memcpy(words, &method, sizeof(M));
        return {words[0], words[1]};
    }

    void Append(Entry entry) {
        auto next = std::make_shared<std::vector<Entry>>(*entries_);
        next->push_back(std::move(entry));
        entries_ = std::move(next);
    }

    template <class Match>
    void RemoveLast(Match match) {
        for (size_t i = entries_->size(); i-- > 0;) {
            if (!match((*entries_)[i]))
                continue;
            auto next = std::make_shared<std::vector<Entry>>(*entries_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            entries_ = std::move(next);
            return;
        }
    }

    std::shared_ptr<const std::vector<Entry>> entries_ = std::make_shared<const std::vector<Entry>>();
    Token nextToken_ = 1;
};

// The same list, safe to change and invoke from several threads (callbacks of platform services).
template <class... Args>
class ConcurrentAction {
public:
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        std::lock_guard lock(mutex_);
        action_.Add(target, method);
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        std::lock_guard lock(mutex_);
        action_.Remove(target, method);
    }
    typename Action<Args...>::Token Add(std::function<void(Args...)> function) {
        std::lock_guard lock(mutex_);
        return action_.Add(std::move(function));
    }
    void Remove(typename Action<Args...>::Token token) {
        std::lock_guard lock(mutex_);
        action_.Remove(token);
    }
    void Invoke(Args... args) const {
        Action<Args...> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = action_;
        }
        snapshot.Invoke(args...);
    }

private:
    mutable std::mutex mutex_;
    Action<Args...> action_;
};

}  // namespace Engine
