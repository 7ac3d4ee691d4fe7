#pragma once
// Small building blocks shared by the dashboard's sections, built from the
// kit's painted parts: glyphs the stroke icon set lacks, the white section
// card, pills, labels and buttons.

#include "widgets/painted_parts.h"
#include "widgets/ui/icons.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include <optional>

class QHBoxLayout;
class QLayout;
class QScrollArea;

namespace dinevo::detail {

// One kit glyph in a fixed label.
QLabel *glyphLabel(ui::Glyph glyph, const QColor &color, int size, QWidget *parent = nullptr);

// The text and muted text colours of the light and the dark look.
QColor textTone(bool dark);
QColor mutedTone(bool dark);

// A label in the theme's font (pixel size, weight) and colour.
QLabel *textLabel(const QString &text, qreal pixelSize, int weight, const QColor &color, QWidget *parent = nullptr);
// A pill: text (and optional glyph before it) in fg on bg, rounded.
QFrame *pill(const QString &text, const QColor &fg, const QColor &bg, qreal pixelSize = 11,
             int weight = QFont::Bold, std::optional<ui::Glyph> glyph = std::nullopt, const QColor &border = {});
// A pill's fill and corner radius given again.
void setPillFill(QFrame *pill, const QColor &fill, qreal radius);

// The white rounded card of the sections: radius, 1 px border, soft shadow.
class SurfaceCard : public QFrame {
    Q_OBJECT
public:
    explicit SurfaceCard(bool dark, int radius = 20, QWidget *parent = nullptr);
    void setFill(const QColor &fill) { _fill = fill; update(); }
    void setBorder(const QColor &border) { _border = border; update(); }
    void setShadow(bool shadow) { _shadow = shadow; update(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _radius;
    QColor _fill;
    QColor _border;
    bool _shadow = true;
};

// A push button on the primary gradient with white text, or a light grey pill.
// Both paint their hover and pressed tints inside their rounded shape.
QPushButton *gradientButton(const QString &text, std::optional<ui::Glyph> glyph, int height = 40,
                            int radius = 12);
QPushButton *greyButton(const QString &text, std::optional<ui::Glyph> glyph, bool dark, int height = 40,
                        int radius = 12);
// A painted button in look (its text colour also colours the glyph).
QPushButton *paintedButton(const QString &text, std::optional<ui::Glyph> glyph, const PaintedLook &look, int height);

// Shows every widget placed in layout (and its inner layouts) at once,
// rather than on the next event-loop turn.
void showLayoutWidgets(QLayout *layout);

// A horizontal scroll area for one row (no vertical scrolling, bars hidden,
// drag to scroll), sized to the row's height.
QScrollArea *sidewaysScroller(QWidget *row, QWidget *parent = nullptr);

} // namespace dinevo::detail
