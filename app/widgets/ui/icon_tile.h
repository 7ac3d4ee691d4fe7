#pragma once
// An icon widget centred on a tile painted in a look (a tinted square or
// circle behind a glyph); the tile takes the icon's fixed size.
//
//   auto *bell = new ui::IconLabel(ui::Glyph::bell, amber, 22);
//   bell->setFixedSize(46, 46);
//   row->addWidget(ui::iconTile(bell, {.fill = Theme::color(amber, 0.12), .radius = 23}));

class QFrame;
class QWidget;

namespace dinevo {
struct PaintedLook;
}

namespace dinevo::ui {

QFrame *iconTile(QWidget *icon, const PaintedLook &look);

} // namespace dinevo::ui
