#include "restaurant/views/qrcodes/restaurant_qr_codes_view.h"

#include "platform/formatting.h"
#include "shell/permission_guard.h"
#include "widgets/ui/mark.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/list_states.h"
#include "widgets/kept_page.h"
#include "engine/channels.h"
#include "platform/image_loader.h"
#include "platform/theme.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/chip.h"
#include "platform/theme_palette.h"
#include "platform/theme_status.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/utils/restaurant_csv_exporter.h"
#include "platform/notices.h"
#include "restaurant/views/settings/outlet_parts.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/ui/screen_load.h"
#include "widgets/ui/looks.h"
#include "thermal_printer/restaurant_thermal_printer.h"
#include "widgets/elided_label.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/qr_code_view.h"
#include "widgets/spinner_ring.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/button.h"
#include "widgets/ui/list_table.h"
#include "restaurant/views/widgets/outcome_notice.h"

#include <QDebug>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

namespace dinevo {

namespace {

// Waits for loads that are already under way, one after the other.
template <typename... Loads>
QCoro::Task<void> allFinished(Loads... loads)
{
    (co_await std::move(loads), ...);
}

constexpr QRgb kGreen = Theme::kGreen600; // the area headings' bar

// The floor's table states, as this page names them: billed reads "Running".
Theme::TableState themeState(TableStatus status)
{
    switch (status) {
    case TableStatus::available: return Theme::TableState::available;
    case TableStatus::reserved: return Theme::TableState::reserved;
    case TableStatus::occupied:
    case TableStatus::billed: return Theme::TableState::running;
    }
    return Theme::TableState::available;
}

// A picture scaled to fit its box (the backend's QR picture).
class FitPicture : public QWidget {
public:
    explicit FitPicture(QWidget *parent) : QWidget(parent) {}
    void setImage(const QImage &image)
    {
        _image = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (_image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize s = _image.size().scaled(size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), _image);
    }

private:
    QImage _image;
};

QLabel *plainLabel(const QFont &font, QRgb color, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setFont(font);
    l->setTextFormat(Qt::PlainText);
    setTextColor(l, Theme::color(color));
    return l;
}

// One of the four small buttons under a QR code: an icon on the field fill,
// as narrow as the card needs.
class QrIconButton : public PaintedButton {
public:
    QrIconButton(const QString &name, const QIcon &icon, const QString &tip, QWidget *parent)
        : PaintedButton(QString(), ui::boxLook(ui::BoxVariant::tool), parent)
    {
        setObjectName(name);
        setIcon(icon);
        setIconSize(QSize(14, 14));
        setToolTip(tip);
        setFixedHeight(28);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {28, 28}; }
    QSize minimumSizeHint() const override { return {20, 28}; }
};

// A table's QR card: code, status and area, the QR code (the backend's
// picture when it has one, else drawn from the table's link), seats and the
// download, copy link, regenerate and print buttons. Cards are reused as the
// screen scrolls: only the cards in view draw a code or load a picture, and
// their buttons act on the table shown.
class QrCard : public PaintedBox {
public:
    using Action = std::function<void(const QString &action, const RestaurantTable &table)>;

    QrCard(Action act, std::function<bool(const QString &)> regenerating, QWidget *parent)
        : PaintedBox(ui::boxLook(ui::BoxVariant::card), parent),
          _act(std::move(act)), _regenerating(std::move(regenerating))
    {
        setObjectName(QStringLiteral("qrCard"));
        setContentsMargins(1, 1, 1, 1);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10);
        column->setSpacing(6);

        _addTitleRows(column);
        column->addWidget(_buildQrBox(), 1);
        column->addLayout(_buildSeatsRow());
        column->addLayout(_buildButtons());
    }

    void bind(const RestaurantTable &table)
    {
        _table = table;
        setProperty("tableCode", table.tableCode);
        setProperty("tableId", table.id);
        _code->setText(table.tableCode);
        if (!table.isActive) {
            // A table switched off takes no guests, whatever its floor status.
            _dot->setColour(Theme::color(Theme::kSlate500));
            _status->setText(QStringLiteral("Inactive"));
            setTextColor(_status, Theme::color(Theme::kTextSecondary));
        } else {
            const QRgb color = RestaurantQRCodesView::statusColor(table.status);
            _dot->setColour(Theme::color(color));
            _status->setText(RestaurantQRCodesView::statusLabel(table.status));
            setTextColor(_status, QColor::fromRgba(Theme::tableStateLook(themeState(table.status)).text));
        }
        _area->setText(table.areaName);
        _seats->setText(countLabel(table.seatingCapacity, QStringLiteral("Seat"), QStringLiteral("Seats")));
        _regenerate->setEnabled(!_regenerating(table.id));

        const QString link = table.qrData();
        _generated->setAccessibleName(link);
        _generated->setData(link);
        const QString picture = RestaurantQRCodesView::isPictureAddress(table.qrCodeUrl) ? *table.qrCodeUrl : QString();
        if (picture == _pictureAddress)
            return;
        _pictureAddress = picture;
        _picture->setObjectName(QStringLiteral("qrPicture"));
        _picture->setAccessibleName(picture);
        _picture->setImage(QImage());
        if (picture.isEmpty()) {
            _stack->setCurrentWidget(_generated);
            return;
        }
        _stack->setCurrentWidget(_picture);
        ImageLoader::instance().load(picture, this, [this, picture](const QImage &image) {
            if (picture != _pictureAddress) // the card shows another table by now
                return;
            if (image.isNull()) {
                // A picture that cannot be loaded gives way to the generated code.
                _stack->setCurrentWidget(_generated);
                _picture->setObjectName(QStringLiteral("qrPictureFailed"));
            } else {
                _picture->setImage(image);
            }
        });
    }

private:
    // The table's code with its status dot and word, and its area under them.
    void _addTitleRows(QVBoxLayout *column)
    {
        auto *top = new QHBoxLayout;
        top->setSpacing(4);
        _code = new ElidedLabel(QString(), this);
        _code->setObjectName(QStringLiteral("qrCardCode"));
        _code->setFont(ui::font(ui::TextRole::heading));
        _code->setColor(Theme::color(Theme::kTextPrimary));
        top->addWidget(_code, 1);
        _dot = new ui::Mark(ui::MarkShape::dot, this);
        _dot->setFixedSize(7, 7);
        top->addWidget(_dot);
        _status = plainLabel(ui::font(ui::TextRole::badge), kGreen, this);
        _status->setObjectName(QStringLiteral("qrCardStatus"));
        top->addWidget(_status);
        column->addLayout(top);
        _area = plainLabel(ui::font(ui::TextRole::badge, QFont::Medium), Theme::kTextMuted, this);
        column->addWidget(_area);
    }

    // The QR code's tile: the drawn code, or the backend's picture of it.
    QWidget *_buildQrBox()
    {
        auto *qrBox = new PaintedBox(ui::boxLook(ui::BoxVariant::tile), this);
        qrBox->setObjectName(QStringLiteral("qrBox"));
        qrBox->setContentsMargins(1, 1, 1, 1);
        _stack = new QStackedLayout(qrBox);
        _stack->setContentsMargins(6, 6, 6, 6);
        _generated = new QrCodeView(qrBox);
        _generated->setObjectName(QStringLiteral("qrGenerated"));
        _generated->setModuleColor(Theme::color(Theme::kBlack));
        _generated->setBackgroundColor(Theme::color(Theme::kWhite));
        _generated->setQuietZone(1);
        _stack->addWidget(_generated);
        _picture = new FitPicture(qrBox);
        _picture->setObjectName(QStringLiteral("qrPicture"));
        _stack->addWidget(_picture);
        _stack->setCurrentWidget(_generated);
        return qrBox;
    }

    // The person glyph and the seats.
    QHBoxLayout *_buildSeatsRow()
    {
        auto *seats = new QHBoxLayout;
        seats->setSpacing(4);
        seats->addWidget(new ui::IconLabel(ui::Glyph::user, Theme::color(Theme::kTextSecondary), 12, this));
        _seats = plainLabel(ui::font(ui::TextRole::badge, QFont::DemiBold), Theme::kTextSecondary, this);
        _seats->setObjectName(QStringLiteral("qrCardSeats"));
        seats->addWidget(_seats);
        seats->addStretch(1);
        return seats;
    }

    // Download, copy link, regenerate and print, side by side.
    QHBoxLayout *_buildButtons()
    {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(4);
        const QColor iconColor = Theme::color(Theme::kTextBody);
        auto add = [&](const QString &name, ui::Glyph icon, const QString &tip, QColor color) {
            auto *b = new QrIconButton(name, ui::icon(icon, color, 14), tip, this);
            connect(b, &QPushButton::clicked, this, [this, name] { _act(name, _table); });
            buttons->addWidget(b, 1);
            return b;
        };
        add(QStringLiteral("qrDownload"), ui::Glyph::download, QStringLiteral("Download"), iconColor);
        add(QStringLiteral("qrLink"), ui::Glyph::external, QStringLiteral("Copy Link"), iconColor);
        // Regenerating voids the code printed on the table: its icon is drawn
        // in the colour of an action that cannot be undone.
        _regenerate = add(QStringLiteral("qrRegenerate"), ui::Glyph::refresh, QStringLiteral("Regenerate"),
                          Theme::color(Theme::kError));
        add(QStringLiteral("qrPrint"), ui::Glyph::printer, QStringLiteral("Print"), iconColor);
        return buttons;
    }

    Action _act;
    std::function<bool(const QString &)> _regenerating;
    RestaurantTable _table;
    QString _pictureAddress;
    ElidedLabel *_code;
    ui::Mark *_dot;
    QLabel *_status;
    QLabel *_area;
    QStackedLayout *_stack;
    QrCodeView *_generated;
    FitPicture *_picture;
    QLabel *_seats;
    QPushButton *_regenerate;
};

// One area's block: its name and count over its tables' QR cards, on a card
// grid that builds only the cards in view.
class QrAreaBlock : public QWidget {
public:
    QrAreaBlock(const QString &areaName, const QrCard::Action &act, const std::function<bool(const QString &)> &busy)
    {
        setObjectName(QStringLiteral("areaBlock"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        auto *heading = new QHBoxLayout;
        heading->setSpacing(8);
        auto *bar = new PaintedBox(ui::dotLook(Theme::color(kGreen)), this);
        bar->setFixedSize(4, 18);
        heading->addWidget(bar);
        auto *name = ui::sizedLabel(areaName.toUpper(), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary, this);
        name->setObjectName(QStringLiteral("areaBlockName"));
        heading->addWidget(name);
        _count = ui::pill(QString(),
                          ui::pillLook(Theme::kTextBody, Theme::kFieldFill), QStringLiteral("areaBlockCount"), this);
        heading->addWidget(_count);
        heading->addStretch(1);
        column->addLayout(heading);
        // As many cards a row as the width gives, 10 apart, each 0.72 as
        // wide as it is high.
        auto columns = [](double width) {
            const int cols = RestaurantQRCodesView::columnsForWidth(int(width));
            const int cardWidth = qMax(80, (qMax(200, int(width)) - 10 * (cols - 1)) / cols);
            return VirtualCardGrid::Columns{cols, double(cardWidth)};
        };
        _grid = new VirtualCardGrid({.columns = columns, .columnGap = 10, .rowGap = 10, .stackGap = 10},
                                    {.create = [act, busy](QWidget *parent) { return new QrCard(act, busy, parent); },
                                     .bind = [this](QWidget *card, int i) { static_cast<QrCard *>(card)->bind(_shown[i]); },
                                     .height = [](int, int cardWidth) { return int(cardWidth / 0.72); }},
                                    this);
        column->addWidget(_grid);
    }

    // The same tables in the same order refill only the cards whose table changed.
    void showTables(const QList<RestaurantTable> &tables)
    {
        _count->setText(QString::number(tables.size()));
        _grid->updateRecords(_shown, tables,
                             [](const RestaurantTable &a, const RestaurantTable &b) { return a.id == b.id; });
    }

private:
    QLabel *_count;
    VirtualCardGrid *_grid;
    QList<RestaurantTable> _shown;
};

QString safeFileStem(const QString &tableCode)
{
    QString stem = tableCode;
    stem.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return stem.isEmpty() ? QStringLiteral("table") : stem;
}

} // namespace

RestaurantQRCodesView::RestaurantQRCodesView(FloorStore &floor, const SessionStore &session, QWidget *parent)
    : QWidget(parent), _floor(floor), _session(session)
{
    setObjectName(QStringLiteral("RestaurantQRCodesView"));
    printTableQR = [](QWidget *context, QString code, QString link) {
        RestaurantThermalPrinter::printTableQR(context, std::move(code), std::move(link));
    };
    printAllTableQRs = [](QWidget *context, QList<RestaurantTable> tables) {
        RestaurantThermalPrinter::printAllTableQRs(context, std::move(tables));
    };

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 0);
    root->setSpacing(16);

    QScrollArea *pillScroll = nullptr;
    root->addWidget(_buildHeader(&pillScroll));

    auto *bodyBox = new QWidget(this);
    bodyBox->setObjectName(QStringLiteral("qrBody"));
    // The cards' widths follow the screen's; the ones on show never hold it wide.
    bodyBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _body = new QVBoxLayout(bodyBox);
    _body->setContentsMargins(0, 0, 0, 0);
    _body->setSpacing(20);
    _notice = new QVBoxLayout;
    _notice->setContentsMargins(0, 0, 0, 0);
    root->addLayout(_notice);
    root->addWidget(bodyBox);
    root->addStretch(1);

    auto mark = [this] { _scheduleRebuild(); };
    _notifiers.push_back(_floor.tables.addNotifier(mark));
    _notifiers.push_back(_floor.areas.addNotifier(mark));
    _notifiers.push_back(_floor.isTablesLoading.addNotifier(mark));
    _notifiers.push_back(_floor.isAreasLoading.addNotifier(mark));
    _notifiers.push_back(_floor.tablesLoadFailure.addNotifier(mark));
    _rebuild();
    // Shown again by the shell: the tables of every area, the pills at their
    // start, the areas, tables and QR link reloaded.
    setPageRevisit(this, [this, pillScroll] {
        if (_selectedAreaId)
            selectArea(std::nullopt);
        pillScroll->horizontalScrollBar()->setValue(0);
        _loadData();
    });
}

RestaurantQRCodesView::~RestaurantQRCodesView() = default;

int RestaurantQRCodesView::columnsForWidth(int width)
{
    if (width >= 1350)
        return 7;
    if (width >= 1100)
        return 6;
    if (width >= 880)
        return 5;
    if (width >= 650)
        return 4;
    if (width >= 440)
        return 3;
    return 2;
}

QString RestaurantQRCodesView::statusLabel(TableStatus status)
{
    switch (status) {
    case TableStatus::available:
        return QStringLiteral("Available");
    case TableStatus::reserved:
        return QStringLiteral("Reserved");
    case TableStatus::occupied:
    case TableStatus::billed:
        return QStringLiteral("Running");
    }
    return QStringLiteral("Available");
}

QRgb RestaurantQRCodesView::statusColor(TableStatus status)
{
    return Theme::tableStateLook(themeState(status)).accent;
}

bool RestaurantQRCodesView::isPictureAddress(const std::optional<QString> &qrCodeUrl)
{
    if (!qrCodeUrl || qrCodeUrl->isEmpty())
        return false;
    const QString lower = qrCodeUrl->toLower();
    return lower.endsWith(u".png") || lower.endsWith(u".jpg") || lower.endsWith(u".jpeg") || lower.contains(u"/qrcodes/");
}

void RestaurantQRCodesView::selectArea(std::optional<QString> areaId)
{
    _selectedAreaId = std::move(areaId);
    _rebuild();
}

QList<RestaurantTable> RestaurantQRCodesView::shownTables() const
{
    const QList<RestaurantTable> tables = _floor.tables.value();
    if (!_selectedAreaId)
        return tables;
    std::optional<QString> areaName;
    for (const RestaurantArea &area : _floor.areas.value())
        if (area.id == *_selectedAreaId) {
            areaName = area.areaName;
            break;
        }
    QList<RestaurantTable> shown;
    if (!areaName)
        return shown;
    for (const RestaurantTable &table : tables)
        if (table.areaName.compare(*areaName, Qt::CaseInsensitive) == 0)
            shown.append(table);
    return shown;
}

QCoro::Task<void> RestaurantQRCodesView::_loadData()
{
    if (_isLoading)
        co_return;
    FloorStore *floor = &_floor; // the store lives for the run
    _isLoading = true;
    _scheduleRebuild();
    // The three loads run interleaved; each handles its own failures.
    auto areas = floor->fetchAreasApi();
    auto tables = floor->fetchTablesApi();
    auto qr = floor->fetchQrCodesApi();
    co_await awaitableConnect(allFinished(std::move(areas), std::move(tables), std::move(qr)), this, [this] {
        _isLoading = false;
        _scheduleRebuild();
    });
}

void RestaurantQRCodesView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ui::loadOnFirstShow(this, _firstShown, [this] { _loadData(); });
}

void RestaurantQRCodesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // On a narrow screen the legend goes under the pills, which keep the row.
    _pillRow->setDirection(width() < kLegendBelowWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The area blocks' card grids follow the width themselves.
    _columns = columnsForWidth(width() - 40);
}

void RestaurantQRCodesView::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

void RestaurantQRCodesView::_rebuild()
{
    _columns = columnsForWidth(width() - 40);
    _rebuildHeader();
    _rebuildBody();
}

QWidget *RestaurantQRCodesView::_buildPill(const QString &text, bool selected, std::function<void()> onTap)
{
    // An area's choice: the kit's pill as the Tables screen shows it.
    auto *pill = new ui::Chip(text, ui::ChipVariant::pill, _pills);
    pill->setObjectName(QStringLiteral("areaPill"));
    pill->setProperty("selected", selected);
    pill->setSelected(selected);
    connect(pill, &QPushButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    return pill;
}

void RestaurantQRCodesView::_rebuildHeader()
{
    // The pills change with the areas and the selection only.
    QStringList key{_selectedAreaId.value_or(QStringLiteral("\n"))};
    for (const RestaurantArea &area : _floor.areas.value())
        key << area.id << area.areaName;
    if (key == _pillsKey)
        return;
    _pillsKey = key;
    auto *layout = static_cast<QHBoxLayout *>(_pills->layout());
    ui::clearLayout(layout);
    layout->addWidget(_buildPill(QStringLiteral("All Areas"), !_selectedAreaId, [this] { selectArea(std::nullopt); }));
    for (const RestaurantArea &area : _floor.areas.value()) {
        const QString id = area.id;
        layout->addWidget(_buildPill(area.areaName, _selectedAreaId && *_selectedAreaId == id,
                                     [this, id] { selectArea(id); }));
    }
    layout->addStretch(1);
}

void RestaurantQRCodesView::_rebuildBody()
{
    const bool anyTables = !_floor.tables.value().isEmpty();
    const bool loading = _floor.isTablesLoading.value() || _floor.isAreasLoading.value();
    const QList<RestaurantTable> shown = (loading || _isLoading) && !anyTables ? QList<RestaurantTable>{} : shownTables();
    // A failed load never reads as "no tables": the failed state stands in
    // for an empty list, the stale banner over tables still held.
    ui::clearLayout(_notice);
    const QString failure = _floor.tablesLoadFailure.value();
    const ui::ListLoadFailure failed{.title = QStringLiteral("Could not load tables"),
                                     .reason = failure,
                                     .retry = [this] { _loadData(); }};
    if (!failure.isEmpty() && anyTables)
        _notice->addWidget(ui::staleListBanner(failed));
    QStringList order;
    QHash<QString, QList<RestaurantTable>> groups;
    for (const RestaurantTable &table : shown) {
        if (!groups.contains(table.areaName))
            order.append(table.areaName);
        groups[table.areaName].append(table);
    }
    // The same area blocks refill only the cards whose table changed.
    bool same = !order.isEmpty() && order == _blockNames && _blocks.size() == order.size();
    for (const auto &block : std::as_const(_blocks))
        same = same && block;
    if (same) {
        for (qsizetype i = 0; i < order.size(); ++i)
            static_cast<QrAreaBlock *>(_blocks[i].data())->showTables(groups.value(order[i]));
        return;
    }
    ui::clearLayout(_body);
    _blocks.clear();
    _blockNames = order;
    if ((loading || _isLoading) && !anyTables) {
        _body->addWidget(_buildLoadingState());
        return;
    }
    if (!failure.isEmpty() && !anyTables) {
        _body->addWidget(ui::loadFailedState(failed));
        return;
    }
    if (shown.isEmpty()) {
        _body->addWidget(_buildEmptyState());
        return;
    }
    const QrCard::Action act = [this](const QString &action, const RestaurantTable &table) { _cardAction(action, table); };
    const auto busy = [this](const QString &tableId) { return _regenerating.contains(tableId); };
    for (const QString &name : order) {
        auto *block = new QrAreaBlock(name, act, busy);
        block->showTables(groups.value(name));
        _body->addWidget(block);
        _blocks.append(block);
    }
}

void RestaurantQRCodesView::_cardAction(const QString &action, const RestaurantTable &table)
{
    const QString link = table.qrData();
    if (action == QLatin1String("qrDownload")) {
        _download(table);
    } else if (action == QLatin1String("qrLink")) {
        outlet::copyToClipboard(link);
        notice::success(QStringLiteral("Table link copied"));
    } else if (action == QLatin1String("qrRegenerate")) {
        _regenerate(table.id, table.tableCode);
    } else if (action == QLatin1String("qrPrint")) {
        if (printTableQR)
            printTableQR(this, table.tableCode, link);
    }
}

// The regenerate button of the card showing the table, when it is built.
static QPushButton *regenerateButton(QWidget *screen, const QString &tableId)
{
    for (QWidget *card : screen->findChildren<QWidget *>(QStringLiteral("qrCard")))
        if (card->isVisible() && card->property("tableId").toString() == tableId)
            return card->findChild<QPushButton *>(QStringLiteral("qrRegenerate"));
    return nullptr;
}

QWidget *RestaurantQRCodesView::_buildLoadingState()
{
    QVBoxLayout *column = nullptr;
    auto *panel = outlet::statePanel(QStringLiteral("qrLoadingState"), 240, 8, &column);
    column->addWidget(new SpinnerRing(Theme::color(Theme::kPrimary), 32, 3.0, panel), 0, Qt::AlignHCenter);
    column->addWidget(ui::sizedLabel(QStringLiteral("Loading Table QR Codes..."), ui::TextRole::heading, Theme::kTextPrimary, panel),
                      0, Qt::AlignHCenter);
    column->addWidget(ui::sizedLabel(QStringLiteral("Fetching tables and areas from server"), ui::TextRole::label, QFont::Medium,
                                    Theme::kTextSecondary, panel),
                      0, Qt::AlignHCenter);
    return panel;
}

QWidget *RestaurantQRCodesView::_buildEmptyState()
{
    QVBoxLayout *column = nullptr;
    auto *panel = outlet::statePanel(QStringLiteral("qrEmptyState"), 240, 8, &column);
    column->addWidget(new ui::IconLabel(ui::Glyph::qrCode, Theme::color(Theme::kTextMuted), 48, ui::kFineStroke, panel), 0,
                      Qt::AlignHCenter);
    column->addWidget(ui::sizedLabel(QStringLiteral("No tables found"), ui::TextRole::heading, Theme::kTextPrimary, panel), 0,
                      Qt::AlignHCenter);
    column->addWidget(ui::sizedLabel(QStringLiteral("Select \"All Areas\" to see all QR codes"), ui::TextRole::label, QFont::Medium,
                                    Theme::kTextSecondary, panel),
                      0, Qt::AlignHCenter);
    return panel;
}

QCoro::Task<bool> RestaurantQRCodesView::confirmRegenerate(QWidget *context, QString tableCode)
{
    co_return co_await ui::askToConfirm(
        context, outlet::alertConfirm(QStringLiteral("regenerateQrDialog"), QStringLiteral("Regenerate QR Code"),
                                      QStringLiteral("Regenerate %1's QR code? The code printed on this table will stop "
                                                     "working, and the table needs the new one printed.")
                                          .arg(tableCode),
                                      QStringLiteral("Regenerate")));
}

QCoro::Task<void> RestaurantQRCodesView::_regenerate(QString tableId, QString tableCode)
{
    FloorStore *floor = &_floor; // the store lives for the run
    // One request per table at a time; other tables stay free. The card that
    // shows the table (whichever it is then) follows.
    if (_regenerating.contains(tableId))
        co_return;
    // A new code changes the table, as its edits do.
    if (!enforcePermission(_session, this, AccessAction::updateTable))
        co_return;
    // A new code voids the one printed on the table: asked first.
    QPointer<RestaurantQRCodesView> self(this);
    const bool confirmed = co_await confirmRegenerate(this, tableCode);
    if (!self || !confirmed || _regenerating.contains(tableId))
        co_return;
    _regenerating.insert(tableId);
    if (QPushButton *button = regenerateButton(this, tableId)) {
        ui::dropFocusWithin(button);
        button->setEnabled(false);
    }
    // What came of it is said as it ends, whether or not this screen is still there.
    co_await awaitableConnect(toldInBackendWords(floor->regenerateTableQrCodeApi(tableId),
                                                 QStringLiteral("QR Code regenerated")),
                              this, [this, tableId] {
        _regenerating.remove(tableId);
        if (QPushButton *button = regenerateButton(this, tableId))
            button->setEnabled(true);
    });
}

void RestaurantQRCodesView::_printAll()
{
    const QList<RestaurantTable> shown = shownTables();
    if (shown.isEmpty()) {
        notice::error(QStringLiteral("No table QR codes available to print"));
        return;
    }
    if (printAllTableQRs)
        printAllTableQRs(this, shown);
}

QCoro::Task<void> RestaurantQRCodesView::_download(RestaurantTable table)
{
    // Saves the table's QR code (generated from its link) as a PNG in the
    // downloads folder; the success toast follows only a written file.
    const QString link = table.qrData();
    QString dir;
    try {
        dir = co_await RestaurantCsvExporter::downloadFolder();
    } catch (const std::exception &) {
        // no folder: the failure toast below
    }
    const auto matrix = QrCodeMatrix::encode(link);
    if (dir.isEmpty() || !matrix) {
        notice::error(QStringLiteral("Failed to download QR for ") + table.tableCode);
        co_return;
    }
    const QString path = QDir(dir).filePath(safeFileStem(table.tableCode) + QStringLiteral("_qr.png"));
    if (!matrix->toImage(512).save(path, "PNG")) {
        notice::error(QStringLiteral("Failed to download QR for ") + table.tableCode);
        co_return;
    }
    notice::success(table.tableCode + QStringLiteral(" QR downloaded"));
}

} // namespace dinevo
