#pragma once
// A box with a dashed (or, when told, solid) rounded outline over an
// optional fill: a place to drop or pick a file, a note that something is
// not set up yet. A clickable box reports a click released inside it (in a
// page that scrolls by dragging, the press itself may never reach it).
//
//   auto *zone = new ui::DashedBox({.fill = Theme::color(Theme::kFieldFill), .outline = Theme::color(Theme::kBorderStrong)});
//   zone->setClickable(true);
//   connect(zone, &ui::DashedBox::clicked, this, [this] { pickFile(); });

#include <QColor>
#include <QFrame>

namespace dinevo::ui {

struct DashedBoxLook {
    QColor fill = Qt::transparent;
    QColor outline;
    qreal outlineWidth = 1;
    qreal radius = 10;
    bool dashed = true;
};

class DashedBox : public QFrame {
    Q_OBJECT
public:
    explicit DashedBox(const DashedBoxLook &look = {}, QWidget *parent = nullptr);
    void setLook(const DashedBoxLook &look);
    const DashedBoxLook &look() const { return _look; }
    void setClickable(bool clickable);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    DashedBoxLook _look;
    bool _clickable = false;
};

} // namespace dinevo::ui
