/*
 * Tests a node of keyed values in memory, without files: typed reads, defaults, and objects that
 * write themselves into a node and read themselves back. Nodes are held by shared pointer, so
 * several checks compare addresses to show that the same node is kept.
 */
#include <gtest/gtest.h>

#include "framework/storage/PersistentData.h"

namespace Kelvane::DataStorage {
namespace {

// Keeps a score and a name in its own node.
class Profile : public IDataPersistent {
public:
    std::string Key() const override { return "profile"; }
    void LoadData(PersistentData& data) override {
        // The fallback -1 differs from the initial 0, so a load from a node without a score would
        // be noticeable.
        score = data.Get<int>("score", -1);
        name = data.Get<std::string>("name", "");
    }
    void StoreData(PersistentData& data) override {
        data.Set("score", score);
        data.Set("name", Value(name));
    }
    int score = 0;
    std::string name;
};

TEST(PersistentDataTest, TypedReadsAndReplacement) {
    PersistentData data;
    EXPECT_EQ(data.Get<int>("missing", 4), 4);
    int value = 9;
    EXPECT_FALSE(data.TryGet("missing", value));
    // A failed TryGet resets its output: the 9 set before becomes 0.
    EXPECT_EQ(value, 0);
    data.Set("k", 1.5);
    data.Set("k", Value(std::string("now text")));  // another kind replaces the value
    EXPECT_EQ(data.Get<std::string>("k", ""), "now text");
    // The default covers a missing key. A value of another kind that cannot be converted throws
    // instead.
    EXPECT_THROW(data.Get<int>("k", 0), std::exception);
    data.Remove("k");
    data.Remove("k");  // absent: no error
    EXPECT_FALSE(data.ContainsKey("k"));
}

TEST(PersistentDataTest, GetOrCreateStoresTheDefaultOnlyWhenMissing) {
    PersistentData data;
    // Stored as 64 bits and read as int: integer widths convert, unlike the text above.
    data.Set("level", std::int64_t{3});
    EXPECT_EQ(data.GetOrCreate<int>("level"), 3);
    EXPECT_EQ(data.GetOrCreate<int>("count"), 0);
    // Looks into the map to show that the default was really stored, as a 32-bit integer.
    EXPECT_TRUE(std::holds_alternative<std::int32_t>(data.data.at("count")));
    // The default for a node is a new node rather than null, and the second call has to find that
    // same one.
    const PersistentDataPtr node = data.GetOrCreate<PersistentDataPtr>("node");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(data.GetOrCreate<PersistentDataPtr>("node"), node);
}

TEST(PersistentDataTest, NodesStoreAndLoadTheirOwners) {
    PersistentData root;
    Profile profile;
    profile.score = 12;
    profile.name = "ana";

    root.Store("slot", profile);
    root.Store(profile, false);  // under the profile's key
    Profile loaded;
    root.Load("slot", loaded);
    EXPECT_EQ(loaded.score, 12);
    // Resets the object, so the name checked next can only come from this load.
    loaded = Profile();
    root.Load(loaded, false);
    EXPECT_EQ(loaded.name, "ana");

    // With true the fields go directly among the root's own keys, so "score" is readable there
    // without a child node.
    root.Store(profile, true);  // into the root node itself
    EXPECT_EQ(root.Get<int>("score", 0), 12);
    loaded = Profile();
    root.Load(loaded, true);
    EXPECT_EQ(loaded.score, 12);

    Profile untouched;
    untouched.score = 5;
    root.Set("plain", 1);
    // Had LoadData run on an empty node, the score would have become -1 instead of staying 5.
    root.Load("plain", untouched);    // not a node: nothing happens
    root.Load("missing", untouched);  // absent: nothing happens
    EXPECT_EQ(untouched.score, 5);
}

TEST(PersistentDataTest, ClearMaintainChildrenKeepsTheTreeAndDropsLeaves) {
    PersistentData root;
    root.Set("leaf", 1);
    auto child = std::make_shared<PersistentData>();
    child->Set("a", true);
    auto grandchild = std::make_shared<PersistentData>();
    grandchild->Set("b", 2.0);
    child->Set("grandchild", grandchild);
    root.Set("child", child);

    // Works down the tree: the root loses "leaf" and keeps "child", the child loses "a" and keeps
    // "grandchild", and the grandchild loses "b" and ends up empty. The nodes stay the same
    // objects, so pointers to them remain good.
    root.ClearMaintainChildren();
    EXPECT_EQ(root.data.size(), 1u);
    EXPECT_EQ(child->data.size(), 1u);
    EXPECT_TRUE(grandchild->data.empty());
    EXPECT_EQ(root.Get<PersistentDataPtr>("child", nullptr), child);
}

}  // namespace
}  // namespace Kelvane::DataStorage
