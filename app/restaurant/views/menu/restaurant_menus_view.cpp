/*
 * Builds the page for adding dishes: a header with three buttons above a creation form that is
 * swapped for a blank one after each saved dish. The header opens the catalogue, a side sheet that
 * imports dishes from a CSV or Excel file, or a small dialog that creates a menu. The import sheet
 * keeps its choices in one state object and redraws its whole body from those fields after each
 * change. Data comes from the shared stores: the dish count follows the POS items, and writes go
 * through the menu store with an intent held as long as the sheet or dialog. In the constructor
 * the header and the form's host must exist before the first form and count are put in.
 */
#include "restaurant/views/menu/restaurant_menus_view.h"

#include "navigation/main_home_controller.h"
#include "engine/channels.h"
#include "platform/get.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/utils/restaurant_csv_exporter.h"
#include "platform/notices.h"
#include "shell/permission_guard.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/card.h"
#include "widgets/ui/dashed_box.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "restaurant/views/menu/restaurant_create_menu_item_view.h"
#include "restaurant/views/menu/restaurant_menu_view.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/dialog_request.h"
#include "widgets/kept_page.h"
#include "widgets/form_picker.h"
#include "widgets/ui/icons.h"
#include "widgets/overlay_dialog.h"
#include "widgets/spinner_ring.h"
#include "widgets/refresh_scroll_area.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/box_looks.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace dinevo {


namespace {

// Starts from the shared tile look and replaces only its fill and border, so the sections of the
// sheet keep one shape and differ in colour alone. The 1 px contents margin keeps a layout set on
// the frame from covering the painted border.
QFrame *box(QWidget *parent, const QString &name, QRgb border = Theme::kBorder, QRgb fill = Theme::kSurface)
{
    PaintedLook look = ui::boxLook(ui::BoxVariant::tile);
    look.fill = Theme::color(fill);
    look.border = Theme::color(border);
    auto *frame = new PaintedBox(look, parent);
    frame->setObjectName(name);
    frame->setContentsMargins(1, 1, 1, 1); // inside the outline
    return frame;
}

// The size is fixed at 24 by 24, so the disc stays round whatever the layout around it does. It
// suits a single digit, which is what the sheet's steps pass.
QLabel *stepBadge(const QString &n, QWidget *parent)
{
    PaintedLook look = ui::dotLook(Theme::color(Theme::kSeed)); // a disc with the number
    look.text = Theme::color(Theme::kOnPrimary);
    auto *badge = new PaintedLabel(n, look, parent);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(24, 24);
    badge->setFont(ui::font(ui::TextRole::caption, QFont::ExtraBold));
    return badge;
}

// ---------------------------------------------------------------------------
// The bulk upload sheet

class BulkUploadState : public QObject {
public:
    // Holds what the user has chosen in the sheet and draws the sheet from it. The sheet is its
    // QObject parent, so the two end together, and the connections made with this object as
    // context end with them. The body is drawn once here directly; later changes go through
    // _rerender.
    BulkUploadState(MenuSideSheet *sheet, MenuStore &menu) : QObject(sheet), _sheet(sheet), _menu(menu)
    {
        const auto stations = menu.kitchenStations.value();
        // A branch without stations still gets a name to upload with. The station step then draws
        // no rows, while the summary reads "Kitchen station: Main Kitchen" and that same text goes
        // to the import.
        _station = stations.isEmpty() ? QStringLiteral("Main Kitchen") : stations.first();
        auto parts = buildSheetParts(sheet, QStringLiteral("Bulk Upload Menu Items"));
        auto *subtitle = ui::sizedLabel(QStringLiteral("Import menu items from CSV or Excel files"), ui::TextRole::caption,
                               Theme::kTextSecondary, sheet->card());
        // Title and subtitle stack on the left.
        auto *title = sheet->card()->findChild<QLabel *>(QStringLiteral("sheetTitle"));
        // The title already sits in the header row, so it is taken out of that layout before
        // joining the column with the subtitle. The column goes in at index 0 with stretch 1,
        // which leaves the buttons added afterwards at the right.
        if (title) {
            parts.header->removeWidget(title);
            title->setWordWrap(true);
            subtitle->setWordWrap(true);
            auto *texts = new QVBoxLayout;
            texts->addWidget(title);
            texts->addWidget(subtitle);
            parts.header->insertLayout(0, texts, 1);
        }
        auto *sample = new ui::Button(QStringLiteral("Sample"), ui::ButtonVariant::outline, ui::ButtonSize::medium, sheet->card());
        sample->setGlyph(ui::Glyph::download);
        sample->setObjectName(QStringLiteral("sampleButton"));
        // The template is really written (the exporter reports where), so the
        // toast never announces a download that did not happen.
        connect(sample, &QPushButton::clicked, this, [] {
            // Only a heading row is written. Its seven names stand in the same order as the
            // columns listed in _renderInstructions, so a column added or renamed in one place has
            // to change in the other too.
            RestaurantCsvExporter::exportCsv(QStringLiteral("Item Name,Item Category,Menu Slot,Price,Description,Food Type,"
                                                            "Customer Site\n"),
                                             QStringLiteral("menu_items_template"));
        });
        parts.header->addWidget(sample);
        addSheetCloseButton(sheet, parts.header);
        // The footer is not used by this sheet.
        parts.footer->parentWidget()->hide();
        // Kept so that each _render can empty and refill the same layout. The header is built
        // once, here, and is not redrawn.
        _body = parts.body;
        _render();
    }

private:
    // Throws away the whole body and builds it again from the fields, so no section has to be
    // updated in place. The sections fill _choices and _start as they are drawn, which is why the
    // open outcome is shown last: it needs the new widgets. Called from inside a click it would
    // remove the very button being clicked, hence _rerender.
    void _render()
    {
        ui::clearLayout(_body);
        // The list holds plain pointers to widgets of the body just cleared. Left in place, they
        // would be handed to showOpenOutcome along with the new ones.
        _choices.clear();
        QWidget *host = _body->parentWidget();
        _renderInstructions(host);
        _renderAvailable(host);
        _renderFile(host);
        _renderStations(host);
        _renderSummary(host);
        _body->addStretch();
        // While the last upload's outcome is unknown the sheet says so, and the
        // file and the station stay as they went: the next press posts that
        // same upload again.
        const bool open = _intent.isOpen();
        // The second condition gives one more call after the outcome is settled, to take the open
        // state back. Over four draws with open being false, true, false, false, the calls are
        // none, true, false, none.
        if (open || _openShown)
            DialogRequest::showOpenOutcome(_sheet, _start, open, _choices);
        _openShown = open;
    }

    // 1. The columns a file must have, then the optional ones.
    void _renderInstructions(QWidget *host)
    {
        // Each column becomes a row of name tag, note and, where needed, a "Required" badge. The
        // colours and the badge both come from the flag in the table, so a column changes its
        // standing by that flag alone.
        auto *instructions = box(host, QStringLiteral("instructionsBox"));
        auto *il = new QVBoxLayout(instructions);
        auto *ih = new QHBoxLayout;
        ih->addWidget(stepBadge(QStringLiteral("1"), instructions));
        ih->addWidget(ui::sizedLabel(QStringLiteral("Import Instructions"), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary), 1);
        il->addLayout(ih);
        il->addWidget(ui::sizedLabel(QStringLiteral("Required Columns in Excel/CSV:"), ui::TextRole::tag, Theme::kTextBody));
        const QList<std::tuple<QString, QString, bool>> columns{
            {QStringLiteral("Item Name"), QStringLiteral("Dish / Item title"), true},
            {QStringLiteral("Item Category"), QStringLiteral("Food category (Auto-created if new)"), true},
            {QStringLiteral("Menu Slot"), QStringLiteral("Dining timing slot (Auto-created if new)"), true},
            {QStringLiteral("Price"), QStringLiteral("Base item selling price in ₹"), true},
            {QStringLiteral("Description"), QStringLiteral("Ingredients or dish details"), false},
            {QStringLiteral("Food Type"), QStringLiteral("Veg, Non-Veg, Egg, Drink, Halal, Other"), false},
            {QStringLiteral("Customer Site"), QStringLiteral("Publish status (Yes / No)"), false}};
        bool optionalShown = false;
        for (const auto &[name, note, required] : columns) {
            // The heading goes in before the first optional column, and the flag keeps it from
            // repeating. This relies on the required columns coming first in the table: with four
            // required and three optional, it lands between "Price" and "Description".
            if (!required && !optionalShown) {
                il->addWidget(ui::sizedLabel(QStringLiteral("Optional Columns:"), ui::TextRole::tag, Theme::kTextBody));
                optionalShown = true;
            }
            auto *row = new QHBoxLayout;
            PaintedLook tagLook = ui::tagLook(Theme::color(required ? Theme::kSuccessTint : Theme::kFieldFill));
            tagLook.text = Theme::color(required ? Theme::kGreen700 : Theme::kTextBody);
            auto *tag = new PaintedLabel(name, tagLook);
            tag->setFont(ui::font(ui::TextRole::badge));
            tag->setContentsMargins(8, 2, 8, 2);
            tag->setObjectName(QStringLiteral("columnTag"));
            row->addWidget(tag, 0, Qt::AlignTop);
            auto *noteLabel = ui::sizedLabel(note, ui::TextRole::caption, QFont::Normal, Theme::kTextSecondary);
            noteLabel->setWordWrap(true); // a narrow sheet wraps the note rather than cutting "Required" off
            row->addWidget(noteLabel, 1);
            if (required) {
                auto *badge = ui::sizedLabel(QStringLiteral("Required"), ui::TextRole::micro, QFont::Bold, Theme::kGreen600);
                badge->setObjectName(QStringLiteral("requiredBadge"));
                row->addWidget(badge, 0, Qt::AlignTop);
            }
            // The tag, the note and the badge were made without a parent. Adding the row to a
            // layout that is already set on the box makes them its children, so the box owns and
            // shows them.
            il->addLayout(row);
        }
        _body->addWidget(instructions);
    }

    // 2. The categories and menus the branch has, and the tip that new ones are made.
    void _renderAvailable(QWidget *host)
    {
        // Category and menu names are read from the store each time the body is drawn. This state
        // does not listen to the store, so a list that changes while the sheet is open shows at
        // the next draw.
        auto *exists = box(host, QStringLiteral("availableBox"), Theme::kBlue200, Theme::kBlue50);
        auto *el = new QVBoxLayout(exists);
        auto *eh = new QHBoxLayout;
        eh->addWidget(new ui::IconLabel(ui::Glyph::info, Theme::color(Theme::kBlue600), 18, exists));
        eh->addWidget(ui::sizedLabel(QStringLiteral("Available In System"), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary), 1);
        el->addLayout(eh);
        const auto categories = _menu.categories();
        auto *catLine = ui::sizedLabel(QStringLiteral("Categories (%1):").arg(categories.size()), ui::TextRole::tag, Theme::kTextBody);
        catLine->setObjectName(QStringLiteral("categoriesLine"));
        el->addWidget(catLine);
        el->addWidget(_chips(categories, exists));
        // Only the names are needed, for both the count and the chips. They come from the custom
        // menus, and with none of them the line reads "Menus (0):" above an empty chip area.
        QStringList menus;
        for (const auto &menu : _menu.customMenus.value())
            menus << menu.menuName;
        auto *menuLine = ui::sizedLabel(QStringLiteral("Menus (%1):").arg(menus.size()), ui::TextRole::tag, Theme::kTextBody);
        menuLine->setObjectName(QStringLiteral("menusLine"));
        el->addWidget(menuLine);
        el->addWidget(_chips(menus, exists));
        auto *tipRow = new QHBoxLayout;
        tipRow->setSpacing(6);
        auto *bulb = new QLabel(exists);
        bulb->setObjectName(QStringLiteral("tipBulb"));
        bulb->setPixmap(ui::pixmap(ui::Glyph::bulb, Theme::color(Theme::kAmber600), 16));
        tipRow->addWidget(bulb, 0, Qt::AlignTop);
        auto *tip = ui::sizedLabel(QStringLiteral("You can use existing categories and menus or specify new ones in CSV that will be "
                                         "automatically created."),
                          ui::TextRole::caption, QFont::Normal, Theme::kTextSecondary);
        tip->setWordWrap(true);
        tipRow->addWidget(tip, 1);
        el->addLayout(tipRow);
        _body->addWidget(exists);
    }

    // 3. The drop zone: the file to choose, or the one chosen with its size and
    // "Remove file".
    void _renderFile(QWidget *host)
    {
        // Whether a file name is held decides everything here: the zone's colours and outline, and
        // whether it shows the invitation or the file's name, size and remove button.
        auto *fileBox = box(host, QStringLiteral("fileBox"));
        auto *fl = new QVBoxLayout(fileBox);
        auto *fh = new QHBoxLayout;
        fh->addWidget(stepBadge(QStringLiteral("2"), fileBox));
        fh->addWidget(ui::sizedLabel(QStringLiteral("Upload File"), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary), 1);
        fl->addLayout(fh);
        const bool chosen = _fileName.has_value();
        auto *zone = new ui::DashedBox(chosen ? ui::DashedBoxLook{Theme::color(Theme::kGreen50), Theme::color(Theme::kGreen600), 1.5, 12, false}
                                              : ui::DashedBoxLook{Theme::color(Theme::kFieldFill), Theme::color(Theme::kBorderStrong), 1.5, 12, true});
        zone->setObjectName(QStringLiteral("dropZone"));
        zone->setClickable(true);
        auto *zl = new QVBoxLayout(zone);
        zl->setContentsMargins(16, 18, 16, 18);
        if (!chosen) {
            zl->addWidget(new ui::IconLabel(ui::Glyph::upload, Theme::color(Theme::kTextMuted), 30, zone), 0, Qt::AlignCenter);
            auto *t1 = ui::sizedLabel(QStringLiteral("Choose CSV / Excel File"), ui::TextRole::body, QFont::Bold, Theme::kTextPrimary);
            t1->setObjectName(QStringLiteral("dropZoneTitle"));
            zl->addWidget(t1, 0, Qt::AlignCenter);
            zl->addWidget(ui::sizedLabel(QStringLiteral("Supports .csv, .xlsx, .xls (Max 10 MB)"), ui::TextRole::caption, QFont::Normal, Theme::kTextSecondary), 0,
                          Qt::AlignCenter);
        } else {
            zl->addWidget(new ui::IconLabel(ui::Glyph::checkCircle, Theme::color(Theme::kGreen600), 28, zone), 0, Qt::AlignCenter);
            auto *t1 = ui::sizedLabel(*_fileName, ui::TextRole::body, QFont::Bold, Theme::kTextPrimary);
            t1->setObjectName(QStringLiteral("dropZoneTitle"));
            zl->addWidget(t1, 0, Qt::AlignCenter);
            auto *size = ui::sizedLabel(RestaurantMenusView::fileSizeText(_fileSize.value_or(0)), ui::TextRole::caption, QFont::Normal, Theme::kTextSecondary);
            size->setObjectName(QStringLiteral("fileSizeText"));
            zl->addWidget(size, 0, Qt::AlignCenter);
            auto *remove = new ui::Button(QStringLiteral("Remove file"), ui::ButtonVariant::dangerGhost, ui::ButtonSize::small);
            remove->setObjectName(QStringLiteral("removeFileButton"));
            // Listed with the zone and the station rows, so that showOpenOutcome receives every
            // control that could change what is being uploaded.
            _choices.append(remove);
            connect(remove, &QPushButton::clicked, this, [this] {
                // While an upload's outcome is unknown the file must stay as it was sent, because
                // the next press posts the same upload again. The zone and the station rows make
                // the same check.
                if (_intent.isOpen())
                    return;
                // The four values describe one file and are cleared together. A name left behind
                // would still count as a chosen file, and bytes or a path left behind would belong
                // to none.
                _fileName.reset();
                _filePath.reset();
                _fileBytes.reset();
                _fileSize.reset();
                _rerender();
            });
            zl->addWidget(remove, 0, Qt::AlignCenter);
        }
        _choices.append(zone);
        // The zone stays clickable when a file is chosen, so a press then picks another to replace
        // it, as the "Click to change" in the size text says.
        connect(zone, &ui::DashedBox::clicked, this, [this] {
            if (!_intent.isOpen())
                _pickFile();
        });
        fl->addWidget(zone);
        _body->addWidget(fileBox);
    }

    // 4. The kitchen stations, the chosen one ringed.
    void _renderStations(QWidget *host)
    {
        // Draws one row a station and marks the one whose name equals _station. The match is by
        // name, so the choice survives a redraw although its row does not.
        auto *stationBox = box(host, QStringLiteral("stationBox"));
        auto *sl = new QVBoxLayout(stationBox);
        auto *sh = new QHBoxLayout;
        sh->addWidget(stepBadge(QStringLiteral("3"), stationBox));
        sh->addWidget(ui::sizedLabel(QStringLiteral("Select Kitchen Station"), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary), 1);
        sl->addLayout(sh);
        for (const auto &station : _menu.kitchenStations.value()) {
            const bool selected = station == _station;
            // A choice of the list: a ring (filled in when chosen) and the station's name at the left.
            const QColor ink = Theme::color(selected ? Theme::kSeed : Theme::kTextBody);
            PaintedLook rowLook = ui::boxLook(ui::BoxVariant::tile);
            rowLook.text = ink;
            rowLook.hoverFill = Theme::color(Theme::kFieldFill);
            if (selected) {
                rowLook.fill = Theme::color(Theme::kSeed, 0.08);
                rowLook.border = ink;
                rowLook.borderWidth = 1.5;
                rowLook.hoverFill = Theme::color(Theme::kSeed, 0.12);
            }
            auto *row = new PaintedButton(QString(), rowLook);
            row->setObjectName(QStringLiteral("station_") + station);
            row->setAccessibleName(station);
            row->setCursor(Qt::PointingHandCursor);
            auto *rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(12, 9, 12, 9);
            rowLayout->setSpacing(8);
            rowLayout->addWidget(new ui::IconLabel(selected ? ui::Glyph::radioOn : ui::Glyph::circle, ink, 16));
            auto *name = new QLabel(station, row);
            ui::setTextLook(name, ui::TextRole::label, selected ? QFont::Bold : QFont::Medium, ink);
            rowLayout->addWidget(name, 1);
            // The button has no text of its own to size it, so its height is taken from the layout
            // inside it, plus 2 px. This has to come after the icon, the name and the margins are
            // set, since the hint is worked out from them.
            row->setFixedHeight(rowLayout->sizeHint().height() + 2);
            _choices.append(row);
            // The name is captured by value: the loop's reference is gone by the time anyone
            // clicks.
            connect(row, &QPushButton::clicked, this, [this, station] {
                if (_intent.isOpen())
                    return;
                _station = station;
                _rerender();
            });
            sl->addWidget(row);
        }
        _body->addWidget(stationBox);
    }

    // 5. What is chosen so far and "Start Upload".
    void _renderSummary(QWidget *host)
    {
        // Both lines repeat the fields the upload will send. The file line switches between a ring
        // and a tick, but the station line has its tick from the start, because the constructor
        // already chose one.
        const bool chosen = _fileName.has_value();
        auto *summary = box(host, QStringLiteral("summaryBox"), Theme::kBorder, Theme::kFieldFill);
        auto *ul = new QVBoxLayout(summary);
        // A summary line: a tick (or an open ring while nothing is chosen) and its text.
        auto summaryLine = [ul](ui::Glyph glyph, const QString &text, QRgb colour, const QString &name) {
            auto *line = new QHBoxLayout;
            line->setSpacing(8);
            line->addWidget(new ui::IconLabel(glyph, Theme::color(colour), 14));
            auto *words = ui::sizedLabel(text, ui::TextRole::label, colour);
            words->setObjectName(name);
            line->addWidget(words, 1);
            ul->addLayout(line);
        };
        summaryLine(chosen ? ui::Glyph::check : ui::Glyph::circle,
                    chosen ? QStringLiteral("File selected: ") + *_fileName : QStringLiteral("Select a CSV / Excel file to begin"),
                    chosen ? Theme::kGreen600 : Theme::kTextSecondary, QStringLiteral("summaryFileLine"));
        summaryLine(ui::Glyph::check, QStringLiteral("Kitchen station: ") + _station, Theme::kGreen600,
                    QStringLiteral("summaryStationLine"));
        auto *start = new ui::Button(_uploading ? QStringLiteral("Uploading...") : QStringLiteral("Start Upload"),
                                     ui::ButtonVariant::primary, ui::ButtonSize::large);
        if (!_uploading)
            start->setGlyph(ui::Glyph::upload);
        start->setObjectName(QStringLiteral("startUploadButton"));
        // Nothing can be sent without a file, and a running upload blocks a second one.
        // _startUpload makes the same two checks, as the disabled button only appears with the
        // next queued draw.
        start->setEnabled(chosen && !_uploading);
        start->setBusy(_uploading);
        connect(start, &QPushButton::clicked, this, [this] { _startUpload(); });
        // Replaced on each draw, since the button of the previous one went with the cleared body.
        // showOpenOutcome gets this pointer right after the sections are built.
        _start = start;
        ul->addWidget(start);
        _body->addWidget(summary);
    }

    // The chips wrap onto as many lines as the width asks for, with 6 px between them both ways.
    // An empty list gives back a host with nothing in it, which the caller can still add to its
    // layout.
    QWidget *_chips(const QStringList &names, QWidget *parent)
    {
        auto *host = new QWidget(parent);
        auto *layout = new ui::FlowLayout(host, 6, 6);
        // A chip a category or menu, painted rather than styled one by one.
        for (const auto &name : names) {
            PaintedLook chipLook = ui::tagLook(Theme::color(Theme::kWhite));
            chipLook.border = Theme::color(Theme::kBorder);
            chipLook.text = Theme::color(Theme::kTextPrimary);
            auto *chip = new PaintedLabel(name, chipLook, host);
            chip->setObjectName(QStringLiteral("existingChip"));
            // Names are typed by users, so they are shown letter for letter. Without this a label
            // may take a name such as "<b>Hot</b>" for rich text and show it as a bold word.
            chip->setTextFormat(Qt::PlainText);
            chip->setFont(ui::font(ui::TextRole::badge, QFont::DemiBold));
            ui::setBoxMargins(chip, {9, 3, 9, 3}); // a 1 px border and 2 × 8 px padding
            layout->addWidget(chip);
        }
        return host;
    }

    // Queues the draw for after the current handler returns. The handlers belong to widgets that
    // _render removes, so drawing at once would pull the sender out from under its own signal. If
    // this object is gone before the queued call runs, Qt drops it.
    void _rerender()
    {
        QMetaObject::invokeMethod(this, [this] { _render(); }, Qt::QueuedConnection);
    }

    // Started by a click that does not wait for it; the answer arrives in _takeFile. The three
    // extensions match those named in the drop zone, and the contents are asked for along with the
    // name, since the upload sends them.
    QCoro::Task<void> _pickFile()
    {
        // A file chosen after the sheet was closed is dropped.
        co_await awaitableConnect(
            engine::Channels::invoke(
                QString::fromLatin1(engine::channel::kFilePicker), QStringLiteral("pickFiles"),
                QVariantMap{{QStringLiteral("extensions"), QStringList{QStringLiteral("csv"), QStringLiteral("xlsx"), QStringLiteral("xls")}},
                            {QStringLiteral("allowMultiple"), false},
                            {QStringLiteral("withData"), true}}),
            this, [this](engine::ChannelReply reply) { _takeFile(reply); });
    }

    // Turns the picker's answer into the four file fields. A failure is told with its message, or
    // with its code if the message is empty, and in that case the file chosen earlier stays.
    void _takeFile(const engine::ChannelReply &reply)
    {
        if (!reply.ok()) {
            notice::error(QStringLiteral("Failed to select file: ") +
                                      (reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage));
            return;
        }
        const QVariantList files = reply.value.toList();
        // An empty list means nothing was picked, so an earlier choice is kept. The intent is
        // checked again although the click already did so, because an upload may have been sent
        // while the picker was open.
        if (files.isEmpty() || _intent.isOpen())
            return;
        const QVariantMap file = files.first().toMap();
        _fileName = file.value(QStringLiteral("name")).toString();
        _filePath = file.value(QStringLiteral("path")).toString();
        _fileBytes = file.value(QStringLiteral("bytes")).toByteArray();
        _fileSize = file.value(QStringLiteral("size")).toLongLong();
        _rerender();
    }

    // Sends the chosen file and station, and ends in one of two ways: success closes the sheet,
    // failure frees the button and leaves the choices for another try. A press without a file or
    // during an upload returns before anything is sent.
    QCoro::Task<void> _startUpload()
    {
        if (!_fileName || _uploading)
            co_return;
        // Set before the first suspension, so a second click that comes before the redraw already
        // finds it true and stops at the check above.
        _uploading = true;
        _rerender();
        // What came of it is said as it ends, whether or not the sheet is still open.
        auto importing = toldInBackendWords(_menu.bulkImportMenuItemsApi(_fileBytes.value_or(QByteArray()), *_fileName,
                                                                         _filePath.value_or(QString()), _station,
                                                                         _intent),
                                            QStringLiteral("Menu items imported successfully!"));
        // This state belongs to the sheet: while it is here, so is the sheet.
        co_await awaitableConnect(std::move(importing), this, [this](const Result<QString> &imported) {
            const bool ok = imported.has_value();
            // A sheet that is already closed has nothing to close or redraw, so the result is
            // dropped here. The user has been told of it by the wrapper around the import, not by
            // this handler.
            if (!_sheet->isVisible())
                return;
            if (ok) {
                _sheet->done(1);
                return;
            }
            // Only the busy state is undone. The file, the station and the intent stay, so the
            // next press sends the same upload, and _render shows whether its outcome is still
            // open.
            _uploading = false;
            _rerender();
        });
    }

    MenuSideSheet *_sheet;
    MenuStore &_menu;
    QVBoxLayout *_body = nullptr;
    // Having a value is what "a file is chosen" means throughout this class. The path, bytes and
    // size below are set and cleared with it and are read with fallbacks.
    std::optional<QString> _fileName;
    std::optional<QString> _filePath;
    std::optional<QByteArray> _fileBytes;
    std::optional<qint64> _fileSize;
    // True from the press until a failure is reported. Success does not reset it, since the sheet
    // closes then.
    bool _uploading = false;
    QString _station;
    // The sheet's one upload, from its opening to its close.
    WriteIntent _intent;
    // What the user chose the upload with (the file, the station), locked
    // while its outcome is unknown; the button that sends it.
    QList<QWidget *> _choices;
    QPushButton *_start = nullptr;
    // Whether the last draw showed the outcome as open, so that _render knows when there is
    // something to take back.
    bool _openShown = false;
};

// "Add Menu Item" with its "Item Creation" badge, the subtitle under them.
QVBoxLayout *pageTitles()
{
    // The layout is returned without a parent; the header takes it in, and with it the labels made
    // here.
    auto *titles = new QVBoxLayout;
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(ui::sizedLabel(QStringLiteral("Add Menu Item"), ui::TextRole::headline, Theme::kTextPrimary));
    auto *badge = new PaintedLabel(QStringLiteral("Item Creation"), ui::tintLook(Theme::kSeed));
    badge->setFont(ui::font(ui::TextRole::badge));
    badge->setContentsMargins(9, 3, 9, 3);
    titleRow->addWidget(badge);
    titleRow->addStretch();
    titles->addLayout(titleRow);
    auto *subtitle = ui::sizedLabel(QStringLiteral("Configure dish details, portions, pricing & menu assignment"), ui::TextRole::label, QFont::Medium,
                           Theme::kTextSecondary);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    return titles;
}

} // namespace

// ===========================================================================

RestaurantMenusView::RestaurantMenusView(PosStore &pos, MenuStore &menu, OutletStore &outlet, SessionStore &session,
                                         NavigationStore &navigation, QWidget *parent)
    : QWidget(parent), _pos(pos), _menu(menu), _outlet(outlet), _session(session), _navigation(navigation)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *page = new QWidget;
    page->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 20, 20, 40);
    layout->setSpacing(18);
    // A pull at the top of the page (the wheel or a drag down) reloads the
    // dishes.
    MenuStore *menuStore = &_menu;
    // The callback captures the store and not the page, so a reload that is still running does not
    // reach back into this view. The refresh lasts until the awaited fetch ends.
    _scroll = new RefreshScrollArea(page, {.bottomPadding = 0, .onRefresh = [menuStore]() -> QCoro::Task<void> {
                                              co_await menuStore->fetchMenuItemsApi(false);
                                          }});
    outer->addWidget(_scroll);

    layout->addLayout(_buildHeader());

    // The form gets a layout of its own, so _resetForm can swap it without knowing its place on
    // the page. It must exist before the first _resetForm, and the stretch below it keeps a short
    // form at the top.
    _formHost = new QVBoxLayout;
    layout->addLayout(_formHost);
    layout->addStretch();
    _resetForm();

    // The returned notifier keeps the registration alive, so it is stored with the view; dropped,
    // it would end the updates at once.
    _notifiers.push_back(_pos.menuItems.addNotifier([self = QPointer(this)] {
        if (self)
            self->_updateViewItems();
    }));
    // A notifier reports later changes only, so the count the store already holds is written here.
    // The header must be built by now, because this sets the text of its button.
    _updateViewItems();
    _menu.fetchMenuItemsApi(false); // not awaited
    // Shown again by the shell: a blank form (a new one loads its taxes and
    // platforms, as on an opening) at the top of the page, the dishes
    // reloaded.
    setPageRevisit(this, [this] {
        _resetForm();
        _scroll->verticalScrollBar()->setValue(0);
        _menu.fetchMenuItemsApi(false);
    });
}

RestaurantMenusView::~RestaurantMenusView() = default;

// The title with its badge and subtitle; View Items, Bulk Upload and Add Menu.
QHBoxLayout *RestaurantMenusView::_buildHeader()
{
    // Only the titles take stretch, which pushes the three buttons to the right. "View Items" is
    // made with an empty text, which _updateViewItems fills in once the constructor gets that far.
    auto *header = new QHBoxLayout;
    header->addLayout(pageTitles(), 1);
    _viewItems = ui::button(QString(), ui::ButtonVariant::outline, std::nullopt, QStringLiteral("viewItemsButton"));
    connect(_viewItems, &QPushButton::clicked, this, [this] { _openCatalogue(); });
    auto *bulk = ui::button(QStringLiteral("Bulk Upload"), ui::ButtonVariant::outline, std::nullopt, QStringLiteral("bulkUploadButton"));
    connect(bulk, &QPushButton::clicked, this, [this] { _showBulkUploadModal(); });
    auto *addMenu = ui::button(QStringLiteral("Add Menu"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("addMenuButton"));
    connect(addMenu, &QPushButton::clicked, this, [this] { _showAddMenuDialog(); });
    header->addWidget(_viewItems, 0, Qt::AlignTop);
    header->addWidget(bulk, 0, Qt::AlignTop);
    header->addWidget(addMenu, 0, Qt::AlignTop);
    return header;
}

// The unit is KB at any size, with one decimal: 1536 bytes give "1.5 KB", 0 gives "0.0 KB" and
// 5242880 gives "5120.0 KB", each followed by the hint to click.
QString RestaurantMenusView::fileSizeText(qint64 bytes)
{
    return QStringLiteral("%1 KB • Click to change").arg(QString::number(double(bytes) / 1024.0, 'f', 1));
}

// Shared by the dialog's first label and its change of language, so both read alike: "English"
// gives "Menu Name (English) *".
QString RestaurantMenusView::menuNameLabel(const QString &languageLabel)
{
    return QStringLiteral("Menu Name (%1) *").arg(languageLabel);
}

// Counts the POS store's dishes, the list the notifier in the constructor watches. An empty list
// shows as "View Items (0)".
void RestaurantMenusView::_updateViewItems()
{
    _viewItems->setText(QStringLiteral("View Items (%1)").arg(_pos.menuItems.value().size()));
}

// Replaces the form with a new one instead of clearing its fields, so nothing typed or loaded by
// the old one carries over. It runs at the opening, on each return to the page and after each dish
// saved.
void RestaurantMenusView::_resetForm()
{
    ++_formKey;
    if (_form) {
        // The old form leaves the layout before it is discarded, so the new one does not share the
        // space with it in the meantime.
        _formHost->removeWidget(_form);
        ui::discardWidget(_form);
    }
    QPointer<RestaurantMenusView> self(this);
    NavigationStore *navigation = &_navigation;
    _form = new RestaurantCreateMenuItemView(
        _pos, _menu, _outlet, _session, [navigation] { navigation->closeMenuSubView(); },
        [self](const RestaurantMenuItem &item) {
            // The notice comes before the check of the page, so the user hears of a saved dish
            // even if the page has gone by then.
            notice::success(QStringLiteral("Dish \"%1\" added successfully").arg(item.name));
            if (self)
                QMetaObject::invokeMethod(self, [self] {
                    if (self)
                        self->_resetForm();
                }, Qt::QueuedConnection);
        });
    _form->setObjectName(QStringLiteral("createMenuItemView"));
    // The number grows with each reset, so one form can be told from the next although they share
    // an object name.
    _form->setProperty("formKey", _formKey);
    _formHost->addWidget(_form);
}

// With a home controller registered, each press builds a new catalogue and hands it over. Without
// one, the navigation store is asked to open the sub view instead, and no widget is made here.
void RestaurantMenusView::_openCatalogue()
{
    if (auto *home = Get::find<MainHomeController>()) {
        home->navigateToContent(
            new RestaurantMenuView(_pos, _menu, _outlet, _session));
        return;
    }
    _navigation.openMenuSubView(8);
}

// Goes through the scroll area rather than the store, so a refresh from code runs the same
// callback as a pull and isRefreshing reports it.
void RestaurantMenusView::refresh()
{
    _scroll->triggerRefresh();
}

bool RestaurantMenusView::isRefreshing() const
{
    return _scroll->isRefreshing();
}

namespace {

// Everything is taken by value, because the click handler that starts this returns while the
// request is still running. The lambda's references point at these parameters, which live in the
// coroutine until it ends. The dialog and the button are guarded pointers, as either may be closed
// and deleted meanwhile.
QCoro::Task<void> saveMenu(QPointer<OverlayDialog> dialog, QPointer<QPushButton> button,
                           MenuStore *menu, QString name, QString timing, WriteIntent intent)
{
    co_await DialogRequest::run(dialog, button, intent, [&] {
        return toldOutcome(menu->createMenuApi(name, timing, intent),
                           QStringLiteral("Menu \"%1\" created successfully").arg(name));
    });
}

} // namespace

void RestaurantMenusView::_showAddMenuDialog()
{
    // Checked before anything is built, so a user without the right to create menus gets no dialog
    // at all.
    if (!enforcePermission(_session, this, AccessAction::createMenu))
        return;
    auto *dialog = new OverlayDialog(this, {.barrierDismissible = true, .minCardWidth = 300, .maxCardWidth = 488, .widthFactor = 0.92});
    dialog->setObjectName(QStringLiteral("addMenuDialog"));
    auto *layout = dialog->cardLayout();
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new ui::IconLabel(ui::Glyph::cutlery, QColor(Theme::kSeed), 22));
    titleRow->addWidget(ui::sizedLabel(QStringLiteral("Add Menu"), ui::TextRole::sheetTitle, Theme::kTextPrimary), 1);
    layout->addLayout(titleRow);
    auto *help = ui::sizedLabel(QStringLiteral("Set dining slot or category menu (e.g. Breakfast, Lunch, Dinner, Rooftop Bar)."), ui::TextRole::label,
                       QFont::Normal, Theme::kTextSecondary);
    help->setWordWrap(true);
    layout->addWidget(help);
    layout->addWidget(menuFieldLabel(QStringLiteral("Select Language")));
    auto *language = formPicker(QStringLiteral("languagePicker"));
    language->setMinimumHeight(40);
    for (const auto &[code, text] : _menu.languages)
        language->addItem(text, code);
    // Each entry carries its code as data beside the text shown, so the default is found by code
    // and does not depend on order or wording. Were "en" not in the list, findData would give -1
    // and nothing would be selected.
    language->setCurrentIndex(language->findData(QStringLiteral("en")));
    layout->addWidget(language);
    auto *nameLabel = menuFieldLabel(menuNameLabel(language->currentText()));
    nameLabel->setObjectName(QStringLiteral("menuNameLabel"));
    layout->addWidget(nameLabel);
    auto *name = menuLineEdit(QStringLiteral("e.g. Executive Lunch Combos"), QStringLiteral("menuNameField"));
    layout->addWidget(name);
    layout->addWidget(menuFieldLabel(QStringLiteral("Operating Timing")));
    auto *timing = menuLineEdit(QStringLiteral("11:00 AM - 11:30 PM"), QStringLiteral("timingField"));
    timing->setText(QStringLiteral("10:00 AM - 11:00 PM"));
    layout->addWidget(timing);
    // Connected after the default language is set, so the first label text is written directly
    // above and this handles later changes. With the label as context, the connection ends when
    // the label does.
    connect(language, &QComboBox::currentIndexChanged, nameLabel,
            [nameLabel, language] { nameLabel->setText(menuNameLabel(language->currentText())); });
    auto *save = ui::addDialogButtons(dialog, QStringLiteral("Cancel"), QStringLiteral("cancelButton"),
                                             QStringLiteral("Save Menu"), QStringLiteral("saveMenuButton"));
    QPointer<OverlayDialog> guard(dialog);
    QPointer<QPushButton> saveButton(save);
    MenuStore *menu = &_menu;
    // The intent is made once, as the dialog is built, so each press in this dialog passes on the
    // same one, while a newly opened dialog starts with its own. The two fields are plain
    // pointers, which holds because the connection ends with the dialog they sit in.
    connect(save, &QPushButton::clicked, dialog, [guard, saveButton, menu, name, timing, intent = WriteIntent()] {
        const QString menuName = name->text().trimmed();
        // The name is trimmed first, so one of spaces only counts as empty. The dialog then stays
        // open and no request is sent.
        if (menuName.isEmpty()) {
            notice::error(QStringLiteral("Please enter a valid menu name"));
            return;
        }
        // The dialog stays, with what was typed, until the backend accepted.
        saveMenu(guard, saveButton, menu, menuName, timing->text().trimmed(), intent);
    });
    dialog->openAndWait();
}

// Asks for the right to create dishes, not menus as the other dialog does, because the sheet's
// upload imports dishes.
void RestaurantMenusView::_showBulkUploadModal()
{
    if (!enforcePermission(_session, this, AccessAction::createMenuItem))
        return;
    // Wide hosts get a sheet of 520 px and narrow ones 96% of their width, rounded down: 1200
    // gives 520, and 500 gives 480.
    auto *sheet = new MenuSideSheet(this, true, [](int w) { return w > 520 ? 520 : int(w * 0.96); });
    sheet->setObjectName(QStringLiteral("bulkUploadSheet"));
    sheet->setSlideIn(true);
    // No pointer is kept, as the sheet owns the object through its parent. It is made before the
    // sheet opens, so the body is already filled when it slides in.
    new BulkUploadState(sheet, _menu);
    sheet->openAndWait();
}

} // namespace dinevo
