#pragma once

#include <array>

#include "model/SlotConf.h"

namespace bingo {

/// The names of prize kinds 0 to 11, in the order of the prize table, in three languages.
inline constexpr std::array<const char*, SlotConf::KindCount> kPrizeKindNames{
    "BINGO",
    "FRAME|MOLDURA|MARCO",
    "DOUBLE TRIANGLE|TRIÂNGULO DUPLO|TRIÁNGULO DOBLE",
    "M W",
    "DOUBLE LINE|LINHA DUPLA|LÍNEA DOBLE",
    "M",
    "SQUARE|QUADRADO|CUADRADO",
    "ZIGZAG|ZIGUEZAGUE|ZIGZAG",
    "TRIANGLE|TRIÂNGULO|TRIÁNGULO",
    "CROSS|CRUZ|CRUZ",
    "V",
    "LINE|LINHA|LÍNEA",
};

}  // namespace bingo
