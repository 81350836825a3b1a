#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/collections/TypeName.h"
#include "framework/core/BaseSO.h"

namespace Kelvane::Collections {

// A list asset shared at run time. With `clearOnPlay` (the default) it starts every run empty. Changing the list
// while an enumeration walks it makes that enumeration fail at its next step; handing out `List()` counts as a change.
template <class T>
class BaseCollection : public Core::BaseSO {
public:
    bool clearOnPlay = true;
    std::vector<T> list;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator(const BaseCollection* owner, size_t index)
            : owner_(owner), index_(index), version_(owner->version_), size_(owner->list.size()) {}
        const T& operator*() const {
            Check();
            return owner_->list[index_];
        }
        const T* operator->() const { return &**this; }
        Iterator& operator++() {
            Check();
            ++index_;
            return *this;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

    private:
        // The size catches changes made to the `list` field itself, so a step never reads past the end.
        void Check() const {
            if (version_ != owner_->version_ || size_ != owner_->list.size()) {
                throw std::logic_error("Collection was modified; enumeration operation may not execute.");
            }
        }
        const BaseCollection* owner_;
        size_t index_;
        uint64_t version_;
        size_t size_;
    };

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, list.size()); }

    const T& operator[](int index) const { return list.at(CheckedIndex(index)); }
    void Set(int index, T item) {
        list.at(CheckedIndex(index)) = std::move(item);
        Changed();
    }
    // Direct, changeable access: running enumerations fail at their next step, as after any change. Read through
    // the indexer, Count or ToArray while enumerating.
    std::vector<T>& List() {
        Changed();
        return list;
    }
    const std::vector<T>& List() const { return list; }
    // The item type (for pointer and handle items, the type they point at).
    const std::type_info& Type() const { return typeid(typename ItemType<T>::Type); }
    int Count() const { return static_cast<int>(list.size()); }

    void Add(T item) {
        list.push_back(std::move(item));
        Changed();
    }
    template <class Range>
    void AddRange(const Range& items) {
        for (const auto& item : items)
            list.push_back(item);
        Changed();
    }
    template <class Range>
    void ClearAndAddRange(const Range& items) {
        list.clear();
        AddRange(items);
    }
    void Remove(const T& item) {
        auto found = std::find(list.begin(), list.end(), item);
        if (found == list.end())
            return;
        list.erase(found);
        Changed();
    }
    void Clear() {
        list.clear();
        Changed();
    }
    bool Contains(const T& item) const { return std::find(list.begin(), list.end(), item) != list.end(); }
    int IndexOf(const T& item) const {
        auto found = std::find(list.begin(), list.end(), item);
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    }
    void RemoveAt(int index) {
        list.erase(list.begin() + CheckedIndex(index));
        Changed();
    }
    void Insert(int index, T item) {
        if (index < 0 || index > Count())
            throw std::out_of_range("Index must be within the bounds of the List.");
        list.insert(list.begin() + index, std::move(item));
        Changed();
    }
    std::vector<T> ToArray() const { return list; }

    // "Collection<Namespace.Type>(count)"
    std::string ToString() const {
        return "Collection<" + DottedTypeName<T>() + ">(" + std::to_string(list.size()) + ")";
    }

    void OnAfterLoad() override {
        if (clearOnPlay)
            list.clear();
        Changed();
    }

private:
    size_t CheckedIndex(int index) const {
        if (index < 0 || index >= Count()) {
            throw std::out_of_range(
                "Index was out of range. Must be non-negative and less than the size of the "
                "collection.");
        }
        return static_cast<size_t>(index);
    }
    void Changed() { ++version_; }

    uint64_t version_ = 0;
};

}  // namespace Kelvane::Collections
