#include "runtime/Stage.h"

#include <cmath>
#include <numbers>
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
    quad.width = size.x * Length(m.a, m.b);
    quad.height = size.y * Length(m.c, m.d);
    // Pixels run y down, so an unmirrored map has a negative determinant.
    quad.mirrored = (m.a * m.d - m.b * m.c) > 0.0f;
    // Taken from the local y axis, which a horizontal mirror leaves alone.
    const double yAxis = std::atan2(-static_cast<double>(m.d), static_cast<double>(m.c));
    quad.angle = static_cast<float>(yAxis * 180.0 / std::numbers::pi - 90.0);
    if (quad.angle <= -180.0f) {
        quad.angle += 360.0f;
    }
    return quad;
}

Effect EffectInPixels(const Effect& effect, float unit) {
    return {effect.color, {effect.distance.x * unit, -effect.distance.y * unit}};
}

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
    root_.size = {scaler_.referenceWidth, scaler_.referenceHeight};
    posted_.reserve(16);
    running_.reserve(16);
    input_.reserve(64);
}

Stage::~Stage() = default;

void Stage::SetScreenSize(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
}

void Stage::Post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(task));
}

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
    return scheduler_.Start(std::move(sequence), frame_);
}

void Stage::Stop(SequenceHandle handle) {
    scheduler_.Stop(handle);
}

bool Stage::IsRunning(SequenceHandle handle) const {
    return scheduler_.IsRunning(handle);
}

void Stage::Frame(float dt) {
    ++frame_;
    frameTime_ = dt;
    RunPosted();
    HandleInput();
    CreatePass(root_);
    TickPass(root_, dt);
    scheduler_.Advance(frame_, dt);
    // What a tick or a sequence has just shown is set up before it is first drawn (a text
    // that translates itself, a view that builds its children).
    CreatePass(root_);
    if (painter_ != nullptr) {
        painter_->BeginFrame(width_, height_);
        DrawPass(root_, CanvasToPixels());
        painter_->EndFrame();
    }
}

void Stage::RunPosted() {
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        if (posted_.empty()) {
            return;
        }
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

void Stage::HandleInput() {
    clicked_ = nullptr;
    // Index loop: a handler may feed further events, which are handled in this pass too.
    for (size_t i = 0; i < input_.size(); ++i) {
        const InputEvent event = input_[i];
        switch (event.type) {
            case InputEvent::Type::PointerDown:
                pressed_ = ButtonAt(event.x, event.y);
                break;
            case InputEvent::Type::PointerUp: {
                Element* released = ButtonAt(event.x, event.y);
                Element* pressed = std::exchange(pressed_, nullptr);
                if (released != nullptr && released == pressed && Click(*released)) {
                    clicked_ = released;
                }
                break;
            }
            case InputEvent::Type::PointerMove:
                break;
            case InputEvent::Type::Hover:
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
        hovered_ = mouse_ ? ButtonAt(mouseAt_.x, mouseAt_.y) : nullptr;
    }
    input_.clear();
}

void Stage::CreatePass(Element& element) {
    if (!element.shown_) {
        return;
    }
    // Index loops throughout: creation hooks clone templates and add children.
    for (size_t i = 0; i < element.objects_.size(); ++i) {
        ScreenObject& object = *element.objects_[i];
        if (!object.created_) {
            object.created_ = true;
            object.OnCreate();
        }
    }
    for (size_t i = 0; i < element.children_.size(); ++i) {
        CreatePass(*element.children_[i]);
    }
}

void Stage::TickPass(Element& element, float dt) {
    if (!element.shown_) {
        return;
    }
    for (size_t i = 0; i < element.objects_.size(); ++i) {
        ScreenObject& object = *element.objects_[i];
        // An element shown by a tick this frame has missed the creation pass.
        if (!object.created_) {
            object.created_ = true;
            object.OnCreate();
        }
        object.Tick(dt);
    }
    for (size_t i = 0; i < element.children_.size(); ++i) {
        TickPass(*element.children_[i], dt);
    }
}

Affine2D Stage::CanvasToPixels() const {
    const float s = Scale();
    return {
        s, 0.0f, 0.0f, -s, static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f};
}

Affine2D Stage::ToPixels(const Element& element) const {
    const Element* parent = element.Parent();
    const Affine2D outer = parent == nullptr ? CanvasToPixels() : ToPixels(*parent);
    return outer.Then(Affine2D::Local({element.position.x, element.position.y}, element.rotation,
                                      {element.scale.x, element.scale.y}));
}

Vec2 Stage::PixelPosition(const Element& element) const {
    const Affine2D m = ToPixels(element);
    return {m.tx, m.ty};
}

void Stage::DrawPass(const Element& element, const Affine2D& parent) {
    if (!element.shown_) {
        return;
    }
    const Affine2D world =
        parent.Then(Affine2D::Local({element.position.x, element.position.y}, element.rotation,
                                    {element.scale.x, element.scale.y}));
    DrawElement(element, world);
    for (const auto& child : element.children_) {
        DrawPass(*child, world);
    }
}

void Stage::DrawElement(const Element& element, const Affine2D& world) {
    const bool hasImage = element.image && !element.image->sprite.Empty();
    const bool hasText = element.text && !element.text->text.empty();
    if (!hasImage && !hasText) {
        return;
    }
    const ScreenQuad quad = QuadOf(world, element.size);
    if (hasImage) {
        ImageDraw draw;
        draw.sprite = element.image->sprite;
        draw.quad = quad;
        draw.toPixels = world;
        draw.color = element.image->color;
        draw.disabled = element.button && element.button->LooksDisabled();
        draw.pressed = pressed_ == &element;
        draw.hovered = hovered_ == &element;
        painter_->DrawImage(draw);
    }
    if (hasText) {
        const float unitX = Length(world.a, world.b);
        const float unitY = Length(world.c, world.d);
        TextDraw draw;
        draw.text = element.text->text;
        draw.quad = quad;
        draw.toPixels = world;
        draw.fontPixels = element.text->fontSize * unitY;
        draw.stretchX = unitY > 0.0f ? unitX / unitY : 1.0f;
        draw.color = element.text->color;
        draw.align = element.text->align;
        draw.bold = element.text->bold;
        if (element.outline) {
            draw.outline = EffectInPixels(*element.outline, unitY);
        }
        if (element.shadow) {
            draw.shadow = EffectInPixels(*element.shadow, unitY);
        }
        painter_->DrawText(draw);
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

void Stage::HitPass(Element& element, const Affine2D& parent, Vec2 pixel, Element*& top,
                    bool& blocked) {
    if (!element.shown_) {
        return;
    }
    const Affine2D world =
        parent.Then(Affine2D::Local({element.position.x, element.position.y}, element.rotation,
                                    {element.scale.x, element.scale.y}));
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
