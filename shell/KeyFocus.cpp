#include "shell/KeyFocus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "runtime/Stage.h"

namespace bingo {

namespace {

// An arrow prefers a button straight ahead: a step sideways counts this much more.
constexpr float kSidewaysWeight = 2.0f;

}  // namespace

bool KeyFocus::Keeps(const Element* button) {
    return button != nullptr && button->button && button->button->pressable &&
           button->IsShownInTree();
}

bool KeyFocus::Takes(const Element* button) {
    return Keeps(button) && !button->button->looksDisabled;
}

Element* KeyFocus::Focused() const {
    if (focused_ < 0 || focused_ >= static_cast<int32_t>(buttons.size())) {
        return nullptr;
    }
    Element* button = buttons[static_cast<size_t>(focused_)];
    return Keeps(button) ? button : nullptr;
}

void KeyFocus::Settle() {
    if (Focused() != nullptr) {
        return;
    }
    for (auto fits : {&KeyFocus::Takes, &KeyFocus::Keeps}) {
        for (size_t k = 0; k < buttons.size(); ++k) {
            if (fits(buttons[k])) {
                focused_ = static_cast<int32_t>(k);
                return;
            }
        }
    }
}

void KeyFocus::Focus(const Element* button) {
    for (size_t k = 0; k < buttons.size(); ++k) {
        if (buttons[k] == button && button != nullptr) {
            focused_ = static_cast<int32_t>(k);
            return;
        }
    }
}

void KeyFocus::Move(Direction direction) {
    revealed_ = true;
    Settle();
    const Element* from = Focused();
    if (from == nullptr) {
        return;
    }
    const Vec2 here = BoxOf(*from).centre;
    float best = std::numeric_limits<float>::max();
    int32_t choice = -1;
    for (size_t k = 0; k < buttons.size(); ++k) {
        const Element* to = buttons[k];
        if (to == from || !Takes(to)) {
            continue;
        }
        const Vec2 there = BoxOf(*to).centre;
        const float dx = there.x - here.x;
        const float dy = there.y - here.y;  // y up
        float ahead = 0.0f;
        float sideways = 0.0f;
        switch (direction) {
            case Direction::LEFT:
                ahead = -dx;
                sideways = std::fabs(dy);
                break;
            case Direction::RIGHT:
                ahead = dx;
                sideways = std::fabs(dy);
                break;
            case Direction::UP:
                ahead = dy;
                sideways = std::fabs(dx);
                break;
            case Direction::DOWN:
                ahead = -dy;
                sideways = std::fabs(dx);
                break;
        }
        if (ahead <= 1.0f) {
            continue;
        }
        const float score = ahead + kSidewaysWeight * sideways;
        if (score < best) {
            best = score;
            choice = static_cast<int32_t>(k);
        }
    }
    if (choice >= 0) {
        focused_ = choice;
    }
}

void KeyFocus::Next() {
    revealed_ = true;
    Settle();
    const auto count = static_cast<int32_t>(buttons.size());
    for (int32_t step = 1; step <= count; ++step) {
        const int32_t k = (focused_ + step) % count;
        if (Takes(buttons[static_cast<size_t>(k)])) {
            focused_ = k;
            return;
        }
    }
}

bool KeyFocus::Press() {
    Settle();
    Element* button = Focused();
    Stage* stage = GetStage();
    return button != nullptr && stage != nullptr && stage->Click(*button);
}

KeyFocus::Box KeyFocus::BoxOf(const Element& button) const {
    // Buttons are neither turned nor mirrored: positions and scales add up to the root.
    Vec2 centre{button.position.x, button.position.y};
    Vec2 size = button.size;
    const Element* root = &GetElement();
    for (const Element* e = button.Parent(); e != nullptr && e != root; e = e->Parent()) {
        centre = {e->position.x + e->scale.x * centre.x, e->position.y + e->scale.y * centre.y};
        size = {size.x * e->scale.x, size.y * e->scale.y};
    }
    return {centre, {size.x * button.scale.x, size.y * button.scale.y}};
}

void KeyFocus::Tick(float dt) {
    time_ += dt;
    if (const Stage* stage = GetStage()) {
        Focus(stage->ClickedButton());
    }
    Settle();
    Place();
}

void KeyFocus::Place() {
    if (frame == nullptr) {
        return;
    }
    const Element* button = Focused();
    frame->SetShown(revealed_ && button != nullptr);
    if (button == nullptr || frame->ChildCount() < 4) {
        return;
    }
    const Box box = BoxOf(*button);
    const float w = box.size.x + 2.0f * kMargin;
    const float h = box.size.y + 2.0f * kMargin;
    frame->SetPosition(box.centre.x, box.centre.y);
    frame->SetSize(w, h);
    const float r = CornerRadius(box.size);
    const float t = kThickness;
    // The sides run between the corners, a little into them so that no seam shows where a
    // corner's pixels were rounded; each corner is the top-left one turned.
    const float across = std::max(w - 2.0f * r + 2.0f * kSeam, 0.0f);
    const float down = std::max(h - 2.0f * r + 2.0f * kSeam, 0.0f);
    frame->Child(0)->SetPosition(0.0f, (h - t) / 2.0f);
    frame->Child(0)->SetSize(across, t);
    frame->Child(1)->SetPosition(0.0f, -(h - t) / 2.0f);
    frame->Child(1)->SetSize(across, t);
    frame->Child(2)->SetPosition(-(w - t) / 2.0f, 0.0f);
    frame->Child(2)->SetSize(t, down);
    frame->Child(3)->SetPosition((w - t) / 2.0f, 0.0f);
    frame->Child(3)->SetSize(t, down);
    const std::array<Vec2, 4> corners{{{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}}};
    for (int32_t k = 0; k < 4 && 4 + k < frame->ChildCount(); ++k) {
        Element& corner = *frame->Child(4 + k);
        const Vec2 side = corners[static_cast<size_t>(k)];
        corner.SetPosition(side.x * (w - r) / 2.0f, side.y * (h - r) / 2.0f);
        corner.SetSize(r, r);
        corner.SetRotation(-90.0f * static_cast<float>(k));  // clockwise round the frame
    }
    if (!revealed_) {
        return;  // no pulse for a frame nobody sees
    }
    // A slow pulse of its light draws the eye without flicker; opaque, so that the parts
    // that overlap look as one.
    const float light =
        0.85f + 0.15f * std::sin(2.0f * std::numbers::pi_v<float> * time_ / kPulseSeconds);
    const Color pulsed{colour.r * light, colour.g * light, colour.b * light, 1.0f};
    for (int32_t i = 0; i < frame->ChildCount(); ++i) {
        if (frame->Child(i)->image) {
            frame->Child(i)->image->color = pulsed;
        }
    }
}

float KeyFocus::CornerRadius(Vec2 button) {
    // A round face gets a circle; any other a corner as round as the faces' own, whose ring
    // is as thick as the sides (the corner picture's ring is kCornerRadius / kThickness
    // thinner than it is wide).
    const float shorter = std::min(button.x, button.y) + 2.0f * kMargin;
    const float longer = std::max(button.x, button.y) + 2.0f * kMargin;
    if (longer < shorter * 1.02f) {
        return shorter / 2.0f;
    }
    return std::min(kCornerRadius, shorter / 2.0f);
}

void KeyFocus::RemapReferences(const CloneMap& map) {
    for (Element*& button : buttons) {
        map.Remap(button);
    }
    map.Remap(frame);
}

}  // namespace bingo
