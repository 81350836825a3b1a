#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class RectTransform;
}

namespace Kelvane::UI::Layouts {

class VerticalLayoutGroupCustom;

// One item of a VerticalLayoutGroupCustom: shown at full scale or hidden at zero scale, with its group moving the
// items after it. Its tweens run under ids made from `tweenId`, so two items with the same id share them.
class VerticalLayoutItem : public Core::BaseMono {
public:
    std::string tweenId;
    float extraHeight = 0;
    Engine::Handle<VerticalLayoutGroupCustom> group;
    Engine::Handle<Engine::RectTransform> rt;
    float targetY = 0;

    static constexpr float kDuration = 0.75f;

    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    float Height() const { return height_; }
    bool Showing() const { return showing_; }

    // Finds the group above when none is set, then initialises it.
    void Init();
    // Called by the group: reads the rectangle's height and place, and counts as shown.
    void Setup();
    void MoveY(float dy, bool animated);

    void Show(bool animated, bool groupAnimated, std::function<void()> onCompleted = {});
    void Hide(bool animated, bool groupAnimated, std::function<void()> onCompleted = {});
    void Toggle(bool show, bool animated, bool groupAnimated, std::function<void()> onCompleted = {});
    // Animated, group animated, no callback.
    void Show();
    void Hide();
    // Animated: over kDuration, calling onCompleted at the end; otherwise at once, without the callback.
    void Scaling(const Engine::Vector3& scale, bool animated, std::function<void()> onCompleted = {});

private:
    int index_ = 0;
    float height_ = 0;
    bool showing_ = false;
};

}  // namespace Kelvane::UI::Layouts
