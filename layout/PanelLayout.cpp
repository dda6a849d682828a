/*
 * Builds the pattern panel from three holders with the same offset and scale, so equal coordinates
 * in the plate, cell and value holders meet at one spot. The plates are placed here, one for each
 * prize, while the cell and the value are single templates left for the controller to clone.
 */
#include "layout/PanelLayout.h"

#include <cstdint>

namespace bingo {
namespace {

// Round each thumbnail of the controller's grid: its 5 x 3 cells and a margin.
constexpr float kPlateMargin = 4.0f;

Element& AddHolder(Element& panel, const char* name) {
    Element& holder = panel.AddChild(name);
    holder.SetPosition(kPanelHolderX, kPanelHolderY);
    holder.SetScale(kPanelHolderScale, kPanelHolderScale);
    return holder;
}

void AddPlates(Element& holder, Sprite plate) {
    constexpr float pitch = MiniCtrl::kCellPitch;
    for (int32_t p = 0; p < MiniCtrl::kPrizeCount; ++p) {
        // Thumbnails run three to a row: p = 4 falls in column 1, row 1, and y shrinks going down.
        const float firstX =
            static_cast<float>(p % 3) * MiniCtrl::kColumnPitch + MiniCtrl::kFirstCellX;
        const float firstY =
            MiniCtrl::kFirstCellY - static_cast<float>(p / 3) * MiniCtrl::kRowPitch;
        Element& e = holder.AddChild("plate");
        e.image = Image{plate, kPanelPlate};
        // The middle of 5 x 3 cells is two pitches right of the first cell and one down.
        e.SetPosition(firstX + 2.0f * pitch, firstY - pitch);
        // Pitches join cell centres, so five columns span four pitches plus one cell; with both
        // margins that makes 4 * pitch + 21 by 2 * pitch + 21.
        e.SetSize(4.0f * pitch + kPanelCellSize + 2.0f * kPlateMargin,
                  2.0f * pitch + kPanelCellSize + 2.0f * kPlateMargin);
    }
}

}  // namespace

MiniCtrl& BuildPatternPanel(Element& parent, SpriteCatalog& sprites) {
    Element& panel = parent.AddChild("miniPanel");
    panel.SetPosition(kPanelX, kPanelY);
    panel.SetSize(kPanelWidth, kPanelHeight);
    panel.image = Image{sprites.Load("panel_bg"), {}};
    const Sprite cellSprite = sprites.Load("mini_cell");

    AddPlates(AddHolder(panel, "platesHolder"), cellSprite);

    Element& goods = AddHolder(panel, "goodsHolder");
    Element& cell = goods.AddChild("cell");
    cell.image = Image{cellSprite, {}};
    cell.SetSize(kPanelCellSize, kPanelCellSize);

    Element& values = AddHolder(panel, "valuesHolder");
    Element& value = values.AddChild("value");
    value.text = Text{"", kPanelValueFont, Color::FromRgb(0xFFE27A), {}};
    value.text->bold = true;
    value.SetSize(kPanelValueWidth, kPanelValueHeight);

    MiniCtrl& mini = panel.AddObject<MiniCtrl>();
    // Init needs both holders, so they are assigned before the controller is handed back.
    mini.goodsHolder = &goods;
    mini.valuesHolder = &values;
    // The layout's look; which cells are lit, and how they blink, stays the controller's.
    mini.colorOn = kPanelPatternCell;
    mini.colorOff = kPanelOtherCell;
    mini.colorGood = kPanelLitCell;
    return mini;
}

}  // namespace bingo
