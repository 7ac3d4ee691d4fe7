#pragma once
// The summary cards of the reports: the compact folder card (item and
// category reports) and the speech-bubble card (delivery-platform and expense
// reports). Both only show what they are given.
//
//   auto *card = new CompactFolderCard({.backColor = Theme::color(Theme::kFolderVioletBack), …, .title = "Total Revenue", .value = "₹1,200.00"});
//   auto *bubble = new CreativeBubbleCard({.accent = Theme::color(Theme::kSky400), .icon = ui::Glyph::receipt,
//                                          .title = "Total Orders", .value = "12", .caption = "Completed online"});

#include "widgets/ui/icons.h"

#include <QColor>
#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace dinevo {

class ElidedLabel;

namespace report_cards {

// The front of a report folder card: a raised tab on the left part of the top
// edge, ending at tabWidthFactor × width (kept 40 px from either side) with an
// 18 px shoulder down to the lowered edge.
class FolderFrontClipper {
public:
    constexpr FolderFrontClipper(qreal radius = 16, qreal tabWidthFactor = 0.42, qreal tabHeight = 10)
        : radius(radius), tabWidthFactor(tabWidthFactor), tabHeight(tabHeight)
    {
    }
    qreal tabEnd(qreal width) const;
    QPainterPath getClip(const QSizeF &size) const;
    bool shouldReclip(const FolderFrontClipper &) const { return false; }

    qreal radius;
    qreal tabWidthFactor;
    qreal tabHeight;
};

// Strokes the clipper's outline (round caps and joins, nothing filled).
class FolderBorderPainter {
public:
    FolderBorderPainter(FolderFrontClipper clipper, QColor color, qreal strokeWidth = 1)
        : clipper(clipper), color(color), strokeWidth(strokeWidth)
    {
    }
    void paint(QPainter &painter, const QSizeF &size) const;
    bool shouldRepaint(const FolderBorderPainter &previous) const { return previous.color != color; }

    FolderFrontClipper clipper;
    QColor color;
    qreal strokeWidth;
};

// The bubble behind a bubble card: a rounded rectangle from x 16 to w − 8 and
// y 5 to h − 12 with a tail at its lower left, its shadow, a ring and dot near
// the top and a trace line round the right side.
class CreativeBubbleCardPainter {
public:
    QColor fillColor;
    QColor borderColor;
    QColor accentColor;
    bool isDark = false;

    QPainterPath bubblePath(const QSizeF &size) const;
    QPainterPath tracePath(const QSizeF &size) const;
    void paint(QPainter &painter, const QSizeF &size) const;
    bool shouldRepaint(const CreativeBubbleCardPainter &previous) const
    {
        return previous.fillColor != fillColor || previous.borderColor != borderColor ||
               previous.accentColor != accentColor || previous.isDark != isDark;
    }
};

} // namespace report_cards

class CompactFolderCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 108;
    struct Spec {
        QColor backColor;
        QColor borderColor;
        QColor gradientFirst;
        QColor gradientSecond;
        ui::Glyph icon = ui::Glyph::chart;
        QColor iconColor;
        bool dark = false;
        QString subtitle;
        QString title;
        QColor titleColor;
        QString value;
        QColor valueColor;
    };
    explicit CompactFolderCard(Spec spec, QWidget *parent = nullptr);
    const Spec &spec() const { return _spec; }
    QString titleText() const;
    QString valueText() const;
    QString subtitleText() const;
    // Shows another figure.
    void setValue(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Spec _spec;
    ElidedLabel *_title = nullptr;
    ElidedLabel *_value = nullptr;
    ElidedLabel *_subtitle = nullptr;
};

class CreativeBubbleCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 92;
    struct Spec {
        QColor accent;
        ui::Glyph icon = ui::Glyph::chart;
        bool dark = false;
        QString caption;
        QString title;
        QString value;
    };
    explicit CreativeBubbleCard(Spec spec, QWidget *parent = nullptr);
    const Spec &spec() const { return _spec; }
    report_cards::CreativeBubbleCardPainter painter() const;
    QString titleText() const;
    QString valueText() const;
    QString captionText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Spec _spec;
    ElidedLabel *_title = nullptr;
    ElidedLabel *_value = nullptr;
    ElidedLabel *_caption = nullptr;
};

} // namespace dinevo
