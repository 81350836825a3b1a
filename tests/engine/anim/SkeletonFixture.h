#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAsset.h"

namespace Test {

// A small skeleton: body on the root, an arm on the body turned by 90 degrees; a second skin with a bigger torso;
// "walk" (1 s: linear body rotation, stepped body translation, events at 0, 0.5 and 1), "jump" (0.5 s of scale),
// "hit" (arm turned a further 45 degrees) and an empty animation.
inline const char* kTestSkeleton = R"({
    // comments are allowed
    "bones": [
        { "name": "root" },
        { "name": "body", "parent": "root", "y": 1 },
        { "name": "arm", "parent": "body", "x": 1, "rotation": 90 }
    ],
    "slots": [
        { "name": "body", "bone": "body", "attachment": "torso", "color": "#FF0000" },
        { "name": "arm", "bone": "arm", "attachment": "hand" }
    ],
    "skins": {
        "default": {
            "body": { "torso": { "width": 2, "height": 1 } },
            "arm": { "hand": { "width": 0.5, "height": 0.5, "x": 0.25, "texture": "art/hand.png" } }
        },
        "big": { "body": { "torso": { "width": 4, "height": 2, "color": "blue" } } }
    },
    "animations": {
        "walk": {
            "duration": 1,
            "bones": {
                "body": {
                    "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ],
                    "translate": [ { "time": 0, "x": 0, "y": 0, "curve": "stepped" }, { "time": 0.5, "x": 1, "y": 0 } ]
                }
            },
            "events": [ { "name": "end", "time": 1 }, { "name": "left", "time": 0 }, { "name": "right", "time": 0.5 } ]
        },
        "jump": { "duration": 0.5, "bones": { "body": { "scale": [ { "time": 0 }, { "time": 0.5, "x": 2, "y": 3 } ] } } },
        "hit": { "duration": 0.25, "bones": { "arm": { "rotate": [ { "time": 0, "angle": 45 } ] } } },
        "empty": { "duration": 0 }
    }
})";

inline std::unique_ptr<Engine::SkeletonAsset> ParseSkeleton(const std::string& text) {
    std::string error;
    auto asset = Engine::SkeletonAsset::Parse(nlohmann::json::parse(text, nullptr, true, true), "test", error);
    EXPECT_TRUE(asset) << error;
    return asset;
}

}  // namespace Test
