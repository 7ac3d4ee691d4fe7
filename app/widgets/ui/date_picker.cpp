/*
 * Draws its own field box, icon and arrow beneath Qt's date editor, which still handles the text,
 * the keys and the calendar. The constructor sets up the popup and its colours, then a style sheet
 * clears the editor's own background and reserves room for the two glyphs. Setting a look rebuilds
 * that sheet for the text colour; the other colours are read from the look at each paint.
 */
#include "widgets/ui/date_picker.h"

#include "widgets/ui/icons.h"

#include <QCalendarWidget>
#include <QPainter>
#include <QWheelEvent>

namespace dinevo::ui {

namespace {
// These widths are shared by the style sheet and the painting, so the text stays clear of the
// glyphs.
constexpr int kIconBox = 34;
constexpr int kArrowBox = 30;
} // namespace

DatePicker::DatePicker(QWidget *parent) : DatePicker(QDate::currentDate(), parent) {}

DatePicker::DatePicker(const QDate &date, QWidget *parent) : QDateEdit(date, parent)
{
    // Must come before calendarWidget(), which returns null while the popup is off.
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    // Leaves out focus by wheel: otherwise turning the wheel over the box would focus it first,
    // and the check in wheelEvent() would always pass.
    setFocusPolicy(Qt::StrongFocus);
    setFont(Theme::font(13, QFont::Medium));
    setMinimumHeight(40);
    if (QCalendarWidget *calendar = calendarWidget()) {
        calendar->setObjectName(QStringLiteral("KitCalendar"));
        calendar->setGridVisible(false);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setStyleSheet(
            QStringLiteral("QCalendarWidget { background: %1; }"
                           " QCalendarWidget QWidget#qt_calendar_navigationbar { background: %2; }"
                           " QCalendarWidget QToolButton { color: white; background: transparent; border: none;"
                           " font-weight: 600; padding: 4px 8px; }"
                           " QCalendarWidget QAbstractItemView { background: %1; color: %3; selection-background-color: %2;"
                           " selection-color: white; outline: 0; }")
                .arg(Theme::css(Theme::kSurface), Theme::css(Theme::kPrimary), Theme::css(Theme::kTextPrimary)));
    }
    _restyle();
}

void DatePicker::setLook(const FieldLook &look)
{
    _look = look;
    _restyle();
}

void DatePicker::_restyle()
{
    // The box is painted here; the text field inside only needs its room.
    setStyleSheet(QStringLiteral("QDateEdit { background: transparent; border: none; color: %1;"
                                 " padding-left: %2px; padding-right: 4px; }"
                                 " QDateEdit::drop-down { border: none; width: %3px; }"
                                 " QDateEdit::down-arrow { image: none; width: 0; height: 0; }")
                      .arg(Theme::css(_look.text))
                      .arg(kIconBox)
                      .arg(kArrowBox));
    update();
}

void DatePicker::paintEvent(QPaintEvent *event)
{
    {
        // This painter lives in its own block because it must end before the base class opens
        // another on the same widget.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled())
            p.setOpacity(0.55);
        // The open calendar takes the focus from the field, so its visibility is checked too and
        // the outline stays.
        const bool focused = hasFocus() || (calendarWidget() && calendarWidget()->isVisible());
        // Focus thickens a thin outline but never thins a thick one: 1 becomes 1.5, while 2 stays
        // 2.
        const qreal bw = focused ? qMax<qreal>(1.5, _look.borderWidth) : _look.borderWidth;
        p.setPen(QPen(focused ? _look.focusBorder : _look.border, bw));
        p.setBrush(_look.fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2), _look.radius, _look.radius);
        const QColor glyph = focused ? _look.focusBorder : _look.glyph;
        ui::paint(p, QRectF(10, height() / 2.0 - 8, 16, 16), Glyph::calendar, glyph, 1.6);
        // Centres the 16 px arrow in its box: in a field 200 px wide it starts at 200 - 30 + 7 =
        // 177.
        ui::paint(p, QRectF(width() - kArrowBox + (kArrowBox - 16) / 2.0, height() / 2.0 - 8, 16, 16), Glyph::chevronDown,
              glyph, 1.8);
    }
    QDateEdit::paintEvent(event);
}

void DatePicker::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore(); // the page behind scrolls
        return;
    }
    QDateEdit::wheelEvent(event);
}

} // namespace dinevo::ui
