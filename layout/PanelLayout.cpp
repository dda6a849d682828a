#include "layout/PanelLayout.h"

namespace bingo {

MiniCtrl& BuildPatternPanel(Element& parent, SpriteCatalog& sprites) {
    Element& panel = parent.AddChild("miniPanel");
    panel.SetPosition(kPanelX, kPanelY);
    panel.SetSize(kPanelWidth, kPanelHeight);
    panel.image = Image{sprites.Load("panel_bg"), {}};

    Element& goods = panel.AddChild("goodsHolder");
    goods.SetPosition(kPanelHolderX, kPanelHolderY);
    Element& cell = goods.AddChild("cell");
    cell.image = Image{sprites.Load("mini_cell"), {}};
    cell.SetSize(kPanelCellSize, kPanelCellSize);

    Element& values = panel.AddChild("valuesHolder");
    values.SetPosition(kPanelHolderX, kPanelHolderY);
    Element& value = values.AddChild("value");
    value.text = Text{"", kPanelValueFont, Color::FromRgb(0xFFE27A), {}};
    value.SetSize(kPanelValueWidth, kPanelValueHeight);

    MiniCtrl& mini = panel.AddObject<MiniCtrl>();
    mini.goodsHolder = &goods;
    mini.valuesHolder = &values;
    return mini;
}

}  // namespace bingo
