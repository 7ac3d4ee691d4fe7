#pragma once
// An icon widget centred on a tile painted in a look (a tinted square or
// circle behind a glyph); the tile takes the icon's fixed size.
//
//   auto *bell = new ui::IconLabel(ui::Glyph::bell, amber, 22);
//   bell->setFixedSize(46, 46);
//   row->addWidget(ui::iconTile(bell, {.fill = Theme::color(amber, 0.12), .radius = 23}));

class QColor;
class QFrame;
class QWidget;

namespace dinevo {
struct PaintedLook;
}
namespace dinevo::ui {
class Mark;
enum class MarkShape;
}

namespace dinevo::ui {

QFrame *iconTile(QWidget *icon, const PaintedLook &look);
// The same on a mark whose colour follows a state (setColour when it changes).
Mark *iconMark(QWidget *icon, MarkShape shape, const QColor &colour);

} // namespace dinevo::ui
