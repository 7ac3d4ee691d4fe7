#include "restaurant/views/qrcodes/restaurant_qr_codes_view.h"

#include "engine/channels.h"
#include "platform/get.h"
#include "platform/image_loader.h"
#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/utils/restaurant_csv_exporter.h"
#include "restaurant/utils/restaurant_snackbar.h"
#include "restaurant/views/settings/outlet_parts.h"
#include "restaurant/views/tables/floor_ui.h"
#include "thermal_printer/restaurant_thermal_printer.h"
#include "widgets/elided_label.h"
#include "widgets/line_icon.h"
#include "widgets/list_parts.h"
#include "widgets/qr_code_view.h"
#include "widgets/spinner_ring.h"
#include "widgets/stroke_icon.h"

#include <QDebug>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

namespace dinevo {

namespace {

constexpr QRgb kGreen = 0xFF16A34A;
constexpr QRgb kBlue = 0xFF2563EB;
constexpr QRgb kRed = 0xFFDC2626;

QWidget *dot(QRgb color, QWidget *parent, int size = 8)
{
    auto *d = new QWidget(parent);
    d->setFixedSize(size, size);
    d->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;").arg(Theme::css(color)).arg(size / 2));
    return d;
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

QString safeFileStem(const QString &tableCode)
{
    QString stem = tableCode;
    stem.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return stem.isEmpty() ? QStringLiteral("table") : stem;
}

} // namespace

RestaurantQRCodesView::RestaurantQRCodesView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RestaurantQRCodesView"));
    _controller = Get::isRegistered<RestaurantController>() ? RestaurantController::to() : nullptr;
    printTableQR = [](QWidget *context, QString code, QString link) {
        RestaurantThermalPrinter::printTableQR(context, std::move(code), std::move(link));
    };
    printAllTableQRs = [](QWidget *context, QList<RestaurantTable> tables) {
        RestaurantThermalPrinter::printAllTableQRs(context, std::move(tables));
    };

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 0);
    root->setSpacing(16);

    // Header: titles and "Print All", then the pills with the legend.
    auto *header = outlet::card(this, QStringLiteral("qrHeader"));
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(18, 16, 18, 14);
    headerColumn->setSpacing(12);
    auto *titleRow = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = outlet::label(QStringLiteral("Table QR Codes"), 20, QFont::ExtraBold, Theme::kTextPrimary, header);
    title->setObjectName(QStringLiteral("qrTitle"));
    titles->addWidget(title);
    auto *subtitle = outlet::label(QStringLiteral("Contactless digital ordering QR codes per table"), 12.5, QFont::Medium,
                                   Theme::kTextSecondary, header);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    titleRow->addLayout(titles, 1);
    auto *printAll = outlet::button(QStringLiteral("Print All"), "primary", header, QStringLiteral("printAllButton"));
    printAll->setIcon(LineIcon::icon(LineIcon::Kind::printer, Qt::white, 16));
    printAll->setMinimumWidth(120);
    connect(printAll, &QPushButton::clicked, this, [this] { _printAll(); });
    titleRow->addWidget(printAll, 0, Qt::AlignTop);
    headerColumn->addLayout(titleRow);

    auto *pillRow = new QBoxLayout(QBoxLayout::LeftToRight);
    pillRow->setSpacing(12);
    _pillRow = pillRow;
    auto *pillScroll = new QScrollArea(header);
    pillScroll->setObjectName(QStringLiteral("areaPillScroll"));
    pillScroll->setFrameShape(QFrame::NoFrame);
    pillScroll->setWidgetResizable(true);
    pillScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pillScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pillScroll->setFixedHeight(38);
    pillScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    Theme::enableDragScroll(pillScroll);
    _pills = new QWidget;
    _pills->setObjectName(QStringLiteral("areaPills"));
    _pills->setStyleSheet(QStringLiteral("#areaPills { background: transparent; }"));
    auto *pillsLayout = new QHBoxLayout(_pills);
    pillsLayout->setContentsMargins(0, 0, 0, 0);
    pillsLayout->setSpacing(8);
    pillScroll->setWidget(_pills);
    pillRow->addWidget(pillScroll, 1);
    auto *legendBox = new QWidget(header);
    legendBox->setObjectName(QStringLiteral("qrLegend"));
    auto *legend = new QHBoxLayout(legendBox);
    legend->setContentsMargins(0, 0, 0, 0);
    legend->setSpacing(6);
    for (auto [text, color] : {std::pair{QStringLiteral("Available"), kGreen}, std::pair{QStringLiteral("Running"), kBlue},
                               std::pair{QStringLiteral("Reserved"), kRed}}) {
        legend->addWidget(dot(color, legendBox));
        legend->addWidget(outlet::label(text, 11.5, QFont::DemiBold, Theme::kTextSecondary, legendBox));
        legend->addSpacing(6);
    }
    pillRow->addWidget(legendBox, 0, Qt::AlignVCenter | Qt::AlignLeft);
    headerColumn->addLayout(pillRow);
    root->addWidget(header);

    auto *bodyBox = new QWidget(this);
    bodyBox->setObjectName(QStringLiteral("qrBody"));
    // The cards' widths follow the screen's; the ones on show never hold it wide.
    bodyBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _body = new QVBoxLayout(bodyBox);
    _body->setContentsMargins(0, 0, 0, 0);
    _body->setSpacing(20);
    root->addWidget(bodyBox);
    root->addStretch(1);

    if (_controller) {
        auto mark = [this] { _scheduleRebuild(); };
        _notifiers.push_back(_controller->tables.addNotifier(mark));
        _notifiers.push_back(_controller->areas.addNotifier(mark));
        _notifiers.push_back(_controller->isTablesLoading.addNotifier(mark));
        _notifiers.push_back(_controller->isAreasLoading.addNotifier(mark));
    }
    _rebuild();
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
    switch (status) {
    case TableStatus::available:
        return kGreen;
    case TableStatus::reserved:
        return kRed;
    case TableStatus::occupied:
    case TableStatus::billed:
        return kBlue;
    }
    return kGreen;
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
    if (!_controller)
        return {};
    const QList<RestaurantTable> tables = _controller->tables.value();
    if (!_selectedAreaId)
        return tables;
    std::optional<QString> areaName;
    for (const RestaurantArea &area : _controller->areas.value())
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
    if (_isLoading || !_controller)
        co_return;
    QPointer<RestaurantQRCodesView> self(this);
    QPointer<RestaurantController> controller = _controller;
    _isLoading = true;
    _scheduleRebuild();
    // The three loads run interleaved; each handles its own failures.
    auto areas = controller->fetchAreasApi();
    auto tables = controller->fetchTablesApi();
    auto qr = controller->fetchQrCodesApi();
    co_await std::move(areas);
    co_await std::move(tables);
    co_await std::move(qr);
    if (!self)
        co_return;
    _isLoading = false;
    _scheduleRebuild();
}

void RestaurantQRCodesView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    floor_ui::loadOnFirstShow(this, _firstShown, [this] { _loadData(); });
}

void RestaurantQRCodesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // On a narrow screen the legend goes under the pills, which keep the row.
    _pillRow->setDirection(width() < kLegendBelowWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    const int available = width() - 40;
    const int columns = columnsForWidth(available);
    if (columns != _columns || !_body->isEmpty()) {
        _columns = columns;
        _scheduleRebuild();
    }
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
    auto *pill = new QPushButton(QString(text).replace(u'&', QStringLiteral("&&")), _pills);
    pill->setObjectName(QStringLiteral("areaPill"));
    pill->setProperty("selected", selected);
    pill->setCursor(Qt::PointingHandCursor);
    pill->setFixedHeight(32);
    pill->setFont(Theme::font(12.5, selected ? QFont::Bold : QFont::DemiBold));
    pill->setStyleSheet(selected ? QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                                  "border-radius: 16px; padding: 0 16px; }")
                                       .arg(Theme::css(Theme::kTextPrimary))
                                 : QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                                                  "border-radius: 16px; padding: 0 16px; }")
                                       .arg(Theme::css(Theme::kFieldFill), Theme::css(Theme::kTextBody),
                                            Theme::css(Theme::kBorder)));
    connect(pill, &QPushButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    return pill;
}

void RestaurantQRCodesView::_rebuildHeader()
{
    auto *layout = static_cast<QHBoxLayout *>(_pills->layout());
    ListParts::clearLayout(layout);
    layout->addWidget(_buildPill(QStringLiteral("All Areas"), !_selectedAreaId, [this] { selectArea(std::nullopt); }));
    if (_controller)
        for (const RestaurantArea &area : _controller->areas.value()) {
            const QString id = area.id;
            layout->addWidget(_buildPill(area.areaName, _selectedAreaId && *_selectedAreaId == id,
                                         [this, id] { selectArea(id); }));
        }
    layout->addStretch(1);
}

void RestaurantQRCodesView::_rebuildBody()
{
    ListParts::clearLayout(_body);
    const bool anyTables = _controller && !_controller->tables.value().isEmpty();
    const bool loading = _controller && (_controller->isTablesLoading.value() || _controller->isAreasLoading.value());
    if ((loading || _isLoading) && !anyTables) {
        _body->addWidget(_buildLoadingState());
        return;
    }
    const QList<RestaurantTable> shown = shownTables();
    if (shown.isEmpty()) {
        _body->addWidget(_buildEmptyState());
        return;
    }
    QStringList order;
    QHash<QString, QList<RestaurantTable>> groups;
    for (const RestaurantTable &table : shown) {
        if (!groups.contains(table.areaName))
            order.append(table.areaName);
        groups[table.areaName].append(table);
    }
    for (const QString &name : order)
        _body->addWidget(_buildAreaBlock(name, groups.value(name)));
}

QWidget *RestaurantQRCodesView::_buildAreaBlock(const QString &areaName, const QList<RestaurantTable> &tables)
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("areaBlock"));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    auto *bar = new QWidget(block);
    bar->setFixedSize(4, 18);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(Theme::css(kGreen)));
    heading->addWidget(bar);
    auto *name = outlet::label(areaName.toUpper(), 14, QFont::ExtraBold, Theme::kTextPrimary, block);
    name->setObjectName(QStringLiteral("areaBlockName"));
    heading->addWidget(name);
    heading->addWidget(outlet::badge(QString::number(tables.size()), Theme::kTextBody, Theme::kFieldFill, block,
                                     QStringLiteral("areaBlockCount")));
    heading->addStretch(1);
    column->addLayout(heading);

    const int available = qMax(200, width() - 40);
    const int cardWidth = qMax(80, (available - 10 * (_columns - 1)) / _columns);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int i = 0; i < tables.size(); ++i)
        grid->addWidget(_buildQRCard(tables.at(i), cardWidth), i / _columns, i % _columns);
    column->addLayout(grid);
    return block;
}

QWidget *RestaurantQRCodesView::_buildQRCard(const RestaurantTable &table, int cardWidth)
{
    auto *cardFrame = outlet::card(nullptr, QStringLiteral("qrCard"), 14);
    cardFrame->setProperty("tableCode", table.tableCode);
    const int cardHeight = int(cardWidth / 0.72);
    cardFrame->setFixedSize(cardWidth, cardHeight);
    auto *column = new QVBoxLayout(cardFrame);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);

    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    auto *code = new ElidedLabel(table.tableCode, cardFrame);
    code->setObjectName(QStringLiteral("qrCardCode"));
    code->setFont(Theme::font(14, QFont::ExtraBold));
    code->setColor(Theme::color(Theme::kTextPrimary));
    top->addWidget(code, 1);
    const QRgb color = statusColor(table.status);
    top->addWidget(dot(color, cardFrame, 7));
    auto *status = outlet::label(statusLabel(table.status), 10.5, QFont::Bold, color, cardFrame);
    status->setObjectName(QStringLiteral("qrCardStatus"));
    top->addWidget(status);
    column->addLayout(top);
    auto *area = outlet::label(table.areaName, 10.5, QFont::Medium, Theme::kTextMuted, cardFrame);
    column->addWidget(area);

    const QString link = table.qrData();
    auto *qrBox = new QFrame(cardFrame);
    qrBox->setObjectName(QStringLiteral("qrBox"));
    qrBox->setStyleSheet(QStringLiteral("#qrBox { background: white; border: 1px solid %1; border-radius: 10px; }")
                             .arg(Theme::css(Theme::kBorder)));
    auto *stack = new QStackedLayout(qrBox);
    stack->setContentsMargins(6, 6, 6, 6);
    auto *generated = new QrCodeView(qrBox);
    generated->setObjectName(QStringLiteral("qrGenerated"));
    generated->setAccessibleName(link);
    generated->setModuleColor(QColor(Qt::black));
    generated->setBackgroundColor(QColor(Qt::white));
    generated->setQuietZone(1);
    generated->setData(link);
    stack->addWidget(generated);
    if (isPictureAddress(table.qrCodeUrl)) {
        auto *picture = new FitPicture(qrBox);
        picture->setObjectName(QStringLiteral("qrPicture"));
        picture->setAccessibleName(*table.qrCodeUrl);
        stack->addWidget(picture);
        stack->setCurrentWidget(picture);
        QPointer<FitPicture> guard(picture);
        QPointer<QrCodeView> fallback(generated);
        QPointer<QStackedLayout> stackGuard(stack);
        ImageLoader::instance().load(*table.qrCodeUrl, picture, [guard, fallback, stackGuard](const QImage &image) {
            if (!guard || !stackGuard)
                return;
            if (image.isNull()) {
                // A picture that cannot be loaded gives way to the generated code.
                stackGuard->setCurrentWidget(fallback);
                guard->setObjectName(QStringLiteral("qrPictureFailed"));
            } else {
                guard->setImage(image);
            }
        });
    }
    column->addWidget(qrBox, 1);

    auto *seats = new QHBoxLayout;
    seats->setSpacing(4);
    seats->addWidget(new LineIconLabel(LineIcon::Kind::user, Theme::color(Theme::kTextSecondary), 12, cardFrame));
    auto *seatText = outlet::label(QString::number(table.seatingCapacity) + QStringLiteral(" Seats"), 11,
                                   QFont::DemiBold, Theme::kTextSecondary, cardFrame);
    seatText->setObjectName(QStringLiteral("qrCardSeats"));
    seats->addWidget(seatText);
    seats->addStretch(1);
    column->addLayout(seats);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    auto iconBtn = [&](const QString &name, const QIcon &icon, const QString &tip, std::function<void()> action) {
        auto *b = new QPushButton(cardFrame);
        b->setObjectName(name);
        b->setIcon(icon);
        b->setToolTip(tip);
        b->setFixedHeight(28);
        b->setCursor(Qt::PointingHandCursor);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 8px; }"
                                        "QPushButton:hover { background: %3; }")
                             .arg(Theme::css(Theme::kFieldFill), Theme::css(Theme::kBorder),
                                  Theme::css(Theme::kPrimaryContainer)));
        if (action)
            connect(b, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
        buttons->addWidget(b, 1);
        return b;
    };
    const QColor iconColor = Theme::color(Theme::kTextBody);
    const RestaurantTable copy = table;
    iconBtn(QStringLiteral("qrDownload"), LineIcon::icon(LineIcon::Kind::download, iconColor, 14),
            QStringLiteral("Download"), [this, copy] { _download(copy); });
    iconBtn(QStringLiteral("qrLink"), LineIcon::icon(LineIcon::Kind::external, iconColor, 14), QStringLiteral("Copy Link"),
            [link] {
                outlet::copyToClipboard(link);
                RestaurantSnackbar::success(QStringLiteral("Table link copied"));
            });
    const QString id = table.id;
    auto *regenerate = iconBtn(QStringLiteral("qrRegenerate"), LineIcon::icon(LineIcon::Kind::refresh, iconColor, 14),
                               QStringLiteral("Regenerate"), {});
    QPointer<QPushButton> regenerateGuard(regenerate);
    connect(regenerate, &QPushButton::clicked, this, [this, regenerateGuard, id] { _regenerate(regenerateGuard, id); });
    const QString tableCode = table.tableCode;
    iconBtn(QStringLiteral("qrPrint"), LineIcon::icon(LineIcon::Kind::printer, iconColor, 14), QStringLiteral("Print"),
            [this, tableCode, link] {
                if (printTableQR)
                    printTableQR(this, tableCode, link);
            });
    column->addLayout(buttons);
    return cardFrame;
}

QWidget *RestaurantQRCodesView::_buildLoadingState()
{
    QVBoxLayout *column = nullptr;
    auto *panel = outlet::statePanel(QStringLiteral("qrLoadingState"), 240, 8, &column);
    column->addWidget(new SpinnerRing(Theme::color(Theme::kPrimary), 32, 3.0, panel), 0, Qt::AlignHCenter);
    column->addWidget(outlet::label(QStringLiteral("Loading Table QR Codes..."), 15, QFont::Bold, Theme::kTextPrimary, panel),
                      0, Qt::AlignHCenter);
    column->addWidget(outlet::label(QStringLiteral("Fetching tables and areas from server"), 12.5, QFont::Medium,
                                    Theme::kTextSecondary, panel),
                      0, Qt::AlignHCenter);
    return panel;
}

QWidget *RestaurantQRCodesView::_buildEmptyState()
{
    QVBoxLayout *column = nullptr;
    auto *panel = outlet::statePanel(QStringLiteral("qrEmptyState"), 240, 8, &column);
    column->addWidget(new StrokeIconLabel(StrokeIcon::Kind::qrCode, Theme::color(Theme::kTextMuted), 48, panel), 0,
                      Qt::AlignHCenter);
    column->addWidget(outlet::label(QStringLiteral("No tables found"), 15, QFont::Bold, Theme::kTextPrimary, panel), 0,
                      Qt::AlignHCenter);
    column->addWidget(outlet::label(QStringLiteral("Select \"All Areas\" to see all QR codes"), 12.5, QFont::Medium,
                                    Theme::kTextSecondary, panel),
                      0, Qt::AlignHCenter);
    return panel;
}

QCoro::Task<void> RestaurantQRCodesView::_regenerate(QPointer<QPushButton> button, QString tableId)
{
    QPointer<RestaurantController> controller = _controller;
    if (!controller)
        co_return;
    // One request per card at a time; other cards stay free.
    if (button) {
        ListParts::dropFocusWithin(button);
        button->setEnabled(false);
    }
    co_await controller->regenerateTableQrCodeApi(tableId);
    if (button)
        button->setEnabled(true);
}

void RestaurantQRCodesView::_printAll()
{
    const QList<RestaurantTable> shown = shownTables();
    if (shown.isEmpty()) {
        RestaurantSnackbar::error(QStringLiteral("No table QR codes available to print"));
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
    QPointer<RestaurantQRCodesView> self(this);
    QString dir;
    try {
        dir = co_await RestaurantCsvExporter::downloadFolder();
    } catch (const std::exception &) {
        // no folder: the failure toast below
    }
    const auto matrix = QrCodeMatrix::encode(link);
    if (dir.isEmpty() || !matrix) {
        RestaurantSnackbar::error(QStringLiteral("Failed to download QR for ") + table.tableCode);
        co_return;
    }
    const QString path = QDir(dir).filePath(safeFileStem(table.tableCode) + QStringLiteral("_qr.png"));
    if (!matrix->toImage(512).save(path, "PNG")) {
        RestaurantSnackbar::error(QStringLiteral("Failed to download QR for ") + table.tableCode);
        co_return;
    }
    RestaurantSnackbar::success(table.tableCode + QStringLiteral(" QR downloaded"));
}

} // namespace dinevo
