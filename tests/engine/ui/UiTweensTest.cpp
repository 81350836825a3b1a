/*
 * Runs UiTweens shortcuts against freshly made components under one canvas, checks the value
 * halfway, then destroys the object and checks that no tween is left. A table supplies the
 * starters, and each starter hands back a reader for the value it tweens, so one loop can drive
 * graphics and canvas groups alike.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace Engine {
namespace {

class UiTweensTest : public Testing::UiTest {};

TEST_F(UiTweensTest, ShortcutsTweenTheirComponentAndDieWithIt) {
    struct Case {
        const char* name;
        // Starts the tween on a fresh object and reads the tweened value back.
        std::function<std::function<float()>(GameObject&)> start;
        float end;
    };
    const Case cases[] = {
        {"canvas group alpha",
         [](GameObject& o) {
             auto* group = o.AddComponent<CanvasGroup>();
             UiTweens::Fade(*group, 0.0f, 1.0f).SetEase(Ease::Linear);
             return std::function<float()>([group] { return group->alpha(); });
         },
         0.0f},
        {"graphic alpha",
         [](GameObject& o) {
             auto* image = o.AddComponent<Image>();
             // Distinct channels let the reader notice a fade that touches more than alpha: green
             // has to stay at 0.25.
             image->SetColor(Color(0.5f, 0.25f, 1.0f, 1.0f));
             UiTweens::Fade(*image, 0.0f, 1.0f).SetEase(Ease::Linear);
             return std::function<float()>([image] {
                 EXPECT_EQ(image->color().g, 0.25f);
                 return image->color().a;
             });
         },
         0.0f},
        {"graphic colour",
         [](GameObject& o) {
             auto* image = o.AddComponent<Image>();
             UiTweens::ToColor(*image, Color(0, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
             return std::function<float()>([image] { return image->color().r; });
         },
         0.0f},
        {"image fill",
         [](GameObject& o) {
             auto* image = o.AddComponent<Image>();
             image->SetType(ImageType::Filled);
             UiTweens::Fill(*image, 0.0f, 1.0f).SetEase(Ease::Linear);
             return std::function<float()>([image] { return image->fillAmount(); });
         },
         0.0f},
    };
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        RectTransform& rect = MakeRect(c.name, canvas.transform());
        auto read = c.start(rect.gameObject());
        // 30 frames are half of the one-second tween. With linear easing a value going from 1 to 0
        // stands at 0.5, and the tolerance of 0.02 is slightly more than one frame's change
        // (1/60).
        StepFrames(30);
        EXPECT_NEAR(read(), 0.5f, 0.02f) << c.name;
        Destroy(&rect.gameObject());
        // Only about 31 of the tween's 60 frames have passed by now, so a count of zero cannot
        // come from the tween finishing by itself.
        StepFrames(1);
        EXPECT_EQ(Tweens::ActiveCount(), 0) << c.name;
    }
}

}  // namespace
}  // namespace Engine
