#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SimdLevel.h"

namespace bingo {

/// The instruction-set levels this processor runs, for tests that go through each.
inline std::vector<SimdLevel> SupportedLevels() {
    std::vector<SimdLevel> levels;
    for (const SimdLevel level : {SimdLevel::PORTABLE, SimdLevel::AVX2, SimdLevel::AVX512}) {
        if (level <= SupportedSimdLevel()) {
            levels.push_back(level);
        }
    }
    return levels;
}

inline std::string LevelName(const ::testing::TestParamInfo<SimdLevel>& info) {
    return std::string(SimdLevelName(info.param));
}

}  // namespace bingo
