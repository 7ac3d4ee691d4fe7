/*
 * Builds the controls that edit a report's period and the frame that lays them out beside a second
 * group. A click opens a picker dialog as a coroutine; its result goes through the same apply
 * methods that callers can use directly, which change the held period, rewrite the control texts
 * and then emit periodChanged(). The rewritten texts may need more room, so the bar announces new
 * geometry, which reaches an enclosing frame as a layout request and makes it place its two groups
 * again.
 */
#include "restaurant/views/reports/report_period_bar.h"

#include "platform/formatting.h"
#include "platform/clock.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/ui/screen_load.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/time_field.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/ui/box_looks.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// Shared by the picker buttons, drop-down, Export button and search field, so that controls on one
// line have equal heights.
constexpr int kControlHeight = 38;
constexpr int kPadding = 12;
// The space between the two groups: horizontal while they share a line, vertical once the second
// has wrapped.
constexpr int kGroupGap = 10;

// The date and time boxes of the bar: white, outlined, a pale fill under
// the pointer.
PaintedLook pickerLook()
{
    return ui::boxLook(ui::BoxVariant::picker);
}

// Makes a new label on each call, since a widget can sit in just one parent and each pair needs
// its own.
QLabel *toWord()
{
    return ui::sizedLabel(QStringLiteral("to"), ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary);
}

// Wraps both controls and the word between them in one widget, so the flow moves a start and its
// end to the next line together. The row layout makes the box their parent.
QWidget *pair(QWidget *first, QWidget *second)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(first);
    row->addWidget(toWord());
    row->addWidget(second);
    return box;
}

// OK / Cancel under a picker; returns the row.
QWidget *dialogButtons(OverlayDialog *dialog)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addStretch();
    auto *cancel = ui::button(QStringLiteral("Cancel"), ui::ButtonVariant::ghost, std::nullopt,
                              QStringLiteral("pickerCancel"));
    auto *ok = ui::button(QStringLiteral("OK"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("pickerOk"));
    layout->addWidget(cancel);
    layout->addWidget(ok);
    // The dialog's result code is what the pickers test after their wait; a reject makes them
    // return no value.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    return row;
}

} // namespace

// ---- pickers ------------------------------------------------------------------

QCoro::Task<std::optional<QDate>> ReportPickers::pickDate(QWidget *context, QDate initial)
{
    auto *dialog = new OverlayDialog(context, {.minCardWidth = 300, .maxCardWidth = 360});
    dialog->setObjectName(QStringLiteral("reportDatePicker"));
    auto *calendar = new QCalendarWidget;
    calendar->setMinimumDate(kFirstDate);
    calendar->setMaximumDate(kLastDate);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setFirstDayOfWeek(Qt::Monday); // as the week presets run
    // The bounds are set first and the day is clamped to them: 15 May 2019 opens on 1 January
    // 2020. An invalid date sorts before valid ones, so it opens there too.
    calendar->setSelectedDate(std::clamp(initial, kFirstDate, kLastDate));
    // the month arrows in the app's line glyphs
    const QColor arrow(Theme::color(Theme::kWhite));
    if (auto *previous = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setIcon(ui::icon(ui::Glyph::chevronLeft, arrow, 16));
    if (auto *next = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        next->setIcon(ui::icon(ui::Glyph::chevronRight, arrow, 16));
    dialog->cardLayout()->addWidget(calendar);
    dialog->cardLayout()->addWidget(dialogButtons(dialog));
    // Activating a day, by double click or Enter, accepts at once without the OK button; a single
    // click merely selects it.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    QPointer<QCalendarWidget> guard(calendar);
    QDate picked;
    // Copies the selection while the dialog is finishing, so that nothing after the wait has to
    // touch the calendar. It runs on cancel as well, which is why the result code is still checked
    // below.
    QObject::connect(dialog, &QDialog::finished, calendar, [&picked, calendar] { picked = calendar->selectedDate(); });
    const int result = co_await dialog->openAndWait();
    if (result != QDialog::Accepted || !picked.isValid())
        co_return std::nullopt;
    co_return picked;
}

// Works as pickDate does: the value is copied when the dialog finishes, and handed on only if it
// was accepted and is valid.
QCoro::Task<std::optional<QTime>> ReportPickers::pickTime(QWidget *context, QTime initial)
{
    auto *dialog = new OverlayDialog(context, {.minCardWidth = 260, .maxCardWidth = 300});
    dialog->setObjectName(QStringLiteral("reportTimePicker"));
    auto *title = new QLabel(QStringLiteral("Select time"));
    title->setFont(ui::font(ui::TextRole::body, QFont::Bold));
    auto *edit = new QTimeEdit(initial);
    edit->setFont(ui::font(ui::TextRole::title));
    edit->setMinimumHeight(48);
    ui::styleTimeEdit(edit, ui::formFieldLook());
    dialog->cardLayout()->addWidget(title);
    dialog->cardLayout()->addWidget(edit);
    dialog->cardLayout()->addWidget(dialogButtons(dialog));
    QTime picked;
    QObject::connect(dialog, &QDialog::finished, edit, [&picked, edit] { picked = edit->time(); });
    const int result = co_await dialog->openAndWait();
    if (result != QDialog::Accepted || !picked.isValid())
        co_return std::nullopt;
    // Cuts the time to whole minutes, so an initial 14:35:20 accepted unchanged comes back as
    // 14:35:00.
    co_return QTime(picked.hour(), picked.minute());
}

// ---- parts --------------------------------------------------------------------

namespace ReportParts {

QPushButton *pickerButton(bool clock, const QString &text)
{
    auto *button = new PaintedButton(text, pickerLook());
    const QColor ink(Theme::kTextSecondary);
    button->setIcon(ui::icon(clock ? ui::Glyph::clock : ui::Glyph::calendar, ink, 13));
    button->setIconSize(QSize(13, 13));
    button->setFixedHeight(kControlHeight);
    button->setFont(ui::font(ui::TextRole::caption, QFont::DemiBold));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QComboBox *dropDown(const QStringList &entries)
{
    auto *box = new ui::ComboBox;
    box->addItems(entries);
    box->setFixedHeight(kControlHeight);
    box->setFont(ui::font(ui::TextRole::caption, QFont::DemiBold));
    box->setCursor(Qt::PointingHandCursor);
    // Sizes the box by its entries, so that the longest preset name fits whichever one is current.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// The minimum width is taken from the size hint, so it has to be set after the icon and font that
// the hint depends on. ReportFilterFrame honours it through boundedHint.
QPushButton *exportButton()
{
    auto *button = new PaintedButton(QStringLiteral("Export"), {.fill = Theme::color(Theme::kPrimary),
                                                                .radius = Theme::kRadiusControl,
                                                                .text = Theme::color(Theme::kOnPrimary),
                                                                .hoverFill = Theme::color(Theme::kBrandDark)});
    button->setObjectName(QStringLiteral("exportButton"));
    button->setIcon(ui::icon(ui::Glyph::download, Theme::color(Theme::kWhite), 15));
    button->setFixedHeight(kControlHeight);
    button->setFont(ui::font(ui::TextRole::label, QFont::Bold));
    button->setCursor(Qt::PointingHandCursor);
    // the text's room as a padded button gives it
    button->setMinimumWidth(button->sizeHint().width() + 8);
    return button;
}

ui::ListSearchField *searchBox(const QString &hint, int width)
{
    auto *field = new ui::ListSearchField(hint);
    // the filled field, lower than its usual 46 to stand in the bar
    field->setProperty("variant", QVariant()); // not the app's tall filled field
    ui::FieldLook look = ui::formFieldLook();
    look.padding = 8;
    ui::styleLineEdit(field, look, kControlHeight);
    field->setFixedWidth(width);
    field->setFont(ui::font(ui::TextRole::label, QFont::Normal));
    return field;
}

} // namespace ReportParts

// ---- the period bar -------------------------------------------------------------

ReportPeriodBar::ReportPeriodBar(Options options, QWidget *parent)
    : QWidget(parent), _period(ReportPeriod::opening(options.preset, Clock::now())), _openingPreset(options.preset),
      _presets(ReportPeriod::presets(options.withAllTime))
{
    _flow = new ui::FlowLayout(this, 8, 8);
    _flow->setContentsMargins(0, 0, 0, 0);

    _presetBox = ReportParts::dropDown(_presets);
    _presetBox->setObjectName(QStringLiteral("presetBox"));
    _presetBox->setPlaceholderText(ReportPeriod::kCustom);
    // Listens to activated, not to an index change: it fires on a user's choice, even of the entry
    // already shown, and stays silent when _refreshTexts sets the index. Otherwise each refresh
    // could apply a preset again.
    connect(_presetBox, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < _presets.size())
            choosePreset(_presets.at(index));
    });
    // The buttons start without text; _refreshTexts fills them from the period once all of them
    // exist.
    _startDate = ReportParts::pickerButton(false, {});
    _endDate = ReportParts::pickerButton(false, {});
    _startTime = ReportParts::pickerButton(true, {});
    _endTime = ReportParts::pickerButton(true, {});
    _startDate->setObjectName(QStringLiteral("startDateButton"));
    _endDate->setObjectName(QStringLiteral("endDateButton"));
    _startTime->setObjectName(QStringLiteral("startTimeButton"));
    _endTime->setObjectName(QStringLiteral("endTimeButton"));
    connect(_startDate, &QPushButton::clicked, this, [this] { _pickDate(true); });
    connect(_endDate, &QPushButton::clicked, this, [this] { _pickDate(false); });
    connect(_startTime, &QPushButton::clicked, this, [this] { _pickTime(true); });
    connect(_endTime, &QPushButton::clicked, this, [this] { _pickTime(false); });

    _flow->addWidget(_presetBox);
    _flow->addWidget(pair(_startDate, _endDate));
    _flow->addWidget(pair(_startTime, _endTime));
    _refreshTexts();
}

// Leaves the answer to the flow, so the bar grows taller as its controls wrap onto more lines.
int ReportPeriodBar::heightForWidth(int width) const
{
    return _flow->heightForWidth(width);
}

void ReportPeriodBar::choosePreset(const QString &name)
{
    if (name.isNull())
        return;
    // Reads the clock on each choice, so choosing the same preset again on a later day moves its
    // dates along.
    _period.applyPreset(name, Clock::now());
    _refreshTexts();
    emit periodChanged();
}

// Replaces the whole period, so hand-picked dates and times are both discarded.
void ReportPeriodBar::reopen()
{
    _period = ReportPeriod::opening(_openingPreset, Clock::now());
    _refreshTexts();
}

// Moves one bound to midnight of the picked day, then repairs the order. With 3 to 10 March held,
// picking 15 March as start gives 15 to 15 March, and picking 1 March as end gives 1 to 1 March.
// An invalid day changes nothing and emits nothing.
void ReportPeriodBar::applyPickedDate(bool start, const QDate &day)
{
    if (!day.isValid())
        return;
    (start ? _period.startDate : _period.endDate) = QDateTime(day, QTime(0, 0));
    // A range never runs backwards: the other end follows the picked day.
    if (_period.endDate.date() < _period.startDate.date())
        (start ? _period.endDate : _period.startDate) = QDateTime(day, QTime(0, 0));
    // Hand-picked dates no longer match a preset; this must precede the refresh, which chooses the
    // drop-down entry from it.
    _period.dateRangeType = ReportPeriod::kCustom;
    _refreshTexts();
    emit periodChanged();
}

// Leaves dateRangeType alone, so a preset stays selected when just its times change. Seconds are
// dropped here too, because callers can pass a time that did not come from pickTime.
void ReportPeriodBar::applyPickedTime(bool start, const QTime &time)
{
    if (!time.isValid())
        return;
    (start ? _period.startTime : _period.endTime) = QTime(time.hour(), time.minute());
    _refreshTexts();
    emit periodChanged();
}

QCoro::Task<void> ReportPeriodBar::_pickDate(bool start)
{
    // The picker opens on the bound being changed; start is captured by value, so the answer is
    // applied to that same bound.
    const QDate initial = (start ? _period.startDate : _period.endDate).date();
    co_await awaitableConnect(ReportPickers::pickDate(this, initial), this, [this, start](std::optional<QDate> picked) {
        if (picked)
            applyPickedDate(start, *picked);
    });
}

// Same course as _pickDate: a cancelled dialog yields no time, so applyPickedTime is not called
// and no reload is signalled.
QCoro::Task<void> ReportPeriodBar::_pickTime(bool start)
{
    co_await awaitableConnect(ReportPickers::pickTime(this, start ? _period.startTime : _period.endTime), this,
                              [this, start](std::optional<QTime> picked) {
                                  if (picked)
                                      applyPickedTime(start, *picked);
                              });
}

// Brings the controls in line with _period and emits nothing, which lets the constructor and
// reopen() use it without starting a load. Call it after each change to the period.
void ReportPeriodBar::_refreshTexts()
{
    // "Custom" (dates picked by hand) is no entry: the box shows it as its
    // placeholder, and any entry chosen applies that preset.
    _presetBox->setCurrentIndex(int(_presets.indexOf(_period.dateRangeType)));
    _startDate->setText(dateLabel(_period.startDate.date()));
    _endDate->setText(dateLabel(_period.endDate.date()));
    _startTime->setText(timeLabel(_period.startTime));
    _endTime->setText(timeLabel(_period.endTime));
    // New texts change the button widths: the flow must forget its cached layout before the bar
    // tells its parent that its size may differ.
    _flow->invalidate();
    updateGeometry();
}

// ---- the filter frame ------------------------------------------------------------

namespace {

// The size hint within the widget's minimum and maximum (a fixed height set
// on a button does not change its hint).
QSize boundedHint(const QWidget *widget)
{
    // A button hinting 30 high but fixed at 38 has 38 as both minimum and maximum, so this gives
    // 38.
    return widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
}

} // namespace

// Takes both groups as children, so Qt deletes them with the frame. No layout is installed;
// _arrange places them by hand.
ReportFilterFrame::ReportFilterFrame(QWidget *first, QWidget *second, QWidget *parent)
    : QWidget(parent), _first(first), _second(second)
{
    setObjectName(QStringLiteral("reportFilterBar"));
    _first->setParent(this);
    _second->setParent(this);
    // the height follows the width (heightForWidth); a fixed policy would pin
    // it to the height of the last width seen
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Gives the height of the arrangement _arrange would choose, so both must keep the same wrapping
// test. At width 800 with a second group 100 by 38, inner is 776 and the first group gets 666. If
// it stays one line of 38 there, the result is 38 + 24 = 62. If it needs more lines and is 84 high
// at 776, the result is 84 + 10 + 38 + 24 = 156.
int ReportFilterFrame::heightForWidth(int width) const
{
    const int inner = std::max(1, width - 2 * kPadding);
    const QSize second = boundedHint(_second);
    // At such a width the controls do not wrap, so this is the one-line height; a greater height
    // beside the second group means the first has wrapped.
    const int oneLine = _first->heightForWidth(100000);
    const int firstBeside = _first->heightForWidth(std::max(1, inner - second.width() - kGroupGap));
    if (firstBeside <= oneLine && inner - second.width() - kGroupGap > 0)
        return std::max(firstBeside, second.height()) + 2 * kPadding;
    return _first->heightForWidth(inner) + kGroupGap + second.height() + 2 * kPadding;
}

// The floor of 320 keeps a still very narrow frame from hinting the great height that heavy
// wrapping would give.
QSize ReportFilterFrame::sizeHint() const
{
    const int w = std::max(width(), 320);
    return {w, heightForWidth(w)};
}

// Lets the frame shrink to 200 wide, but takes the height at its present width: an 800 wide frame
// asks for the height at 800, not the taller one at 200.
QSize ReportFilterFrame::minimumSizeHint() const
{
    return {200, heightForWidth(std::max(width(), 200))};
}

bool ReportFilterFrame::event(QEvent *event)
{
    // a group's controls changed (a longer date, a platform list): its height
    // for the width may have changed with them
    if (event->type() == QEvent::LayoutRequest) {
        // Arranging at once matters because a change inside a group may leave the frame's own size
        // as it was, and then no resize event would follow.
        updateGeometry();
        _arrange(width());
    }
    return QWidget::event(event);
}

void ReportFilterFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _arrange(event->size().width());
}

// Places both groups for the given width, repeating the decision of heightForWidth. The lower
// limit of 1 keeps the widths asked for positive in a very narrow frame, while the test on
// besideWidth still forces wrapping there.
void ReportFilterFrame::_arrange(int width)
{
    const int inner = std::max(1, width - 2 * kPadding);
    const QSize second = boundedHint(_second);
    const int oneLine = _first->heightForWidth(100000);
    const int besideWidth = inner - second.width() - kGroupGap;
    const int firstBeside = _first->heightForWidth(std::max(1, besideWidth));
    const bool wrapped = !(besideWidth > 0 && firstBeside <= oneLine);
    if (!wrapped) {
        const int h = std::max(firstBeside, second.height());
        _first->setGeometry(kPadding, kPadding, besideWidth, firstBeside);
        // Ends the second group 12 px from the right edge and centres it on the line: with a first
        // group 44 high and a second 38 high, it starts 3 px lower.
        _second->setGeometry(kPadding + inner - second.width(), kPadding + (h - second.height()) / 2, second.width(), second.height());
    } else {
        const int h = _first->heightForWidth(inner);
        _first->setGeometry(kPadding, kPadding, inner, h);
        // On its own line the second group keeps its hinted width at the left, cut to the inner
        // width if it is wider.
        _second->setGeometry(kPadding, kPadding + h + kGroupGap, std::min(second.width(), inner), second.height());
    }
    // The parent layout is told only when the wrapping flips, since that changes the height
    // needed; telling it on each resize would request another layout pass every time.
    if (wrapped != _wrapped) {
        _wrapped = wrapped;
        updateGeometry();
    }
}

void ReportFilterFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(Theme::kBorder), 1));
    painter.setBrush(QColor(Theme::kSurface));
    // A 1 px pen is centred on its path, so the half pixel inset keeps the whole border inside the
    // widget and on full pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

} // namespace dinevo
