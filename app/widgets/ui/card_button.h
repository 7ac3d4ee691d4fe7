#pragma once
// A painted button for cards that a VirtualCardGrid fills again and again,
// as wide as a style-sheet button with the same padding and border: the
// text, the icon and 4 px between them.
//
//   auto *order = ui::cardButton(QStringLiteral("Order"), slate700, Qt::white, slate200,
//                                QStringLiteral("orderButton"), 36);
//   auto *bill = new ui::CardButton(look, 12, 6, card);   // 12 × 6 px padding

#include "widgets/ui/painted_parts.h"

#include <QColor>
#include <QString>

namespace dinevo::ui {

class CardButton : public PaintedButton {
    Q_OBJECT
public:
    CardButton(const PaintedLook &look, int horizontalPadding, int verticalPadding, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int _horizontal;
    int _vertical;
};

// A card button in explicit colours: the fill, the text and a 1 px border,
// radius 10, padding 0 × 10, the text at 12 px (bold unless asked not to)
// and shown as written ("&" is no mnemonic).
CardButton *cardButton(const QString &text, const QColor &fg, const QColor &bg, const QColor &border,
                       const QString &objectName = QString(), int height = 32, bool bold = true);

} // namespace dinevo::ui
