#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationTracks.h"
#include "engine/anim/Skeleton.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Texture2D;

// The triangles of a posed skeleton: one quad per slot that shows an attachment, in draw order.
struct SkeletonGeometry {
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;

    void Clear();
};

// The playing skeleton shared by the world-space and the interface components: an instance of the authored skeleton,
// its animation tracks and the settings they play with. Built from the authored fields the first time it is used
// and again whenever `skeletonData` changes; with no skeleton data every operation does nothing.
class SkeletonPlayer {
public:
    SkeletonPlayer() = default;
    // A copy takes the authored settings; its skeleton and tracks are built afresh.
    SkeletonPlayer(const SkeletonPlayer& other);
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;
    virtual ~SkeletonPlayer();

    const SkeletonAsset* skeletonData = nullptr;
    std::string initialSkin;
    // Played on track 0 when the skeleton is built.
    std::string startingAnimation;
    // The loop flag SetAnimationName plays with.
    bool loop = false;
    // Multiplies the frame time for every track.
    float timeScale = 1.0f;
    // Plays on real time instead of game time (keeps running while the game is paused).
    bool unscaledTime = false;
    // The skeleton was drawn facing the other way: it starts with a negative horizontal scale.
    bool initialFlipX = false;

    Skeleton* skeleton();
    AnimationTracks* tracks();
    // Builds the skeleton and tracks from the authored fields again (setup pose, initial skin and animation).
    void Rebuild();

    // The animation on track 0; empty when it plays nothing.
    std::string_view animationName() const;
    // Plays the animation on track 0 with `loop`. The animation already playing with the same loop flag keeps
    // running; an empty name clears the track; a name the skeleton does not have changes nothing (logged).
    void SetAnimationName(std::string_view name);
    // Seconds of an animation, 0 when the skeleton or the animation is missing.
    float GetAnimationDuration(std::string_view name) const;

    // Advances the tracks by `delta` seconds times `timeScale` and poses the skeleton.
    void Advance(float delta);
    // The frame's delta on the clock the player uses.
    float FrameDelta() const;

    // The posed skeleton's quads in its own units; each slot sits `depthStep` further along -z than the one before.
    void BuildGeometry(SkeletonGeometry& geometry, float depthStep) const;
    // The atlas texture the geometry samples; null without skeleton data.
    Texture2D* atlasTexture() const;

private:
    void EnsureBuilt();

    const SkeletonAsset* built_ = nullptr;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationTracks> tracks_;
};

}  // namespace Engine
