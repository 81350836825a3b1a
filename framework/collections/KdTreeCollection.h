#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "framework/collections/IPosition.h"
#include "framework/core/BaseSO.h"

namespace Kelvane::Collections {

// A k-d tree of positioned elements that finds the element nearest to a point, in space (x, y, z) or in the
// horizontal plane (x, z). The tree is not balanced: its shape follows the insertion order, and every removal or
// refresh re-inserts all remaining elements in that order. Nodes are stored in insertion order, so the first node
// is the root and the node array doubles as the insertion list. Elements are not owned and must outlive their
// membership. Single-threaded: the search queue is shared between searches.
template <class T>
requires std::derived_from<T, IPosition>
class KdTreeCollection : public Core::BaseSO {
public:
    bool just2D = false;
    bool clearOnPlay = false;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const KdTreeCollection* owner, size_t index) : owner_(owner), index_(index) {}
        T* operator*() const { return owner_->nodes_[index_].component; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        void operator++(int) { ++index_; }
        // Ends when the walk runs past the current last element, so elements added during a walk are reached.
        friend bool operator==(const Iterator& at, std::default_sentinel_t) {
            return at.index_ >= static_cast<size_t>(at.owner_->Count());
        }

    private:
        const KdTreeCollection* owner_ = nullptr;
        size_t index_ = 0;
    };

    Iterator begin() const { return Iterator(this, 0); }
    std::default_sentinel_t end() const { return {}; }

    int Count() const { return static_cast<int>(nodes_.size()); }
    bool IsReadOnly() const { return false; }
    float AverageSearchLength() const { return averageSearchLength_; }
    float AverageSearchDeep() const { return averageSearchDeep_; }

    // The element at insertion position `index`.
    T* operator[](int index) const { return nodes_[CheckedIndex(index)].component; }

    // Inserts a non-null element.
    void Add(T* item) {
        nodes_.push_back(KdNode{item});
        Insert(nodes_.size() - 1);
    }
    void AddAll(const std::vector<T*>& items) {
        for (T* item : items)
            Add(item);
    }

    // The first element in insertion order that matches; null when none does.
    template <class Match>
    T* Find(Match&& match) const {
        for (const KdNode& node : nodes_) {
            if (match(node.component))
                return node.component;
        }
        return nullptr;
    }
    template <class Match>
    int CountAll(Match&& match) const {
        int matching = 0;
        for (const KdNode& node : nodes_)
            matching += match(node.component) ? 1 : 0;
        return matching;
    }

    void RemoveAt(int index) {
        nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index)));
        Rebuild();
    }
    template <class Match>
    void RemoveAll(Match&& match) {
        std::vector<KdNode> kept;
        kept.reserve(nodes_.size());
        for (const KdNode& node : nodes_) {
            if (!match(node.component))
                kept.push_back(node);
        }
        nodes_ = std::move(kept);
        Rebuild();
    }
    void Clear() { nodes_.clear(); }

    // Places every element anew from its current position.
    void UpdatePositions() { Rebuild(); }
    // As UpdatePositions, at most `rate` times per second of unscaled time. Unscaled time runs on across scene
    // changes, so the last refresh time stays comparable after one.
    void UpdatePositions(float rate) {
        const float now = Engine::Time::unscaledTime();
        if (now - lastUpdate_ < 1.0f / rate)
            return;
        lastUpdate_ = now;
        Rebuild();
    }

    std::vector<T*> ToList() const {
        std::vector<T*> items;
        items.reserve(nodes_.size());
        for (const KdNode& node : nodes_)
            items.push_back(node.component);
        return items;
    }

    // The element nearest to `position`; null when the collection is empty or no element is at a finite squared
    // distance (NaN or overflowing coordinates).
    T* FindClosest(Engine::Vector3 position) {
        const int32_t best = Search<false>(position, nullptr);
        return best < 0 ? nullptr : nodes_[static_cast<size_t>(best)].component;
    }
    // Every element the nearest search visits, in visiting order.
    std::vector<T*> FindClose(Engine::Vector3 position) {
        std::vector<T*> visited;
        Search<true>(position, &visited);
        return visited;
    }

    void OnAfterLoad() override {
        if (clearOnPlay)
            Clear();
    }

private:
    static constexpr int32_t None = -1;
    static constexpr int Left = 0;
    static constexpr int Right = 1;

    // One per element; children are indices into the node array.
    struct KdNode {
        T* component;
        int32_t level = 0;
        int32_t child[2] = {None, None};
    };

    size_t CheckedIndex(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= nodes_.size()) {
            throw std::out_of_range(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
        return static_cast<size_t>(index);
    }

    // Coordinate index split on at a depth: x and z alternate in the plane, x, y, z cycle in space.
    template <bool Plane>
    static int Axis(int32_t level) {
        if constexpr (Plane)
            return (level & 1) * 2;
        else
            return static_cast<int>(static_cast<uint32_t>(level) % 3u);
    }
    int Axis(int32_t level) const { return just2D ? Axis<true>(level) : Axis<false>(level); }
    static float Value(const Engine::Vector3& p, int axis) {
        const float coordinates[3] = {p.x, p.y, p.z};
        return coordinates[axis];
    }

    // Hangs the node at `index` under the tree made of the nodes before it: left when strictly less on the parent's
    // axis, right otherwise.
    void Insert(size_t index) {
        KdNode& node = nodes_[index];
        node.level = 0;
        node.child[Left] = None;
        node.child[Right] = None;
        if (index == 0)
            return;
        const Engine::Vector3 position = node.component->Position();
        KdNode* parent = &nodes_[0];
        for (;;) {
            const int axis = Axis(parent->level);
            const bool left = Value(position, axis) < Value(parent->component->Position(), axis);
            int32_t& child = parent->child[left ? Left : Right];
            if (child == None) {
                child = static_cast<int32_t>(index);
                node.level = parent->level + 1;
                return;
            }
            parent = &nodes_[static_cast<size_t>(child)];
        }
    }

    void Rebuild() {
        for (size_t i = 0; i < nodes_.size(); ++i)
            Insert(i);
    }

    template <bool CollectVisited>
    int32_t Search(const Engine::Vector3& query, std::vector<T*>* visited) {
        if (nodes_.empty())
            return None;
        // One spare slot takes the store of a child that is not queued.
        if (open_.size() <= nodes_.size())
            open_ = std::vector<int32_t>(nodes_.size() + 1, None);
        const int32_t best =
            just2D ? Search<true, CollectVisited>(query, visited) : Search<false, CollectVisited>(query, visited);
        if (best != None) {
            const float level = static_cast<float>(nodes_[static_cast<size_t>(best)].level);
            averageSearchDeep_ = (averageSearchDeep_ * 99 + level) / 100;
        }
        return best;
    }

    // Breadth-first nearest search through a first-in first-out queue of node indices. The near child is always
    // queued; the far child only while the squared gap to the split is below the best squared distance so far. Ties
    // go to the first node visited. Returns the best node's index, or None when no distance is below the largest
    // float. Written without branches on the data: the queue stores every child and advances only for queued ones.
    template <bool Plane, bool CollectVisited>
    int32_t Search(const Engine::Vector3& query, std::vector<T*>* visited) {
        const float target[3] = {query.x, query.y, query.z};
        const KdNode* nodes = nodes_.data();
        int32_t* queue = open_.data();
        queue[0] = 0;
        size_t read = 0;
        size_t write = 1;
        int32_t best = None;
        float bestDistance = std::numeric_limits<float>::max();
        while (read < write) {
            const int32_t at = queue[read++];
            const KdNode& node = nodes[at];
            if constexpr (CollectVisited)
                visited->push_back(node.component);
            const Engine::Vector3 p = node.component->Position();
            const float dx = p.x - query.x;
            const float dz = p.z - query.z;
            float distance;
            if constexpr (Plane) {
                distance = dx * dx + dz * dz;
            } else {
                const float dy = p.y - query.y;
                distance = dx * dx + dy * dy + dz * dz;
            }
            const bool better = distance < bestDistance;
            best = better ? at : best;
            bestDistance = better ? distance : bestDistance;

            const int axis = Axis<Plane>(node.level);
            const float split = Value(p, axis);
            const float along = target[axis];
            const int nearSide = along < split ? Left : Right;
            const int32_t nearChild = node.child[nearSide];
            const int32_t farChild = node.child[1 - nearSide];
            queue[write] = nearChild;
            write += nearChild != None ? 1 : 0;
            const float gap = split - along;
            queue[write] = farChild;
            write += ((gap * gap < bestDistance) & (farChild != None)) ? 1 : 0;
        }
        averageSearchLength_ = (averageSearchLength_ * 99 + static_cast<float>(read)) / 100;
        return best;
    }

    std::vector<KdNode> nodes_;
    std::vector<int32_t> open_;
    float lastUpdate_ = -1;
    float averageSearchLength_ = 0;
    float averageSearchDeep_ = 0;
};

}  // namespace Kelvane::Collections
