/*
 * Works out the size of a painted card button from its text, icon, padding and outline, and builds
 * buttons in given colours. The painting is left to PaintedButton; the factory escapes the text,
 * fixes the height and sets the font.
 */
#include "widgets/ui/card_button.h"

#include "platform/theme.h"
#include "widgets/ui/button_text.h"

#include <cmath>

namespace dinevo::ui {

CardButton::CardButton(const PaintedLook &look, int horizontalPadding, int verticalPadding, QWidget *parent)
    : PaintedButton(QString(), look, parent), _horizontal(horizontalPadding), _vertical(verticalPadding)
{
    setCursor(Qt::PointingHandCursor);
}

QSize CardButton::sizeHint() const
{
    // A 1.5 px outline takes 2 px a side, a fully transparent one none.
    const int border = look().border.alpha() > 0 ? int(std::ceil(look().borderWidth)) : 0;
    // As QPushButton measures its content: the icon and 4 px, then the text.
    int w = 0;
    int h = 0;
    if (!icon().isNull()) {
        w = iconSize().width() + 4;
        h = iconSize().height();
    }
    const bool empty = text().isEmpty();
    const QSize textSize = QFontMetrics(font()).size(Qt::TextShowMnemonic, empty ? QStringLiteral("XXXX") : text());
    // The XXXX placeholder counts only when there is no icon either, so an empty button keeps a
    // size and an icon-only one stays tight.
    if (!empty || !w)
        w += textSize.width();
    if (!empty || !h)
        h = std::max(h, textSize.height());
    return {w + 2 * (_horizontal + border), h + 2 * (_vertical + border)};
}

CardButton *cardButton(const QString &text, const QColor &fg, const QColor &bg, const QColor &border,
                       const QString &objectName, int height, bool bold)
{
    auto *b = new CardButton({.fill = bg, .border = border, .radius = 10, .text = fg}, 10, 0);
    b->setText(literalButtonText(text));
    if (!objectName.isEmpty())
        b->setObjectName(objectName);
    b->setFixedHeight(height);
    b->setFont(Theme::font(12, bold ? QFont::Bold : QFont::Medium));
    return b;
}

} // namespace dinevo::ui
