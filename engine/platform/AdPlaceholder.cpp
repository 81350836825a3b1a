/*
 * Builds advertisements as ordinary game objects on a root canvas of their own, with an
 * AdPlaceholder on the root. Taps reach that component through AdPlaceholderTap callbacks on the
 * boxes below the root, which hold a plain pointer to it and call Click or Close. Update drives
 * the countdown of a full-screen advertisement; a banner leaves counting_ false, so its Update
 * returns at once. What happens is passed to the owner through the callbacks in Events, and an
 * empty callback is skipped.
 */
#include "engine/platform/AdPlaceholder.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// Above every canvas of the game.
constexpr int kSortingOrder = 32000;

// The size adds to the span between the anchors. The shade, anchored from (0, 0) to (1, 1) with
// size 0, therefore fills its parent, while a box with both anchors at 0.5 measures exactly the
// given size.
RectTransform& AddRect(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
    RectTransform* rect = object.AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return *rect;
}

GameObject& Box(Transform& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                Vector2 size, Color color) {
    GameObject* object = GameObject::Create(name, &parent);
    AddRect(*object, anchorMin, anchorMax, position, size);
    object->AddComponent<Image>()->SetColor(color);
    return *object;
}

Text& Label(Transform& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, float fontSize,
            const std::string& text, Color color = Color(1, 1, 1, 1)) {
    GameObject* object = GameObject::Create(name, &parent);
    AddRect(*object, anchor, anchor, position, size);
    Text* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(color);
    // A label lies over the box that takes the tap. The "X" is as large as its 150 by 150 button,
    // so it would catch the presses meant for the button.
    label->SetRaycastTarget(false);
    return *label;
}

GameObject& Root(const char* name) {
    GameObject* root = GameObject::Create(name);
    // The advertisement outlives a scene change and stays until Close destroys it.
    DontDestroyOnLoad(root);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    // With 0 the scale follows the screen's width alone. The canvas is then 1080 units wide on any
    // screen, so the 960 wide banner fits whatever the height.
    scaler->SetMatchWidthOrHeight(0);
    // Taps need an event system; a scene without one gets it here.
    if (!EventSystem::current())
        root->AddComponent<EventSystem>();
    return *root;
}

}  // namespace

// The close button works from the start. Closing early reports closed without countdownEnded, and
// the end of the countdown leaves the advertisement open until it is closed.
AdPlaceholder& AdPlaceholder::ShowFullScreen(const std::string& title, float seconds, bool rewarded, Events events) {
    GameObject& root = Root("Advertisement");
    AdPlaceholder* ad = root.AddComponent<AdPlaceholder>();
    ad->events_ = std::move(events);
    ad->remaining_ = seconds;
    ad->counting_ = true;
    ad->rewarded_ = rewarded;
    Transform& top = root.transform();

    // The whole screen takes the taps, so nothing under the advertisement can be pressed.
    GameObject& shade = Box(top, "Shade", {0, 0}, {1, 1}, {0, 0}, {0, 0}, Color(0.03f, 0.03f, 0.05f, 0.97f));
    GameObject& body =
        Box(shade.transform(), "Body", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 1300}, Color(0.16f, 0.42f, 0.62f, 1));
    body.AddComponent<AdPlaceholderTap>()->tapped = [ad] { ad->Click(); };
    Label(body.transform(), "Sponsor", {0.5f, 1}, {0, -120}, {860, 110}, 54, "ADVERTISEMENT",
          Color(0.85f, 0.92f, 1, 1));
    Label(body.transform(), "Title", {0.5f, 0.5f}, {0, 80}, {860, 200}, 72, title);
    ad->countdown_ = Handle<Text>(&Label(body.transform(), "Countdown", {0.5f, 0.5f}, {0, -140}, {860, 120}, 56, ""));

    GameObject& close =
        Box(shade.transform(), "Close", {1, 1}, {1, 1}, {-110, -110}, {150, 150}, Color(0.9f, 0.9f, 0.92f, 1));
    close.AddComponent<AdPlaceholderTap>()->tapped = [ad] { ad->Close(); };
    Label(close.transform(), "Cross", {0.5f, 0.5f}, {0, 0}, {150, 150}, 80, "X", Color(0.1f, 0.1f, 0.12f, 1));
    // Needs the fields and the label set above. It fills the label at once: 5 seconds read "Reward
    // in 5 s" or "5 s" before the first Update.
    ad->ShowCountdown();
    return *ad;
}

AdPlaceholder& AdPlaceholder::ShowBanner(float verticalAnchor, float horizontalAnchor, Events events) {
    GameObject& root = Root("Banner");
    AdPlaceholder* ad = root.AddComponent<AdPlaceholder>();
    ad->events_ = std::move(events);
    const Vector2 anchor(horizontalAnchor, verticalAnchor);
    GameObject& strip = Box(root.transform(), "Strip", anchor, anchor, {0, 0}, {960, 150}, Color(0.2f, 0.2f, 0.24f, 1));
    // With the pivot on the anchor the strip lies inside the screen. At vertical anchor 1 its top
    // edge meets the top of the screen; a centred pivot would push half of its 150 units out.
    strip.GetComponent<RectTransform>()->SetPivot(anchor);
    strip.AddComponent<AdPlaceholderTap>()->tapped = [ad] { ad->Click(); };
    Label(strip.transform(), "Text", {0.5f, 0.5f}, {0, 0}, {940, 140}, 48, "Banner advertisement");
    return *ad;
}

void AdPlaceholder::Update() {
    if (!counting_)
        return;
    // Unscaled time keeps the countdown running while the game's own time is paused or slowed.
    remaining_ -= Time::unscaledDeltaTime();
    if (remaining_ > 0) {
        ShowCountdown();
        return;
    }
    remaining_ = 0;
    // Cleared before the callback, so countdownEnded is called once. The callback comes last
    // because it may close the advertisement.
    counting_ = false;
    ShowCountdown();
    if (events_.countdownEnded)
        events_.countdownEnded();
}

void AdPlaceholder::ShowCountdown() {
    Text* countdown = countdown_.Get();
    if (!countdown)
        return;
    // Rounding up shows 2.1 seconds as 3 and keeps "1 s" on screen until the time has run out.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    if (!counting_) {
        countdown->SetText(rewarded_ ? "Reward earned" : "");
    } else {
        countdown->SetText((rewarded_ ? "Reward in " : "") + std::to_string(seconds) + " s");
    }
}

void AdPlaceholder::Close() {
    // A second call finds the object no longer alive and returns, so closed is not reported twice.
    if (!gameObject().IsAlive())
        return;
    // events_ is read after this call, so the order relies on Destroy leaving the component in
    // memory until Close returns.
    Destroy(&gameObject());
    if (events_.closed)
        events_.closed();
}

void AdPlaceholder::Click() {
    if (events_.clicked)
        events_.clicked();
}

}  // namespace Engine
