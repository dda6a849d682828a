/*
 * Polls the screen every frame and rearranges existing elements when its size, pixel ratio or
 * layout family changes. Follow drives the work: it captures the builders' values, restores them,
 * fits the scaler and canvas, then applies the family's table. That order matters, since each step
 * relies on the one before. Tables name elements by path, and the paths are resolved again on each
 * pass, so elements added in the meantime are found too.
 */
#include "layout/FamilyLayout.h"

#include <string>

#include "runtime/Stage.h"

namespace bingo {

namespace {

// Gives the anchor as an offset from the canvas centre with y pointing up. For a 1200 x 2000
// canvas TopRight is (600, 1000) and BottomLeft is (-600, -1000).
Vec2 AnchorPoint(Anchor anchor, Vec2 canvas) {
    const float w = canvas.x * 0.5f;
    const float h = canvas.y * 0.5f;
    switch (anchor) {
        case Anchor::Top:
            return {0.0f, h};
        case Anchor::Bottom:
            return {0.0f, -h};
        case Anchor::Left:
            return {-w, 0.0f};
        case Anchor::Right:
            return {w, 0.0f};
        case Anchor::TopLeft:
            return {-w, h};
        case Anchor::TopRight:
            return {w, h};
        case Anchor::BottomLeft:
            return {-w, -h};
        case Anchor::BottomRight:
            return {w, -h};
        // Both give zero, so the place's own x and y become the element's position unchanged.
        case Anchor::Local:
        case Anchor::Centre:
            break;
    }
    return {0.0f, 0.0f};
}

// "name#k": the name and k; -1 for every child of that name.
std::pair<std::string_view, int32_t> Segment(std::string_view s) {
    // "cell#2" gives {"cell", 2} and "cell" gives {"cell", -1}. The returned name is a view into
    // the path, so the path's storage must outlive it.
    const size_t hash = s.find('#');
    if (hash == std::string_view::npos) {
        return {s, -1};
    }
    int32_t k = 0;
    for (const char c : s.substr(hash + 1)) {
        if (c < '0' || c > '9') {
            // With anything but digits after it, the '#' counts as part of the name and the whole
            // segment is matched literally.
            return {s, -1};
        }
        k = k * 10 + (c - '0');
    }
    return {s.substr(0, hash), k};
}

}  // namespace

// Walks one path segment per level and appends matches in tree order without clearing out, so
// callers can collect from several bases. An empty path names the starting element itself. The
// name "*" matches every child.
void FamilyLayout::Resolve(Element& from, std::string_view path, std::vector<Element*>& out) {
    if (path.empty()) {
        out.push_back(&from);
        return;
    }
    const size_t slash = path.find('/');
    const auto [name, k] = Segment(path.substr(0, slash));
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Counts only children whose name matches: "cell#1" is the second child called "cell",
    // whatever stands between them.
    int32_t seen = 0;
    for (int32_t i = 0; i < from.ChildCount(); ++i) {
        Element& child = *from.Child(i);
        if (name != "*" && child.name != name) {
            continue;
        }
        if (k < 0 || seen == k) {
            Resolve(child, rest, out);
        }
        ++seen;
    }
}

void FamilyLayout::OnCreate() {
    Follow();
}

void FamilyLayout::Tick(float dt) {
    (void)dt;
    Follow();
}

// Null stands for the wide layout, whether the family is Wide or its table was not set.
const FamilyTable* FamilyLayout::TableOf(LayoutFamily family) const {
    switch (family) {
        case LayoutFamily::Compact:
            return compact;
        case LayoutFamily::Portrait:
            return portrait;
        case LayoutFamily::Wide:
            break;
    }
    return nullptr;
}

void FamilyLayout::Follow() {
    Stage* stage = GetStage();
    if (stage == nullptr) {
        return;
    }
    // The family is chosen in CSS px: a screen 2400 pixels wide at ratio 3 counts as 800.
    const float ratio = stage->PixelRatio();
    const LayoutFamily family = ChooseFamily(static_cast<float>(stage->ScreenWidth()) / ratio,
                                             static_cast<float>(stage->ScreenHeight()) / ratio);
    // The first pass counts as a change even when the family is Wide, because family_ already
    // starts as Wide and the capture would otherwise be skipped.
    const bool changed = !applied_ || family != family_;
    if (!changed && stage->ScreenWidth() == width_ && stage->ScreenHeight() == height_ &&
        ratio == pixelRatio_) {
        return;
    }
    // Read once, before Fit first overwrites the reference size with a table's canvas.
    if (!applied_ && scaler != nullptr) {
        wideWidth_ = scaler->referenceWidth;
        wideHeight_ = scaler->referenceHeight;
    }
    width_ = stage->ScreenWidth();
    height_ = stage->ScreenHeight();
    pixelRatio_ = ratio;
    const LayoutFamily before = family_;
    family_ = family;
    const FamilyTable* table = TableOf(family);
    if (changed) {
        // Only the wide layout holds what the builders made; elements made later in another
        // layout are clones of ones captured here.
        if (!applied_ || before == LayoutFamily::Wide) {
            Capture();
        }
        // Going straight from compact to portrait must not leave compact values on elements that
        // the portrait table does not name, so the builders' values come back first.
        Restore();
    }
    applied_ = true;
    // Must come before Apply, which places anchored and filling elements by the canvas computed
    // here.
    Fit(table);
    if (table != nullptr) {
        // A resize within the family places everything again but leaves visibility alone, so what
        // the screens have shown or hidden since then stays.
        Apply(*table, changed);
    }
    if (changed && family != before && onChange) {
        onChange(family);
    }
}

// Looks up each group's bases from the root, then each place below every base. The visitor
// receives references to the table's own Place objects, whose addresses serve as keys in first_,
// so the tables must stay where they are. It is also called when nothing was found.
template <class Visit>
void FamilyLayout::ForEachPlaced(std::initializer_list<const FamilyTable*> tables,
                                 const Visit& visit) {
    Stage* stage = GetStage();
    for (const FamilyTable* table : tables) {
        if (table == nullptr) {
            continue;
        }
        for (const PlaceGroup& group : table->groups) {
            std::vector<Element*> bases;
            Resolve(stage->Root(), group.under, bases);
            for (const Place& place : group.places) {
                std::vector<Element*> found;
                for (Element* base : bases) {
                    Resolve(*base, place.path, found);
                }
                visit(place, found);
            }
        }
    }
}

void FamilyLayout::Capture() {
    const auto capture = [this](const Place& place, const std::vector<Element*>& found) {
        for (const Element* e : found) {
            const bool hasText = e->text.has_value();
            const Saved s{e->position,
                          e->size,
                          e->scale,
                          hasText ? e->text->fontSize : 0.0f,
                          hasText ? e->text->wrap : TextWrap::None,
                          hasText ? e->text->align : TextAlign{},
                          e->IsShown()};
            // try_emplace keeps the earliest record, so an element named twice, or captured again
            // on a later departure from the wide layout, keeps its first values.
            saved_.try_emplace(e, s);
            first_.try_emplace(&place, s);
        }
    };
    ForEachPlaced({compact, portrait}, capture);
}

void FamilyLayout::Restore() {
    const auto restore = [this](const Place& place, const std::vector<Element*>& found) {
        const auto first = first_.find(&place);
        for (Element* e : found) {
            // An element's own record wins; one made after the capture takes the values of the
            // first element its place matched. With neither, it is left as it is.
            const auto own = saved_.find(e);
            if (own == saved_.end() && first == first_.end()) {
                continue;
            }
            const Saved& s = own != saved_.end() ? own->second : first->second;
            // Writes back only the properties this place can change, so the others keep whatever
            // the running screens gave them.
            if (place.moves) {
                e->SetPosition(s.position.x, s.position.y, s.position.z);
            }
            if (place.sizes) {
                e->SetSize(s.size.x, s.size.y);
            }
            if (place.scales) {
                e->SetScale(s.scale.x, s.scale.y, s.scale.z);
            }
            if (place.fontSize > 0.0f) {
                e->SetFontSize(s.fontSize);
            }
            if (place.wrap != TextWrap::None) {
                e->SetTextWrap(s.wrap);
            }
            if (place.aligns) {
                e->SetTextAlign(s.align);
            }
            if (place.shown >= 0) {
                e->SetShown(s.shown);
            }
        }
    };
    ForEachPlaced({compact, portrait}, restore);
}

void FamilyLayout::Fit(const FamilyTable* table) {
    Stage* stage = GetStage();
    if (table == nullptr) {
        // The width is still zero if no scaler was set on the first pass, and then there is
        // nothing to put back.
        if (scaler != nullptr && wideWidth_ > 0.0f) {
            scaler->referenceWidth = wideWidth_;
            scaler->referenceHeight = wideHeight_;
        }
        if (ratio != nullptr) {
            ratio->SetActive(true);
        }
        return;
    }
    if (ratio != nullptr) {
        ratio->SetActive(false);
        // Switching the stretch off does not undo the scale it last set, so that is reset by hand.
        ratio->GetElement().SetScale(1.0f, 1.0f, 1.0f);
    }
    if (scaler != nullptr) {
        scaler->referenceWidth = table->canvasWidth;
        scaler->referenceHeight = table->canvasHeight;
        // The whole canvas inside the screen: a screen wider than the canvas follows its
        // height, a narrower one its width.
        const float screen =
            static_cast<float>(stage->ScreenWidth()) / static_cast<float>(stage->ScreenHeight());
        // A weight of 1 follows the height and 0 the width. A 1000 x 2000 canvas has ratio 0.5; a
        // 1200 x 2000 screen has 0.6, so the height decides.
        scaler->matchWeight = screen > table->canvasWidth / table->canvasHeight ? 1.0f : 0.0f;
    }
    // Read after the scaler is set. In that example the scale is 1 and the visible canvas 1200 x
    // 2000, wider than the table's, so anchors reach the real screen edges.
    const float scale = stage->Scale();
    canvas_ = {static_cast<float>(stage->ScreenWidth()) / scale,
               static_cast<float>(stage->ScreenHeight()) / scale};
}

void FamilyLayout::Apply(const FamilyTable& table, bool withShown) {
    const auto apply = [this, withShown](const Place& place, const std::vector<Element*>& found) {
        for (Element* e : found) {
            ApplyPlace(place, *e, withShown);
        }
    };
    ForEachPlaced({&table}, apply);
}

void FamilyLayout::ApplyPlace(const Place& place, Element& e, bool withShown) const {
    if (place.moves) {
        // With TopRight, x = -100 and y = -50 on a 1200 x 2000 canvas, the element lands at (500,
        // 950). Its depth is kept.
        const Vec2 at = AnchorPoint(place.anchor, canvas_);
        e.SetPosition(at.x + place.x, at.y + place.y, e.position.z);
    }
    if (place.sizes) {
        // For a filling place the width and height are added to the canvas: a width of -40 on 1200
        // gives 1160. Otherwise they are the size itself.
        e.SetSize(place.fills ? canvas_.x + place.width : place.width,
                  place.fills ? canvas_.y + place.height : place.height);
    }
    if (place.scales) {
        e.SetScale(place.scaleX, place.scaleY, e.scale.z);
    }
    // Zero here, like None for the wrap and a negative shown below, means the table leaves that
    // property alone.
    if (place.fontSize > 0.0f) {
        e.SetFontSize(place.fontSize);
    }
    if (place.wrap != TextWrap::None) {
        e.SetTextWrap(place.wrap);
    }
    if (place.aligns) {
        e.SetTextAlign(place.align);
    }
    if (withShown && place.shown >= 0) {
        e.SetShown(place.shown != 0);
    }
}

}  // namespace bingo
