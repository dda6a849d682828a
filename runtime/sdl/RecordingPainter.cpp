/*
 * Stores draw calls frame by frame and plays them back through another painter in the same order.
 * BeginFrame must come before any draw, since draws go to the last frame.
 */
#include "runtime/sdl/RecordingPainter.h"

namespace bingo {

void RecordingPainter::BeginFrame(int32_t width, int32_t height) {
    frames_.push_back({width, height, {}});
}

void RecordingPainter::DrawImage(const ImageDraw& image) {
    RecordedDraw draw;
    draw.image = image;
    frames_.back().draws.push_back(std::move(draw));
}

void RecordingPainter::DrawText(const TextDraw& text) {
    RecordedDraw draw;
    draw.isText = true;
    draw.text = text;
    // The view points at the caller's bytes, which may be gone by replay, so only the owned copy
    // is kept.
    draw.text.text = {};
    draw.utf8 = std::string(text.text);
    frames_.back().draws.push_back(std::move(draw));
}

void Replay(const RecordedFrame& frame, Painter& painter) {
    painter.BeginFrame(frame.width, frame.height);
    for (const RecordedDraw& draw : frame.draws) {
        if (draw.isText) {
            TextDraw text = draw.text;
            // Set on a local copy, leaving the recorded frame unchanged and replayable.
            text.text = draw.utf8;
            painter.DrawText(text);
        } else {
            painter.DrawImage(draw.image);
        }
    }
    painter.EndFrame();
}

}  // namespace bingo
