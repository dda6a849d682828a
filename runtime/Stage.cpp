/*
 * Runs a tree of elements frame by frame: posted tasks, input, creation hooks, ticks and sequences
 * come first, then drawing. The counter structure_ stands for what is shown and attached;
 * creation, ticking and listing each remember the value they last worked from and walk the tree
 * again when it differs. Drawing keeps a flat list of entries in tree order, lays touched elements
 * out anew and compares them with their earlier draws. Frame hands the painter a picture only when
 * something changed or the painter asks for one. Of the two incoming queues, only the posted tasks
 * are guarded by a mutex.
 */
#include "runtime/Stage.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>
#include <utility>

namespace bingo {

namespace {

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// The quad of a rectangle of size centred on the origin of a local-to-pixel map.
ScreenQuad QuadOf(const Affine2D& m, Vec2 size) {
    ScreenQuad quad;
    quad.centerX = m.tx;
    quad.centerY = m.ty;
    // The lengths of the mapped axes are the scales: a size of 10 by 4 under axes of length 3 and
    // 2 covers 30 by 8 pixels.
    quad.width = size.x * Length(m.a, m.b);
    quad.height = size.y * Length(m.c, m.d);
    // Pixels run y down, so an unmirrored map has a negative determinant.
    quad.mirrored = (m.a * m.d - m.b * m.c) > 0.0f;
    // Taken from the local y axis, which a horizontal mirror leaves alone.
    const double yAxis = std::atan2(-static_cast<double>(m.d), static_cast<double>(m.c));
    // An unrotated y axis points up the screen, which atan2 gives as 90, hence the 90 taken off.
    // The result lies between -270 and 90, and the step below brings it above -180 and up to 180:
    // -225 becomes 135.
    quad.angle = static_cast<float>(yAxis * 180.0 / std::numbers::pi - 90.0);
    if (quad.angle <= -180.0f) {
        quad.angle += 360.0f;
    }
    return quad;
}

// The distance is in layout units with y up, so y changes sign for pixels: (2, -2) at 1.5 pixels a
// unit becomes (3, 3).
Effect EffectInPixels(const Effect& effect, float unit) {
    return {effect.color, {effect.distance.x * unit, -effect.distance.y * unit}};
}

Affine2D LocalOf(const Element& element) {
    return Affine2D::Local({element.position.x, element.position.y}, element.rotation,
                           {element.scale.x, element.scale.y});
}

// Leaves out the slot, which says where the draw stands among the frames and not how it looks. A
// field added to ImageDraw that affects the picture must be compared here, or a change of it alone
// is not drawn.
bool SameImage(const ImageDraw& x, const ImageDraw& y) {
    return x.sprite == y.sprite && x.quad == y.quad && x.toPixels == y.toPixels &&
           x.color == y.color && x.disabled == y.disabled && x.pressed == y.pressed &&
           x.hovered == y.hovered;
}

bool SameEffect(const std::optional<Effect>& x, const std::optional<Effect>& y) {
    if (x.has_value() != y.has_value()) {
        return false;
    }
    return !x || (x->color == y->color && x->distance == y->distance);
}

// All but the text itself, which the caller compares.
bool SameTextLook(const TextDraw& x, const TextDraw& y) {
    return x.quad == y.quad && x.toPixels == y.toPixels && x.fontPixels == y.fontPixels &&
           x.stretchX == y.stretchX && x.color == y.color && x.align == y.align &&
           x.bold == y.bold && x.wrapPixels == y.wrapPixels && x.flow == y.flow &&
           SameEffect(x.outline, y.outline) && SameEffect(x.shadow, y.shadow);
}

// Tests in the element's own space, so rotation and scale need no special case. The edges count as
// inside, and a map that cannot be inverted is never hit.
bool Contains(const Affine2D& toPixels, Vec2 size, Vec2 pixel) {
    Affine2D toLocal;
    if (!toPixels.Invert(toLocal)) {
        return false;
    }
    const Vec2 p = toLocal.Apply(pixel);
    return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

}  // namespace

Stage::Stage(int32_t screenWidth, int32_t screenHeight)
    : root_("canvas"), width_(screenWidth), height_(screenHeight) {
    root_.stage_ = this;
    root_.SetSize(scaler_.referenceWidth, scaler_.referenceHeight);
    posted_.reserve(16);
    running_.reserve(16);
    input_.reserve(64);
}

Stage::~Stage() = default;

// Only stores the size. The next Draw finds that the canvas map differs, as its centre has moved,
// and lists everything afresh.
void Stage::SetScreenSize(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
}

// A new painter holds nothing of earlier frames, so the next Draw builds every entry anew and no
// draw is marked as the same.
void Stage::SetPainter(Painter* painter) {
    painter_ = painter;
    whole_ = true;
}

void Stage::Post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        posted_.push_back(std::move(task));
    }
    // Called after the lock is released, so that whatever it wakes can take the mutex at once.
    if (wake_) {
        wake_();
    }
}

// Takes no lock, unlike Post, so it belongs on the thread that runs Frame. The event waits for the
// next HandleInput, or joins the one under way.
void Stage::Feed(const InputEvent& event) {
    input_.push_back(event);
}

void Stage::AddKeyListener(std::function<void(Key)> listener) {
    keyListeners_.push_back(std::move(listener));
}

void Stage::AddHiddenListener(std::function<void(bool)> listener) {
    hiddenListeners_.push_back(std::move(listener));
}

SequenceHandle Stage::Start(Sequence sequence) {
    // The frame number goes along because the frame a wait begins in does not count towards it.
    return scheduler_.Start(std::move(sequence), frame_);
}

void Stage::Stop(SequenceHandle handle) {
    scheduler_.Stop(handle);
}

bool Stage::IsRunning(SequenceHandle handle) const {
    return scheduler_.IsRunning(handle);
}

// The order carries meaning: ticks see the results of this frame's input, and sequences see the
// results of the ticks. Drawing comes last, so whatever the earlier steps changed appears in the
// same frame.
void Stage::Frame(float dt) {
    ++frame_;
    frameTime_ = dt;
    RunPosted();
    HandleInput();
    CreateWhereNeeded();
    Tick(dt);
    scheduler_.Advance(frame_, dt);
    // What a tick or a sequence has just shown is set up before it is first drawn (a text
    // that translates itself, a view that builds its children).
    CreateWhereNeeded();
    drew_ = false;
    if (painter_ != nullptr) {
        Draw();
    }
}

// Seconds the caller may sleep before a frame is needed; 0 means run one now. The answer is the
// earliest of the scheduler's due time and each listed object's ChangesIn: 2.0 from the scheduler
// and 0.5 from an object give 0.5.
double Stage::QuietFor() {
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        if (!posted_.empty()) {
            return 0.0;
        }
    }
    // A stale tick list asks for a frame at once. The loop below may read ticks_ only while it
    // matches structure_, since its elements and indexes are those of the tree it was listed from.
    if (!input_.empty() || tickedAt_ != structure_ ||
        (painter_ != nullptr && painter_->NeedsFrame())) {
        return 0.0;
    }
    double quiet = scheduler_.NextDue();
    for (const TickEntry& tick : ticks_) {
        quiet = std::min(quiet, tick.element->objects_[tick.index]->ChangesIn());
        if (quiet <= 0.0) {
            return 0.0;
        }
    }
    return quiet;
}

// Walks the tree and works out every map afresh, without reading or changing the kept entries.
// Another painter can thus be given a full picture without upsetting what the next Draw marks as
// the same. The slots stay at id 0.
void Stage::DrawWhole(Painter& painter) {
    painter.BeginFrame(width_, height_);
    DrawPass(root_, CanvasToPixels(), painter);
    painter.EndFrame();
}

void Stage::RunPosted() {
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        if (posted_.empty()) {
            return;
        }
        // The swap empties the queue while the lock is held, and the tasks run after it is
        // released. A task that calls Post would otherwise lock the same mutex twice.
        running_.swap(posted_);
    }
    // Tasks posted while these run wait for the next frame.
    for (auto& task : running_) {
        if (task) {
            task();
        }
    }
    running_.clear();
}

void Stage::SetPressed(Element* pressed) {
    Follow(pressed_, pressed);  // a pressed button is drawn reacting
}

void Stage::SetHovered(Element* hovered) {
    Follow(hovered_, hovered);  // a hovered one a little lit
}

// Both the old and the new element are marked for repaint, since the pressed and hovered looks are
// part of their image draws. An unchanged element is not marked, so holding a button down costs no
// redraw.
void Stage::Follow(Element*& held, Element* now) {
    if (now != held) {
        for (Element* e : {held, now}) {
            if (e != nullptr) {
                e->Touch(Element::kRepaint);
            }
        }
    }
    held = now;
}

void Stage::HandleInput() {
    clicked_ = nullptr;
    // Index loop: a handler may feed further events, which are handled in this pass too.
    for (size_t i = 0; i < input_.size(); ++i) {
        // A copy, because an event fed by a handler may make input_ grow and move its contents.
        const InputEvent event = input_[i];
        switch (event.type) {
            case InputEvent::Type::PointerDown:
                SetPressed(ButtonAt(event.x, event.y));
                break;
            case InputEvent::Type::PointerUp: {
                Element* released = ButtonAt(event.x, event.y);
                // Kept before SetPressed clears pressed_. A click needs the press and the release
                // on the same button: pressing A and letting go over B, or over nothing, clicks
                // neither.
                Element* pressed = pressed_;
                SetPressed(nullptr);
                if (released != nullptr && released == pressed && Click(*released)) {
                    clicked_ = released;
                }
                break;
            }
            case InputEvent::Type::PointerMove:
                break;
            case InputEvent::Type::Hover:
                // A negative x means that the mouse rests nowhere in the window, which clears the
                // hovered button below.
                mouse_ = event.x >= 0.0f;
                mouseAt_ = {event.x, event.y};
                break;
            case InputEvent::Type::KeyDown:
                for (size_t k = 0; k < keyListeners_.size(); ++k) {
                    keyListeners_[k](event.key);
                }
                break;
            case InputEvent::Type::Resize:
                SetScreenSize(event.width, event.height);
                break;
            case InputEvent::Type::Hidden:
            case InputEvent::Type::Shown:
                for (const auto& listener : hiddenListeners_) {
                    listener(event.type == InputEvent::Type::Hidden);
                }
                break;
            case InputEvent::Type::Quit:
                quit_ = true;
                break;
        }
    }
    // Found again after any input: the mouse moved, or a press or a key changed what lies
    // under it.
    if (!input_.empty()) {
        SetHovered(mouse_ ? ButtonAt(mouseAt_.x, mouseAt_.y) : nullptr);
    }
    input_.clear();
}

void Stage::CreateWhereNeeded() {
    // Only a change of what is shown or attached can leave a shown object uncreated. One
    // made during the pass, before where it has got to, waits for the next pass.
    if (createdAt_ != structure_) {
        // Stored before the walk, so that a hook which changes structure_ leaves the two unequal
        // and the next call walks again. Stored afterwards, that change would pass as already
        // seen.
        createdAt_ = structure_;
        CreatePass(root_);
    }
}

void Stage::CreatePass(Element& element) {
    if (!element.shown_ || element.objectsBelow_ == 0) {
        return;
    }
    // Index loops throughout: creation hooks clone templates and add children.
    for (size_t i = 0; i < element.objects_.size(); ++i) {
        ScreenObject& object = *element.objects_[i];
        if (!object.created_) {
            // Set before the hook runs, so that a pass reached again from inside OnCreate does not
            // call it a second time.
            object.created_ = true;
            object.OnCreate();
        }
    }
    for (size_t i = 0; i < element.children_.size(); ++i) {
        CreatePass(*element.children_[i]);
    }
}

// Ticks from a flat list in tree order while the tree's structure stands still. When a tick
// changes it, the rest of this frame goes on by walking the tree, and the list is built again in
// the next frame because tickedAt_ no longer matches.
void Stage::Tick(float dt) {
    if (tickedAt_ != structure_) {
        tickedAt_ = structure_;
        ticks_.clear();
        ListTicks(root_);
    }
    // The list holds what a walk of the tree would meet while nothing is shown, hidden or
    // attached; once a tick (or a creation hook) changes that, the walk goes on from there.
    const uint64_t listed = structure_;
    for (size_t i = 0; i < ticks_.size(); ++i) {
        const TickEntry tick = ticks_[i];
        TickOne(*tick.element->objects_[tick.index], dt);
        if (structure_ != listed) {
            TickAfter(*tick.element, tick.index, dt);
            return;
        }
    }
}

void Stage::ListTicks(Element& element) {
    if (!element.shown_ || element.objectsBelow_ == 0) {
        return;
    }
    for (size_t i = 0; i < element.objects_.size(); ++i) {
        // One whose Tick is the empty one of every screen object need not be called.
        if (!element.objects_[i]->plainTick_) {
            ticks_.push_back({&element, i});
        }
    }
    for (const auto& child : element.children_) {
        ListTicks(*child);
    }
}

void Stage::TickOne(ScreenObject& object, float dt) {
    // An element shown by a tick this frame has missed the creation pass.
    if (!object.created_) {
        object.created_ = true;
        object.OnCreate();
    }
    object.Tick(dt);
}

// Objects that ticked before the change are not ticked again. If the object at index 1 of 3 made
// the change, the one at index 2 follows, then the children; an ancestor's own objects come before
// its children, so they have had their turn.
void Stage::TickAfter(Element& element, size_t index, float dt) {
    // As the tree walk would go on after the object at index: the element's later objects, its
    // children, then the later children of each ancestor.
    for (size_t i = index + 1; i < element.objects_.size(); ++i) {
        TickOne(*element.objects_[i], dt);
    }
    for (size_t i = 0; i < element.children_.size(); ++i) {
        TickPass(*element.children_[i], dt);
    }
    for (Element* node = &element; node->parent_ != nullptr; node = node->parent_) {
        Element& parent = *node->parent_;
        size_t next = 0;
        // Finds the place again by pointer, since a tick may have added or removed siblings and
        // moved the indexes.
        while (next < parent.children_.size() && parent.children_[next].get() != node) {
            ++next;
        }
        for (++next; next < parent.children_.size(); ++next) {
            TickPass(*parent.children_[next], dt);
        }
    }
}

void Stage::TickPass(Element& element, float dt) {
    if (!element.shown_ || element.objectsBelow_ == 0) {
        return;
    }
    for (size_t i = 0; i < element.objects_.size(); ++i) {
        TickOne(*element.objects_[i], dt);
    }
    for (size_t i = 0; i < element.children_.size(); ++i) {
        TickPass(*element.children_[i], dt);
    }
}

// Puts the canvas origin at the window's centre and turns y downwards. At a scale of 2 in an 800
// by 600 window, the canvas point (10, 20) lands on pixel (420, 260).
Affine2D Stage::CanvasToPixels() const {
    const float s = Scale();
    return {
        s, 0.0f, 0.0f, -s, static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f};
}

// Works its way up to the root on each call and does not use the kept world_, which is only
// brought up to date by Draw. A position changed earlier in the frame is therefore already
// counted.
Affine2D Stage::ToPixels(const Element& element) const {
    const Element* parent = element.Parent();
    const Affine2D outer = parent == nullptr ? CanvasToPixels() : ToPixels(*parent);
    return outer.Then(LocalOf(element));
}

Vec2 Stage::PixelPosition(const Element& element) const {
    const Affine2D m = ToPixels(element);
    return {m.tx, m.ty};
}

void Stage::Draw() {
    const Affine2D canvas = CanvasToPixels();
    if (!(canvas == canvas_)) {
        canvas_ = canvas;
        whole_ = true;  // a new window size or stretch moves everything
    }
    changed_ = whole_ || painter_->NeedsFrame();
    if (whole_ || listedAt_ != structure_) {
        // What is shown changed: list the shown tree again, keeping the draws of what stayed.
        for (size_t i = 0; i < entries_.size(); ++i) {
            // While listing, drawIndex_ holds the old place as -2 minus the index, so entry 0
            // becomes -2 and entry 3 becomes -5. This keeps it apart from -1, not drawn, and from
            // the new places, which are 0 or more.
            entries_[i].element->drawIndex_ = -2 - static_cast<int32_t>(i);
        }
        nextEntries_.clear();
        List(root_, -1, false, whole_);
        for (const DrawEntry& entry : entries_) {
            if (entry.element != nullptr && entry.element->drawIndex_ < -1) {
                entry.element->drawIndex_ = -1;  // hidden now
            }
        }
        entries_.swap(nextEntries_);
        listedAt_ = structure_;
        // Set even if no remaining draw differs: an element that was hidden has no entry left to
        // report the change.
        changed_ = true;
        // Dropping a hidden element's marks loses nothing, because it has no old entry when shown
        // again and is laid out in full.
        for (Element* e : touched_) {
            e->touched_ = 0;  // seen by the listing, or hidden
        }
        touched_.clear();
        whole_ = false;
    } else if (!touched_.empty()) {
        Update();
    }
    if (changed_) {
        Submit();
    }
}

// Adds the shown subtree in the order it is drawn, parents before children, so a parent's world_
// is ready when a child needs it. The moved flag passes down, since a moved parent moves all below
// it.
void Stage::List(Element& element, int32_t parent, bool moved, bool whole) {
    if (!element.shown_) {
        return;
    }
    const auto index = static_cast<int32_t>(nextEntries_.size());
    const int32_t old = element.drawIndex_ < -1 ? -2 - element.drawIndex_ : -1;
    if (old >= 0 && !whole) {
        nextEntries_.push_back(std::move(entries_[static_cast<size_t>(old)]));
        entries_[static_cast<size_t>(old)].element = nullptr;  // taken
    } else {
        nextEntries_.emplace_back();
        nextEntries_.back().element = &element;
    }
    element.drawIndex_ = index;
    if (element.drawId_ == 0) {
        element.drawId_ = nextDrawId_++;
    }
    const bool fresh = old < 0 || whole;
    moved = moved || fresh || (element.touched_ & Element::kMoved) != 0;
    if (moved) {
        element.world_ =
            parent < 0
                ? canvas_.Then(LocalOf(element))
                : nextEntries_[static_cast<size_t>(parent)].element->world_.Then(LocalOf(element));
    }
    {
        // The reference lives only in this block: listing the children makes nextEntries_ grow,
        // which may move the entries. The end is therefore set through the index afterwards.
        DrawEntry& entry = nextEntries_.back();
        entry.parent = parent;
        if (fresh) {
            entry.hasImage = false;
            entry.hasText = false;
        }
        if (moved || element.touched_ != 0) {
            LayOut(entry);
        }
    }
    element.touched_ = 0;
    for (const auto& child : element.children_) {
        List(*child, index, moved, whole);
    }
    // One past the last descendant: an element at 4 with three shown descendants gets 8. Update
    // relies on this to find a subtree without walking the tree.
    nextEntries_[static_cast<size_t>(index)].end = static_cast<int32_t>(nextEntries_.size());
}

// Used when the set of shown elements is unchanged, so indexes and ends still hold. A repaint
// keeps the old map and lays out one entry; a move is put off until all are known, as it may lie
// inside another moved subtree.
void Stage::Update() {
    moved_.clear();
    for (Element* e : touched_) {
        if (e->drawIndex_ >= 0) {
            if ((e->touched_ & Element::kMoved) != 0) {
                moved_.push_back(e->drawIndex_);
            } else {
                LayOut(entries_[static_cast<size_t>(e->drawIndex_)]);
            }
        }
        e->touched_ = 0;
    }
    touched_.clear();
    // A moved element moves its subtree, the entries that follow it up to its end.
    std::sort(moved_.begin(), moved_.end());
    int32_t done = 0;
    for (int32_t first : moved_) {
        // Sorting puts ancestors before descendants. With moves at 2 (end 6), 4 and 7, the subtree
        // at 2 covers 4, and only 7 is laid out besides.
        if (first < done) {
            continue;  // inside a subtree already laid out
        }
        const int32_t end = entries_[static_cast<size_t>(first)].end;
        for (int32_t i = first; i < end; ++i) {
            DrawEntry& entry = entries_[static_cast<size_t>(i)];
            Element& element = *entry.element;
            const Affine2D& outer =
                entry.parent < 0 ? canvas_
                                 : entries_[static_cast<size_t>(entry.parent)].element->world_;
            element.world_ = outer.Then(LocalOf(element));
            LayOut(entry);
        }
        done = end;
    }
}

bool Stage::LayOut(DrawEntry& entry) {
    const Element& element = *entry.element;
    const Affine2D& world = element.world_;
    const bool hasImage = element.image && !element.image->sprite.Empty();
    const bool hasText = element.text && !element.text->text.empty();
    bool changed = hasImage != entry.hasImage || hasText != entry.hasText;
    // An image or text that comes back after an absence is not the same as in the last frame, even
    // if it equals the draw still kept here. The flag stays false until Submit has handed the draw
    // over.
    entry.imageSame = entry.imageSame && hasImage == entry.hasImage;
    entry.textSame = entry.textSame && hasText == entry.hasText;
    entry.hasImage = hasImage;
    entry.hasText = hasText;
    if (!hasImage && !hasText) {
        changed_ = changed_ || changed;
        return changed;
    }
    const ScreenQuad quad = QuadOf(world, element.size);
    if (hasImage) {
        ImageDraw draw = ImageOf(element, world, quad);
        // Image and text share one number per element without clashing: a drawId_ of 3 gives slots
        // 6 and 7.
        draw.slot.id = 2 * element.drawId_;
        if (!SameImage(draw, entry.image)) {
            entry.image = draw;
            entry.imageSame = false;
            changed = true;
        }
    }
    if (hasText) {
        const Text& text = *element.text;
        TextDraw draw = TextOf(element, world, quad);
        draw.slot.id = 2 * element.drawId_ + 1;
        if (entry.utf8 != text.text) {
            // The entry owns its copy of the text, so the next layout can tell whether the
            // element's string changed. The hash is worked out only here; a change of look alone
            // carries the old one over.
            entry.utf8 = text.text;
            draw.textHash = std::hash<std::string_view>{}(entry.utf8);
            entry.text = draw;
            entry.textSame = false;
            changed = true;
        } else if (!SameTextLook(draw, entry.text)) {
            draw.textHash = entry.text.textHash;
            entry.text = draw;
            entry.textSame = false;
            changed = true;
        }
    }
    changed_ = changed_ || changed;
    return changed;
}

// Hands over every entry, not just the changed ones, as the painter draws whole frames. Each same
// flag turns true once its draw is handed over, and a later LayOut clears it when the draw
// differs.
void Stage::Submit() {
    painter_->BeginFrame(width_, height_);
    for (DrawEntry& entry : entries_) {
        if (entry.hasImage) {
            entry.image.slot.same = entry.imageSame;
            painter_->DrawImage(entry.image);
            entry.imageSame = true;
        }
        if (entry.hasText) {
            // Pointed at the string only now: entries move between lists, and a short std::string
            // keeps its characters inside itself, so a view taken earlier could be left dangling.
            entry.text.text = entry.utf8;
            entry.text.slot.same = entry.textSame;
            painter_->DrawText(entry.text);
            entry.textSame = true;
        }
    }
    painter_->EndFrame();
    drew_ = true;
    ++drawnFrames_;
}

void Stage::DrawPass(const Element& element, const Affine2D& parent, Painter& painter) {
    if (!element.shown_) {
        return;
    }
    const Affine2D world = parent.Then(LocalOf(element));
    DrawElement(element, world, painter);
    for (const auto& child : element.children_) {
        DrawPass(*child, world, painter);
    }
}

ImageDraw Stage::ImageOf(const Element& element, const Affine2D& world,
                         const ScreenQuad& quad) const {
    ImageDraw draw;
    draw.sprite = element.image->sprite;
    draw.quad = quad;
    draw.toPixels = world;
    draw.color = element.image->color;
    draw.disabled = element.button && element.button->LooksDisabled();
    draw.pressed = pressed_ == &element;
    draw.hovered = hovered_ == &element;
    return draw;
}

// Leaves draw.text unset; the caller must point it at a string that lives through the DrawText
// call.
TextDraw Stage::TextOf(const Element& element, const Affine2D& world, const ScreenQuad& quad) {
    const float unitX = Length(world.a, world.b);
    const float unitY = Length(world.c, world.d);
    TextDraw draw;
    draw.quad = quad;
    draw.toPixels = world;
    draw.fontPixels = element.text->fontSize * unitY;
    // Glyphs are sized by the vertical scale and stretched sideways. A font size of 20 under
    // scales of 3 across and 2 down gives 40 pixels and a stretch of 1.5, so a quad 300 pixels
    // wide wraps at 200. A zero scale skips the divisions.
    draw.stretchX = unitY > 0.0f ? unitX / unitY : 1.0f;
    draw.color = element.text->color;
    draw.align = element.text->align;
    draw.bold = element.text->bold;
    if (element.text->wrap != TextWrap::None && draw.stretchX > 0.0f) {
        draw.wrapPixels = quad.width / draw.stretchX;
        draw.flow = element.text->wrap == TextWrap::Flow;
    }
    if (element.outline) {
        draw.outline = EffectInPixels(*element.outline, unitY);
    }
    if (element.shadow) {
        draw.shadow = EffectInPixels(*element.shadow, unitY);
    }
    return draw;
}

void Stage::DrawElement(const Element& element, const Affine2D& world, Painter& painter) {
    const bool hasImage = element.image && !element.image->sprite.Empty();
    const bool hasText = element.text && !element.text->text.empty();
    if (!hasImage && !hasText) {
        return;
    }
    const ScreenQuad quad = QuadOf(world, element.size);
    if (hasImage) {
        painter.DrawImage(ImageOf(element, world, quad));
    }
    if (hasText) {
        TextDraw draw = TextOf(element, world, quad);
        draw.text = element.text->text;
        painter.DrawText(draw);
    }
}

const Element* Stage::HoveredButton() const {
    return hovered_;
}

Element* Stage::ButtonAt(float x, float y) {
    Element* top = nullptr;
    bool blocked = false;
    HitPass(root_, CanvasToPixels(), {x, y}, top, blocked);
    return blocked ? nullptr : top;
}

// Finds the topmost hit by letting later ones replace earlier ones. A blocking panel over a button
// clears top, and a button inside that panel sets it again. Children are tested even when the
// pixel lies outside their parent, as they may reach beyond it.
void Stage::HitPass(Element& element, const Affine2D& parent, Vec2 pixel, Element*& top,
                    bool& blocked) {
    if (!element.shown_) {
        return;
    }
    const Affine2D world = parent.Then(LocalOf(element));
    const bool pressable = element.button && element.button->pressable;
    if ((pressable || element.blocksPointer) && Contains(world, element.size, pixel)) {
        // Later in tree order is drawn on top, so the last hit wins.
        top = pressable ? &element : nullptr;
        blocked = !pressable;
    }
    for (const auto& child : element.children_) {
        HitPass(*child, world, pixel, top, blocked);
    }
}

// Returns true only if a handler ran, which is what lets HandleInput record the click. The
// conditions are checked here again because the element may have no handler even when it is
// pressable.
bool Stage::Click(Element& element) {
    if (!element.button || !element.button->pressable || !element.button->onClick ||
        !element.IsShownInTree()) {
        return false;
    }
    // A copy: the handler may rebind the button it runs from.
    const std::function<void()> handler = element.button->onClick;
    handler();
    return true;
}

}  // namespace bingo
