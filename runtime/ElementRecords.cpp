/*
 * Lists what the stage shows as flat records, and finds an element again from a record's path. The
 * listing walks the tree depth first, a parent before its children, and maps each rectangle to
 * window pixels, then divides by the pixel ratio. Both directions number same-named siblings in
 * child order from 0 and leave the root out of the path, so they must change together.
 */
#include "runtime/ElementRecords.h"

#include <algorithm>
#include <cmath>

#include "runtime/Stage.h"

namespace bingo {
namespace {

// What stays the same through one walk; width and height are in window pixels, not yet divided by
// ratio.
struct Walk {
    Stage& stage;
    float ratio;
    float width;
    float height;
    std::vector<ElementRecord>& out;
};

// The name with its place among same-named siblings, when it shares the name.
std::string PathName(const Element& e) {
    const Element* parent = e.Parent();
    if (parent == nullptr) {
        return e.name;
    }
    int32_t same = 0;
    int32_t place = 0;
    for (int32_t i = 0; i < parent->ChildCount(); ++i) {
        const Element* sibling = parent->Child(i);
        if (sibling == &e) {
            // The count of namesakes before this element is its place. For siblings b, a, b the
            // last has place 1 and the total is 2, giving "b#1"; the lone a stays "a".
            place = same;
        }
        same += sibling->name == e.name ? 1 : 0;
    }
    return same > 1 ? e.name + "#" + std::to_string(place) : e.name;
}

bool ShowsImage(const Element& e) {
    return e.image && !e.image->sprite.Empty() && e.image->color.a > 0.0f;
}

bool ShowsText(const Element& e) {
    return e.text && !e.text->text.empty() && e.text->color.a > 0.0f;
}

void Visit(Walk& walk, Element& e, const std::string& path) {
    // Returning here drops the whole subtree, so an element that is reached has only shown
    // ancestors.
    if (!e.IsShown()) {
        return;
    }
    if (ShowsImage(e) || ShowsText(e) || e.button) {
        const Affine2D m = walk.stage.ToPixels(e);
        const float hx = e.size.x * 0.5f;
        const float hy = e.size.y * 0.5f;
        float left = 1e30f;
        float top = 1e30f;
        float right = -1e30f;
        float bottom = -1e30f;
        // All four corners are needed because a turned rectangle can have any of them outermost:
        // 100 x 50 turned by 90 degrees gets a box of about 50 x 100.
        for (const Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
            const Vec2 p = m.Apply(corner);
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
        // The comparisons are strict, so a box that only touches the window's edge is left out.
        // The children are still visited, as they may reach into the window.
        if (right > 0.0f && bottom > 0.0f && left < walk.width && top < walk.height) {
            ElementRecord r;
            r.path = path;
            r.name = e.name;
            r.x = left / walk.ratio;
            r.y = top / walk.ratio;
            r.width = (right - left) / walk.ratio;
            r.height = (bottom - top) / walk.ratio;
            if (ShowsText(e)) {
                r.text = e.text->text;
                // The length of the map's y column is its vertical scale whatever the rotation.
                // Font size 20 at 3 pixels per unit and a ratio of 2 gives 30.
                r.fontSize = e.text->fontSize * std::hypot(m.c, m.d) / walk.ratio;
            }
            if (e.button) {
                r.button = true;
                r.looksDisabled = e.button->LooksDisabled();
                // The map's offset is where the local origin lands, which is the rectangle's
                // centre. It stays in window pixels for ButtonAt.
                const Vec2 centre{m.tx, m.ty};
                r.pressable = e.button->pressable && e.button->onClick &&
                              walk.stage.ButtonAt(centre.x, centre.y) == &e;
            }
            walk.out.push_back(std::move(r));
        }
    }
    for (int32_t i = 0; i < e.ChildCount(); ++i) {
        Element& child = *e.Child(i);
        Visit(walk, child, path + "/" + PathName(child));
    }
}

}  // namespace

std::vector<ElementRecord> VisibleElements(Stage& stage) {
    std::vector<ElementRecord> out;
    Walk walk{stage, stage.PixelRatio(), static_cast<float>(stage.ScreenWidth()),
              static_cast<float>(stage.ScreenHeight()), out};
    Element& root = stage.Root();
    if (!root.IsShown()) {
        return out;
    }
    for (int32_t i = 0; i < root.ChildCount(); ++i) {
        Element& child = *root.Child(i);
        Visit(walk, child, PathName(child));
    }
    return out;
}

// Takes one name per turn and goes down one level; an empty path gives the root.
Element* ElementAtPath(Stage& stage, std::string_view path) {
    Element* at = &stage.Root();
    while (at != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        int32_t place = 0;
        if (const std::size_t hash = part.find('#'); hash != std::string_view::npos) {
            place = 0;
            for (const char c : part.substr(hash + 1)) {
                // The bound is tested before each multiplication, so place stays at or below
                // 1000009 and cannot overflow.
                if (c < '0' || c > '9' || place > 100000) {
                    return nullptr;
                }
                place = place * 10 + (c - '0');
            }
            part = part.substr(0, hash);
        }
        Element* next = nullptr;
        for (int32_t i = 0, same = 0; i < at->ChildCount() && next == nullptr; ++i) {
            Element* child = at->Child(i);
            // The counter moves only on a matching name, so without a '#' the first namesake is
            // taken.
            if (child->name == part && same++ == place) {
                next = child;
            }
        }
        at = next;
    }
    return at;
}

}  // namespace bingo
