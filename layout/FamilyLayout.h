#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

#include "layout/FamilyPlace.h"
#include "layout/LayoutFamily.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"
#include "runtime/UiScaler.h"
#include "shell/ScreenRatio.h"

namespace bingo {

/// Shows the screens in the layout family that fits the screen: it follows the screen's shape
/// and its size in CSS px at every frame, and on a change of family (or of the screen within
/// one) moves, sizes and scales the elements its tables name, and sets the scaler to the
/// family's canvas. Nothing is rebuilt, so whatever runs on the screens goes on untouched.
/// The wide family is the builders' own layout under the screen-ratio stretch: leaving
/// another family puts back every value that the tables changed.
class FamilyLayout : public ScreenObject {
public:
    /// Layout references. Without a table a family shows the wide layout.
    UiScaler* scaler = nullptr;
    ScreenRatio* ratio = nullptr;
    const FamilyTable* compact = nullptr;
    const FamilyTable* portrait = nullptr;
    /// Called after each change of family, with the new one.
    std::function<void(LayoutFamily)> onChange;

    void OnCreate() override;
    void Tick(float dt) override;
    /// The screen changes with the input (a resize), which wakes the loop.
    double ChangesIn() const override { return kNever; }

    /// The family shown; wide before the first frame.
    LayoutFamily Family() const { return family_; }
    /// Applies the family now, whatever the screen: for tests and pictures.
    void Follow();

    /// The elements a path names under from ("name", "name#k", joined by '/').
    static void Resolve(Element& from, std::string_view path, std::vector<Element*>& out);

private:
    /// What the builders gave an element.
    struct Saved {
        Vec3 position;
        Vec2 size;
        Vec3 scale;
        float fontSize = 0.0f;
        TextWrap wrap = TextWrap::None;
        TextAlign align;
        bool shown = true;
    };

    const FamilyTable* TableOf(LayoutFamily family) const;
    void Capture();
    void Restore();
    /// Visits every place of the tables with the elements it names.
    template <class Visit>
    void ForEachPlaced(std::initializer_list<const FamilyTable*> tables, const Visit& visit);
    void Fit(const FamilyTable* table);
    void Apply(const FamilyTable& table, bool withShown);
    void ApplyPlace(const Place& place, Element& e, bool withShown) const;

    LayoutFamily family_ = LayoutFamily::Wide;
    bool applied_ = false;
    int32_t width_ = 0;
    int32_t height_ = 0;
    float pixelRatio_ = 0.0f;
    float wideWidth_ = 0.0f;
    float wideHeight_ = 0.0f;
    Vec2 canvas_;  // the visible canvas, in layout units
    std::map<const Element*, Saved> saved_;
    // For elements made after the capture, clones of the place's first element.
    std::map<const Place*, Saved> first_;
};

}  // namespace bingo
