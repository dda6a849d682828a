#include "layout/LayoutFamily.h"

namespace bingo {

namespace {

// Below this height a landscape screen cannot hold the wide design at a readable size.
constexpr float kCompactBelow = 500.0f;

}  // namespace

LayoutFamily ChooseFamily(float cssWidth, float cssHeight) {
    // An empty or unknown screen keeps the design it was made for.
    if (!(cssWidth > 0.0f) || !(cssHeight > 0.0f)) {
        return LayoutFamily::Wide;
    }
    if (cssHeight > cssWidth) {
        return LayoutFamily::Portrait;
    }
    return cssHeight < kCompactBelow ? LayoutFamily::Compact : LayoutFamily::Wide;
}

const char* FamilyName(LayoutFamily family) {
    switch (family) {
        case LayoutFamily::Compact:
            return "compact";
        case LayoutFamily::Portrait:
            return "portrait";
        case LayoutFamily::Wide:
            break;
    }
    return "wide";
}

}  // namespace bingo
