#pragma once

#include "screens/run/RunEndPopup.h"

namespace Torvask::UI {

// The end of a won run: the rewards, the win animation, and the way home.
class WinPopup : public RunEndPopup {
public:
    Engine::AudioClip* winAudio = nullptr;

    // The continue button: only its first click counts.
    void OnContinueClicked();
    void CleanUp() override;

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;
    void AfterShown() override;
    void AfterDismissed() override;

private:
    Engine::Coroutine Reveal();

    bool _clickedContinue = false;
};

}  // namespace Torvask::UI
