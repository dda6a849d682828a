#pragma once

#include <cstdint>
#include <span>

#include "runtime/Text.h"

namespace bingo {

/// The point of the visible canvas a placed element's position counts from. Local keeps the
/// position in the parent's own units; the others are for children of a screen root, which
/// spans the canvas with its centre at the canvas's.
enum class Anchor : uint8_t {
    Local,
    Centre,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

/// What one layout family does to the elements a path names: where they stand, how large
/// they are, their scale, their font size and whether they are shown. A field left unset
/// keeps what the builders made. Built as one readable line:
///   Place("cardHolder").At(Anchor::Bottom, 0, 520).Scale(0.9f)
/// A path is names from the group's element down, joined by '/'; a name stands for every
/// child of that name, "name#k" for the k-th of them (from 0), "*" for every child.
struct Place {
    const char* path = "";
    Anchor anchor = Anchor::Local;
    bool moves = false;
    float x = 0.0f;
    float y = 0.0f;
    bool sizes = false;
    bool fills = false;  // the size is the visible canvas's, plus (width, height)
    float width = 0.0f;
    float height = 0.0f;
    bool scales = false;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float fontSize = 0.0f;           // 0 keeps it
    int8_t shown = -1;               // -1 keeps it, else 0 or 1
    TextWrap wrap = TextWrap::None;  // None keeps it
    bool aligns = false;
    TextAlign align;

    constexpr explicit Place(const char* p) : path(p) {}

    constexpr Place At(Anchor a, float px, float py) const {
        Place p = *this;
        p.anchor = a;
        p.moves = true;
        p.x = px;
        p.y = py;
        return p;
    }
    /// A position in the parent's units.
    constexpr Place Pos(float px, float py) const { return At(Anchor::Local, px, py); }
    constexpr Place Size(float w, float h) const {
        Place p = *this;
        p.sizes = true;
        p.fills = false;
        p.width = w;
        p.height = h;
        return p;
    }
    /// As large as the visible canvas, plus the margins.
    constexpr Place Fill(float moreWidth = 0.0f, float moreHeight = 0.0f) const {
        Place p = Size(moreWidth, moreHeight);
        p.fills = true;
        return p;
    }
    constexpr Place Scale(float sx, float sy) const {
        Place p = *this;
        p.scales = true;
        p.scaleX = sx;
        p.scaleY = sy;
        return p;
    }
    constexpr Place Scale(float s) const { return Scale(s, s); }
    constexpr Place Font(float size) const {
        Place p = *this;
        p.fontSize = size;
        return p;
    }
    /// A text line longer than its box goes on in the next line.
    constexpr Place WrapLines() const {
        Place p = *this;
        p.wrap = TextWrap::Lines;
        return p;
    }
    /// Prose: the text's words flow over lines as wide as its box.
    constexpr Place Flow() const {
        Place p = *this;
        p.wrap = TextWrap::Flow;
        return p;
    }
    /// Where the text sits in its box.
    constexpr Place Align(TextAlign::Horizontal h,
                          TextAlign::Vertical v = TextAlign::Vertical::Middle) const {
        Place p = *this;
        p.aligns = true;
        p.align = {h, v};
        return p;
    }
    constexpr Place Show() const {
        Place p = *this;
        p.shown = 1;
        return p;
    }
    constexpr Place Hide() const {
        Place p = *this;
        p.shown = 0;
        return p;
    }
};

/// Places under one element, named by its path from the stage's root.
struct PlaceGroup {
    const char* under;
    std::span<const Place> places;
};

/// One layout family: the design canvas that the scaler fits whole into the screen, and the
/// places it gives to the elements.
struct FamilyTable {
    float canvasWidth;
    float canvasHeight;
    std::span<const PlaceGroup> groups;
};

}  // namespace bingo
