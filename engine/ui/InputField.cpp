/*
 * Edits one line of UTF-8 text while the field is the selected object. A pointer press selects it
 * and starts editing; Update then applies typed text and edit keys each frame until submit,
 * cancel, lost selection or lost interactability ends it. Every change goes through SetText, which
 * cuts the text, refreshes the display and then tells listeners.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

bool IsContinuation(char c) {
    // UTF-8 bytes after the first of a character have the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// The text cut to at most `limit` code points (no cut for 0), without line breaks.
std::string Fit(const std::string& text, int limit) {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            continue;
        }
        // Only lead bytes are counted, so the cut never splits a character: with limit 2, "aéb"
        // keeps all three bytes of "aé".
        if (!IsContinuation(c)) {
            if (limit > 0 && count == limit) {
                break;
            }
            ++count;
        }
        out += c;
    }
    return out;
}

}  // namespace

void InputField::SetText(std::string text) {
    // Cutting before the comparison means that typing at the limit changes nothing and notifies
    // nobody.
    text = Fit(text, characterLimit);
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    UpdateDisplay();
    onValueChanged.Invoke(text_);
}

bool InputField::isFocused() const {
    const EventSystem* system = EventSystem::current();
    return editing_ && system != nullptr && system->currentSelectedGameObject() == &gameObject();
}

void InputField::OnPointerDown(PointerEventData&) {
    EventSystem* system = EventSystem::current();
    if (!IsInteractable() || system == nullptr) {
        return;
    }
    system->SetSelectedGameObject(&gameObject());
    // A further press during editing must not replace the text that cancel restores.
    if (!editing_) {
        editing_ = true;
        textAtFocus_ = text_;
    }
}

void InputField::Update() {
    if (!editing_) {
        return;
    }
    // Checked before input is read, so keys typed after the selection moved away do not reach this
    // field.
    if (!isFocused() || !IsInteractable()) {
        EndEdit();
        return;
    }
    if (!Input::typedText().empty()) {
        SetText(text_ + Input::typedText());
    }
    for (EditKey key : Input::editKeys()) {
        switch (key) {
            case EditKey::Backspace: {
                std::string shorter = text_;
                // Removes the trailing bytes and then the lead byte, so one press deletes one
                // whole code point; on empty text SetText finds no change.
                while (!shorter.empty() && IsContinuation(shorter.back())) {
                    shorter.pop_back();
                }
                if (!shorter.empty()) {
                    shorter.pop_back();
                }
                SetText(std::move(shorter));
                break;
            }
            case EditKey::Cancel:
                // Restoring first lets the end-of-edit listeners receive the restored text.
                // Returning drops the remaining keys of the frame.
                SetText(textAtFocus_);
                EndEdit();
                return;
            case EditKey::Submit:
                EndEdit();
                return;
        }
    }
}

void InputField::UpdateDisplay() {
    if (Text* shown = textComponent.Get()) {
        shown->SetText(text_);
    }
    if (Graphic* hint = placeholder.Get()) {
        hint->SetEnabled(text_.empty());
    }
}

void InputField::EndEdit() {
    editing_ = false;
    // Clears the selection only if it is still this field, so ending an edit after another object
    // was selected leaves that one selected.
    if (EventSystem* system = EventSystem::current(); system && system->currentSelectedGameObject() == &gameObject()) {
        system->SetSelectedGameObject(nullptr);
    }
    onEndEdit.Invoke(text_);
}

}  // namespace Engine
