/*
 * Shows how each dish sold over a chosen period: two total cards above a list that is a sortable
 * table when wide and a stack of cards when narrow. Report rows and summary come from the reports
 * store, pass through _getItems, which sorts and searches them, and are laid out by _rebuild.
 * Typing in the search field or clicking a heading changes only the view's search or sort state
 * and asks for a rebuild. _shown holds the rows the grid draws by index, so it has to be set
 * before a grid is built over it. Layout keys decide whether a rebuild updates the widgets in
 * place or makes them again.
 */
#include "platform/theme_palette.h"
#include "restaurant/views/reports/restaurant_item_report_view.h"

#include "platform/money.h"

#include "platform/image_loader.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/views/reports/report_csv.h"
#include "restaurant/views/reports/report_query.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/report_summary_cards.h"
#include "widgets/ui/icons.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace dinevo {

namespace {

// A rounded square thumbnail: the picture scaled to cover, else a tinted
// square with the menu glyph.
class Thumbnail : public QWidget {
public:
    Thumbnail(int size, int radius, QWidget *parent = nullptr) : QWidget(parent), _radius(radius)
    {
        setFixedSize(size, size);
        // The table's fill step finds the thumbnail inside the name cell by this object name and
        // casts the result without a check, so the name must stay on this class alone within the
        // cell.
        setObjectName(QStringLiteral("itemThumbnail"));
    }
    // A null image is allowed and brings the glyph back, because paintEvent chooses between
    // picture and glyph by isNull.
    void setImage(const QImage &image)
    {
        _image = image;
        update();
    }
    // Shows the picture at url (the glyph until it arrives, or without one).
    void showPicture(const std::optional<QString> &url)
    {
        const QString address = url.value_or(QString());
        // A table cell is filled again with other rows, often with the same picture. Stopping here
        // keeps the picture on screen instead of blanking and loading it once more. A fresh
        // thumbnail given no url also stops here, already showing its glyph.
        if (address == _url)
            return;
        // The address is recorded before the load starts, since the callback compares against it.
        // Clearing the image at the same time keeps the previous row's dish from standing beside
        // the new row's name while the new picture is on its way.
        _url = address;
        setImage({});
        if (address.isEmpty())
            return;
        QPointer<Thumbnail> self(this);
        ImageLoader::instance().load(address, this, [self, address](const QImage &image) {
            if (self && self->_url == address && !image.isNull()) // not a picture asked for before
                self->setImage(image);
        });
    }
    bool hasPicture() const { return !_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), _radius, _radius);
        p.setClipPath(clip);
        if (!_image.isNull()) {
            // Scaled by expanding, the shorter side fits and the longer one overflows evenly on
            // both sides, where the clip cuts it off. A 200 by 100 picture in a 34 px square
            // becomes 68 by 34 and is drawn from x = (34 - 68) / 2 = -17.
            const QImage scaled = _image.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawImage(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
            return;
        }
        p.fillRect(rect(), QColor(Theme::kFieldFill));
        // The glyph takes half the square and is centred. At 34 px it is 17 px wide and starts at
        // 8.5, which is why the offsets divide by 2.0 and not by 2.
        const int glyph = width() / 2;
        ui::paint(p, QRectF((width() - glyph) / 2.0, (height() - glyph) / 2.0, glyph, glyph),
                          ui::Glyph::cloche, QColor(Theme::kTextMuted), ui::kFineStroke);
    }

private:
    int _radius;
    QImage _image;
    QString _url;
};

// 14 px glyphs of the sortable headings, drawn on a 24 grid.
QPixmap headingGlyph(const std::function<void(QPainter &)> &draw)
{
    // Twice the pixels at a device pixel ratio of 2 gives a 14 px picture that stays sharp on
    // dense screens. The painter works in those 14 logical units, so the scale by 14/24 lets draw
    // use coordinates from 0 to 24.
    QPixmap pixmap(QSize(28, 28));
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(14 / 24.0, 14 / 24.0);
    draw(p);
    return pixmap;
}

// An arrow pointing up (ascending) or down (descending).
QPixmap sortArrow(bool up, const QColor &color)
{
    return headingGlyph([up, color](QPainter &p) {
        p.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The arrow is described once, pointing up. For down, the two transforms together turn y
        // into 24 - y, so the tip at y = 4 lands at y = 20 and the tail at 20 moves to 4.
        if (!up) {
            p.translate(0, 24);
            p.scale(1, -1);
        }
        p.drawLine(QPointF(12, 20), QPointF(12, 4));
        p.drawPolyline(QPolygonF{QPointF(6, 10), QPointF(12, 4), QPointF(18, 10)});
    });
}

// The up-and-down chevron of a column that is not the sort column.
QPixmap upDownChevron(const QColor &color)
{
    return headingGlyph([color](QPainter &p) {
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{QPointF(7, 9.5), QPointF(12, 4.5), QPointF(17, 9.5)});
        p.drawPolyline(QPolygonF{QPointF(7, 14.5), QPointF(12, 19.5), QPointF(17, 14.5)});
    });
}

// A heading made of a label and an icon that reacts to a click as one widget. It uses a plain
// callback instead of a signal, so it needs no Q_OBJECT in this source file.
class ClickableHeading : public QWidget {
public:
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (onClick)
            onClick();
    }
};

} // namespace

// The layouts _cards and _content have to exist before the closing _rebuild, which fills or clears
// both. The two watched store values are the ones _rebuild reads: the item rows and the summary.
RestaurantItemReportView::RestaurantItemReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent)
    : PeriodReportScreen(reports, session, {.preset = ReportPeriod::kToday}, parent)
{
    setObjectName(QStringLiteral("RestaurantItemReportView"));
    auto *column = _titledColumn(QStringLiteral("Item Report"));
    _cards = new QVBoxLayout;
    column->addLayout(_cards);

    auto *second = new QWidget;
    auto *secondRow = new QHBoxLayout(second);
    secondRow->setContentsMargins(0, 0, 0, 0);
    secondRow->setSpacing(8);
    _search = ReportParts::searchBox(QStringLiteral("Search dish name..."), 180);
    connect(_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The query is kept trimmed, so spaces around a word don't change the matches and a field
        // holding only blanks lists every row.
        _searchQuery = text.trimmed();
        if (auto *clear = _search->clearAction())
            clear->setVisible(!_searchQuery.isEmpty()); // blanks alone are no search
        _scheduleRebuild();
    });
    _export = ReportParts::exportButton();
    // The rows are fetched in the innermost callback, not at the click. If the export has to wait
    // for a load, the file then holds the rows, search and sort that apply once it runs.
    connect(_export, &QPushButton::clicked, this,
            [this] { ReportCsv::whenAllowed(_session, this, [this] { _exportWhenLoaded([this] { _exportCsvReport(_getItems()); }); }); });
    secondRow->addWidget(_search);
    secondRow->addWidget(_export);
    column->addWidget(new ReportFilterFrame(_periodBar, second));

    _content = new QVBoxLayout;
    _content->setSpacing(12);
    column->addLayout(_content);
    column->addStretch();
    _watch(_reports->itemReportItems);
    _watch(_reports->itemReportSummary);
    _rebuild();
}

// Returns the rows in display order, narrowed by the search. The sorted list and its lower-case
// texts are cached between calls, so typing in the search field costs one pass over ready texts
// and no new sort.
QList<ItemReportRowData> RestaurantItemReportView::_getItems() const
{
    if (_noFigures()) // the rows held belong to another period
        return {};
    const QList<QVariantMap> raw = _reports->itemReportItems.value();
    // Column and direction in one key, such as "price+" for ascending and "price-" for descending,
    // so a change of either one makes the cache stale.
    const QString sortedBy = _sortColumn + (_sortAscending ? QLatin1Char('+') : QLatin1Char('-'));
    // Comparing the data address and size avoids comparing the rows themselves. This works because
    // _sortedFrom shares the list's buffer: while it holds that reference, the buffer can't be
    // freed and its address reused for other rows, and a change to the store's copy detaches to a
    // new address.
    if (raw.constData() != _sortedFrom.constData() || raw.size() != _sortedFrom.size() || sortedBy != _sortedBy) {
        // Sorted whole, then searched: the sort keeps the order of equals,
        // so the picked rows stand as a sort of the picked rows would.
        _sorted = ItemReport::rows(raw, QString(), _sortColumn, _sortAscending);
        _sortedTexts.clear();
        _sortedTexts.reserve(_sorted.size());
        // _sortedTexts runs parallel to _sorted, index for index. The line break between name and
        // category stops a match from spanning both: "ad" finds nothing in "Masala" with "Drinks",
        // though the two joined directly would contain it.
        for (const auto &row : std::as_const(_sorted))
            _sortedTexts.append((row.itemName + QLatin1Char('\n') + row.categoryName).toLower());
        _sortedFrom = raw;
        _sortedBy = sortedBy;
    }
    if (_searchQuery.isEmpty())
        return _sorted;
    const QString needle = _searchQuery.toLower();
    QList<ItemReportRowData> found;
    for (qsizetype i = 0; i < _sorted.size(); ++i)
        if (_sortedTexts[i].contains(needle))
            found.append(_sorted[i]);
    return found;
}

// A click on the current sort column flips its direction; a click on another column starts it
// descending. With price descending, clicking price gives ascending, and clicking the item name
// after that gives names in descending order.
void RestaurantItemReportView::_toggleSort(const QString &sortKey)
{
    if (sortKey == _sortColumn) {
        _sortAscending = !_sortAscending;
    } else {
        _sortColumn = sortKey;
        _sortAscending = false;
    }
    _scheduleRebuild();
}

// The period is read as the request is made, before the coroutine waits, so moving the period bar
// during the wait doesn't alter the request already sent.
QCoro::Task<ReportLoadEnd> RestaurantItemReportView::_startLoad()
{
    ReportsStore *reports = _reports;
    co_return reportLoadEnd(co_await reports->fetchItemReportApi(ReportQueries::of(_periodBar->period())));
}

void RestaurantItemReportView::_exportCsvReport(const QList<ItemReportRowData> &rows)
{
    // The CSV text is built before the call even when there are no rows, so ItemReport::csv has to
    // accept an empty list. The first argument is what tells the exporter that there is nothing to
    // export.
    ReportCsv::exportOrTell(rows.isEmpty(), QStringLiteral("No item sales data to export"), ItemReport::csv(rows),
                            QStringLiteral("restaurant_item_report"));
}

// Builds one heading for the sort state of this moment. Its weight, colour and icon aren't updated
// later, so a change of sort needs new headings; that is why the sort is part of the shape key in
// _showRows.
QWidget *RestaurantItemReportView::_sortableColumn(const QString &heading, const QString &key)
{
    const bool active = key == _sortColumn;
    auto *box = new ClickableHeading;
    box->setObjectName(QStringLiteral("sort_") + key);
    box->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto *label = ui::sizedText(heading, ui::TextRole::badge, active ? QFont::ExtraBold : QFont::Bold,
                                active ? Theme::kTextPrimary : Theme::kTextSecondary);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("sortIcon"));
    icon->setPixmap(active ? sortArrow(_sortAscending, QColor(Theme::kPrimary)) : upDownChevron(QColor(Theme::kTextMuted)));
    // The direction is also kept as a property, since it can't be read back from the pixmap.
    icon->setProperty("direction", !active ? "none" : (_sortAscending ? "up" : "down"));
    row->addWidget(label);
    row->addWidget(icon);
    QPointer<RestaurantItemReportView> self(this);
    box->onClick = [self, key] {
        if (self)
            self->_toggleSort(key);
    };
    return box;
}

QWidget *RestaurantItemReportView::_thumbnail(const std::optional<QString> &url, int size, int radius)
{
    auto *thumb = new Thumbnail(size, radius);
    thumb->showPicture(url);
    return thumb;
}

// create makes the five empty cells of a table row, and fill writes record r into them. The cell
// order is a contract: fill addresses cells by index and casts by the type made in create, and the
// columns in _buildSortableTable follow the same order.
ReportUi::TableCells RestaurantItemReportView::_tableCells()
{
    return {.create =
                [](QWidget *row) {
                    return QList<QWidget *>{
                        ReportUi::nameCell(new Thumbnail(34, 8, row), QString(), 10, row),
                        ReportUi::elided(QString(), ui::font(ui::TextRole::label, QFont::Normal), QColor(Theme::kTextBody), row),
                        ReportUi::pill(QString(), Theme::color(Theme::kBlue600), row),
                        ui::sizedText(QString(), ui::TextRole::label, QFont::Medium, Theme::kTextBody, row),
                        ui::sizedText(QString(), ui::TextRole::body, QFont::Bold, Theme::kTextPrimary, row)};
                },
            .fill =
                [this](const QList<QWidget *> &cells, int r) {
                    // Read from _shown at the time of filling, not captured at build time, so a
                    // row scrolled into view later shows the current record. The index is valid
                    // only while the grid's row count matches _shown.
                    const auto &row = _shown.at(r);
                    static_cast<Thumbnail *>(cells[0]->findChild<QWidget *>(QStringLiteral("itemThumbnail")))->showPicture(row.imageUrl);
                    ReportUi::setText(ReportUi::nameOf(cells[0]), row.itemName);
                    ReportUi::setText(cells[1], row.categoryName);
                    ReportUi::setPill(static_cast<QLabel *>(cells[2]), QString::number(row.quantitySold), Theme::color(Theme::kBlue600));
                    ReportUi::setText(cells[3], Money::amount(row.unitPrice));
                    ReportUi::setText(cells[4], Money::amount(row.totalRevenue));
                }};
}

// The narrow layout's counterpart of a table row: picture and names on top, three figures of equal
// width below a divider. It reads _shown by index just as the table's fill does.
void RestaurantItemReportView::_fillCard(QVBoxLayout *col, int r)
{
    const auto &row = _shown.at(r);
    col->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(_thumbnail(row.imageUrl, 44, 10));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(ReportUi::elided(row.itemName, ui::font(ui::TextRole::body, QFont::Bold), QColor(Theme::kTextPrimary)));
    names->addWidget(ReportUi::elided(row.categoryName, ui::font(ui::TextRole::caption, QFont::Normal), QColor(Theme::kTextSecondary)));
    top->addLayout(names, 1);
    col->addLayout(top);
    col->addWidget(new ui::Divider);
    auto *figures = new QHBoxLayout;
    auto figure = [](const QString &caption, const QString &value, Qt::Alignment align, QRgb color) {
        auto *box = new QWidget;
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        auto *c = ui::sizedText(caption, ui::TextRole::badge, QFont::Medium, Theme::kTextSecondary);
        auto *t = ui::sizedText(value, ui::TextRole::body, QFont::Bold, color);
        c->setAlignment(align);
        t->setAlignment(align);
        v->addWidget(c);
        v->addWidget(t);
        return box;
    };
    figures->addWidget(figure(QStringLiteral("Quantity Sold"), QString::number(row.quantitySold), Qt::AlignLeft, Theme::kTextPrimary), 1);
    figures->addWidget(figure(QStringLiteral("Selling Price"), Money::amount(row.unitPrice), Qt::AlignHCenter, Theme::kTextPrimary), 1);
    figures->addWidget(figure(QStringLiteral("Total Revenue"), Money::amount(row.totalRevenue), Qt::AlignRight, Theme::kPrimary), 1);
    col->addLayout(figures);
}

void RestaurantItemReportView::_rebuild()
{
    // The one place where the layout is chosen: 900 px gives the table and cards side by side, 899
    // the stacked form. Both parts receive the same flag, so they can't disagree within one
    // rebuild.
    const bool wide = availableWidth() >= 900;
    auto rows = _getItems();
    const QVariantMap summary = _reports->itemReportSummary.value();
    _showPeriodCaption();

    if (_noFigures()) { // the notice under the caption; no figures of another period
        ui::clearLayout(_cards);
        ui::clearLayout(_content);
        _shown.clear();
        // The keys are emptied along with the widgets they describe. Otherwise the next rebuild
        // with figures would find its layout unchanged and try to update cards and rows that have
        // just been cleared away.
        _shape.clear();
        _cardsKey.clear();
        return;
    }

    // The totals are worked out from the searched rows as well as the summary, and have to be
    // taken before the rows are moved into _showRows.
    _showSummaryCards(wide, Money::amount(ItemReport::totalRevenue(summary, rows)),
                      QString::number(ItemReport::totalQuantity(summary, rows)) + QStringLiteral(" Units"));
    _showRows(wide, std::move(rows));
}

// "Total Revenue" and "Quantity Sold", side by side when wide, quantity first
// when stacked.
void RestaurantItemReportView::_showSummaryCards(bool wide, const QString &revenueText, const QString &quantityText)
{
    // The same layout: the cards show the new figures in place.
    const QString cardsKey = wide ? QStringLiteral("wide") : QStringLiteral("narrow");
    if (cardsKey == _cardsKey && _revenueCard && _quantityCard) {
        _revenueCard->setValue(revenueText);
        _quantityCard->setValue(quantityText);
        return;
    }
    _cardsKey = cardsKey;
    ui::clearLayout(_cards);
    auto *revenue = new CompactFolderCard(
        {.backColor = Theme::color(Theme::kFolderVioletBack), .borderColor = Theme::color(Theme::kFolderVioletBorder), .gradientFirst = Theme::color(Theme::kFolderVioletTop),
         .gradientSecond = Theme::color(Theme::kFolderVioletBottom), .icon = ui::Glyph::rupee, .iconColor = Theme::color(Theme::kViolet600),
         .subtitle = QStringLiteral("Sum of all item sales"), .title = QStringLiteral("Total Revenue"),
         .titleColor = Theme::color(Theme::kFolderVioletTitle), .value = revenueText, .valueColor = Theme::color(Theme::kFolderVioletValue)});
    auto *quantity = new CompactFolderCard(
        {.backColor = Theme::color(Theme::kGreen200), .borderColor = Theme::color(Theme::kGreen300), .gradientFirst = Theme::color(Theme::kGreen50),
         .gradientSecond = Theme::color(Theme::kGreen100), .icon = ui::Glyph::cart, .iconColor = Theme::color(Theme::kEmerald600),
         .subtitle = QStringLiteral("Total ordered volume"), .title = QStringLiteral("Quantity Sold"),
         .titleColor = Theme::color(Theme::kEmerald700), .value = quantityText, .valueColor = Theme::color(Theme::kEmerald900)});
    // Kept so that the next rebuild in the same layout can set the two values without making new
    // cards.
    _revenueCard = revenue;
    _quantityCard = quantity;
    if (wide) {
        _cards->addWidget(ReportUi::equalRow({revenue, quantity}, 12));
    } else {
        _cards->setSpacing(10);
        _cards->addWidget(quantity);
        _cards->addWidget(revenue);
    }
}

// The rows: a sortable table when wide, cards when narrow.
void RestaurantItemReportView::_showRows(bool wide, QList<ItemReportRowData> rows)
{
    // The same layout and sort: the rows go to the grid, which refills only
    // the rows that changed (a search or a new load is a new list).
    const QString shape = QStringLiteral("%1|%2|%3").arg(wide).arg(_sortColumn).arg(_sortAscending);
    // The key reads like "1|total_revenue|0" for a wide table sorted by revenue, descending. The
    // search text is left out on purpose of keeping the grid: a new search changes the rows but
    // not the headings or the layout.
    if (_rows && shape == _shape) {
        _rows->updateRecords(_shown, rows, [](const ItemReportRowData &a, const ItemReportRowData &b) {
            // Name and category identify a dish. Quantity, price and revenue are left out, so a
            // dish whose figures changed after a new load still counts as the same record.
            return a.itemName == b.itemName && a.categoryName == b.categoryName;
        });
        return;
    }
    _shape = shape;
    // Set before anything is built, because the row count below comes from _shown and the fill
    // callbacks index into it.
    _shown = std::move(rows);
    ui::clearLayout(_content);
    if (wide) {
        _content->addWidget(_buildSortableTable());
    } else {
        auto *cards = ReportUi::rowCards(int(_shown.size()), [this](QVBoxLayout *col, int r) { _fillCard(col, r); }, 12);
        // If the cards come as some other widget, the cast gives null, and the check on _rows
        // above then sends the next rebuild down the full path.
        _rows = qobject_cast<VirtualCardGrid *>(cards);
        _content->addWidget(cards);
    }
}

// The table of the rows on show, its headings the sortable labels; only the
// rows in view are made.
QWidget *RestaurantItemReportView::_buildSortableTable()
{
    // The headings are left blank here because clickable ones take their place below. Five columns
    // share the width in the ratio 4:3:2:2:2, and their order has to match both the cells of
    // _tableCells and the list of sort keys.
    auto *table = ReportUi::table({{QString(), 4, Qt::AlignLeft},
                                   {QString(), 3, Qt::AlignLeft},
                                   {QString(), 2, Qt::AlignHCenter},
                                   {QString(), 2, Qt::AlignHCenter},
                                   {QString(), 2, Qt::AlignRight}},
                                  int(_shown.size()), _tableCells());
    _rows = table->findChild<VirtualCardGrid *>();
    auto *heading = table->findChild<QWidget *>(QStringLiteral("tableHeading"));
    const QList<std::pair<QString, QString>> sortable{{QStringLiteral("ITEM NAME"), QStringLiteral("item_name")},
                                                      {QStringLiteral("CATEGORY NAME"), QStringLiteral("category_name")},
                                                      {QStringLiteral("QUANTITY SOLD"), QStringLiteral("quantity_sold")},
                                                      {QStringLiteral("SELLING PRICE"), QStringLiteral("price")},
                                                      {QStringLiteral("TOTAL REVENUE"), QStringLiteral("total_revenue")}};
    auto *headLayout = static_cast<QHBoxLayout *>(heading->layout());
    for (int i = 0; i < sortable.size(); ++i) {
        // Heading slot i belongs to column i. The casts here rely on the table giving its heading
        // row and each slot a horizontal box layout.
        auto *slot = headLayout->itemAt(i)->widget();
        auto *slotLayout = static_cast<QHBoxLayout *>(slot->layout());
        for (int j = 0; j < slotLayout->count(); ++j) {
            // Only the label is exchanged, so whatever else the slot's layout holds for alignment
            // stays in place. The loop stops after the first label, since the new heading now sits
            // at that index and one per column is enough.
            if (auto *old = qobject_cast<QLabel *>(slotLayout->itemAt(j)->widget())) {
                auto *sortWidget = _sortableColumn(sortable[i].first, sortable[i].second);
                slotLayout->replaceWidget(old, sortWidget);
                old->deleteLater();
                break;
            }
        }
    }
    return table;
}

} // namespace dinevo
