/*
 * Supplies the painted and composed pieces the dashboard's sections are assembled from: heading
 * and statistic cards, a sync pill, a month of sales bars, payment rows, dish pictures and small
 * badges. Most are filled once by their constructors, while the sales bars and the sync pill take
 * new state through setEntries and setLoading. The bars hold the most state: a list of entries and
 * a parallel list of columns are compared with each new list so that widgets can be reused, and
 * two flags decide whether the view follows its right end. The payment row and the dish picture
 * change themselves, through an animation and an image callback.
 */
#include "restaurant/views/dashboard/dashboard_section_parts.h"

#include "platform/image_loader.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/views/dashboard/restaurant_dashboard_widgets.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/elided_label.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/box_looks.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace dinevo::detail {

// ---- Pointed heading card -----------------------------------------------------

PointedHeadingCard::PointedHeadingCard(bool dark, const QString &title, QWidget *badge) : _dark(dark)
{
    setObjectName(QStringLiteral("dashboardHeading"));
    setProperty("title", title);
    auto *row = new QHBoxLayout(this);
    // The bottom margin adds the pointer's and the shadow's heights to the usual 7 px, because
    // both are painted inside this widget below the card. Without them the title would sit too low
    // in the visible card.
    row->setContentsMargins(14, 7, 14, 7 + kPointerH + kShadow);
    row->setSpacing(8);
    auto *label = ui::sizedLabel(title, ui::TextRole::body, QFont::Bold, (dark ? QColor(Theme::kSlate100) : QColor(Theme::kSlate900)).rgba());
    label->setObjectName(QStringLiteral("headingTitle"));
    row->addWidget(label);
    if (badge)
        row->addWidget(badge);
    // The heading stays at its size hint, so the painted card hugs the title and the optional
    // badge instead of stretching over the section.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PointedHeadingCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = _dark ? QColor(Theme::kSlate800) : Theme::color(Theme::kWhite);
    const QColor border = _dark ? Theme::color(Theme::kWhite, 30 / 255.0) : Theme::color(Theme::kBlack, 20 / 255.0);
    // The half-pixel inset centres the 1 px outline on whole pixels, keeping it sharp. The height
    // leaves out the strip reserved for the pointer and shadow, matching the layout's bottom
    // margin, so the two must be changed together.
    const QRectF card(0.5, 0.5, width() - 1.0, height() - kPointerH - kShadow - 1.0);
    QPainterPath shadow;
    // Painting runs from back to front: the shifted shadow, the card's fill, its outline, and last
    // the pointer, which starts at the card's bottom edge, 20 px from the left.
    shadow.addRoundedRect(card.translated(0, kShadow), 10, 10);
    p.fillPath(shadow, Theme::color(Theme::kSlate900, 14 / 255.0));
    QPainterPath path;
    path.addRoundedRect(card, 10, 10);
    p.fillPath(path, fill);
    p.setPen(QPen(border, 1));
    p.drawPath(path);
    p.translate(20, card.bottom());
    TrianglePointerPainter(fill, border).paint(p, QSizeF(kPointerW, kPointerH));
}

// ---- Statistic card -------------------------------------------------------------

const StatTone kStatTones[4] = {
    {Theme::kFolderVioletBack, Theme::kFolderVioletTop, Theme::kFolderVioletBottom, Theme::kStatVioletAccent,
     Theme::kStatVioletInk, "assets/business_tools/todays_order.png"},
    {Theme::kFolderGreenBack, Theme::kFolderGreenTop, Theme::kFolderGreenBottom, Theme::kStatGreenAccent,
     Theme::kStatGreenInk, "assets/business_tools/todays_earning.png"},
    {Theme::kFolderBlueBack, Theme::kFolderBlueTop, Theme::kFolderBlueBottom, Theme::kStatBlueAccent,
     Theme::kStatBlueInk, "assets/business_tools/total_guest.png"},
    {Theme::kStatPeachBack, Theme::kStatPeachTop, Theme::kStatPeachBottom, Theme::kStatPeachAccent,
     Theme::kStatPeachInk, "assets/business_tools/daily_avg.png"},
};

// The height is fixed because paintEvent works out both plates from kHeight and not from the
// widget's current height; only the width may vary.
StatCardWidget::StatCardWidget(const StatTone &tone, bool dark) : _tone(tone), _dark(dark)
{
    setObjectName(QStringLiteral("dashboardStatCard"));
    setFixedHeight(kHeight);
    setMinimumWidth(150);
}

void StatCardWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    // back plate: the box but for its bottom 4 px
    QPainterPath plate;
    // The two shapes overlap but for a few pixels. The plate stops 4 px above the bottom and the
    // front begins 5 px below the top, so a thin band of the plate shows above the front panel,
    // like a folder's back.
    plate.addRoundedRect(QRectF(0.5, 0.5, w - 1, kHeight - 4 - 1), 20, 20);
    // darker(330) divides the colour's brightness by 3.3, and the front's darker(300) by 3, so one
    // tone table serves both themes and the plate is dimmed more than the front.
    const QColor back = _dark ? QColor(_tone.back).darker(330) : QColor(_tone.back);
    p.fillPath(plate, back);
    p.setPen(QPen(Theme::color(Theme::kBlack, 14 / 255.0), 1));
    p.drawPath(plate);
    // front panel: the box but for its top 5 px, clipped to the folder front
    p.translate(0, 5);
    const QSizeF panel(w, kHeight - 5);
    // From here on the coordinates are those of the moved panel. The same clipper shapes the fill
    // and the border, so the outline follows the gradient's edge exactly.
    const QPainterPath outline = kClipper.getClip(panel);
    QLinearGradient gradient(QPointF(0, 0), QPointF(panel.width(), panel.height()));
    gradient.setColorAt(0, _dark ? QColor(_tone.frontFrom).darker(300) : QColor(_tone.frontFrom));
    gradient.setColorAt(1, _dark ? QColor(_tone.frontTo).darker(300) : QColor(_tone.frontTo));
    // The clip is undone before the border is drawn; otherwise the outer half of the line, which
    // lies outside the outline, would be cut off.
    p.save();
    p.setClipPath(outline);
    p.fillRect(QRectF(QPointF(0, 0), panel), gradient);
    p.restore();
    FolderBorderPainter(kClipper, Theme::color(Theme::kBlack, 20 / 255.0), 1.0).paint(p, panel);
}

// ---- Sync pill ---------------------------------------------------------------------

SyncPill::SyncPill(KitchenStore &kitchen)
    : PaintedBox(ui::boxLook(ui::BoxVariant::card)),
      _kitchen(kitchen)
{
    setObjectName(QStringLiteral("dashboardSyncPill"));
    setContentsMargins(1, 1, 1, 1); // the outline's width
    setFixedHeight(30);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 12, 0);
    row->setSpacing(6);
    // Spinner and icon both sit in the row and the label starts out empty. setLoading shows one of
    // the two and fills in the text, so it has to be called once before the pill looks right.
    _spinner = new SpinnerRing(QColor(Theme::kSuccess), 13, 2.0);
    _icon = glyphLabel(ui::Glyph::sync, QColor(Theme::kSuccess), 14);
    _label = ui::sizedLabel(QString(), ui::TextRole::tag, Theme::kTextBody);
    _label->setObjectName(QStringLiteral("syncLabel"));
    row->addWidget(_spinner);
    row->addWidget(_icon);
    row->addWidget(_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Keeps the flag as well as the looks, since mouseReleaseEvent reads it to ignore clicks during a
// load. The arrow cursor tells the user the same thing.
void SyncPill::setLoading(bool loading)
{
    _loading = loading;
    _spinner->setVisible(loading);
    _icon->setVisible(!loading);
    _label->setText(loading ? QStringLiteral("Syncing...") : QStringLiteral("Live Data"));
    setCursor(loading ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// Acts on release and only if the pointer is still inside, so a press can be called off by
// dragging away. Nothing here switches the pill to its loading look; that takes a call to
// setLoading.
void SyncPill::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || _loading || !rect().contains(event->pos()))
        return;
    _kitchen.fetchDashboardData(DashboardLoadOptions{.showLoading = true});
}

// ---- Month sales bars ---------------------------------------------------------------

namespace {

// A bar whose widget is made slightly larger than the bar itself when it stands for today, leaving
// room for a shadow. The kind is fixed at construction, so a column whose day becomes or stops
// being today needs a new bar.
class SalesBar : public QWidget {
public:
    SalesBar(double height, bool today) : _today(today)
    {
        setObjectName(QStringLiteral("dashboardSalesBar"));
        setBarHeight(height);
    }
    double barHeight() const { return _barHeight; }
    void setBarHeight(double height)
    {
        // A height of 40 gives a widget of 36 by 44 px for today, with 4 px each side and 4 below,
        // and 22 by 40 for another day.
        setFixedSize(_today ? 28 + 8 : 22, int(std::round(height)) + (_today ? 4 : 0));
        _barHeight = height;
        // Asked for explicitly because a small change may not alter the rounded size: 40.2 and
        // 40.4 both give 40 px, so no resize would trigger the repaint.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal barW = _today ? 28 : 22;
        // Places the bar inside the extra room: for today at height 40 it starts at x = (36 - 28)
        // / 2 = 4 and y = 44 - 40 - 4 = 0, leaving the bottom 4 px for the shadow.
        const QRectF bar((width() - barW) / 2, height() - _barHeight - (_today ? 4 : 0), barW, _barHeight);
        // Only the top corners are rounded. The radius is capped at half the height so that a low
        // bar keeps its shape: a height of 6 gives 3 instead of 7.
        const qreal r = std::min<qreal>(7, std::min(barW / 2, _barHeight / 2));
        QPainterPath path;
        path.moveTo(bar.left(), bar.bottom());
        path.lineTo(bar.left(), bar.top() + r);
        path.quadTo(bar.left(), bar.top(), bar.left() + r, bar.top());
        path.lineTo(bar.right() - r, bar.top());
        path.quadTo(bar.right(), bar.top(), bar.right(), bar.top() + r);
        path.lineTo(bar.right(), bar.bottom());
        path.closeSubpath();
        QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
        if (_today) {
            // Three faint copies, shifted down by 1, 2 and 3 px, overlap into a shadow that fades
            // downwards. They come before the bar's own fill, which covers all but their lower
            // edges.
            for (int i = 1; i <= 3; ++i)
                p.fillPath(path.translated(0, i), Theme::color(Theme::kBrandDark, 18 / 255.0));
            gradient.setColorAt(0, QColor(Theme::kPrimary));
            gradient.setColorAt(1, QColor(Theme::kBrandDark));
        } else {
            gradient.setColorAt(0, QColor(Theme::kSlate300));
            gradient.setColorAt(1, QColor(Theme::kSlate200));
        }
        p.fillPath(path, gradient);
    }

private:
    bool _today;
    double _barHeight;
};

} // namespace

SalesMonthBarsView::SalesMonthBarsView(bool dark) : _dark(dark)
{
    setObjectName(QStringLiteral("dashboardSalesBars"));
    setFixedHeight(kHeight);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("salesBarsScroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::setTransparent(_scroll);
    _row = new QWidget;
    _row->setAttribute(Qt::WA_TranslucentBackground);
    _rowLayout = new QHBoxLayout(_row);
    _rowLayout->setContentsMargins(0, 0, 0, 0);
    _rowLayout->setSpacing(0);
    _scroll->setWidget(_row);
    Theme::enableDragScroll(_scroll);
    outer->addWidget(_scroll);
    QScrollBar *bar = _scroll->horizontalScrollBar();
    // The scroll range is known only after layout and may change more than once. While _pendingEnd
    // is set, each new range moves the view to its end, so the latest days are in sight.
    QObject::connect(bar, &QScrollBar::rangeChanged, this, [this](int, int max) {
        if (_pendingEnd)
            _jump(max);
    });
    // A move that did not come from _jump, made while the view is visible, ends the following, so
    // later range changes no longer pull the user back to the end.
    QObject::connect(bar, &QScrollBar::valueChanged, this, [this](int) {
        if (!_jumping && _scroll->isVisible())
            _pendingEnd = false;
    });
}

void SalesMonthBarsView::setEntries(const QList<SalesBarEntry> &entries)
{
    // An unchanged list is ignored, which keeps the widgets and the scroll position. _built makes
    // the first call go through even when its list is empty and so equal to the initial one.
    if (_built && entries == _entries)
        return;
    const bool countChanged = entries.size() != _entries.size() || !_built;
    // Up to seven columns share the width equally through a stretch of 1. More get fixed widths
    // and scroll: 30 days including today need 29 * 44 + 54 = 1330 px.
    const bool scrolls = entries.size() > 7;
    if (!countChanged) {
        // The same days (the figures of the day before the reply, then the
        // reply's): a column keeps its widgets and takes the new figures;
        // only a column that becomes or stops being today's is made anew.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const SalesBarEntry &entry = entries[i];
            QWidget *column = _columns[i];
            // Compared with the old entries, which is why _entries is replaced only after the
            // loop. If today moves from the eleventh day to the twelfth, those two columns are
            // rebuilt and the others refilled.
            if (entry.isToday == _entries[i].isToday) {
                _refillSalesBarColumn(column, entry);
                continue;
            }
            QWidget *fresh = _buildSalesBarColumn(entry);
            if (scrolls)
                fresh->setFixedWidth(entry.isToday ? 54 : 44);
            // The position is taken while the old column is still in the layout, so the new one
            // can go into the same slot.
            const int at = _rowLayout->indexOf(column);
            // stackUnder works only between siblings, so the new column needs the row as its
            // parent first.
            fresh->setParent(_row);
            fresh->stackUnder(column); // among the row's children in the days' order
            _rowLayout->removeWidget(column);
            ui::discardWidget(column);
            _rowLayout->insertWidget(at, fresh, scrolls ? 0 : 1, Qt::AlignBottom);
            // A child added to a parent that is already visible stays hidden until it is shown.
            fresh->show();
            _columns[i] = fresh;
        }
        _entries = entries;
        return;
    }
    _entries = entries;
    _built = true;
    ui::clearLayout(_rowLayout);
    // _columns holds plain pointers to the widgets just cleared from the layout, so it is emptied
    // along with it. After the loop below, _columns[i] again belongs to _entries[i], which the
    // in-place path relies on.
    _columns.clear();
    for (const auto &entry : entries) {
        QWidget *column = _buildSalesBarColumn(entry);
        if (scrolls)
            column->setFixedWidth(entry.isToday ? 54 : 44);
        _rowLayout->addWidget(column, scrolls ? 0 : 1, Qt::AlignBottom);
        _columns.append(column);
    }
    if (scrolls)
        _rowLayout->addStretch(0);
    showLayoutWidgets(_rowLayout);
    if (countChanged) {
        // Only a full rebuild asks for the end; refilling the same number of days leaves the
        // user's position alone. The zero timer waits for the event loop, as the new columns have
        // not been laid out yet.
        _pendingEnd = scrolls;
        QTimer::singleShot(0, this, [this] { _scrollToEnd(); });
    }
}

// Repeats the jump if it is still pending, since a range worked out while the view was hidden may
// not fit its final size. The timer again lets the layout settle first.
void SalesMonthBarsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_pendingEnd)
        QTimer::singleShot(0, this, [this] { _scrollToEnd(); });
}

// setValue emits valueChanged before it returns, so the flag is up exactly while the handler runs
// and the handler can tell this move from the user's.
void SalesMonthBarsView::_jump(int value)
{
    _jumping = true;
    _scroll->horizontalScrollBar()->setValue(value);
    _jumping = false;
}

void SalesMonthBarsView::_scrollToEnd()
{
    if (_entries.size() <= 7)
        return;
    _jump(_scroll->horizontalScrollBar()->maximum());
}

// A column built for a day of the same kind (today's or another) shows entry.
void SalesMonthBarsView::_refillSalesBarColumn(QWidget *column, const SalesBarEntry &entry)
{
    column->setProperty("day", entry.day);
    column->setToolTip(salesBarTooltip(entry));
    // The lookups depend on the object names given in _buildSalesBarColumn and their results are
    // used without a null check, so a name must be changed in both places.
    column->findChild<QLabel *>(QStringLiteral("barAmount"), Qt::FindDirectChildrenOnly)
        ->setText(Money::chartLabel(entry.sales));
    // SalesBar has no Q_OBJECT macro, so it is looked up as a QWidget by name and then cast. The
    // cast holds because the bar is the one direct child with that name.
    static_cast<SalesBar *>(column->findChild<QWidget *>(QStringLiteral("dashboardSalesBar"),
                                                         Qt::FindDirectChildrenOnly))
        ->setBarHeight(entry.height);
    if (!entry.isToday) // today's pill says "Today" whatever the date
        column->findChild<QLabel *>(QStringLiteral("barDay"), Qt::FindDirectChildrenOnly)->setText(entry.day);
}

QWidget *SalesMonthBarsView::_buildSalesBarColumn(const SalesBarEntry &entry)
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("dashboardSalesColumn"));
    column->setProperty("day", entry.day);
    column->setToolTip(salesBarTooltip(entry));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addStretch(1);
    // Weight and colour are chosen here by whether the day is today and are not touched by a
    // refill, one more reason a change of kind needs a new column.
    auto *amount = ui::sizedLabel(Money::chartLabel(entry.sales), ui::TextRole::micro, entry.isToday ? QFont::ExtraBold : QFont::DemiBold,
                             (entry.isToday ? textTone(_dark) : QColor(Theme::kTextMuted)).rgba());
    amount->setObjectName(QStringLiteral("barAmount"));
    amount->setAlignment(Qt::AlignCenter);
    layout->addWidget(amount, 0, Qt::AlignHCenter);
    layout->addWidget(new SalesBar(entry.height, entry.isToday), 0, Qt::AlignHCenter);
    QWidget *day = nullptr;
    if (entry.isToday) {
        auto *today = ui::glyphPill(QStringLiteral("Today"), ui::TextRole::micro,
                                    {.text = QColor(Theme::kPrimary),
                                     .fill = Theme::color(Theme::kPrimary, 0.12),
                                     .padding = {6, 1, 6, 1},
                                     .radius = Theme::kRadiusSmall});
        today->setObjectName(QStringLiteral("dashPill"));
        day = today;
    } else {
        auto *label = ui::sizedLabel(entry.day, ui::TextRole::micro, QFont::DemiBold, Theme::kTextMuted);
        label->setAlignment(Qt::AlignCenter);
        day = label;
    }
    // The pill keeps its own name and a plain date label becomes "barDay". Today's column
    // therefore has no "barDay" child, and a refill must not look for one there.
    day->setObjectName(day->objectName() == QLatin1String("dashPill") ? day->objectName() : QStringLiteral("barDay"));
    layout->addWidget(day, 0, Qt::AlignHCenter);
    return column;
}

// ---- Payment hover row -----------------------------------------------------------------

PaymentHoverRow::PaymentHoverRow(const QString &title, const QString &subtitle, const QString &amount,
                                 const QString &share, ui::Glyph icon, const QColor &colour, bool dark)
    : _colour(colour)
{
    setObjectName(QStringLiteral("dashboardPaymentRow"));
    setProperty("title", title);
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(10);
    auto *dot = new PaintedBox(ui::dotLook(colour));
    dot->setFixedSize(8, 8);
    row->addWidget(dot);
    row->addWidget(glyphLabel(icon, QColor(Theme::kTextMuted), 18));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto *titleLabel = new ElidedLabel(title);
    titleLabel->setFont(ui::font(ui::TextRole::strong));
    titleLabel->setColor(textTone(dark));
    auto *subtitleLabel = new ElidedLabel(subtitle);
    subtitleLabel->setFont(ui::font(ui::TextRole::badge, QFont::Medium));
    subtitleLabel->setColor(QColor(Theme::kTextMuted));
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    row->addLayout(texts, 1);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(2);
    auto *amountLabel = ui::sizedLabel(amount, ui::TextRole::strong, textTone(dark).rgba());
    amountLabel->setObjectName(QStringLiteral("paymentAmount"));
    figures->addWidget(amountLabel, 0, Qt::AlignRight);
    _share = new ui::MarkLabel(ui::MarkShape::tint, colour);
    _share->setText(share);
    // Plain text keeps QLabel from reading markup into the string.
    _share->setTextFormat(Qt::PlainText);
    _share->setFont(ui::font(ui::TextRole::badge));
    _share->setObjectName(QStringLiteral("paymentShare"));
    _share->setAlignment(Qt::AlignCenter);
    _share->setContentsMargins(7, 1, 7, 1);
    figures->addWidget(_share, 0, Qt::AlignRight);
    row->addLayout(figures);
    _animation = new QVariantAnimation(this);
    _animation->setDuration(140);
    QObject::connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _apply(v.toReal());
    });
    // Gives the share label its resting tint before any hover; the animation calls the same
    // function later.
    _apply(0);
}

void PaymentHoverRow::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    _setHovered(true);
}

void PaymentHoverRow::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    _setHovered(false);
}

void PaymentHoverRow::paintEvent(QPaintEvent *)
{
    if (_t <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 12, 12);
    // At full hover, 255 * 0.03 = 7.65 rounds to 8, a black of 8/255. Rounding to whole alpha
    // steps matches what the colour can hold at 8 bits.
    p.fillPath(path, Theme::color(Theme::kBlack, std::round(255 * 0.03 * _t) / 255.0));
}

void PaymentHoverRow::_setHovered(bool hovered)
{
    if (hovered == _hovered)
        return;
    _hovered = hovered;
    setProperty("hovered", hovered);
    _animation->stop();
    _animation->setStartValue(_t);
    _animation->setEndValue(hovered ? 1.0 : 0.0);
    _animation->start();
}

void PaymentHoverRow::_apply(qreal t)
{
    _t = t;
    const qreal alpha = 0.10 + (0.18 - 0.10) * t;
    QColor fill = _colour;
    fill.setAlphaF(alpha);
    _share->setColour(fill);
    update();
}

// ---- Dish thumbnail ---------------------------------------------------------------------

DishThumbnail::DishThumbnail(const QString &address) : ui::MarkLabel(ui::MarkShape::tile, Theme::color(Theme::kOrange500, 0.10))
{
    setObjectName(QStringLiteral("dishThumbnail"));
    setFixedSize(34, 34);
    setAlignment(Qt::AlignCenter);
    // The cutlery glyph is the placeholder. It stays for an empty address and for an image that
    // arrives null.
    setPixmap(ui::pixmap(ui::Glyph::cutlery, QColor(Theme::kOrange500), 18));
    setProperty("address", address);
    if (!address.isEmpty()) {
        // The callback may run after the thumbnail has been deleted; QPointer then reads as null
        // and the picture is dropped.
        QPointer<DishThumbnail> self(this);
        ImageLoader::instance().load(address, this, [self](const QImage &image) {
            if (self && !image.isNull())
                self->_show(image);
        });
    }
}

void DishThumbnail::_show(const QImage &image)
{
    const qreal dpr = devicePixelRatioF();
    // The pixmap has the screen's real pixels but is drawn in 34 px units: at a ratio of 2 it is
    // 68 by 68. Transparent filling keeps the corners outside the rounded clip see-through.
    QPixmap rounded(QSize(34, 34) * dpr);
    rounded.setDevicePixelRatio(dpr);
    rounded.fill(Qt::transparent);
    QPainter p(&rounded);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, 34, 34), 10, 10);
    p.setClipPath(path);
    // Scales until the square is covered, then cuts the overflow evenly. At a ratio of 2, a 100 by
    // 50 image becomes 136 by 68, and the source square starts at x = (136 - 68) / 2 = 34, y = 0.
    const QImage scaled = image.scaled(QSize(34, 34) * dpr, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawImage(QRectF(0, 0, 34, 34), scaled,
                QRectF((scaled.width() - 34 * dpr) / 2, (scaled.height() - 34 * dpr) / 2, 34 * dpr, 34 * dpr));
    p.end();
    setColour(Qt::transparent); // the picture is the tile now
    setPixmap(rounded);
    setProperty("loaded", true);
}

// Position 1 takes the leader colour for its text and the same colour at an alpha of 0.18 behind
// it; other positions get neutral greys. The fixed size keeps a list of badges aligned.
QLabel *rankBadge(int position, const QColor &leader)
{
    const bool first = position == 1;
    const QColor fg = first ? leader : QColor(Theme::kSlate500);
    QColor fill = first ? leader : Theme::color(Theme::kSlate100);
    if (first)
        fill.setAlphaF(0.18);
    auto *badge = new PaintedLabel(QStringLiteral("#%1").arg(position), {.fill = fill, .radius = Theme::kRadiusSmall, .text = fg});
    badge->setTextFormat(Qt::PlainText);
    badge->setFont(ui::font(ui::TextRole::badge, QFont::ExtraBold));
    badge->setObjectName(QStringLiteral("rankBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(28, 26);
    return badge;
}

QWidget *countPill(const QString &text, bool dark)
{
    auto *p = ui::glyphPill(text, {.text = dark ? QColor(Theme::kSlate300) : QColor(Theme::kSlate600),
                                   .fill = dark ? QColor(Theme::kSlate700) : QColor(Theme::kSlate100)});
    p->setObjectName(QStringLiteral("dashPill"));
    p->setProperty("countPill", true);
    return p;
}

// Heading and card become children of the returned section, which the caller still has to place.
// The heading keeps its own width at the left, and the card takes all the spare height.
QWidget *sectionWithHeading(QWidget *heading, QWidget *card)
{
    auto *section = new QWidget;
    auto *col = new QVBoxLayout(section);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    col->addWidget(heading, 0, Qt::AlignLeft);
    col->addWidget(card, 1);
    return section;
}

} // namespace dinevo::detail
