#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/MainThread.h"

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

// The same list for callbacks of platform services, which may arrive on any thread. Handlers are added and removed
// under a lock from any thread. An invocation on the main thread runs the handlers at once; one from another thread is
// queued with copies of its arguments and runs on the main thread at the start of the next frame, over the handlers
// listed then (a handler whose object is gone by then is skipped; a list destroyed by then runs nothing).
template <class... Args>
class ConcurrentAction {
public:
    ConcurrentAction() = default;
    ConcurrentAction(const ConcurrentAction&) = delete;
    ConcurrentAction& operator=(const ConcurrentAction&) = delete;

    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        std::lock_guard lock(shared_->mutex);
        shared_->action.Add(target, method);
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        std::lock_guard lock(shared_->mutex);
        shared_->action.Remove(target, method);
    }
    typename Action<Args...>::Token Add(std::function<void(Args...)> function, const Object* owner = nullptr) {
        std::lock_guard lock(shared_->mutex);
        return shared_->action.Add(std::move(function), owner);
    }
    void Remove(typename Action<Args...>::Token token) {
        std::lock_guard lock(shared_->mutex);
        shared_->action.Remove(token);
    }

    void Invoke(Args... args) const {
        if (MainThread::IsCurrent()) {
            InvokeNow(*shared_, args...);
            return;
        }
        MainThread::Post(
            [list = std::weak_ptr<Shared>(shared_), values = std::make_tuple(std::decay_t<Args>(args)...)] {
                if (const auto shared = list.lock())
                    std::apply([&](const auto&... value) { InvokeNow(*shared, value...); }, values);
            });
    }

private:
    struct Shared {
        std::mutex mutex;
        Action<Args...> action;
    };

    template <class... Values>
    static void InvokeNow(Shared& shared, const Values&... values) {
        Action<Args...> snapshot;
        {
            std::lock_guard lock(shared.mutex);
            snapshot = shared.action;
        }
        snapshot.Invoke(values...);
    }

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace Engine
