#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Painter.h"

namespace bingo {

/// One image or text as the stage asked for it, with the text's bytes kept.
struct RecordedDraw {
    bool isText = false;
    ImageDraw image;   // when not a text
    TextDraw text;     // when a text; its `text` view is set again on replay
    std::string utf8;  // the text's bytes
};

/// One frame as the stage drew it: the target's size and every draw in order.
struct RecordedFrame {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<RecordedDraw> draws;
};

/// Keeps the frames a stage draws, so that the same sequence can be drawn again through
/// other painters (to compare their pictures, or to time them). Sprites in the frames belong
/// to the catalogue the stage drew with.
class RecordingPainter final : public Painter {
public:
    void BeginFrame(int32_t width, int32_t height) override;
    void DrawImage(const ImageDraw& image) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override {}

    std::vector<RecordedFrame>& Frames() { return frames_; }

private:
    std::vector<RecordedFrame> frames_;
};

/// Draws a recorded frame through a painter, exactly as the stage asked for it.
void Replay(const RecordedFrame& frame, Painter& painter);

}  // namespace bingo
