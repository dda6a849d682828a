#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Names and pixel sizes of every generated picture and sound clip. The sprite
// catalogue of the play screen loads the first list by name; the screen layout
// uses the second. Files live in <asset dir>/sprites/<name>.png and
// <asset dir>/sounds/<name>.wav.
namespace bingo::assets {

struct SpriteSpec {
    std::string_view name;
    int width;
    int height;
};

// Card geometry: cells stand on a 109 x 67 pitch, so a pattern overlay covers
// 5 x 3 pitches and cell i (row i / 5 from the top, column i % 5) owns the
// tile starting at (col * kCellPitchX, row * kCellPitchY).
inline constexpr int kCellPitchX = 109;
inline constexpr int kCellPitchY = 67;
inline constexpr int kCellWidth = 104;
inline constexpr int kCellHeight = 64;
inline constexpr int kOverlayWidth = 5 * kCellPitchX;
inline constexpr int kOverlayHeight = 3 * kCellPitchY;
inline constexpr int kSmallBall = 80;
inline constexpr int kBigBall = 256;
inline constexpr int kBadgeWidth = 224;
inline constexpr int kBadgeHeight = 112;
inline constexpr int kPatternCount = 19;

// The 78 sprites of the play screen's catalogue, in catalogue order.
inline constexpr std::array<SpriteSpec, 78> kCatalogueSprites{{
    {"g01", kCellWidth, kCellHeight},
    {"g02", kCellWidth, kCellHeight},
    {"g03", kCellWidth, kCellHeight},
    {"ball01", kSmallBall, kSmallBall},
    {"ball02", kSmallBall, kSmallBall},
    {"ball03", kSmallBall, kSmallBall},
    {"ball04", kSmallBall, kSmallBall},
    {"ball05", kSmallBall, kSmallBall},
    {"ball06", kSmallBall, kSmallBall},
    {"ball07", kSmallBall, kSmallBall},
    {"ball08", kSmallBall, kSmallBall},
    {"ball09", kSmallBall, kSmallBall},
    {"big01", kBigBall, kBigBall},
    {"big02", kBigBall, kBigBall},
    {"big03", kBigBall, kBigBall},
    {"big04", kBigBall, kBigBall},
    {"big05", kBigBall, kBigBall},
    {"big06", kBigBall, kBigBall},
    {"big07", kBigBall, kBigBall},
    {"big08", kBigBall, kBigBall},
    {"big09", kBigBall, kBigBall},
    {"good1", kCellWidth, kCellHeight},
    {"good2", kCellWidth, kCellHeight},
    {"anim_01", kBigBall, kBigBall},
    {"anim_02", kBigBall, kBigBall},
    {"anim_03", kBigBall, kBigBall},
    {"anim_04", kBigBall, kBigBall},
    {"anim_05", kBigBall, kBigBall},
    {"anim_06", kBigBall, kBigBall},
    {"anim_07", kBigBall, kBigBall},
    {"anim_08", kBigBall, kBigBall},
    {"line_00", kOverlayWidth, kOverlayHeight},
    {"line_01", kOverlayWidth, kOverlayHeight},
    {"line_02", kOverlayWidth, kOverlayHeight},
    {"line_03", kOverlayWidth, kOverlayHeight},
    {"line_04", kOverlayWidth, kOverlayHeight},
    {"line_05", kOverlayWidth, kOverlayHeight},
    {"line_06", kOverlayWidth, kOverlayHeight},
    {"line_07", kOverlayWidth, kOverlayHeight},
    {"line_08", kOverlayWidth, kOverlayHeight},
    {"line_09", kOverlayWidth, kOverlayHeight},
    {"line_10", kOverlayWidth, kOverlayHeight},
    {"line_11", kOverlayWidth, kOverlayHeight},
    {"line_12", kOverlayWidth, kOverlayHeight},
    {"line_13", kOverlayWidth, kOverlayHeight},
    {"line_14", kOverlayWidth, kOverlayHeight},
    {"line_15", kOverlayWidth, kOverlayHeight},
    {"line_16", kOverlayWidth, kOverlayHeight},
    {"line_17", kOverlayWidth, kOverlayHeight},
    {"line_18", kOverlayWidth, kOverlayHeight},
    {"li_00", kOverlayWidth, kOverlayHeight},
    {"li_01", kOverlayWidth, kOverlayHeight},
    {"li_02", kOverlayWidth, kOverlayHeight},
    {"li_03", kOverlayWidth, kOverlayHeight},
    {"li_04", kOverlayWidth, kOverlayHeight},
    {"li_05", kOverlayWidth, kOverlayHeight},
    {"li_06", kOverlayWidth, kOverlayHeight},
    {"li_07", kOverlayWidth, kOverlayHeight},
    {"li_08", kOverlayWidth, kOverlayHeight},
    {"li_09", kOverlayWidth, kOverlayHeight},
    {"li_10", kOverlayWidth, kOverlayHeight},
    {"li_11", kOverlayWidth, kOverlayHeight},
    {"li_12", kOverlayWidth, kOverlayHeight},
    {"li_13", kOverlayWidth, kOverlayHeight},
    {"li_14", kOverlayWidth, kOverlayHeight},
    {"li_15", kOverlayWidth, kOverlayHeight},
    {"li_16", kOverlayWidth, kOverlayHeight},
    {"li_17", kOverlayWidth, kOverlayHeight},
    {"li_18", kOverlayWidth, kOverlayHeight},
    {"bola_esp01", kBigBall, kBigBall},
    {"bola_esp02", kBigBall, kBigBall},
    {"bola_esp03", kBigBall, kBigBall},
    {"bola_esp04", kBigBall, kBigBall},
    {"bola_esp05", kBigBall, kBigBall},
    {"bola_esp06", kBigBall, kBigBall},
    {"bola_esp07", kBigBall, kBigBall},
    {"bola_extra1", kBadgeWidth, kBadgeHeight},
    {"bola_extra2", kBadgeWidth, kBadgeHeight},
}};

// The chute the balls come out of, in the pixels of chute_bend: its pipe is kChuteHalfWidth
// either side of a centre line that runs left from the bend, round a quarter circle of
// kChuteBendRadius about (kChuteBendX, kChuteBendY), and up to the top edge of the picture;
// its mouth, where the balls come out, is at kChuteMouthX. chute_tube continues it upwards.
inline constexpr int kChuteHalfWidth = 48;
inline constexpr int kChuteBendRadius = 60;
inline constexpr int kChuteBendX = 58;
inline constexpr int kChuteBendY = 60;
inline constexpr int kChuteMouthX = 2;
inline constexpr int kChuteBendWidth = kChuteBendX + kChuteBendRadius + kChuteHalfWidth + 2;
inline constexpr int kChuteBendHeight = kChuteBendY + kChuteBendRadius + kChuteHalfWidth + 2;

// Pictures that the screen layout places itself. White or grey sprites
// (card_bg, mini_cell, plain, ball_template) are meant to be tinted by an image colour.
inline constexpr std::array<SpriteSpec, 30> kLayoutSprites{{
    {"background", 1920, 1080},
    {"card_bg", 580, 300},
    {"panel_bg", 320, 400},
    {"mini_cell", 14, 14},
    {"counter_bg", 300, 84},
    {"display_bg", 640, 360},
    {"dialog_bg", 800, 450},
    {"button_blue", 240, 112},
    {"button_green", 240, 112},
    {"button_orange", 240, 112},
    {"button_red", 240, 112},
    {"button_grey", 240, 112},
    {"button_violet", 240, 112},
    {"button_round", 112, 112},
    {"heart", 112, 100},
    {"free_extra", 256, 64},
    {"extra_blue", 256, 64},
    {"jackpot_win", 960, 540},
    {"win_banner", 780, 236},
    {"win_glow", 540, 228},
    {"ball_template", kSmallBall, kSmallBall},
    {"track_rail", 128, 28},
    {"speed_bar", 288, 24},
    {"speed_knob", 40, 40},
    {"plain", 8, 8},
    {"focus_corner", 48, 48},
    {"win_badge", 100, 32},
    {"coin", 64, 64},
    {"chute_tube", 2 * kChuteHalfWidth, 32},
    {"chute_bend", kChuteBendWidth, kChuteBendHeight},
}};

// Sound clips, one per effect of the play screen and the menus.
inline constexpr std::string_view kSndMenuButton = "menu_button";
inline constexpr std::string_view kSndBtnBet = "btn_bet";
inline constexpr std::string_view kSndOpenCard = "open_card";
inline constexpr std::string_view kSndCardNum = "card_num";
inline constexpr std::string_view kSndNoCredit = "no_credit";
inline constexpr std::string_view kSndHeart = "heart";
inline constexpr std::string_view kSndBall = "ball";
inline constexpr std::string_view kSndBallExtra = "ball_extra";
inline constexpr std::string_view kSndExtraOpen = "extra_open";
inline constexpr std::string_view kSndPay = "pay";
inline constexpr std::string_view kSndJackpotWin = "jackpot_win";

// One clip per pattern index; entry j belongs to row j of the pattern table.
inline constexpr std::array<std::string_view, kPatternCount> kSndPrizeMask{
    "prize_00", "prize_01", "prize_02", "prize_03", "prize_04", "prize_05", "prize_06",
    "prize_07", "prize_08", "prize_09", "prize_10", "prize_11", "prize_12", "prize_13",
    "prize_14", "prize_15", "prize_16", "prize_17", "prize_18",
};

inline constexpr std::array<std::string_view, 11> kEffectSounds{
    kSndMenuButton, kSndBtnBet,    kSndOpenCard,  kSndCardNum, kSndNoCredit,   kSndHeart,
    kSndBall,       kSndBallExtra, kSndExtraOpen, kSndPay,     kSndJackpotWin,
};

inline constexpr int kSampleRate = 44100;

}  // namespace bingo::assets
