#pragma once

#include <string>

namespace Engine {
class Registry;
}

// The rows of one baked clip in the baked texture and how it plays: rows `frameStart` to `frameEnd` (inclusive),
// `duration` seconds long at speed 1.
class ClipData {
public:
    ClipData() = default;
    ClipData(std::string name, float duration, int frameStart, int frameEnd, float speed, bool loop, bool isDefault)
        : name_(std::move(name)),
          duration_(duration),
          frameStart_(frameStart),
          frameEnd_(frameEnd),
          speed_(speed),
          loop_(loop),
          isDefault_(isDefault) {}

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    int frameStart() const { return frameStart_; }
    int frameEnd() const { return frameEnd_; }
    float speed() const { return speed_; }
    bool loop() const { return loop_; }
    bool isDefault() const { return isDefault_; }
    void SetDefault(bool isDefault) { isDefault_ = isDefault; }

    static void Reflect(Engine::Registry& registry);

private:
    std::string name_;
    float duration_ = 0;
    int frameStart_ = 0;
    int frameEnd_ = 0;
    float speed_ = 1;
    bool loop_ = false;
    bool isDefault_ = false;
};
