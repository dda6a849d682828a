#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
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
///
/// The stage keeps what it drew: each element's place on the screen and its draws. An element
/// says when it changes (its setters and parts do), and a frame lays out and draws again only
/// what changed since the last one; a frame where nothing changed does not reach the painter.
/// Showing or hiding elements costs a walk of the shown tree.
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

    /// Where frames are drawn; nullptr draws nothing. Not owned. The next frame is drawn
    /// whole, even when it is the same painter again.
    void SetPainter(Painter* painter);

    /// Runs task on the main thread at the start of the next frame. Safe from any thread.
    void Post(std::function<void()> task);
    /// Called by Post after the task is queued, from the thread that posted, so that a loop
    /// asleep until the next input wakes up. Set it before frames run.
    void SetWake(std::function<void()> wake) { wake_ = std::move(wake); }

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

    /// Whether the last frame was handed to the painter: something had changed (or the
    /// painter asked for it). A loop whose painter waits for the display's refresh must wait
    /// by itself after a frame that was not drawn.
    bool Drew() const { return drew_; }
    /// Frames handed to a painter so far.
    uint64_t DrawnFrames() const { return drawnFrames_; }

    /// Seconds of frame time from now in which frames would change nothing, unless input
    /// comes or a task is posted: until the first sequence waiting on time is due and the
    /// first ticking screen object changes by itself (ScreenObject::ChangesIn). 0 when the
    /// next frame may change something (input or a task waits, a sequence waits for the
    /// next frame, the painter needs a frame); infinity when nothing waits on time. A loop
    /// may sleep that long, then run the frames it slept through as one.
    double QuietFor();

    /// Draws the whole shown tree as it stands into painter, worked out afresh with nothing
    /// kept from earlier frames (the frames drawn in part are compared with these in tests).
    void DrawWhole(Painter& painter);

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
    friend class Element;

    // One shown element in tree order, with its draws as last handed to the painter.
    struct DrawEntry {
        Element* element = nullptr;
        int32_t parent = -1;  // the entry of the parent; -1 for the root
        int32_t end = 0;      // one past the last entry of its subtree
        bool hasImage = false;
        bool hasText = false;
        bool imageSame = false;  // the image draw is the one the painter had last time
        bool textSame = false;
        ImageDraw image;
        TextDraw text;     // its text views utf8, set when it is handed over
        std::string utf8;  // the text drawn
    };
    // One screen object to tick: the element's objects_[index].
    struct TickEntry {
        Element* element;
        size_t index;
    };

    void RunPosted();
    void HandleInput();
    void SetPressed(Element* pressed);
    void SetHovered(Element* hovered);
    /// Points held at now, and marks both, which draw differently for it.
    static void Follow(Element*& held, Element* now);
    void CreateWhereNeeded();
    void CreatePass(Element& element);
    void Tick(float dt);
    static void TickOne(ScreenObject& object, float dt);
    void TickAfter(Element& element, size_t index, float dt);
    void TickPass(Element& element, float dt);
    void ListTicks(Element& element);
    void Draw();
    void List(Element& element, int32_t parent, bool moved, bool whole);
    void Update();
    bool LayOut(DrawEntry& entry);
    void Submit();
    void DrawPass(const Element& element, const Affine2D& parent, Painter& painter);
    void DrawElement(const Element& element, const Affine2D& world, Painter& painter);
    /// The element's draws at world (its text's view left for the caller to set).
    ImageDraw ImageOf(const Element& element, const Affine2D& world, const ScreenQuad& quad) const;
    static TextDraw TextOf(const Element& element, const Affine2D& world, const ScreenQuad& quad);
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

    // What changed, as elements report it.
    uint64_t structure_ = 1;         // counts changes of what is shown or hangs from the tree
    uint64_t createdAt_ = 0;         // structure_ when a creation pass last began
    uint64_t tickedAt_ = 0;          // structure_ the tick list was made for
    uint64_t listedAt_ = 0;          // structure_ the draw list was made for
    std::vector<Element*> touched_;  // elements with a change to look at
    std::vector<TickEntry> ticks_;
    std::vector<DrawEntry> entries_;  // the shown tree in tree order
    std::vector<DrawEntry> nextEntries_;
    std::vector<int32_t> moved_;  // entries whose transform changed, this frame
    Affine2D canvas_;             // the canvas map the entries were laid out with
    bool whole_ = true;           // lay out and hand over everything in the next frame
    bool changed_ = false;        // a draw changed in the frame being drawn
    bool drew_ = false;
    uint64_t drawnFrames_ = 0;
    uint32_t nextDrawId_ = 1;
    std::function<void()> wake_;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;

    std::vector<InputEvent> input_;
    std::vector<std::function<void(Key)>> keyListeners_;
    std::vector<std::function<void(bool)>> hiddenListeners_;

    detail::Scheduler scheduler_;
};

}  // namespace bingo
