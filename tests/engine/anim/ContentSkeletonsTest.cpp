#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAsset.h"

namespace Test {
namespace {

using Engine::SkeletonAsset;

std::unique_ptr<SkeletonAsset> LoadContentSkeleton(const std::string& name) {
    std::string error;
    auto asset =
        SkeletonAsset::Load(std::string(TORVASK_SOURCE_DIR) + "/content/skeletons/" + name + ".json", name, error);
    EXPECT_NE(asset, nullptr) << error;
    return asset;
}

float Duration(const SkeletonAsset& asset, const char* animation) {
    const Engine::SkeletalClip* clip = asset.FindAnimation(animation);
    return clip ? clip->duration : 0.0f;
}

// The characters' skeletons carry every animation the fighters' states and actions play by name.
TEST(ContentSkeletonsTest, EveryCharacterHasTheAnimationsItsStatesAndActionsPlay) {
    struct Case {
        const char* skeleton;
        std::vector<const char*> animations;
    };
    const Case cases[] = {
        {"hero", {"idle", "walk", "run", "dead", "hit", "dance"}},
        {"zombie", {"idle", "walk", "run", "dead", "hit", "attack"}},
        {"bomber", {"idle", "walk", "run", "dead", "hit", "attack"}},
        {"slasher", {"idle", "walk", "run", "dead", "hit", "charge", "attack"}},
        {"gunner", {"idle", "walk", "run", "dead", "hit"}},
        {"boss", {"idle", "walk", "run", "dead", "hit", "charge", "attack", "appear"}},
    };
    for (const Case& c : cases) {
        auto asset = LoadContentSkeleton(c.skeleton);
        if (!asset)
            continue;
        for (const char* animation : c.animations) {
            EXPECT_GT(Duration(*asset, animation), 0.0f) << c.skeleton << " lacks \"" << animation << "\"";
        }
    }
}

TEST(ContentSkeletonsTest, TimingsFitTheGamesRules) {
    auto hero = LoadContentSkeleton("hero");
    auto zombie = LoadContentSkeleton("zombie");
    ASSERT_TRUE(hero && zombie);
    // The body is removed after half the dead animation; a revive comes 2 s after death and must find it.
    EXPECT_GT(Duration(*hero, "dead") / 2.0f, 2.0f);
    // The giant side weapon swaps between these two skins.
    EXPECT_NE(hero->FindSkin("skin1"), nullptr);
    EXPECT_NE(hero->FindSkin("skin2"), nullptr);
    // The bite lands 0.25 s after its animation starts at 1.5 times speed, within the animation.
    EXPECT_GT(Duration(*zombie, "attack") / 1.5f, 0.25f);
}

}  // namespace
}  // namespace Test
