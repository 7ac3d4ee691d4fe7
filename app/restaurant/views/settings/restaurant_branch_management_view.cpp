/*
 * Shows the restaurant's branches as a grid of cards and lets the user add, edit, switch to or
 * delete one. The session store holds the data: the view listens to its branch list and active
 * branch, and redraws the whole grid from them when they notify. Adding and editing share one side
 * sheet, whose save button starts a coroutine that checks the fields, builds a JSON body and sends
 * it through the store. Deleting asks for confirmation first. Dialogs and requests suspend, so the
 * code takes copies, guarded pointers or store references that stay usable if the cards or the
 * screen are gone by then.
 */
#include "restaurant/views/settings/restaurant_branch_management_view.h"

#include "platform/get.h"
#include "platform/json.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "platform/notices.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "restaurant/views/settings/outlet_parts.h"
#include "shell/permission_guard.h"
#include "widgets/dialog_request.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/surface.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "restaurant/views/widgets/restaurant_branch_switch_dialog.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/elided_label.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/soft_shadow.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/action_chip.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/icon_button.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include <nlohmann/json.hpp>

namespace dinevo {

namespace {

// Marks the current branch in two places, its badge and its card border.
constexpr QRgb kAccentDark = Theme::kBrandDark;

// The store tile of a card: gradient with a white glyph on the current
// branch, a light tint otherwise.
class StoreTile : public QWidget {
public:
    StoreTile(bool current, QWidget *parent) : QWidget(parent), _current(current) { setFixedSize(48, 48); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        if (_current)
            p.setBrush(Theme::brandGradient(rect()));
        else
            p.setBrush(Theme::color(Theme::kPrimaryContainer, 0.6));
        p.drawRoundedRect(rect(), 12, 12);
        // The glyph box starts at 12 and is 24 wide, which centres it in the 48 px tile (12 + 24 +
        // 12). Change the tile size and these numbers have to follow.
        ui::paint(p, QRectF(12, 12, 24, 24), ui::Glyph::storefront,
                          _current ? Theme::color(Theme::kWhite) : Theme::color(Theme::kPrimary), 1.7);
    }

private:
    bool _current;
};

// A coordinate as few digits as keep it ("77", "12.9756"), so that an
// untouched field sends back the number it showed.
QString coordinateText(const std::optional<double> &v)
{
    // An unknown coordinate becomes an empty field, which the save turns back into null, so the
    // round trip keeps "not set" apart from 0.
    if (!v)
        return QString();
    QString text = outlet::shortestDecimalText(*v);
    // One ".0" is cut at most: 77 comes as "77.0" and is shown as "77", while 100 comes as "100.0"
    // and keeps its own zeros as "100". The save then reads such text as an integer again.
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

// The add/edit sheet's fields.
class BranchSheet : public MenuSideSheet {
public:
    // The sheet takes nine tenths of the width it is given, up to 500: a width of 400 gives 360,
    // and 1000 gives 500 rather than 900. Without a branch the sheet adds a new one, and with a
    // branch it edits that one. The build methods fill the public pointers further down, so these
    // are set once the constructor returns.
    BranchSheet(QWidget *context, std::optional<RestaurantBranchInfo> branch)
        : MenuSideSheet(context, true, [](int w) { return qMin(500, int(w * 0.9)); }), editing(std::move(branch))
    {
        setObjectName(QStringLiteral("branchSheet"));
        setAccessibleName(QStringLiteral("Dismiss"));
        const bool adding = !editing;
        auto *root = cardLayout();
        root->addWidget(buildHeader(adding));
        root->addWidget(buildFields(), 1);
        // The footer under a rule across the sheet.
        root->addWidget(new ui::Divider(Qt::Horizontal, card()));
        root->addWidget(buildFooter(adding));
    }

private:
    // The title, what the sheet is for, and the close button.
    QWidget *buildHeader(bool adding)
    {
        auto *header = new QWidget(card());
        auto *headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(24, 20, 16, 14);
        auto *titles = new QVBoxLayout;
        titles->setSpacing(2);
        auto *title = ui::sizedLabel(adding ? QStringLiteral("Add New Branch") : QStringLiteral("Edit Branch"),
                                    ui::TextRole::sheetTitle, Theme::kTextPrimary, header);
        title->setObjectName(QStringLiteral("sheetTitle"));
        titles->addWidget(title);
        titles->addWidget(ui::sizedLabel(adding ? QStringLiteral("Fill in details to create a branch")
                                               : QStringLiteral("Update branch information"),
                                        ui::TextRole::label, QFont::Medium, Theme::kTextSecondary, header));
        headerRow->addLayout(titles, 1);
        auto *close = ui::closeButton(this, QStringLiteral("sheetClose"),
                                      {.size = 36, .iconSize = 18, .iconColour = Theme::color(Theme::kTextBody)}, header);
        headerRow->addWidget(close, 0, Qt::AlignTop);
        return header;
    }

    // The scrolling form: name, address, coordinates, the active switch, and
    // for a new branch what to clone from the current one.
    QWidget *buildFields()
    {
        // The form sits in a scroll area with stretch 1, while header and footer stay outside it.
        // On a low screen the fields scroll and the save button remains in sight.
        auto *scroll = new QScrollArea(card());
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Theme::enableDragScroll(scroll);
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("branchSheetContent"));
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(24, 8, 24, 16);
        column->setSpacing(14);

        auto nameField = outlet::labelledField(QStringLiteral("Branch Name *"), QString(), content);
        name = nameField.edit;
        name->setObjectName(QStringLiteral("branchName"));
        column->addWidget(nameField.box);

        column->addWidget(ui::sizedLabel(QStringLiteral("Address"), ui::TextRole::label, Theme::kTextBody, content));
        address = new QPlainTextEdit(content);
        address->setObjectName(QStringLiteral("branchAddress"));
        address->setFixedHeight(84);
        address->setFont(ui::font(ui::TextRole::body));
        ui::styleTextEdit(address, outlet::fieldLook());
        column->addWidget(address);

        column->addLayout(coordinateFields(content));
        column->addLayout(activeRow(content));

        // The values go in last because coordinateFields and activeRow create the widgets they are
        // written to; filling them earlier would go through null pointers. A new branch starts as
        // active and is the one case that gets clone boxes.
        if (editing) {
            name->setText(editing->name);
            address->setPlainText(editing->address.value_or(QString()));
            lat->setText(coordinateText(editing->lat));
            lng->setText(coordinateText(editing->lng));
            active->setChecked(editing->isActive);
        } else {
            active->setChecked(true);
            addCloneOptions(column, content);
        }
        // Takes up the spare height, so that the fields stay together at the top when the sheet is
        // taller than the form.
        column->addStretch(1);
        scroll->setWidget(content);
        return scroll;
    }

    // "Latitude" and "Longitude" side by side.
    QHBoxLayout *coordinateFields(QWidget *content)
    {
        // The layout is returned without a parent and is taken over when the caller adds it to the
        // column. The two boxes already belong to the content widget, and equal stretch splits the
        // row in halves.
        auto *coords = new QHBoxLayout;
        coords->setSpacing(12);
        auto latField = outlet::labelledField(QStringLiteral("Latitude"), QString(), content);
        auto lngField = outlet::labelledField(QStringLiteral("Longitude"), QString(), content);
        lat = latField.edit;
        lng = lngField.edit;
        lat->setObjectName(QStringLiteral("branchLat"));
        lng->setObjectName(QStringLiteral("branchLng"));
        coords->addWidget(latField.box, 1);
        coords->addWidget(lngField.box, 1);
        return coords;
    }

    // "Mark as Active" with its check box.
    QHBoxLayout *activeRow(QWidget *content)
    {
        auto *activeRow = new QHBoxLayout;
        auto *activeTexts = new QVBoxLayout;
        activeTexts->setSpacing(2);
        activeTexts->addWidget(ui::sizedLabel(QStringLiteral("Mark as Active"), ui::TextRole::body, QFont::Bold, Theme::kTextPrimary, content));
        activeTexts->addWidget(ui::sizedLabel(QStringLiteral("Enable or disable this branch"), ui::TextRole::caption,
                                             Theme::kTextSecondary, content));
        activeRow->addLayout(activeTexts, 1);
        active = new QCheckBox(content);
        active->setObjectName(QStringLiteral("branchActive"));
        activeRow->addWidget(active);
        return activeRow;
    }

    // "CLONE OPTIONS": a check box for each part of the current branch a new
    // one may copy, two to a row.
    void addCloneOptions(QVBoxLayout *column, QWidget *content)
    {
        column->addWidget(new ui::Divider(Qt::Horizontal, content));
        column->addWidget(ui::sizedLabel(QStringLiteral("CLONE OPTIONS"), ui::TextRole::tag, QFont::ExtraBold, Theme::kTextSecondary, content));
        column->addWidget(ui::sizedLabel(QStringLiteral("Select what to copy from the current branch"), ui::TextRole::label,
                                        QFont::Medium, Theme::kTextSecondary, content));
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(6);
        int i = 0;
        // The boxes are appended in the order of kCloneOptions, and saveBranch pairs them with the
        // option keys by index. Skipping or reordering a box here would send its tick under
        // another option's key.
        for (const auto &option : RestaurantBranchManagementView::kCloneOptions) {
            auto *box = new QCheckBox(QString::fromLatin1(option.label), content);
            box->setObjectName(QStringLiteral("clone_") + QString::fromLatin1(option.key));
            box->setFont(ui::font(ui::TextRole::label));
            clones.append(box);
            // Two to a row: option 3 lands in row 1, column 1, and option 4 starts row 2.
            grid->addWidget(box, i / 2, i % 2);
            ++i;
        }
        column->addLayout(grid);
    }

    // "Cancel" and the save button, halves of the row.
    QWidget *buildFooter(bool adding)
    {
        auto *footer = new QWidget(card());
        footer->setObjectName(QStringLiteral("branchSheetFooter"));
        auto *footerRow = new QHBoxLayout(footer);
        footerRow->setContentsMargins(24, 14, 24, 18);
        footerRow->setSpacing(12);
        auto *cancel = ui::button(QStringLiteral("Cancel"),
                                  ui::ButtonVariant::outline, std::nullopt, QStringLiteral("sheetCancel"));
        cancel->setFont(ui::font(ui::TextRole::strong));
        // The save button gets no handler here. _showAddEditBranchModal connects it, since the
        // sheet itself has no access to the session store.
        save = ui::button(adding ? QStringLiteral("Create Branch") : QStringLiteral("Save Changes"),
                          ui::ButtonVariant::primary, std::nullopt, QStringLiteral("sheetSave"));
        save->setFont(ui::font(ui::TextRole::strong));
        footerRow->addWidget(cancel, 1);
        footerRow->addWidget(save, 1);
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
        return footer;
    }

public:
    // Decides the mode of the whole sheet: its texts, whether clone options exist, and whether the
    // save updates this branch's id or creates a new branch.
    std::optional<RestaurantBranchInfo> editing;
    QLineEdit *name = nullptr;
    QPlainTextEdit *address = nullptr;
    QLineEdit *lat = nullptr;
    QLineEdit *lng = nullptr;
    QCheckBox *active = nullptr;
    // One box per clone option, in the order of kCloneOptions; the list stays empty while editing.
    QList<QCheckBox *> clones;
    QPushButton *save = nullptr;
    // The sheet's one intent, from its opening to its close: a new branch
    // goes under it, and after an unknown outcome the next save repeats it.
    WriteIntent intent;
};

// A coordinate as the field shows it: a number (whole when typed whole), null
// when emptied; nullopt when the text is no number.
std::optional<Json> coordinate(const QString &typed)
{
    // Three outcomes have to stay apart. Blank text gives an engaged optional that holds JSON
    // null, so the caller sends it and clears the coordinate. A number gives that number, and
    // other text gives nullopt, which stops the save.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return Json(nullptr);
    bool whole = false;
    // Whole numbers are tried first so that "77" is sent as the integer 77. Text such as "12.9756"
    // or "77.0" fails this conversion and goes on to be read as a double.
    const qlonglong integer = text.toLongLong(&whole);
    if (whole)
        return Json(integer);
    bool number = false;
    const double value = text.toDouble(&number);
    // Qt also reads "inf" and "nan" as doubles, but JSON has no form for them, so they are turned
    // down like any other text that is no number.
    if (!number || !std::isfinite(value))
        return std::nullopt;
    return Json(value);
}

// Checks the fields, sends the request and closes the sheet on success. The checks come before the
// button is disabled, so each early return leaves the sheet open with its text and ready for
// another try. The sheet comes as a guarded pointer, held by value in the coroutine.
QCoro::Task<void> saveBranch(QPointer<BranchSheet> sheet, SessionStore &session)
{
    if (!sheet)
        co_return;
    const QString name = sheet->name->text().trimmed();
    if (name.isEmpty()) {
        notice::error(QStringLiteral("Branch name is required."));
        co_return;
    }
    const std::optional<Json> lat = coordinate(sheet->lat->text());
    const std::optional<Json> lng = coordinate(sheet->lng->text());
    // An emptied field passes, as its optional holds null. When both texts are wrong, the message
    // names the latitude first; the longitude is named once the latitude is accepted.
    if (!lat || !lng) {
        notice::error(lat ? QStringLiteral("Please enter the longitude as a number")
                          : QStringLiteral("Please enter the latitude as a number"));
        co_return;
    }
    Json body = Json::object();
    body["name"] = name.toStdString();
    // An emptied address is sent as an empty string, unlike an emptied coordinate, which is sent
    // as null.
    body["address"] = sheet->address->toPlainText().trimmed().toStdString();
    body["lat"] = *lat;
    body["lng"] = *lng;
    // The flag in the form the branch came in (1/0 or true/false).
    const bool active = sheet->active->isChecked();
    // With a branch that came with a numeric flag, a ticked box is sent as 1; with other branches,
    // and with a new one, it is sent as true.
    body["is_active"] = sheet->editing && sheet->editing->activeAsNumber ? Json(active ? 1 : 0) : Json(active);
    // One request at a time from a sheet: a second tap would create the
    // branch twice.
    sheet->save->setEnabled(false);
    // The lambda runs at once and picks one of two calls, so the body is moved exactly once. An
    // edit goes out under the branch's id with the four fields and the flag. A new branch adds the
    // id of the active branch, when there is one, as the source to clone from.
    auto saving = [&] {
        if (sheet->editing)
            return session.updateBranchApi(sheet->editing->id, std::move(body));
        if (const auto active = session.activeBranch.value())
            body["cloned_branch_id"] = active->id;
        // Each option is sent with its state, so an unticked box goes out as an explicit false
        // rather than being left out.
        for (int i = 0; i < sheet->clones.size(); ++i)
            body[RestaurantBranchManagementView::kCloneOptions[i].key] = sheet->clones.at(i)->isChecked();
        // Creating passes the sheet's intent, so a second save from the same sheet is sent under
        // the same one. Updating does without, as its request already names the branch by id.
        return session.createBranchApi(std::move(body), sheet->intent);
    }();
    const QString taken = sheet->editing ? QStringLiteral("Branch updated successfully")
                                         : QStringLiteral("Branch created successfully");
    // The result handler uses this plain pointer, and the sheet is also handed over as the context
    // of the connection. Nothing after the await touches the sheet outside that handler.
    BranchSheet *form = sheet;
    co_await awaitableConnect(toldInBackendWords(std::move(saving), taken), form, [form](const Result<QString> &saved) {
        if (saved) {
            form->accept();
            return;
        }
        // A failed save keeps the sheet and its text. The button must come back here, since it was
        // disabled before the request and a retry would otherwise be impossible.
        form->save->setEnabled(true);
        DialogRequest::showOpenOutcome(form, form->save, form->intent.isOpen());
    });
}

// The card's badge: the current branch, one that can be switched to, or an
// inactive one.
QWidget *branchBadge(const RestaurantBranchInfo &branch, bool isCurrent, QWidget *card)
{
    // The current branch is tested first, so it carries this badge whatever its active flag says.
    // The other two badges tell apart the remaining branches.
    if (isCurrent)
        return ui::pill(QStringLiteral("CURRENT ACTIVE"),
                        ui::pillLook(Theme::kOnPrimary, kAccentDark), QStringLiteral("branchBadge"), card);
    if (branch.isActive)
        return ui::pill(QStringLiteral("AVAILABLE"),
                        ui::pillLook(Theme::kSuccessDark, Theme::kSuccessTint),
                        QStringLiteral("branchBadge"), card);
    return ui::pill(QStringLiteral("INACTIVE"),
                    ui::pillLook(Theme::kTextSecondary, Theme::kFieldFill),
                    QStringLiteral("branchBadge"), card);
}

// The card's middle: the name with its badge, the address, and the
// coordinates when both are known.
QVBoxLayout *branchCardInfo(const RestaurantBranchInfo &branch, bool isCurrent, QWidget *card)
{
    auto *info = new QVBoxLayout;
    info->setSpacing(3);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    auto *name = new ElidedLabel(branch.name, card);
    name->setObjectName(QStringLiteral("branchCardName"));
    name->setFont(ui::font(ui::TextRole::amount));
    name->setColor(Theme::color(Theme::kTextPrimary));
    // The name takes the spare width and is the part that gets shortened, which leaves the badge
    // whole beside a long name.
    nameRow->addWidget(name, 1);
    nameRow->addWidget(branchBadge(branch, isCurrent, card));
    info->addLayout(nameRow);
    const QString address = branch.address.value_or(QString());
    // A missing address and an empty one look the same on the card.
    auto *addressLabel = new ElidedLabel(address.isEmpty() ? QStringLiteral("No address provided") : address, card);
    addressLabel->setObjectName(QStringLiteral("branchCardAddress"));
    addressLabel->setFont(ui::font(ui::TextRole::label, QFont::Medium));
    addressLabel->setColor(Theme::color(Theme::kTextSecondary));
    info->addWidget(addressLabel);
    // One coordinate alone is not shown. The card keeps the ".0" that the sheet's fields drop, so
    // 12.9756 and 77 read "12.9756, 77.0".
    if (branch.lat && branch.lng) {
        auto *coords = ui::sizedLabel(outlet::shortestDecimalText(*branch.lat) + QStringLiteral(", ")
                                         + outlet::shortestDecimalText(*branch.lng),
                                     ui::TextRole::caption, Theme::kTextMuted, card);
        coords->setObjectName(QStringLiteral("branchCardCoords"));
        info->addWidget(coords);
    }
    return info;
}

} // namespace

RestaurantBranchManagementView::RestaurantBranchManagementView(SessionStore &session, const PosStore &pos,
                                                               NavigationStore &navigation, QWidget *parent)
    : QWidget(parent), _session(session), _pos(pos), _navigation(navigation)
{
    setObjectName(QStringLiteral("RestaurantBranchManagementView"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 16);
    root->setSpacing(18);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = ui::sizedLabel(QStringLiteral("Branch Management"), ui::TextRole::headline, Theme::kTextPrimary, this);
    title->setObjectName(QStringLiteral("branchTitle"));
    titles->addWidget(title);
    // Starts as "0 branches"; the _rebuild at the end of this constructor puts in the real number.
    _count = ui::sizedLabel(countText(0), ui::TextRole::label, Theme::kTextSecondary, this);
    _count->setObjectName(QStringLiteral("branchCount"));
    titles->addWidget(_count);
    header->addLayout(titles, 1);
    auto *add = ui::button(QStringLiteral("Add Branch"),
                           ui::ButtonVariant::primary, std::nullopt, QStringLiteral("addBranchButton"));
    add->setFont(ui::font(ui::TextRole::strong));
    add->setIcon(ui::icon(ui::Glyph::plus, Theme::color(Theme::kWhite), 16));
    connect(add, &QPushButton::clicked, this, [this] {
        if (enforcePermission(_session, this, AccessAction::manageSettings))
            _showAddEditBranchModal();
    });
    header->addWidget(add, 0, Qt::AlignVCenter);
    root->addLayout(header);

    // The hosts show this screen without a scroll view: the grid scrolls
    // under the fixed header.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("branchScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::enableDragScroll(scroll);
    auto *bodyBox = new QWidget;
    bodyBox->setObjectName(QStringLiteral("branchBody"));
    auto *bodyColumn = new QVBoxLayout(bodyBox);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    // The cards live in a layout of their own inside the body column. _rebuild can then clear it
    // completely without removing the stretch below, which keeps a short grid at the top.
    _body = new QVBoxLayout;
    _body->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addLayout(_body);
    bodyColumn->addStretch(1);
    scroll->setWidget(bodyBox);
    root->addWidget(scroll, 1);

    auto mark = [this] { _scheduleRebuild(); };
    // A notifier stops working when its handle is destroyed, so both handles are kept in the view.
    // They also have to go with it, because the callback uses this view.
    _notifiers.push_back(_session.branches.addNotifier(mark));
    _notifiers.push_back(_session.activeBranch.addNotifier(mark));
    // The fetch starts after the notifiers are in place, so a change it makes to the list reaches
    // the view. The direct _rebuild then draws what the store already holds, or the empty state,
    // without waiting for the answer.
    _session.fetchBranchesApi();
    _rebuild();
}

RestaurantBranchManagementView::~RestaurantBranchManagementView() = default;

QString RestaurantBranchManagementView::countText(qsizetype count)
{
    // Just 1 takes the singular: 0 gives "0 branches" and 1 gives "1 branch".
    return QString::number(count) + (count == 1 ? QStringLiteral(" branch") : QStringLiteral(" branches"));
}

void RestaurantBranchManagementView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The 40 stands for the root layout's side margins, 20 on each side, so a view 1000 wide is
    // judged by 960. While the column count stays the same, the layout stretches the existing
    // cards and no rebuild is needed. The margin and this number, here and in _rebuild, must
    // change together.
    if (columnsForWidth(width() - 40) != _columns)
        _scheduleRebuild();
}

void RestaurantBranchManagementView::_scheduleRebuild()
{
    // Store notifications and resizes both come through here; only the constructor calls _rebuild
    // directly.
    _rebuildCall.schedule();
}

// Draws the whole body anew from the store instead of patching single cards, so card widgets must
// not be kept across calls. The column count is stored first, because resizeEvent compares against
// it to decide on the next rebuild.
void RestaurantBranchManagementView::_rebuild()
{
    _columns = columnsForWidth(width() - 40);
    const QList<RestaurantBranchInfo> branches = _session.branches.value();
    _count->setText(countText(branches.size()));
    ui::clearLayout(_body);
    if (branches.isEmpty()) {
        _body->addWidget(_buildEmptyState());
        return;
    }
    auto *gridBox = new QWidget;
    gridBox->setObjectName(QStringLiteral("branchGrid"));
    auto *grid = new QGridLayout(gridBox);
    grid->setContentsMargins(4, 4, 4, 8);
    grid->setSpacing(16);
    // Cards fill row by row: with 3 columns, the fifth branch (i = 4) goes to row 1, column 1. The
    // column count is a divisor here, so columnsForWidth must return at least 1 even for a very
    // narrow view.
    for (int i = 0; i < branches.size(); ++i)
        grid->addWidget(_buildBranchListItem(branches.at(i), branches.at(i).isCurrentActive), i / _columns, i % _columns);
    // Equal stretch shares out the width between the columns. It is set for columns without a card
    // too, so a single branch does not spread over the full row.
    for (int c = 0; c < _columns; ++c)
        grid->setColumnStretch(c, 1);
    _body->addWidget(gridBox);
}

QWidget *RestaurantBranchManagementView::_buildBranchListItem(const RestaurantBranchInfo &branch, bool isCurrent)
{
    PaintedLook look = ui::boxLook(ui::BoxVariant::card);
    if (isCurrent) {
        look.border = Theme::color(kAccentDark);
        look.borderWidth = 1.8;
    }
    auto *card = new PaintedBox(look);
    card->setObjectName(QStringLiteral("branchCard"));
    card->setProperty("current", isCurrent);
    card->setFixedHeight(106);
    // The width comes from the grid: two cards never widen the screen.
    card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The current branch is lifted from the rest by a wider, lower and darker shadow: alpha 40 of
    // 255, about 0.16, against 14 of 255, about 0.05.
    castSoftShadow(card, {.radius = int(look.radius),
                          .blur = isCurrent ? 18 : 8,
                          .dy = isCurrent ? 5 : 2,
                          .colour = Theme::color(Theme::kBlack, (isCurrent ? 40 : 14) / 255.0)});

    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(new StoreTile(isCurrent, card), 0, Qt::AlignVCenter);
    row->addLayout(branchCardInfo(branch, isCurrent, card), 1);
    row->addLayout(_buildBranchActions(branch, isCurrent));
    return card;
}

QHBoxLayout *RestaurantBranchManagementView::_buildBranchActions(const RestaurantBranchInfo &branch, bool isCurrent)
{
    auto *actions = new QHBoxLayout;
    actions->setSpacing(6);
    // The current branch gets no switch button, as there is nothing to switch to; edit and delete
    // are on every card.
    if (!isCurrent) {
        auto *sw = ui::button(QStringLiteral("Switch"),
                              ui::ButtonVariant::outline, std::nullopt, QStringLiteral("branchSwitch"));
        sw->setFont(ui::font(ui::TextRole::strong));
        sw->setSize(ui::ButtonSize::small);
        // The reference points into the list that _rebuild holds while it runs, and that list is
        // gone by the time of a click. The handlers therefore capture a copy, which shows the
        // branch as it was when the card was built.
        const RestaurantBranchInfo copy = branch;
        connect(sw, &QPushButton::clicked, this, [this, copy] { RestaurantBranchSwitchDialog::show(this, {_session, _pos, _navigation}, copy); });
        actions->addWidget(sw);
    }
    const ui::RowActions rowActions = ui::updateDeleteChips(6);
    rowActions.update->setObjectName(QStringLiteral("branchEdit"));
    rowActions.remove->setObjectName(QStringLiteral("branchDelete"));
    actions->addWidget(rowActions.widget);
    const RestaurantBranchInfo copy = branch;
    connect(rowActions.update, &QPushButton::clicked, this, [this, copy] {
        if (enforcePermission(_session, this, AccessAction::manageSettings))
            _showAddEditBranchModal(copy);
    });
    // The delete chip is present on the current branch as well; _confirmDelete is what turns that
    // case down, with a message.
    connect(rowActions.remove, &QPushButton::clicked, this, [this, copy] {
        if (enforcePermission(_session, this, AccessAction::manageSettings))
            _confirmDelete(copy);
    });
    return actions;
}

QWidget *RestaurantBranchManagementView::_buildEmptyState()
{
    QVBoxLayout *column = nullptr;
    // The panel has no parent until _rebuild adds it to the body, and the column it hands back is
    // centred, so icon, texts and button are simply stacked.
    auto *panel = outlet::statePanel(QStringLiteral("branchEmptyState"), 260, 10, &column);
    column->addWidget(new ui::IconLabel(ui::Glyph::storefront, Theme::color(Theme::kTextMuted), 48, ui::kFineStroke, panel), 0,
                      Qt::AlignHCenter);
    column->addWidget(ui::sizedLabel(QStringLiteral("No Branches Yet"), ui::TextRole::subhead, Theme::kTextPrimary, panel), 0,
                      Qt::AlignHCenter);
    column->addWidget(ui::sizedLabel(QStringLiteral("Create your first branch to get started"), ui::TextRole::label, QFont::Medium,
                                    Theme::kTextSecondary, panel),
                      0, Qt::AlignHCenter);
    auto *add = ui::button(QStringLiteral("Add First Branch"),
                           ui::ButtonVariant::primary, std::nullopt, QStringLiteral("addFirstBranchButton"));
    add->setFont(ui::font(ui::TextRole::strong));
    connect(add, &QPushButton::clicked, this, [this] {
        if (enforcePermission(_session, this, AccessAction::manageSettings))
            _showAddEditBranchModal();
    });
    column->addWidget(add, 0, Qt::AlignHCenter);
    return panel;
}

// Without a branch the sheet opens for a new one. The coroutine stays suspended until the sheet
// closes, and it uses nothing of the view after that.
QCoro::Task<void> RestaurantBranchManagementView::_showAddEditBranchModal(std::optional<RestaurantBranchInfo> branch)
{
    auto *sheet = new BranchSheet(this, std::move(branch));
    QPointer<BranchSheet> guard(sheet);
    // The handler is tied to the sheet and captures the store's address instead of the view, so a
    // save does not depend on this screen. The guard is copied into saveBranch, which checks it
    // before reading the fields.
    connect(sheet->save, &QPushButton::clicked, sheet, [guard, session = &_session] { saveBranch(guard, *session); });
    co_await sheet->openAndWait();
}

// The branch is taken by value on purpose: the coroutine needs its name and id across the dialog,
// and a reference to the caller's copy could dangle once the card is rebuilt.
QCoro::Task<void> RestaurantBranchManagementView::_confirmDelete(RestaurantBranchInfo branch)
{
    // Turned down before the dialog opens, so the user is not asked to confirm something that will
    // not be done. The flag is the one the card was built with.
    if (branch.isCurrentActive) {
        notice::error(QStringLiteral("You cannot delete the active branch."));
        co_return;
    }
    SessionStore &session = _session; // the store outlives the screen the dialog may close with
    const bool confirmed = co_await ui::askToConfirm(
        this, outlet::alertConfirm(QStringLiteral("deleteBranchDialog"), QStringLiteral("Delete Branch"),
                                   QStringLiteral("Are you sure you want to delete \"") + branch.name
                                       + QStringLiteral("\"? This action cannot be undone."),
                                   QStringLiteral("Delete")));
    // Cancelling ends here without a request. After the dialog only the local store reference and
    // the branch copy are used, and the view is not redrawn from here: the cards change when the
    // store notifies.
    if (confirmed)
        co_await toldInBackendWords(session.deleteBranchApi(branch.id), QStringLiteral("Branch deleted successfully"));
}

} // namespace dinevo
