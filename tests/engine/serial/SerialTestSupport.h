/*
 * Supplies what the reader and writer tests share: three class schemas, short ways to build object
 * graphs, a deep comparison and a byte builder. Reader tests put a stream together with Bytes,
 * read it against kClasses and compare the result with a graph from Make or MakeNode; writer tests
 * start from such a graph and compare it with what comes back. The schemas tie both sides
 * together, because objects point to them and SameValue goes by those pointers.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Value.h"

namespace Engine::Serial::Testing {

// An inline variable is one object with one address across all translation units, which the
// comparison of schema pointers in SameValue relies on.
inline const ClassSchema kNode{"Test.Node", {{"data", MemberType::Dictionary}}};
inline const ClassSchema kNumber{"Test.Number", {{"value", MemberType::Double}}};
// Member order is fixed by its users: tests reach "first" as member 6 and "second" as member 7,
// and hand-made records list names and types in this order.
inline const ClassSchema kSample{"Test.Sample",
                                 {{"flag", MemberType::Boolean},
                                  {"count", MemberType::Int32},
                                  {"big", MemberType::Int64},
                                  {"ratio", MemberType::Single},
                                  {"time", MemberType::Double},
                                  {"label", MemberType::String},
                                  {"first", MemberType::Object},
                                  {"second", MemberType::Object}}};
inline const ClassSchema* const kClasses[] = {&kNode, &kNumber, &kSample};

// Checks neither the number nor the kinds of the members, so tests can build invalid objects. The
// object stores the address of `schema`, which must outlive it.
inline ObjectPtr Make(const ClassSchema& schema, std::vector<Value> members) {
    return std::make_shared<Object>(Object{&schema, std::move(members)});
}

// Keeps the entries in the given order, duplicate keys included.
inline ObjectPtr MakeNode(std::vector<std::pair<std::string, Value>> entries) {
    auto dictionary = std::make_shared<Dictionary>();
    dictionary->entries = std::move(entries);
    return Make(kNode, {DictionaryPtr(dictionary)});
}

// Deep equality; floating values compare bit for bit so NaN and -0 round-trip checks are exact.
inline ::testing::AssertionResult SameValue(const Value& a, const Value& b, const std::string& path = "root") {
    // Once the kinds match, the std::get calls on `b` below cannot throw.
    if (a.index() != b.index()) {
        return ::testing::AssertionFailure() << path << ": kinds " << a.index() << " and " << b.index();
    }
    if (auto* x = std::get_if<float>(&a)) {
        if (std::bit_cast<std::uint32_t>(*x) != std::bit_cast<std::uint32_t>(std::get<float>(b))) {
            return ::testing::AssertionFailure() << path << ": " << *x << " vs " << std::get<float>(b);
        }
    } else if (auto* x = std::get_if<double>(&a)) {
        if (std::bit_cast<std::uint64_t>(*x) != std::bit_cast<std::uint64_t>(std::get<double>(b))) {
            return ::testing::AssertionFailure() << path << ": " << *x << " vs " << std::get<double>(b);
        }
    } else if (auto* x = std::get_if<ObjectPtr>(&a)) {
        const ObjectPtr& y = std::get<ObjectPtr>(b);
        if (!*x || !y) {
            // The streamed text belongs to the failure alone, as << binds tighter than the
            // conditional operator.
            return (!*x && !y) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << path << ": null";
        }
        if ((*x)->schema != y->schema || (*x)->members.size() != y->members.size()) {
            return ::testing::AssertionFailure() << path << ": different classes";
        }
        for (std::size_t i = 0; i < y->members.size(); ++i) {
            // The path grows with each step, as in root.data[node].data[inner]. Visited objects
            // are not remembered, so shared ones are compared again on each path and the graphs
            // must be free of cycles.
            auto r = SameValue((*x)->members[i], y->members[i], path + "." + y->schema->members[i].name);
            if (!r) {
                return r;
            }
        }
    } else if (auto* x = std::get_if<DictionaryPtr>(&a)) {
        const DictionaryPtr& y = std::get<DictionaryPtr>(b);
        if ((*x)->entries.size() != y->entries.size()) {
            return ::testing::AssertionFailure()
                   << path << ": " << (*x)->entries.size() << " vs " << y->entries.size() << " entries";
        }
        for (std::size_t i = 0; i < y->entries.size(); ++i) {
            // Keys have to match at the same position, so equal entries in another order count as
            // a difference.
            if ((*x)->entries[i].first != y->entries[i].first) {
                return ::testing::AssertionFailure()
                       << path << ": key " << (*x)->entries[i].first << " vs " << y->entries[i].first;
            }
            auto r = SameValue((*x)->entries[i].second, y->entries[i].second, path + "[" + y->entries[i].first + "]");
            if (!r) {
                return r;
            }
        }
    } else if (a != b) {
        return ::testing::AssertionFailure() << path << ": values differ";
    }
    return ::testing::AssertionSuccess();
}

// Little-endian byte builder for hand-made streams.
struct Bytes {
    std::vector<std::uint8_t> data;

    // Takes an int so that literals need no cast, and keeps the low eight bits.
    Bytes& U8(int v) {
        data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Bytes& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            // Shifting the unsigned form keeps negative numbers simple: -1 becomes ff ff ff ff,
            // and 1000 becomes e8 03 00 00.
            U8(static_cast<int>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
        }
        return *this;
    }
    Bytes& F64(double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i) {
            U8(static_cast<int>((bits >> (8 * i)) & 0xff));
        }
        return *this;
    }
    // The prefix is the length in bytes, seven bits at a time from the lowest, with the top bit
    // set on all but the last byte: 100000 becomes a0 8d 06. The text is not checked, so tests can
    // write broken UTF-8.
    Bytes& Str(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            U8(static_cast<int>((n & 0x7f) | 0x80));
            n >>= 7;
        }
        U8(static_cast<int>(n));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Raw(std::initializer_list<int> bytes) {
        for (int b : bytes) {
            U8(b);
        }
        return *this;
    }
};

}  // namespace Engine::Serial::Testing
