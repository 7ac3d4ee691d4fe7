// The parts that paint their own hover and pressed looks (button, chip, icon
// button, painted button) share one pointer tracker: a part the pointer
// leaves while the button is held, or that is hidden under the pointer,
// shows idle again and reports no click.
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"

#include "support/await.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

// The part drawn on a white page.
QImage drawn(QWidget *part)
{
    QImage image(part->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    part->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void send(QWidget *part, QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(part->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(part, &event);
}

void enter(QWidget *part, const QPoint &at)
{
    QEnterEvent event(QPointF(at), QPointF(at), QPointF(part->mapToGlobal(at)));
    QApplication::sendEvent(part, &event);
}

struct Part {
    const char *name;
    std::function<QPushButton *()> make;
};

const QList<Part> &parts()
{
    static const QList<Part> all{
        {"button", [] { return new ui::Button(QStringLiteral("Save"), ui::ButtonVariant::outline); }},
        {"chip", [] { return new ui::Chip(QStringLiteral("Cooking")); }},
        {"icon button",
         [] {
             auto *b = new ui::IconButton(QSize(32, 32));
             b->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextBody), 18));
             b->setIconSize(QSize(18, 18));
             return b;
         }},
        {"painted button",
         [] {
             return new PaintedButton(QStringLiteral("Receipt"),
                                      {.fill = Theme::color(Theme::kSlate100), .radius = 12,
                                       .text = Theme::color(Theme::kSlate700)});
         }},
    };
    return all;
}

// The part made and shown in host, at its own size.
QPushButton *shownIn(QWidget &host, const Part &p)
{
    host.resize(240, 120);
    QPushButton *part = p.make();
    part->setParent(&host);
    part->move(20, 20);
    part->resize(part->sizeHint().expandedTo(QSize(32, 32)));
    host.show();
    settle();
    return part;
}

TEST(KitPointerState, PressedThenReleasedOutsideGoesBackToIdle)
{
    for (const Part &p : parts()) {
        SCOPED_TRACE(p.name);
        QWidget host;
        QPushButton *part = shownIn(host, p);
        QSignalSpy clicks(part, &QPushButton::clicked);
        const QImage idle = drawn(part);
        const QPoint inside = part->rect().center();
        const QPoint outside(part->width() + 40, part->height() + 30);

        enter(part, inside);
        const QImage hovered = drawn(part);
        EXPECT_NE(hovered, idle) << "the pointer over the part shows";
        send(part, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
        EXPECT_NE(drawn(part), hovered) << "held down, the part shows pressed";

        // dragged away with the button held: the part keeps the mouse and
        // hears no leave, yet shows idle
        send(part, QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton);
        EXPECT_FALSE(part->isDown());
        EXPECT_EQ(drawn(part), idle);

        send(part, QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(part->isDown());
        EXPECT_EQ(drawn(part), idle) << "released outside, the part is idle";
        EXPECT_EQ(clicks.count(), 0);

        // pressed and released inside: one click, and the hover look stays
        enter(part, inside);
        send(part, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
        send(part, QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_EQ(drawn(part), hovered);
    }
}

TEST(KitPointerState, HiddenUnderThePointerShowsIdleAgain)
{
    // A grid hides a card it takes back into its pool while the pointer is
    // on one of its buttons; that card shows later with another record.
    for (const Part &p : parts()) {
        SCOPED_TRACE(p.name);
        QWidget host;
        QPushButton *part = shownIn(host, p);
        const QImage idle = drawn(part);
        enter(part, part->rect().center());
        ASSERT_NE(drawn(part), idle);
        part->hide();
        part->show();
        EXPECT_EQ(drawn(part), idle);
    }
}

} // namespace
} // namespace dinevo::test
