/*
 * Resolves two on/off settings, each an optional player pick laid over a default, and pushes the
 * result out. The toggles, Restore and SetCaptionsDefault store their state first and then go
 * through Apply, which tells the listeners and rewrites the switches. Only the toggles also fire
 * onChange.
 */
#include "play/AccessChoices.h"

#include <string>

#include "play/Lamp.h"
#include "play/TextLang.h"

namespace bingo {

namespace {

void Write(const std::vector<Element*>& texts, const std::string& caption) {
    for (Element* text : texts) {
        if (text != nullptr && text->text) {
            text->text->text = caption;
        }
    }
}

}  // namespace

void AccessChoices::ToggleCalm() {
    // The pick is taken from the state in force: with a default of true and no pick, the first
    // switch stores false, and from then on the default no longer counts.
    calmPick_ = !Calm();
    Apply();
    if (onChange) {
        onChange();
    }
}

void AccessChoices::ToggleCaptions() {
    captionsPick_ = !Captions();
    Apply();
    if (onChange) {
        onChange();
    }
}

void AccessChoices::Restore(std::optional<bool> calmPick, std::optional<bool> captionsPick,
                            bool calmDefault, bool captionsDefault) {
    calmPick_ = calmPick;
    captionsPick_ = captionsPick;
    calmDefault_ = calmDefault;
    captionsDefault_ = captionsDefault;
    Apply();
}

void AccessChoices::SetCaptionsDefault(bool on) {
    // Under a pick the new default is stored but Captions() keeps its value.
    if (on != captionsDefault_) {
        captionsDefault_ = on;
        Apply();
    }
}

void AccessChoices::Show() {
    const int32_t id = language.GetLanguageId();
    Write(calmTexts, TextLang::TranslateText(Calm() ? kCalmOn : kCalmOff, id));
    Write(captionTexts, TextLang::TranslateText(Captions() ? kCaptionsOn : kCaptionsOff, id));
    for (Element* lamp : calmLamps) {
        Lamp::Set(lamp, Calm());
    }
    for (Element* lamp : captionLamps) {
        Lamp::Set(lamp, Captions());
    }
}

void AccessChoices::Apply() {
    if (onCalm) {
        onCalm(Calm());
    }
    if (onCaptions) {
        onCaptions(Captions());
    }
    Show();
}

}  // namespace bingo
