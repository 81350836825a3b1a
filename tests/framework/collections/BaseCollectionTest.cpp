/*
 * Checks BaseCollection through two empty subclasses and ObjectCollection: index rules, clearing
 * after loading, and the type and text it reports. The enumeration tests change a collection from
 * inside a range-for, through its methods or its underlying list, and expect the walk to throw
 * when it next advances.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "framework/collections/BaseCollection.h"
#include "framework/collections/Collections.h"

namespace Kelvane::Collections {
namespace Testing {
// Lives in a named namespace because its qualified name is part of the text the last test expects.
struct RewardData {
    int amount = 0;
    friend bool operator==(const RewardData&, const RewardData&) = default;
};
}  // namespace Testing

namespace {
using Testing::RewardData;

class IntCollection : public BaseCollection<int> {};
class RewardCollection : public BaseCollection<RewardData> {};

TEST(BaseCollectionTest, ListOperations) {
    IntCollection items;
    items.Add(1);
    items.Add(2);
    items.Add(1);
    items.Remove(1);
    EXPECT_EQ(items.ToArray(), (std::vector<int>{2, 1})) << "Remove takes the first occurrence";
    // Removing a value that is not there changes nothing.
    items.Remove(7);
    EXPECT_EQ(items.Count(), 2);
    // An index equal to the count is allowed and appends: with two items, 5 lands at index 2.
    items.Insert(2, 5);
    EXPECT_EQ(items.IndexOf(5), 2);
    EXPECT_EQ(items.IndexOf(9), -1);
    // With three items, 3 is the last valid insertion index and 2 the last valid element index, so
    // 4 and 3 are each one too far.
    EXPECT_THROW(items.Insert(4, 0), std::out_of_range);
    EXPECT_THROW(items.RemoveAt(3), std::out_of_range);
    EXPECT_THROW(items[-1], std::out_of_range);
    items.ClearAndAddRange(std::vector<int>{});
    EXPECT_EQ(items.Count(), 0);
}

TEST(BaseCollectionTest, ClearOnPlayDecidesWhetherAuthoredItemsSurviveLoading) {
    for (bool clearOnPlay : {true, false}) {
        IntCollection items;
        items.clearOnPlay = clearOnPlay;
        // Fills the field directly, as authored data, so that only OnAfterLoad decides what
        // remains.
        items.list = {4, 5};
        items.OnAfterLoad();
        EXPECT_EQ(items.Count(), clearOnPlay ? 0 : 2);
    }
}

TEST(BaseCollectionTest, ChangingDuringAnEnumerationFailsItsNextStep) {
    IntCollection items;
    items.AddRange(std::vector<int>{1, 2, 3});
    int seen = 0;
    EXPECT_THROW(
        for (int item
             : items) {
            ++seen;
            if (item == 1)
                items.Add(4);
        },
        std::logic_error);
    // The Add itself succeeds and the loop fails on advancing, so the body has run once.
    EXPECT_EQ(seen, 1);
}

TEST(BaseCollectionTest, ChangesThroughTheListItselfAlsoFailARunningEnumeration) {
    using Change = void (*)(IntCollection&);
    // The replacement leaves the count at 3, so comparing sizes would not catch it. The field
    // changes go through no method of the collection.
    const std::pair<const char*, Change> changes[] = {
        {"List() append", [](IntCollection& c) { c.List().push_back(9); }},
        {"List() replace", [](IntCollection& c) { c.List()[2] = 9; }},
        {"field erase", [](IntCollection& c) { c.list.erase(c.list.begin()); }},
        {"field append", [](IntCollection& c) { c.list.push_back(9); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        IntCollection items;
        items.AddRange(std::vector<int>{1, 2, 3});
        int seen = 0;
        EXPECT_THROW(
            for (int item
                 : items) {
                ++seen;
                if (item == 1)
                    change(items);
            },
            std::logic_error);
        EXPECT_EQ(seen, 1);
    }
    // Reading through a const view leaves the walk alone.
    IntCollection items;
    items.AddRange(std::vector<int>{1, 2});
    int sum = 0;
    // The size is 2 at both steps: (1 + 2) + (2 + 2) = 7.
    for (int item : items)
        sum += item + static_cast<int>(std::as_const(items).List().size());
    EXPECT_EQ(sum, 7);
}

TEST(BaseCollectionTest, TypeIsTheItemType) {
    EXPECT_EQ(IntCollection().Type(), typeid(int));
    EXPECT_EQ(RewardCollection().Type(), typeid(RewardData));
    EXPECT_EQ(ObjectCollection().Type(), typeid(Engine::Object));
}

TEST(BaseCollectionTest, TextNamesTheItemTypeWithDots) {
    RewardCollection rewards;
    EXPECT_EQ(rewards.ToString(), "Collection<Kelvane.Collections.Testing.RewardData>(0)");
    ObjectCollection objects;
    // A null entry still counts as an item, hence the (1) in the text.
    objects.Add(nullptr);
    EXPECT_EQ(objects.ToString(), "Collection<Engine.Object>(1)");
}

}  // namespace
}  // namespace Kelvane::Collections
