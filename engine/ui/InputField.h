#pragma once

#include <string>

#include "engine/content/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Graphic;
class Text;

// One line of text entry. A press focuses it (the event system's selected object); while focused it takes the
// keyboard's text and editing keys: backspace deletes the last character, submit ends the edit, cancel restores the
// text the edit began with and ends it. Losing focus ends the edit too. `textComponent` shows the text and
// `placeholder` shows while it is empty.
class InputField : public Selectable, public IPointerDownHandler {
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    // Most characters (code points) the text may hold; 0 for no limit.
    int characterLimit = 0;
    CallbackList<std::string> onValueChanged;
    CallbackList<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit), shows it and runs onValueChanged when it changed.
    void SetText(std::string text);
    bool isFocused() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void Update() override;
    void OnEnable() override { UpdateDisplay(); }

private:
    void UpdateDisplay();
    void EndEdit();

    std::string text_;
    std::string textAtFocus_;
    bool editing_ = false;
};

}  // namespace Engine
