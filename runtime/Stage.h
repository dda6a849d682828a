#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "runtime/Affine2D.h"
#include "runtime/Element.h"
#include "runtime/InputEvent.h"
#include "runtime/Painter.h"
#include "runtime/Sequence.h"
#include "runtime/UiScaler.h"
#include "runtime/detail/Scheduler.h"

namespace bingo {

/// The runtime: owns the element tree (root = the 1920 x 1080 design canvas) and runs
/// frames. One frame: posted tasks, input, creation hooks then ticks of shown screen
/// objects in tree order, due sequences, the creation hooks of what those showed, drawing.
/// So no element is drawn before its screen objects were created. Main thread only, except
/// Post.
class Stage {
public:
    explicit Stage(int32_t screenWidth = 1920, int32_t screenHeight = 1080);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    /// The canvas element every screen hangs from.
    Element& Root() { return root_; }
    const Element& Root() const { return root_; }

    UiScaler& Scaler() { return scaler_; }
    /// Pixels per layout unit at the current screen size.
    float Scale() const { return scaler_.Scale(width_, height_); }

    int32_t ScreenWidth() const { return width_; }
    int32_t ScreenHeight() const { return height_; }
    void SetScreenSize(int32_t width, int32_t height);
    /// Screen pixels per CSS pixel (the device pixel ratio): the screen in CSS pixels is its
    /// size over this. 1 unless set; a value that is not above 0 is taken as 1.
    float PixelRatio() const { return pixelRatio_; }
    void SetPixelRatio(float ratio) { pixelRatio_ = ratio > 0.0f ? ratio : 1.0f; }

    /// The frame time of the frame running (or last run), in seconds.
    float FrameTime() const { return frameTime_; }
    /// Frames run so far; the frame running counts.
    uint64_t FrameCount() const { return frame_; }

    /// Where frames are drawn; nullptr draws nothing. Not owned.
    void SetPainter(Painter* painter) { painter_ = painter; }

    /// Runs task on the main thread at the start of the next frame. Safe from any thread.
    void Post(std::function<void()> task);

    /// Queues an input event for the next frame.
    void Feed(const InputEvent& event);
    /// Adds a function called with every key press, in the input step.
    void AddKeyListener(std::function<void(Key)> listener);
    /// Adds a function called with true when the window is hidden (minimised) and with false
    /// when it shows again, in the input step.
    void AddHiddenListener(std::function<void(bool)> listener);
    /// True once a quit event arrived or RequestQuit was called.
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    /// Runs the sequence's first step now and resumes it in later frames.
    SequenceHandle Start(Sequence sequence);
    /// Ends the sequence where it waits; it never resumes. Unknown or ended: nothing.
    void Stop(SequenceHandle handle);
    bool IsRunning(SequenceHandle handle) const;

    /// Runs one frame of dt seconds.
    void Frame(float dt);

    // --- geometry and clicks
    /// Maps the element's local layout units to window pixels (origin top-left, y down).
    Affine2D ToPixels(const Element& element) const;
    /// The element's origin in window pixels.
    Vec2 PixelPosition(const Element& element) const;
    /// The top-most shown, pressable button whose rectangle holds the pixel; nullptr if none.
    Element* ButtonAt(float x, float y);
    /// Runs the element's click handler when it is shown in the tree and pressable.
    bool Click(Element& element);
    /// The button the pointer holds down, if any.
    const Element* PressedButton() const { return pressed_; }
    /// The button a mouse pointer rests on, if any: drawn a little lit while it takes a press.
    const Element* HoveredButton() const;
    /// The button a click of the pointer pressed in this frame's input, if any.
    const Element* ClickedButton() const { return clicked_; }

private:
    void RunPosted();
    void HandleInput();
    void CreatePass(Element& element);
    void TickPass(Element& element, float dt);
    void DrawPass(const Element& element, const Affine2D& parent);
    void DrawElement(const Element& element, const Affine2D& world);
    void HitPass(Element& element, const Affine2D& parent, Vec2 pixel, Element*& top,
                 bool& blocked);
    Affine2D CanvasToPixels() const;

    Element root_;
    UiScaler scaler_;
    int32_t width_;
    int32_t height_;
    float pixelRatio_ = 1.0f;
    float frameTime_ = 0.0f;
    uint64_t frame_ = 0;
    bool quit_ = false;
    Painter* painter_ = nullptr;
    Element* pressed_ = nullptr;
    Element* hovered_ = nullptr;
    bool mouse_ = false;  // a mouse pointer is over the window, at mouseAt_
    Vec2 mouseAt_;
    Element* clicked_ = nullptr;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;

    std::vector<InputEvent> input_;
    std::vector<std::function<void(Key)>> keyListeners_;
    std::vector<std::function<void(bool)>> hiddenListeners_;

    detail::Scheduler scheduler_;
};

}  // namespace bingo
