#include "widgets/ui/colour_pill.h"

#include "platform/theme.h"
#include "widgets/ui/surface.h"

namespace dinevo::ui {

QLabel *colourPill(const QString &text, const QColor &fg, const QColor &bg, const QColor &border, int pixelSize,
                   int weight, QWidget *parent)
{
    auto *pill = paintedColourPill(fg, bg, border, pixelSize, weight, parent);
    pill->setText(text);
    return pill;
}

PaintedLabel *paintedColourPill(int pixelSize, int weight, QWidget *parent)
{
    auto *pill = new PaintedLabel(parent);
    pill->setFont(Theme::font(pixelSize, weight));
    setBoxMargins(pill, {9, 3, 9, 3}); // 8 × 2 px padding inside a 1 px border
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return pill;
}

PaintedLabel *paintedColourPill(const QColor &fg, const QColor &bg, const QColor &border, int pixelSize, int weight,
                                QWidget *parent)
{
    auto *pill = paintedColourPill(pixelSize, weight, parent);
    setColourPill(pill, fg, bg, border);
    return pill;
}

PaintedLook colourPillLook(const QColor &fg, const QColor &bg, const QColor &border)
{
    return {.fill = bg, .border = border.isValid() ? border : bg, .radius = 9, .text = fg};
}

void setColourPill(PaintedLabel *pill, const QColor &fg, const QColor &bg, const QColor &border)
{
    pill->setLook(colourPillLook(fg, bg, border));
}

} // namespace dinevo::ui
