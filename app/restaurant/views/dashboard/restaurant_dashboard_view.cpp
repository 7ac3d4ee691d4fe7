#include "restaurant/views/dashboard/restaurant_dashboard_view.h"

#include "platform/formatting.h"
#include "platform/image_loader.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/views/dashboard/restaurant_dashboard_widgets.h"
#include "restaurant/views/orders/live_parts.h"
#include "utils/controller_lookup.h"
#include "widgets/app_assets.h"
#include "widgets/elided_label.h"
#include "widgets/kept_page.h"
#include "widgets/spinner_ring.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/surface.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QEvent>
#include <QGridLayout>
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

namespace dinevo {

using namespace detail;

namespace {

// ---- Pointed heading card -----------------------------------------------------

class PointedHeadingCard : public QWidget {
public:
    static constexpr int kPointerW = 12;
    static constexpr int kPointerH = 6;
    static constexpr int kShadow = 2;

    PointedHeadingCard(bool dark, const QString &title, QWidget *badge) : _dark(dark)
    {
        setObjectName(QStringLiteral("dashboardHeading"));
        setProperty("title", title);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 7, 14, 7 + kPointerH + kShadow);
        row->setSpacing(8);
        auto *label = textLabel(title, 13.5, QFont::Bold, dark ? QColor(Theme::kSlate100) : QColor(Theme::kSlate900));
        label->setObjectName(QStringLiteral("headingTitle"));
        row->addWidget(label);
        if (badge)
            row->addWidget(badge);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fill = _dark ? QColor(Theme::kSlate800) : QColor(Qt::white);
        const QColor border = _dark ? Theme::color(Theme::kWhite, 30 / 255.0) : Theme::color(Theme::kBlack, 20 / 255.0);
        const QRectF card(0.5, 0.5, width() - 1.0, height() - kPointerH - kShadow - 1.0);
        QPainterPath shadow;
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

private:
    bool _dark;
};

// ---- Statistic card -------------------------------------------------------------

struct StatTone {
    QRgb back, frontFrom, frontTo, accent, text;
    const char *asset;
};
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

class StatCardWidget : public QWidget {
public:
    static constexpr int kHeight = 138;
    static constexpr FolderFrontClipper kClipper{20.0, 0.38, 12.0};

    StatCardWidget(const StatTone &tone, bool dark) : _tone(tone), _dark(dark)
    {
        setObjectName(QStringLiteral("dashboardStatCard"));
        setFixedHeight(kHeight);
        setMinimumWidth(150);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = width();
        // back plate: the box but for its bottom 4 px
        QPainterPath plate;
        plate.addRoundedRect(QRectF(0.5, 0.5, w - 1, kHeight - 4 - 1), 20, 20);
        const QColor back = _dark ? QColor(_tone.back).darker(330) : QColor(_tone.back);
        p.fillPath(plate, back);
        p.setPen(QPen(Theme::color(Theme::kBlack, 14 / 255.0), 1));
        p.drawPath(plate);
        // front panel: the box but for its top 5 px, clipped to the folder front
        p.translate(0, 5);
        const QSizeF panel(w, kHeight - 5);
        const QPainterPath outline = kClipper.getClip(panel);
        QLinearGradient gradient(QPointF(0, 0), QPointF(panel.width(), panel.height()));
        gradient.setColorAt(0, _dark ? QColor(_tone.frontFrom).darker(300) : QColor(_tone.frontFrom));
        gradient.setColorAt(1, _dark ? QColor(_tone.frontTo).darker(300) : QColor(_tone.frontTo));
        p.save();
        p.setClipPath(outline);
        p.fillRect(QRectF(QPointF(0, 0), panel), gradient);
        p.restore();
        FolderBorderPainter(kClipper, Theme::color(Theme::kBlack, 20 / 255.0), 1.0).paint(p, panel);
    }

private:
    StatTone _tone;
    bool _dark;
};

// ---- Sync pill ---------------------------------------------------------------------

class SyncPill : public PaintedBox {
public:
    explicit SyncPill(QPointer<RestaurantController> controller)
        : PaintedBox({.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = 15}),
          _controller(std::move(controller))
    {
        setObjectName(QStringLiteral("dashboardSyncPill"));
        setContentsMargins(1, 1, 1, 1); // the outline's width
        setFixedHeight(30);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 0, 12, 0);
        row->setSpacing(6);
        _spinner = new SpinnerRing(QColor(Theme::kSuccess), 13, 2.0);
        _icon = glyphLabel(ui::Glyph::sync, QColor(Theme::kSuccess), 14);
        _label = textLabel(QString(), 12, QFont::Bold, QColor(Theme::kTextBody));
        _label->setObjectName(QStringLiteral("syncLabel"));
        row->addWidget(_spinner);
        row->addWidget(_icon);
        row->addWidget(_label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setLoading(bool loading)
    {
        _loading = loading;
        _spinner->setVisible(loading);
        _icon->setVisible(!loading);
        _label->setText(loading ? QStringLiteral("Syncing...") : QStringLiteral("Live Data"));
        setCursor(loading ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || _loading || !_controller || !rect().contains(event->pos()))
            return;
        _controller->kitchen().fetchDashboardData(DashboardLoadOptions{.showLoading = true});
    }

private:
    QPointer<RestaurantController> _controller;
    SpinnerRing *_spinner;
    QLabel *_icon;
    QLabel *_label;
    bool _loading = false;
};

// ---- Month sales bars ---------------------------------------------------------------

class SalesBar : public QWidget {
public:
    SalesBar(double height, bool today) : _today(today)
    {
        setObjectName(QStringLiteral("dashboardSalesBar"));
        setFixedSize(today ? 28 + 8 : 22, int(std::round(height)) + (today ? 4 : 0));
        _barHeight = height;
    }
    double barHeight() const { return _barHeight; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal barW = _today ? 28 : 22;
        const QRectF bar((width() - barW) / 2, height() - _barHeight - (_today ? 4 : 0), barW, _barHeight);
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

class SalesMonthBarsView : public QWidget {
public:
    static constexpr int kHeight = 155;

    explicit SalesMonthBarsView(bool dark) : _dark(dark)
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
        QObject::connect(bar, &QScrollBar::rangeChanged, this, [this](int, int max) {
            if (_pendingEnd)
                _jump(max);
        });
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this](int) {
            if (!_jumping && _scroll->isVisible())
                _pendingEnd = false;
        });
    }

    QScrollArea *scroller() const { return _scroll; }
    const QList<SalesBarEntry> &entries() const { return _entries; }

    void setEntries(const QList<SalesBarEntry> &entries)
    {
        const bool countChanged = entries.size() != _entries.size() || !_built;
        _entries = entries;
        _built = true;
        ui::clearLayout(_rowLayout);
        const bool scrolls = entries.size() > 7;
        for (const auto &entry : entries) {
            QWidget *column = _buildSalesBarColumn(entry);
            if (scrolls)
                column->setFixedWidth(entry.isToday ? 54 : 44);
            _rowLayout->addWidget(column, scrolls ? 0 : 1, Qt::AlignBottom);
        }
        if (scrolls)
            _rowLayout->addStretch(0);
        showLayoutWidgets(_rowLayout);
        if (countChanged) {
            _pendingEnd = scrolls;
            QTimer::singleShot(0, this, [this] { _scrollToEnd(); });
        }
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (_pendingEnd)
            QTimer::singleShot(0, this, [this] { _scrollToEnd(); });
    }

private:
    void _jump(int value)
    {
        _jumping = true;
        _scroll->horizontalScrollBar()->setValue(value);
        _jumping = false;
    }
    void _scrollToEnd()
    {
        if (_entries.size() <= 7)
            return;
        _jump(_scroll->horizontalScrollBar()->maximum());
    }

    QWidget *_buildSalesBarColumn(const SalesBarEntry &entry)
    {
        auto *column = new QWidget;
        column->setObjectName(QStringLiteral("dashboardSalesColumn"));
        column->setProperty("day", entry.day);
        column->setToolTip(salesBarTooltip(entry));
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(5);
        layout->addStretch(1);
        auto *amount = textLabel(Money::chartLabel(entry.sales), 10, entry.isToday ? QFont::ExtraBold : QFont::DemiBold,
                                 entry.isToday ? textTone(_dark) : QColor(Theme::kTextMuted));
        amount->setObjectName(QStringLiteral("barAmount"));
        amount->setAlignment(Qt::AlignCenter);
        layout->addWidget(amount, 0, Qt::AlignHCenter);
        layout->addWidget(new SalesBar(entry.height, entry.isToday), 0, Qt::AlignHCenter);
        QWidget *day = nullptr;
        if (entry.isToday) {
            auto *today = pill(QStringLiteral("Today"), QColor(Theme::kPrimary), Theme::color(Theme::kPrimary, 0.12), 10,
                               QFont::ExtraBold);
            setPillFill(today, Theme::color(Theme::kPrimary, 0.12), 8);
            today->layout()->setContentsMargins(6, 1, 6, 1);
            day = today;
        } else {
            auto *label = textLabel(entry.day, 10, QFont::DemiBold, QColor(Theme::kTextMuted));
            label->setAlignment(Qt::AlignCenter);
            day = label;
        }
        day->setObjectName(day->objectName() == QLatin1String("dashPill") ? day->objectName() : QStringLiteral("barDay"));
        layout->addWidget(day, 0, Qt::AlignHCenter);
        return column;
    }

    bool _dark;
    bool _built = false;
    bool _pendingEnd = false;
    bool _jumping = false;
    QList<SalesBarEntry> _entries;
    QScrollArea *_scroll;
    QWidget *_row;
    QHBoxLayout *_rowLayout;
};

// ---- Payment hover row -----------------------------------------------------------------

class PaymentHoverRow : public QFrame {
public:
    PaymentHoverRow(const QString &title, const QString &subtitle, const QString &amount, const QString &share,
                    ui::Glyph icon, const QColor &colour, bool dark)
        : _colour(colour)
    {
        setObjectName(QStringLiteral("dashboardPaymentRow"));
        setProperty("title", title);
        setAttribute(Qt::WA_Hover);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 6, 10, 6);
        row->setSpacing(10);
        auto *dot = new PaintedBox({.fill = colour, .radius = 4});
        dot->setFixedSize(8, 8);
        row->addWidget(dot);
        row->addWidget(glyphLabel(icon, QColor(Theme::kTextMuted), 18));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto *titleLabel = new ElidedLabel(title);
        titleLabel->setFont(Theme::font(13, QFont::Bold));
        titleLabel->setColor(textTone(dark));
        auto *subtitleLabel = new ElidedLabel(subtitle);
        subtitleLabel->setFont(Theme::font(11, QFont::Medium));
        subtitleLabel->setColor(QColor(Theme::kTextMuted));
        texts->addWidget(titleLabel);
        texts->addWidget(subtitleLabel);
        row->addLayout(texts, 1);
        auto *figures = new QVBoxLayout;
        figures->setSpacing(2);
        auto *amountLabel = textLabel(amount, 13, QFont::Bold, textTone(dark));
        amountLabel->setObjectName(QStringLiteral("paymentAmount"));
        figures->addWidget(amountLabel, 0, Qt::AlignRight);
        _share = new PaintedLabel(share, {.text = colour});
        _share->setTextFormat(Qt::PlainText);
        _share->setFont(Theme::font(10.5, QFont::Bold));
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
        _apply(0);
    }
    bool hovered() const { return _hovered; }

protected:
    void enterEvent(QEnterEvent *event) override
    {
        QFrame::enterEvent(event);
        _setHovered(true);
    }
    void leaveEvent(QEvent *event) override
    {
        QFrame::leaveEvent(event);
        _setHovered(false);
    }
    void paintEvent(QPaintEvent *) override
    {
        if (_t <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(path, Theme::color(Theme::kBlack, std::round(255 * 0.03 * _t) / 255.0));
    }

private:
    void _setHovered(bool hovered)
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
    void _apply(qreal t)
    {
        _t = t;
        const qreal alpha = 0.10 + (0.18 - 0.10) * t;
        QColor fill = _colour;
        fill.setAlphaF(alpha);
        _share->setLook({.fill = fill, .radius = 8, .text = _colour});
        update();
    }

    QColor _colour;
    PaintedLabel *_share;
    QVariantAnimation *_animation;
    bool _hovered = false;
    qreal _t = 0;
};

// ---- Dish thumbnail ---------------------------------------------------------------------

class DishThumbnail : public PaintedLabel {
public:
    explicit DishThumbnail(const QString &address)
    {
        setObjectName(QStringLiteral("dishThumbnail"));
        setFixedSize(34, 34);
        setAlignment(Qt::AlignCenter);
        setLook({.fill = Theme::color(Theme::kOrange500, 0.10), .radius = 10});
        setPixmap(ui::pixmap(ui::Glyph::cutlery, QColor(Theme::kOrange500), 18));
        setProperty("address", address);
        if (!address.isEmpty()) {
            QPointer<DishThumbnail> self(this);
            ImageLoader::instance().load(address, this, [self](const QImage &image) {
                if (self && !image.isNull())
                    self->_show(image);
            });
        }
    }

private:
    void _show(const QImage &image)
    {
        const qreal dpr = devicePixelRatioF();
        QPixmap rounded(QSize(34, 34) * dpr);
        rounded.setDevicePixelRatio(dpr);
        rounded.fill(Qt::transparent);
        QPainter p(&rounded);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, 34, 34), 10, 10);
        p.setClipPath(path);
        const QImage scaled = image.scaled(QSize(34, 34) * dpr, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawImage(QRectF(0, 0, 34, 34), scaled,
                    QRectF((scaled.width() - 34 * dpr) / 2, (scaled.height() - 34 * dpr) / 2, 34 * dpr, 34 * dpr));
        p.end();
        setLook({});
        setPixmap(rounded);
        setProperty("loaded", true);
    }
};

QLabel *rankBadge(int position, const QColor &leader)
{
    const bool first = position == 1;
    const QColor fg = first ? leader : QColor(Theme::kSlate500);
    QColor fill = first ? leader : Theme::color(Theme::kSlate100);
    if (first)
        fill.setAlphaF(0.18);
    auto *badge = new PaintedLabel(QStringLiteral("#%1").arg(position), {.fill = fill, .radius = 8, .text = fg});
    badge->setTextFormat(Qt::PlainText);
    badge->setFont(Theme::font(11, QFont::ExtraBold));
    badge->setObjectName(QStringLiteral("rankBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(28, 26);
    return badge;
}

QWidget *countPill(const QString &text, bool dark)
{
    auto *p = pill(text, dark ? QColor(Theme::kSlate300) : QColor(Theme::kSlate600), dark ? QColor(Theme::kSlate700) : QColor(Theme::kSlate100),
                   11, QFont::Bold);
    p->setProperty("countPill", true);
    return p;
}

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

} // namespace

// ---- The page ---------------------------------------------------------------------------------

RestaurantDashboardView::RestaurantDashboardView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RestaurantDashboardView"));
    _controller = ensureRestaurantController();
    _dark = _isDark();

    _column = new QVBoxLayout(this);
    _column->setContentsMargins(kPagePadding, 14, kPagePadding, 28);
    _column->setSpacing(22);

    _column->addWidget(_buildTodayStatsGrid(_controller, _dark));

    _band = new QWidget;
    _band->setObjectName(QStringLiteral("dashboardSalesBand"));
    _bandGrid = new QGridLayout(_band);
    _bandGrid->setContentsMargins(0, 0, 0, 0);
    _bandGrid->setHorizontalSpacing(18);
    _bandGrid->setVerticalSpacing(22);
    _salesSection = _buildWeeklySalesChart(_controller, _dark);
    _paymentSection = _buildPaymentMethodEarnings(_controller, _dark);
    _column->addWidget(_band);

    _column->addWidget(_buildTopDishesAndTables(_controller, _dark));
    _column->addWidget(_buildTodayOrderList(_controller, _dark));
    _column->addStretch(1);

    if (_controller) {
        _notifiers.push_back(
            _controller->kitchen().dashboardData.addNotifier([this] { _markDirty(stats | charts | tops); }));
        _notifiers.push_back(
            _controller->kitchen().isDashboardLoading.addNotifier([this] { _markDirty(syncPill | orderList); }));
        _notifiers.push_back(_controller->kitchen().orders.addNotifier([this] { _markDirty(orderList); }));
        _notifiers.push_back(
            _controller->kitchen().dashboardLoadFailed.addNotifier([this] { _markDirty(syncPill | stats | orderList); }));
        _notifiers.push_back(_controller->kitchen().ordersLoadFailed.addNotifier([this] { _markDirty(orderList); }));
    }
    _dirty = syncPill | stats | charts | tops | orderList | widths;
    _rebuild();
    // Shown again by the shell: today's figures loaded again, quietly (the
    // figures shown stay until the new ones arrive; the sync pill says so).
    setPageRevisit(this, [this] {
        if (_controller && !_controller->kitchen().isDashboardLoading.value())
            _controller->kitchen().fetchDashboardData(DashboardLoadOptions{.showLoading = false});
    });
}

RestaurantDashboardView::~RestaurantDashboardView() = default;

bool RestaurantDashboardView::_isDark() const
{
    // The application's theme, not this widget's palette: style sheets of the
    // hosts make the page's own background transparent.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.alpha() > 0 && window.lightness() < 110;
}

int RestaurantDashboardView::contentWidth() const
{
    return qMax(0, width() - 2 * kPagePadding);
}

void RestaurantDashboardView::_markDirty(unsigned regions)
{
    _dirty |= regions;
    _rebuildCall.schedule();
}

void RestaurantDashboardView::_rebuild()
{
    _rebuildCall.cancel();
    const unsigned dirty = std::exchange(_dirty, 0u);
    if (dirty & syncPill)
        _fillSyncPill();
    if (dirty & stats)
        _fillStats();
    if (dirty & charts)
        _fillCharts();
    if (dirty & tops)
        _fillTops();
    if (dirty & widths) {
        _statCols = 0;
        _bandWide = -1;
        _topsWide = -1;
    }
    // layouts by width (placing only when the mode changed)
    const int w = contentWidth();
    if (statColumns(w) != _statCols || (dirty & stats))
        _placeStatCards();
    if (int(w >= kBandBreakpoint) != _bandWide)
        _placeBand();
    if (int(w >= kBandBreakpoint) != _topsWide)
        _placeTops();
    if ((dirty & orderList) || orderColumns(w) != _orderCols)
        _fillOrders();
}

void RestaurantDashboardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = contentWidth();
    if (statColumns(w) != _statCols)
        _placeStatCards();
    if (int(w >= kBandBreakpoint) != _bandWide)
        _placeBand();
    if (int(w >= kBandBreakpoint) != _topsWide)
        _placeTops();
    if (orderColumns(w) != _orderCols)
        _fillOrders();
}

void RestaurantDashboardView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

void RestaurantDashboardView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange && _isDark() != _dark) {
        _dark = _isDark();
        _markDirty(stats | charts | tops | orderList);
    }
}

QWidget *RestaurantDashboardView::_buildPointedHeadingCard(bool dark, const QString &title, QWidget *trailingBadge)
{
    return new PointedHeadingCard(dark, title, trailingBadge);
}

QWidget *RestaurantDashboardView::_thinPayDivider(bool dark)
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("thinPayDivider"));
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(12, 2, 12, 2);
    auto *line = new PaintedBox({.fill = Theme::color(dark ? Theme::kSlate700 : Theme::kSlate100)});
    line->setFixedHeight(1);
    row->addWidget(line);
    return holder;
}

// ---- Statistics block -----------------------------------------------------------------------

QWidget *RestaurantDashboardView::_buildTodayStatsGrid(RestaurantController *, bool dark)
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("dashboardStatsBlock"));
    auto *col = new QVBoxLayout(block);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    auto *heading = new QHBoxLayout;
    heading->addWidget(_buildPointedHeadingCard(dark, QStringLiteral("Quick Action")), 0, Qt::AlignLeft | Qt::AlignTop);
    heading->addStretch(1);
    auto *pillWidget = new SyncPill(_controller);
    _syncPill = pillWidget;
    heading->addWidget(pillWidget, 0, Qt::AlignRight | Qt::AlignVCenter);
    col->addLayout(heading);
    // A failed load: the figures below are not today's.
    QPointer<RestaurantController> controller = _controller;
    _loadError = LiveParts::staleBanner({.name = QStringLiteral("dashboardLoadError"),
                                         .text = QStringLiteral("Could not load today's figures"),
                                         .retryName = QStringLiteral("dashboardRetry"),
                                         .onRetry =
                                             [controller] {
                                                 if (controller && !controller->kitchen().isDashboardLoading.value())
                                                     controller->kitchen().fetchDashboardData(
                                                         DashboardLoadOptions{.showLoading = true});
                                             }},
                                        block);
    _loadError->hide();
    col->addWidget(_loadError);
    _statsHost = new QWidget;
    _statsGrid = new QGridLayout(_statsHost);
    _statsGrid->setContentsMargins(0, 0, 0, 0);
    _statsGrid->setHorizontalSpacing(16);
    _statsGrid->setVerticalSpacing(16);
    col->addWidget(_statsHost);
    return block;
}

void RestaurantDashboardView::_fillSyncPill()
{
    const bool loading = _controller && _controller->kitchen().isDashboardLoading.value();
    if (auto *pillWidget = static_cast<SyncPill *>(_syncPill))
        pillWidget->setLoading(loading);
    _loadError->setVisible(_controller && _controller->kitchen().dashboardLoadFailed.value());
    for (auto *retry : _loadError->findChildren<QWidget *>(QStringLiteral("dashboardRetry")))
        retry->setEnabled(!loading);
}

QWidget *RestaurantDashboardView::_buildStatCard(int index, const QString &title, const QString &value, double change,
                                                 const QString &comparison, bool dark)
{
    const StatTone &tone = kStatTones[index];
    auto *card = new StatCardWidget(tone, dark);
    card->setProperty("title", title);
    const QColor text = dark ? QColor(Theme::kSlate100) : QColor(tone.text);
    const QColor accent = dark ? QColor(tone.accent).lighter(170) : QColor(tone.accent);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(16, 5 + 13, 16, 12);
    col->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    auto *titleLabel = new ElidedLabel(title);
    titleLabel->setObjectName(QStringLiteral("statTitle"));
    titleLabel->setFont(Theme::font(13, QFont::Bold));
    titleLabel->setColor(text);
    top->addWidget(titleLabel, 1, Qt::AlignTop);
    auto *image = new QLabel;
    image->setObjectName(QStringLiteral("statImage"));
    image->setFixedSize(30, 30);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(AppAssets::pixmap(QString::fromLatin1(tone.asset), QSize(30, 30)));
    top->addWidget(image, 0, Qt::AlignTop);
    col->addLayout(top);
    col->addStretch(1);

    auto *valueLabel = new ElidedLabel(value);
    valueLabel->setObjectName(QStringLiteral("statValue"));
    valueLabel->setFont(Theme::font(24, QFont::ExtraBold));
    valueLabel->setColor(text);
    col->addWidget(valueLabel);
    col->addStretch(1);

    QColor ruleFill = text;
    ruleFill.setAlphaF(0.10);
    auto *rule = new PaintedBox({.fill = ruleFill});
    rule->setFixedHeight(1);
    col->addWidget(rule);
    col->addSpacing(8);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    const bool sane = isSanePercent(change);
    auto *changePill = pill(statChangeText(change), accent, QColor(accent.red(), accent.green(), accent.blue(), 38), 11,
                            QFont::ExtraBold,
                            sane ? std::optional(change >= 0 ? ui::Glyph::arrowUp : ui::Glyph::arrowDown)
                                 : std::nullopt);
    changePill->setObjectName(QStringLiteral("dashPill"));
    changePill->setProperty("statChange", true);
    changePill->setProperty("up", change >= 0);
    bottom->addWidget(changePill);
    bottom->addStretch(1);
    auto *comparisonLabel = textLabel(comparison, 11, QFont::DemiBold, accent);
    comparisonLabel->setObjectName(QStringLiteral("statComparison"));
    bottom->addWidget(comparisonLabel);
    col->addLayout(bottom);
    return card;
}

void RestaurantDashboardView::_fillStats()
{
    for (QWidget *card : std::as_const(_statCards)) {
        _statsGrid->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    _statCards.clear();
    const auto data = _controller ? _controller->kitchen().dashboardData.value() : std::nullopt;
    StatCardTexts t = statCardTexts(data, Clock::now().date());
    if (!data && _controller && _controller->kitchen().dashboardLoadFailed.value()) {
        // Nothing loaded: no zeros that would read as today's figures.
        const QString none = QStringLiteral("—");
        t.ordersValue = t.earningsValue = t.guestsValue = t.averageValue = none;
        t.ordersChange = t.earningsChange = t.guestsChange = t.averageChange = std::nan("");
    }
    _statCards = {
        _buildStatCard(0, QStringLiteral("Today's Orders"), t.ordersValue, t.ordersChange,
                       QStringLiteral("vs. yesterday"), _dark),
        _buildStatCard(1, QStringLiteral("Today's Earnings"), t.earningsValue, t.earningsChange,
                       QStringLiteral("vs. yesterday"), _dark),
        _buildStatCard(2, QStringLiteral("Total Guests"), t.guestsValue, t.guestsChange,
                       QStringLiteral("vs. yesterday"), _dark),
        _buildStatCard(3, t.averageTitle, t.averageValue, t.averageChange, QStringLiteral("vs. prev month"), _dark),
    };
}

void RestaurantDashboardView::_placeStatCards()
{
    _statCols = statColumns(contentWidth());
    for (QWidget *card : std::as_const(_statCards))
        _statsGrid->removeWidget(card);
    for (int c = 0; c < 4; ++c)
        _statsGrid->setColumnStretch(c, 0);
    for (int i = 0; i < _statCards.size(); ++i) {
        _statsGrid->addWidget(_statCards[i], i / _statCols, i % _statCols);
        _statCards[i]->show();
    }
    for (int c = 0; c < _statCols; ++c)
        _statsGrid->setColumnStretch(c, 1);
}

// ---- Sales and payments band ---------------------------------------------------------------------

QWidget *RestaurantDashboardView::_buildWeeklySalesChart(RestaurantController *, bool dark)
{
    auto *card = new SurfaceCard(dark, 20);
    card->setObjectName(QStringLiteral("dashboardSalesCard"));
    card->setFixedHeight(260);
    _salesCard = card;
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(20, 18, 20, 14);
    col->setSpacing(0);
    auto *headline = new QHBoxLayout;
    auto *amounts = new QVBoxLayout;
    amounts->setSpacing(2);
    auto *amount = textLabel(QString(), 26, QFont::ExtraBold, textTone(dark));
    amount->setObjectName(QStringLiteral("salesHeadline"));
    amounts->addWidget(amount);
    amounts->addWidget(textLabel(QStringLiteral("Total monthly gross revenue"), 12, QFont::Medium, mutedTone(dark)));
    headline->addLayout(amounts, 1);
    auto *pillHolder = new QWidget;
    pillHolder->setObjectName(QStringLiteral("salesChangeHolder"));
    auto *pillRow = new QHBoxLayout(pillHolder);
    pillRow->setContentsMargins(0, 0, 0, 0);
    headline->addWidget(pillHolder, 0, Qt::AlignTop);
    col->addLayout(headline);
    col->addStretch(1);
    auto *bars = new SalesMonthBarsView(dark);
    _salesBars = bars;
    col->addWidget(bars);
    return sectionWithHeading(_buildPointedHeadingCard(dark, QStringLiteral("Sales This Month")), card);
}

QWidget *RestaurantDashboardView::_buildPaymentMethodEarnings(RestaurantController *, bool dark)
{
    auto *card = new SurfaceCard(dark, 20);
    card->setObjectName(QStringLiteral("dashboardPaymentCard"));
    card->setFixedHeight(260);
    _paymentCard = card;
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(16, 16, 16, 12);
    col->setSpacing(2);
    return sectionWithHeading(_buildPointedHeadingCard(dark, QStringLiteral("Payment Method")), card);
}

void RestaurantDashboardView::_fillCharts()
{
    const auto data = _controller ? _controller->kitchen().dashboardData.value() : std::nullopt;
    // month sales
    if (auto *amount = _salesCard->findChild<QLabel *>(QStringLiteral("salesHeadline")))
        amount->setText(salesHeadline(data));
    if (auto *holder = _salesCard->findChild<QWidget *>(QStringLiteral("salesChangeHolder"))) {
        ui::clearLayout(holder->layout());
        const double c = data ? data->salesChart.monthlyPercentChange : 0.0;
        const bool up = c >= 0;
        auto *changePill = pill(salesChangeText(c), up ? QColor(Theme::kEmerald500) : QColor(Theme::kRed500),
                                up ? QColor(Theme::kGreen100) : QColor(Theme::kRed100), 11.5, QFont::ExtraBold,
                                up ? ui::Glyph::arrowUp : ui::Glyph::arrowDown);
        changePill->setProperty("salesChange", true);
        holder->layout()->addWidget(changePill);
        changePill->show();
    }
    static_cast<SalesMonthBarsView *>(_salesBars)->setEntries(salesBarEntries(data, Clock::now().date()));

    // payment split
    QLayout *col = _paymentCard->layout();
    ui::clearLayout(col);
    const PaymentSplit split = paymentSplit(data);
    auto *header = new QHBoxLayout;
    auto *totals = new QVBoxLayout;
    totals->setSpacing(2);
    auto *total = textLabel(split.totalText, 26, QFont::ExtraBold, textTone(_dark));
    total->setObjectName(QStringLiteral("paymentTotal"));
    totals->addWidget(total);
    totals->addWidget(textLabel(QStringLiteral("Total collections today"), 12, QFont::Medium, mutedTone(_dark)));
    header->addLayout(totals, 1);
    auto *methods = countPill(split.methodsText, _dark);
    methods->setObjectName(QStringLiteral("paymentMethodsCount"));
    header->addWidget(methods, 0, Qt::AlignTop);
    auto *headerHolder = new QWidget;
    headerHolder->setLayout(header);
    header->setContentsMargins(4, 0, 4, 6);
    col->addWidget(headerHolder);
    static_cast<QVBoxLayout *>(col)->addStretch(1);
    col->addWidget(new PaymentHoverRow(QStringLiteral("UPI / QR Pay"), QStringLiteral("GPay · PhonePe · Paytm"),
                                       split.upiAmount, split.upiShare, ui::Glyph::qrScan, QColor(Theme::kSlate800), _dark));
    col->addWidget(_thinPayDivider(_dark));
    col->addWidget(new PaymentHoverRow(QStringLiteral("Cash Counter"), QStringLiteral("Counter Register"),
                                       split.cashAmount, split.cashShare, ui::Glyph::banknote, QColor(Theme::kSlate600),
                                       _dark));
    col->addWidget(_thinPayDivider(_dark));
    col->addWidget(new PaymentHoverRow(QStringLiteral("Due (Credit)"), QStringLiteral("Pending Payments"),
                                       split.dueAmount, split.dueShare, ui::Glyph::wallet, QColor(Theme::kSlate400), _dark));
    showLayoutWidgets(col);
}

void RestaurantDashboardView::_placeBand()
{
    _bandWide = contentWidth() >= kBandBreakpoint ? 1 : 0;
    _bandGrid->removeWidget(_salesSection);
    _bandGrid->removeWidget(_paymentSection);
    _bandGrid->setColumnStretch(0, 0);
    _bandGrid->setColumnStretch(1, 0);
    if (_bandWide) {
        _bandGrid->addWidget(_salesSection, 0, 0);
        _bandGrid->addWidget(_paymentSection, 0, 1);
        _bandGrid->setColumnStretch(0, 1);
        _bandGrid->setColumnStretch(1, 1);
    } else {
        _bandGrid->addWidget(_salesSection, 0, 0);
        _bandGrid->addWidget(_paymentSection, 1, 0);
        _bandGrid->setColumnStretch(0, 1);
    }
}

// ---- Top dishes and top tables -------------------------------------------------------------------

QWidget *RestaurantDashboardView::_buildTopDishesAndTables(RestaurantController *controller, bool dark)
{
    _tops = new QWidget;
    _tops->setObjectName(QStringLiteral("dashboardTops"));
    _topsGrid = new QGridLayout(_tops);
    _topsGrid->setContentsMargins(0, 0, 0, 0);
    _topsGrid->setHorizontalSpacing(18);
    _topsGrid->setVerticalSpacing(6);
    _dishesHeading = _buildPointedHeadingCard(dark, QStringLiteral("Top Dishes Today"));
    _tablesHeading = _buildPointedHeadingCard(dark, QStringLiteral("Top Tables Today"));
    _dishesCard = _buildTopDishesCard(controller, dark);
    _tablesCard = _buildTopTablesCard(controller, dark);
    return _tops;
}

namespace {
QWidget *topCard(const QString &objectName, bool dark)
{
    auto *card = new SurfaceCard(dark, 20);
    card->setObjectName(objectName);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(8);
    return card;
}

void fillTopCard(QWidget *card, const QString &title, const QString &countText, QList<QWidget *> rows,
                 const QString &emptyText, bool dark)
{
    auto *col = static_cast<QVBoxLayout *>(card->layout());
    ui::clearLayout(col);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(2, 0, 2, 4);
    header->addWidget(textLabel(title, 14, QFont::ExtraBold, textTone(dark)));
    header->addStretch(1);
    auto *count = countPill(countText, dark);
    count->setObjectName(QStringLiteral("topCount"));
    header->addWidget(count);
    col->addLayout(header);
    if (rows.isEmpty()) {
        auto *empty = new QWidget;
        empty->setObjectName(QStringLiteral("topEmpty"));
        auto *e = new QVBoxLayout(empty);
        e->setContentsMargins(0, 10, 0, 10);
        e->setSpacing(8);
        auto *image = new QLabel;
        image->setFixedSize(68, 68);
        image->setAlignment(Qt::AlignCenter);
        image->setPixmap(AppAssets::pixmap(QStringLiteral("assets/business_tools/todays_order.png"), QSize(68, 68)));
        e->addWidget(image, 0, Qt::AlignHCenter);
        auto *text = textLabel(emptyText, 12.5, QFont::DemiBold, mutedTone(dark));
        text->setAlignment(Qt::AlignCenter);
        e->addWidget(text, 0, Qt::AlignHCenter);
        col->addWidget(empty);
        col->addStretch(1);
        showLayoutWidgets(col);
        return;
    }
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("topRows"));
    auto *rowsLayout = new QVBoxLayout(list);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0)
            rowsLayout->addWidget(RestaurantDashboardView::_thinPayDivider(dark));
        rowsLayout->addWidget(rows[i]);
    }
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("topScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    ui::setTransparent(scroll);
    Theme::enableDragScroll(scroll);
    scroll->setFixedHeight(qMin(160, list->sizeHint().height()));
    col->addWidget(scroll);
    col->addStretch(1);
    showLayoutWidgets(col);
}

QWidget *topRow()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("topRow"));
    row->setFixedHeight(48);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 6, 6, 6);
    layout->setSpacing(10);
    return row;
}
} // namespace

QWidget *RestaurantDashboardView::_buildTopDishesCard(RestaurantController *, bool dark)
{
    return topCard(QStringLiteral("dashboardTopDishes"), dark);
}

QWidget *RestaurantDashboardView::_buildTopTablesCard(RestaurantController *, bool dark)
{
    return topCard(QStringLiteral("dashboardTopTables"), dark);
}

void RestaurantDashboardView::_fillTops()
{
    const auto data = _controller ? _controller->kitchen().dashboardData.value() : std::nullopt;
    const auto dishes = data ? data->breakdowns.topMenuItems : QList<TopMenuItemBreakdown>();
    const auto tables = data ? data->breakdowns.topTables : QList<TopTableBreakdown>();

    QList<QWidget *> dishRows;
    for (int i = 0; i < dishes.size(); ++i) {
        const auto &dish = dishes[i];
        QWidget *row = topRow();
        auto *layout = static_cast<QHBoxLayout *>(row->layout());
        layout->addWidget(rankBadge(i + 1, QColor(Theme::kAmber500)));
        QString address;
        if (dish.itemPhotoUrl && !dish.itemPhotoUrl->isEmpty())
            address = *dish.itemPhotoUrl;
        else if (dish.imageUrl && !dish.imageUrl->isEmpty())
            address = *dish.imageUrl;
        layout->addWidget(new DishThumbnail(address));
        auto *name = new ElidedLabel(dish.itemName);
        name->setObjectName(QStringLiteral("dishName"));
        name->setFont(Theme::font(13, QFont::Bold));
        name->setColor(textTone(_dark));
        layout->addWidget(name, 1);
        auto *earnings = textLabel(Money::amount(dish.totalEarnings), 13, QFont::ExtraBold, QColor(Theme::kEmerald500));
        earnings->setObjectName(QStringLiteral("topAmount"));
        layout->addWidget(earnings);
        dishRows.append(row);
    }
    fillTopCard(_dishesCard, QStringLiteral("Top Selling Items"), countLabel(dishes.size(), QStringLiteral("Dish"), QStringLiteral("Dishes")),
                dishRows, QStringLiteral("No dish sales recorded today"), _dark);

    QList<QWidget *> tableRows;
    for (int i = 0; i < tables.size(); ++i) {
        const auto &table = tables[i];
        QWidget *row = topRow();
        auto *layout = static_cast<QHBoxLayout *>(row->layout());
        layout->addWidget(rankBadge(i + 1, QColor(Theme::kBlue500)));
        auto *chip = pill(table.tableCode, textTone(_dark), _dark ? QColor(Theme::kSlate700) : QColor(Theme::kSlate50), 12.5,
                          QFont::Bold, std::nullopt, _dark ? QColor(Theme::kSlate600) : QColor(Theme::kBorder));
        chip->setProperty("tableChip", true);
        auto *chipLayout = static_cast<QHBoxLayout *>(chip->layout());
        chipLayout->insertWidget(0, glyphLabel(ui::Glyph::diningTable, QColor(Theme::kIndigo500), 15));
        chipLayout->setContentsMargins(8, 4, 10, 4);
        layout->addWidget(chip);
        layout->addStretch(1);
        auto *revenue = textLabel(Money::amount(table.totalPrice), 13, QFont::ExtraBold, QColor(Theme::kEmerald500));
        revenue->setObjectName(QStringLiteral("topAmount"));
        layout->addWidget(revenue);
        tableRows.append(row);
    }
    fillTopCard(_tablesCard, QStringLiteral("Top Revenue Tables"), countLabel(tables.size(), QStringLiteral("Table"), QStringLiteral("Tables")),
                tableRows, QStringLiteral("No table sales recorded today"), _dark);
}

void RestaurantDashboardView::_placeTops()
{
    _topsWide = contentWidth() >= kBandBreakpoint ? 1 : 0;
    for (QWidget *w : {_dishesHeading, _tablesHeading, _dishesCard, _tablesCard})
        _topsGrid->removeWidget(w);
    _topsGrid->setColumnStretch(0, 0);
    _topsGrid->setColumnStretch(1, 0);
    for (int r = 0; r < 4; ++r)
        _topsGrid->setRowMinimumHeight(r, 0);
    if (_topsWide) {
        _topsGrid->addWidget(_dishesHeading, 0, 0, Qt::AlignLeft);
        _topsGrid->addWidget(_tablesHeading, 0, 1, Qt::AlignLeft);
        _topsGrid->addWidget(_dishesCard, 1, 0);
        _topsGrid->addWidget(_tablesCard, 1, 1);
        _topsGrid->setColumnStretch(0, 1);
        _topsGrid->setColumnStretch(1, 1);
    } else {
        _topsGrid->addWidget(_dishesHeading, 0, 0, Qt::AlignLeft);
        _topsGrid->addWidget(_dishesCard, 1, 0);
        _topsGrid->addWidget(_tablesHeading, 2, 0, Qt::AlignLeft);
        _topsGrid->addWidget(_tablesCard, 3, 0);
        _topsGrid->setRowMinimumHeight(2, 0);
        _topsGrid->setColumnStretch(0, 1);
    }
    _topsGrid->setVerticalSpacing(_topsWide ? 6 : 12);
}

} // namespace dinevo
