#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Painter.h"

namespace bingo {

/// A painter that draws nothing: it counts what a frame would draw and, when recording,
/// keeps the last frame's draw calls for tests to inspect.
class HeadlessPainter final : public Painter {
public:
    /// A text draw with its own copy of the text.
    struct TextRecord {
        std::string text;
        TextDraw draw;  // draw.text is left empty; read text
    };

    void BeginFrame(int32_t width, int32_t height) override;
    void DrawImage(const ImageDraw& image) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override;

    /// Keeps the draw calls of each frame (off by default, so frames allocate nothing). Turned
    /// on, it asks for the next frame, so that one is recorded even if nothing changes.
    void SetRecording(bool on) {
        recording_ = on;
        needsFrame_ = on;
    }
    bool NeedsFrame() const override { return needsFrame_; }

    /// Images and texts drawn in the last finished frame.
    int32_t ImageCount() const { return lastImages_; }
    int32_t TextCount() const { return lastTexts_; }
    int64_t FramesDrawn() const { return frames_; }
    /// The recorded draw calls of the last frame, back to front.
    const std::vector<ImageDraw>& Images() const { return images_; }
    const std::vector<TextRecord>& Texts() const { return texts_; }

private:
    bool recording_ = false;
    bool needsFrame_ = false;
    int32_t imagesCount_ = 0;
    int32_t textsCount_ = 0;
    int32_t lastImages_ = 0;
    int32_t lastTexts_ = 0;
    int64_t frames_ = 0;
    std::vector<ImageDraw> images_;
    std::vector<TextRecord> texts_;
};

}  // namespace bingo
