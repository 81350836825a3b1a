#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

// A timeline of tweens and callbacks played as one tween. Tweens are placed after the current end (Append), beside
// the last placed one (Join) or at a time (Insert); intervals extend the timeline and callbacks run when the playhead
// first passes their time in each forward pass. The sequence's ease (linear unless chosen) shapes the whole
// timeline. A sequence is built before it starts; a tween added to it belongs to it from then on and is advanced,
// killed and completed only through it (its own update mode is ignored, endless loops play once).
class Sequence final : public TweenOptions<Sequence> {
public:
    Sequence();
    ~Sequence() override;

    Sequence& Append(Tween& tween);
    Sequence& Join(Tween& tween);
    Sequence& Insert(float time, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    struct Entry {
        float start = 0.0f;
        float end = 0.0f;
        Tween* tween = nullptr;  // null for a callback
        std::function<void()> callback;
        bool fired = false;
    };

    bool Open(const char* operation) const;
    bool Adopt(Tween& tween);
    void Place(float start, Tween& tween);
    void PlaceCallback(float time, std::function<void()> callback);

    void Begin() override;
    void ApplyEased(float eased, int loop) override;
    void OnLoopBegin(int loop) override;
    void ResetPass() override;
    // A new forward pass of this sequence: its callbacks and its tweens' completions may run again.
    void ResetChildren();
    // Moves the first `limit` entries' tweens from the current time to `to`: forwards in start order, backwards in
    // reverse order. Entries are sorted by start, so those past the limit start at `to` or later.
    void MoveTweens(float to, size_t limit = std::numeric_limits<size_t>::max());

    std::vector<Entry> entries_;
    float lastStart_ = 0.0f;
    float time_ = 0.0f;
};

}  // namespace Engine
