// The waiter board's body: the calls grouped by area, each area a section of
// call cards, and the empty state.
#include "restaurant/views/waiter_requests/restaurant_waiter_requests_view.h"

#include "widgets/ui/looks.h"
#include "widgets/kept_page.h"
#include "platform/clock.h"
#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/json_reader.h"
#include "platform/notices.h"
#include "restaurant/views/billing/order_bill_sheet.h"
#include "restaurant/views/waiter_requests/raise_call_sheet.h"
#include "restaurant/views/waiter_requests/waiter_card.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "shell/app_screen_wrapper.h"
#include "widgets/ui/icons.h"
#include "widgets/overlay_dialog.h"
#include "widgets/spinner_ring.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/search_box.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/card.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/icon_tile.h"
#include "widgets/ui/screen_load.h"

#include <QComboBox>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace dinevo {

namespace {

constexpr QRgb kAmber = Theme::kAmber600;

} // namespace

// ---- body ------------------------------------------------------------------------

void RestaurantWaiterRequestsView::_buildBody()
{
    // Cleared first because either branch below may add a fresh note; without this the spinner
    // would stay above the calls once they arrive. The sections are not cleared but kept and
    // refilled.
    ui::clearLayout(_noteLayout);
    const auto all = _floor.waiterRequests.value();
    // Stays empty in the two note branches, which makes _showSections drop the sections still on
    // screen.
    QList<QPair<QString, QList<RestaurantWaiterRequest>>> groups;
    // The spinner is for a list that is empty and not yet known to be so: a load is running, or
    // none has ended since the screen was made. With calls already in hand a reload leaves them on
    // show, so a poll does not blank the board.
    if ((_floor.isWaiterRequestsLoading.value() || !_answered) && all.isEmpty()) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("waiterLoading"));
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, 40, 0, 40);
        auto *spin = new SpinnerRing(QColor(kAmber), 32, 2.5, box);
        v->addWidget(spin, 0, Qt::AlignHCenter);
        v->addWidget(ui::sizedLabel(QStringLiteral("Fetching live waiter requests from server..."), ui::TextRole::label,
                          Theme::kTextSecondary),
                     0, Qt::AlignHCenter);
        _noteLayout->addWidget(box);
    } else if (const auto filtered = _filtered(all); filtered.isEmpty()) {
        _noteLayout->addWidget(_buildEmptyState(false));
    } else {
        groups = groupByArea(filtered);
    }
    _showSections(groups);
}

// The calls the filters and the search pick, the list's order and search
// texts made once per list: a search key only picks among them.
QList<RestaurantWaiterRequest> RestaurantWaiterRequestsView::_filtered(const QList<RestaurantWaiterRequest> &all)
{
    // A copied QList shares its data, so the same address and size mean the same contents. That
    // holds because _indexedList keeps its own share: the buffer cannot be freed and its address
    // reused, and changing a shared list moves it to a new buffer.
    if (_indexedList.constData() != all.constData() || _indexedList.size() != all.size()) {
        // _positions gives places in the list in display order, _searchTexts follows the list's
        // own order. They must be rebuilt together, or pick would read another call's text.
        _positions = sortedPositions(all);
        _searchTexts.clear();
        _searchTexts.reserve(all.size());
        for (const auto &r : all)
            _searchTexts.append(searchTextOf(r));
        _indexedList = all;
    }
    return pick(all, _positions, _searchTexts, _statusFilter, _areaFilter, _searchQuery);
}

// One section per area, kept while its area has calls on show: a change
// refills the section's count and the cards whose call changed.
void RestaurantWaiterRequestsView::_showSections(const QList<QPair<QString, QList<RestaurantWaiterRequest>>> &groups)
{
    QList<AreaSection *> next;
    for (const auto &[area, requests] : groups) {
        // Looked up by area name, so a section lives through a rebuild with its grid and cards; an
        // area not yet on screen gets a new one.
        auto found = std::find_if(_sections.begin(), _sections.end(),
                                  [&area](const std::unique_ptr<AreaSection> &s) { return s->area == area; });
        AreaSection *section = found != _sections.end() ? found->get() : _buildAreaSection(area);
        // _sections takes ownership here. Its unique_ptrs keep each section at a fixed address
        // while the container grows, which next and the grid's lambdas rely on.
        if (found == _sections.end())
            _sections.push_back(std::unique_ptr<AreaSection>(section));
        next.append(section);
    }
    // Sections of areas no longer shown go.
    for (auto it = _sections.begin(); it != _sections.end();) {
        if (!next.contains(it->get())) {
            // The box goes first: the lambdas of the grid inside it read the section, and the
            // pointer to the box is held in the section that erase frees. Deleting the box also
            // takes it out of the layout, so the places compared below count no dropped section.
            delete (*it)->box;
            it = _sections.erase(it);
        } else {
            ++it;
        }
    }
    const int cols = sectionColumns(width());
    for (int i = 0; i < next.size(); ++i) {
        AreaSection *section = next[i];
        // A new box is not in the layout yet and gives -1, so it is inserted too. With Bar, Patio
        // on screen and Patio, Bar wanted, step 0 moves Patio to the front and step 1 finds Bar
        // already in place.
        if (_sectionsLayout->indexOf(section->box) != i) {
            _sectionsLayout->removeWidget(section->box);
            _sectionsLayout->insertWidget(i, section->box);
        }
        const auto &requests = groups[i].second;
        section->count->setTextIfChanged(countLabel(requests.size(), QStringLiteral("Call"), QStringLiteral("Calls")));
        section->grid->setProperty("columns", cols);
        // Records are matched by id alone, so a call that gets resolved still counts as the same
        // record rather than one gone and one new.
        section->grid->updateRecords(section->shown, requests,
                                     [](const RestaurantWaiterRequest &a, const RestaurantWaiterRequest &b) {
                                         return a.id == b.id;
                                     });
        // The waiting times move on with the clock.
        section->grid->rebind();
        section->box->show();
    }
}

// Makes a section with no calls in it; _showSections fills the count and the grid right after. The
// caller owns the section, and the box gets its parent when it is put in the layout.
RestaurantWaiterRequestsView::AreaSection *RestaurantWaiterRequestsView::_buildAreaSection(const QString &area)
{
    auto *section = new AreaSection;
    section->area = area;
    section->box = new QWidget;
    section->box->setObjectName(QStringLiteral("waiterSection"));
    section->box->setProperty("areaName", area);
    auto *v = new QVBoxLayout(section->box);
    v->setContentsMargins(0, 0, 0, 16);
    v->setSpacing(10);
    auto *head = new QHBoxLayout;
    auto *name = ui::sizedLabel(area, ui::TextRole::lead, Theme::kTextPrimary);
    name->setObjectName(QStringLiteral("sectionTitle"));
    head->addWidget(name);
    section->count = ui::paintedColourPill(QColor(Theme::kPrimary), Theme::color(Theme::kPrimary, 0.1));
    section->count->setObjectName(QStringLiteral("sectionCount"));
    head->addWidget(section->count);
    head->addStretch(1);
    v->addLayout(head);
    // Cards of 175 px, as many a row as the width takes, 14 apart; a short
    // first row keeps the column width but leaves out the gaps it lacks.
    section->grid = new VirtualCardGrid(
        {.columns = [section](double w) {
             const int n = sectionColumns(int(w));
             // The clamp keeps the gap count from going negative for an empty section and from
             // passing one row. At a width of 700 there are two columns: with two or more calls
             // each card is (700 - 14) / 2 = 343 wide, with a single call 700 / 2 = 350.
             const int filled = std::clamp(int(section->shown.size()), 1, n);
             return VirtualCardGrid::Columns{n, (w - 14 * (filled - 1)) / n};
         }},
        {.create = [this](QWidget *parent) { return _buildTableCard(parent); },
         .bind = [section](QWidget *card, int index) { static_cast<WaiterCard *>(card)->bind(section->shown[index]); },
         .height = [](int, int) { return 175; }},
        section->box);
    section->grid->setObjectName(QStringLiteral("waiterGrid"));
    v->addWidget(section->grid);
    return section;
}

QWidget *RestaurantWaiterRequestsView::_buildTableCard(QWidget *parent)
{
    auto *card = new WaiterCard(parent);
    // The call is read from the card at the click, not captured here: a card is made without a
    // call, and a later bind can give it a different one.
    connect(card->attend, &QPushButton::clicked, this, [this, card] {
        _attend(card->request().id, card->request().tableCode);
    });
    connect(card->order, &QPushButton::clicked, this, [this, card] { _showTableOrderSheet(this, card->request()); });
    return card;
}

// Made anew on each body rebuild that has nothing to show, so its wording can be settled at build
// time; a filter or search change goes through _buildBody again and replaces it.
QWidget *RestaurantWaiterRequestsView::_buildEmptyState(bool dark)
{
    Q_UNUSED(dark);
    auto *c = new ui::Card(ui::CardVariant::surface);
    c->setObjectName(QStringLiteral("floorCard"));
    c->setAccessibleName(QStringLiteral("waiterEmptyState"));
    auto *v = new QVBoxLayout(c);
    v->setContentsMargins(24, 36, 24, 36);
    v->setSpacing(10);
    auto *icon = new ui::IconLabel(ui::Glyph::bell, QColor(kAmber), 26, ui::kFineStroke);
    icon->setFixedSize(56, 56);
    auto *iconTile_ = ui::iconTile(icon, ui::dotLook(Theme::color(kAmber, 0.1)));
    v->addWidget(iconTile_, 0, Qt::AlignHCenter);
    auto *title = ui::sizedLabel(QStringLiteral("No Active Waiter Calls"), ui::TextRole::subhead, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("emptyTitle"));
    v->addWidget(title, 0, Qt::AlignHCenter);
    const bool filtered = !_searchQuery.isEmpty() || _statusFilter != QLatin1String("all");
    auto *line = ui::sizedLabel(filtered ? QStringLiteral("No waiter requests match the current filters")
                               : QStringLiteral("All guest table requests have been attended to promptly"),
                      ui::TextRole::label, QFont::Medium, Theme::kTextSecondary);
    line->setObjectName(QStringLiteral("emptyLine"));
    v->addWidget(line, 0, Qt::AlignHCenter);
    auto *simulate = ui::button(QStringLiteral("Simulate Call Bell"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("simulateCallBellButton"));
    simulate->setIcon(ui::icon(ui::Glyph::bell, Theme::color(Theme::kWhite), 16, ui::kFineStroke));
    connect(simulate, &QPushButton::clicked, this, [this] { _showRaiseCallSheet(this); });
    v->addWidget(simulate, 0, Qt::AlignHCenter);
    return c;
}

} // namespace dinevo
