#pragma once
// Line glyphs of the expense screens that the shared set lacks (eye, filter,
// calendar, tag, notes, title, wallet, shop front, QR code, category), drawn
// in the same stroke style as LineIcon, plus the shared field looks of the
// expense forms.
//
//   button->setIcon(ExpenseGlyphs::icon(ExpenseGlyphs::Kind::filter, color, 16));

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace dinevo::ExpenseGlyphs {

enum class Kind { eye, filter, calendar, tag, notes, title, wallet, store, qrCode, category };

QPixmap pixmap(Kind kind, const QColor &color, int size, qreal strokeWidth = 1.8);
QIcon icon(Kind kind, const QColor &color, int size = 16);

// One glyph centred in a fixed square; ignores the mouse.
class GlyphLabel : public QWidget {
public:
    GlyphLabel(Kind kind, const QColor &color, int size, QWidget *parent = nullptr);
    Kind kind() const { return _kind; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Kind _kind;
    QColor _color;
};

// A picture of a short text (the "₹ " in front of an amount field).
QIcon textIcon(const QString &text, const QColor &color, int size);

} // namespace dinevo::ExpenseGlyphs
