#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "play/Language.h"
#include "runtime/Element.h"

namespace bingo {

/// Calm mode and the caption line of the sounds, as the player has them. Each follows its
/// default (calm: the system's wish for reduced motion; captions: the sound being off) until
/// the player switches it, which is remembered and then holds. The switches' captions are
/// rewritten at every change.
class AccessChoices {
public:
    static constexpr const char* kCalmOn = "CALM MODE ON|MODO CALMO: SIM|MODO CALMO: SÍ";
    static constexpr const char* kCalmOff = "CALM MODE OFF|MODO CALMO: NÃO|MODO CALMO: NO";
    static constexpr const char* kCaptionsOn = "CAPTIONS ON|LEGENDAS: SIM|SUBTÍTULOS: SÍ";
    static constexpr const char* kCaptionsOff = "CAPTIONS OFF|LEGENDAS: NÃO|SUBTÍTULOS: NO";

    /// The texts of the switches, and their lamps, lit while on.
    std::vector<Element*> calmTexts;
    std::vector<Element*> captionTexts;
    std::vector<Element*> calmLamps;
    std::vector<Element*> captionLamps;
    Language language;
    /// Told the state in force whenever it may have changed.
    std::function<void(bool calm)> onCalm;
    std::function<void(bool captions)> onCaptions;
    /// Told after the player switched one, to remember it.
    std::function<void()> onChange;

    bool Calm() const { return calmPick_.value_or(calmDefault_); }
    bool Captions() const { return captionsPick_.value_or(captionsDefault_); }
    /// What the player switched; nothing while the default holds.
    std::optional<bool> CalmPick() const { return calmPick_; }
    std::optional<bool> CaptionsPick() const { return captionsPick_; }

    /// The player's commands: each turns the state in force over, applies, shows and reports.
    void ToggleCalm();
    void ToggleCaptions();

    /// Sets the picks remembered and the defaults, without reporting a change.
    void Restore(std::optional<bool> calmPick, std::optional<bool> captionsPick, bool calmDefault,
                 bool captionsDefault);
    /// The captions' default changed (the sound went off or on).
    void SetCaptionsDefault(bool on);
    /// Rewrites the switches' captions in the current language.
    void Show();

private:
    void Apply();

    std::optional<bool> calmPick_;
    std::optional<bool> captionsPick_;
    bool calmDefault_ = false;
    bool captionsDefault_ = false;
};

}  // namespace bingo
