#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"

namespace Engine::Testing {

// Interface tests: hooks installed, a 1080x1920 screen, helpers that build rectangles.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::Reset();
    }

    // A root overlay canvas with a scaler at the reference resolution.
    static Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* object = GameObject::Create(name);
        auto* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        object->AddComponent<CanvasScaler>();
        return *canvas;
    }

    // A rectangle of the given size centred in its parent.
    static RectTransform& MakeRect(const std::string& name, Transform& parent, Vector2 size = {100, 100}) {
        GameObject* object = GameObject::Create(name, &parent);
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        return *rect;
    }

    // The child's rectangle measured from its parent's top-left corner (x right, y down), in the parent's units.
    static Rect FromTopLeft(const RectTransform& child) {
        const auto& parent = static_cast<const RectTransform&>(*child.parent());
        const Rect p = parent.rect();
        const Rect c = child.rect();
        const Vector3 at = child.localPosition();
        return Rect(at.x + c.xMin() - p.xMin(), p.yMax() - (at.y + c.yMax()), c.width, c.height);
    }
};

}  // namespace Engine::Testing
