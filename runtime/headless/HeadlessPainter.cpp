/*
 * Counts the draw calls between BeginFrame and EndFrame, and publishes the totals at EndFrame, so
 * readers see the last finished frame; the draws themselves are copied only while recording.
 */
#include "runtime/headless/HeadlessPainter.h"

namespace bingo {

void HeadlessPainter::BeginFrame(int32_t, int32_t) {
    imagesCount_ = 0;
    textsCount_ = 0;
    if (recording_) {
        images_.clear();
        texts_.clear();
    }
}

void HeadlessPainter::DrawImage(const ImageDraw& image) {
    ++imagesCount_;
    if (recording_) {
        images_.push_back(image);
    }
}

void HeadlessPainter::DrawText(const TextDraw& text) {
    ++textsCount_;
    if (recording_) {
        TextRecord record{std::string(text.text), text};
        // Cleared so the record relies on its own string, not on the caller's text.
        record.draw.text = {};
        texts_.push_back(std::move(record));
    }
}

void HeadlessPainter::EndFrame() {
    lastImages_ = imagesCount_;
    lastTexts_ = textsCount_;
    ++frames_;
    needsFrame_ = false;
}

}  // namespace bingo
