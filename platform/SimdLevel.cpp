/*
 * Settles on one instruction-set level for the process. The processor is probed once and the
 * result cached; that result is the ceiling for both the environment's choice and SetSimdLevel.
 * Readers and the setter share a single atomic, filled on first use. Parsing compares against the
 * printing function's own names, so a level is read and written with the same spelling.
 */
#include "platform/SimdLevel.h"

#include <atomic>
#include <cstdlib>

namespace bingo {

namespace {

SimdLevel Detect() {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                      __builtin_cpu_supports("bmi2");
    // Requiring avx2 here keeps the levels nested: a processor with the AVX-512 sets but no BMI2
    // gets PORTABLE. The comparisons with < and > below rely on this order.
    const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") &&
                        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
                        __builtin_cpu_supports("avx512dq");
    if (avx512) {
        return SimdLevel::AVX512;
    }
    if (avx2) {
        return SimdLevel::AVX2;
    }
#endif
    return SimdLevel::PORTABLE;
}

/// The process-wide choice: set once from the processor and the environment, then only by
/// SetSimdLevel. Game objects on several threads read it when they are made.
std::atomic<SimdLevel>& Active() {
    static std::atomic<SimdLevel> active = [] {
        const SimdLevel supported = SupportedSimdLevel();
        const char* named = std::getenv("BINGO_SIMD");
        const std::optional<SimdLevel> wanted =
            named != nullptr ? ParseSimdLevel(named) : std::nullopt;
        // The environment can only narrow the level. On an AVX2 processor "avx512" fails the test
        // 2 < 1 and an unknown name parses to nothing, so both leave AVX2.
        return wanted.has_value() && *wanted < supported ? *wanted : supported;
    }();
    return active;
}

}  // namespace

SimdLevel SupportedSimdLevel() {
    static const SimdLevel supported = Detect();
    return supported;
}

SimdLevel ActiveSimdLevel() {
    // Relaxed order is enough, as the level stands alone and publishes no other data.
    return Active().load(std::memory_order_relaxed);
}

bool SetSimdLevel(SimdLevel level) {
    if (level > SupportedSimdLevel()) {
        return false;
    }
    Active().store(level, std::memory_order_relaxed);
    return true;
}

std::string_view SimdLevelName(SimdLevel level) {
    switch (level) {
        case SimdLevel::PORTABLE:
            return "portable";
        case SimdLevel::AVX2:
            return "avx2";
        case SimdLevel::AVX512:
            return "avx512";
    }
    return "portable";
}

std::optional<SimdLevel> ParseSimdLevel(std::string_view name) {
    for (const SimdLevel level : {SimdLevel::PORTABLE, SimdLevel::AVX2, SimdLevel::AVX512}) {
        if (name == SimdLevelName(level)) {
            return level;
        }
    }
    return std::nullopt;
}

}  // namespace bingo
