#pragma once
// The painted parts of the shell's frame: the drawer's barrier, the bottom
// bar's shortcuts, the accent bar under the folder title, the cover that
// stands in for the content while the sidebar slides, and the folder
// header's icon buttons.

#include "widgets/ui/icons.h"

#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include <functional>

namespace dinevo::shell_parts {

// The drawer's barrier: dims the frame and closes the drawer when tapped.
class DrawerBarrier : public QWidget {
public:
    std::function<void()> onTap;
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
};

// One shortcut of the bottom bar: the icon in a pill, the label below.
class BottomBarButton : public QPushButton {
public:
    BottomBarButton(int pageIndex, QString title, QString label, ui::Glyph icon, QWidget *parent);
    int pageIndex;
    QString title;
    bool highlighted = false;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    ui::Glyph _icon;
};

// The leading control and the icon buttons of the folder header: a
// transparent 32 × 32 circle with an 18 px icon.
QPushButton *makeIconButton(QWidget *parent);

// The 42 × 2.5 accent bar under the title.
class AccentBar : public QWidget {
public:
    explicit AccentBar(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;
};

// The content beside the sliding sidebar: a picture of it taken as the
// slide starts, stretched over the room the sidebar leaves; left of that
// room (under the sidebar) the page background. Opaque, so the content under
// it is not painted. Presses made during the slide are taken by the shell:
// they would reach whatever stood under them when the slide began.
class SlideCover : public QWidget {
public:
    SlideCover(QImage picture, QWidget *parent);
    // Both in the parent's coordinates: the room beside the sidebar, and the
    // place of the content when the slide started.
    void place(const QRect &room, const QRect &startRoom);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage _picture;
    QRect _room;
};

} // namespace dinevo::shell_parts
