/*
 * Shows the outlet's invoice templates as a grid of picture cards, marks the active one, and lets
 * the user search, preview and activate them. The list, the active id and the loading flag live in
 * OutletStore; the view changes none of them itself, but asks the store and redraws when those
 * properties notify. Store changes, typing and resizing all go through _scheduleRebuild to
 * _rebuild, which remakes the pill and the body while the top bar's controls stay alive.
 * Activation, from a card or from the preview, runs through _handleSelectTemplate, and
 * _activatingId remembers which card shows the ring until the request ends.
 */
#include "restaurant/views/settings/restaurant_invoice_templates_view.h"

#include "platform/image_loader.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/views/settings/outlet_parts.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/screen_load.h"
#include "widgets/ui/looks.h"
#include "widgets/elided_label.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/icon_button.h"
#include "widgets/overlay_dialog.h"
#include "widgets/refresh_scroll_area.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/list_table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace dinevo {

namespace {

// A preview picture: a ring while it loads, the picture fitted whole with
// rounded corners, or the fallback when it cannot be loaded. With zoom on,
// the wheel zooms and a drag pans.
class TemplatePicture : public QWidget {
public:
    // Builds three stacked pages (ring, canvas, fallback) and starts the load at once; the
    // callback then picks the page to show. The size comes from whoever places the widget, since
    // the picture is fitted at paint time.
    TemplatePicture(const QString &address, bool zoomable, QWidget *parent) : QWidget(parent), _zoomable(zoomable)
    {
        setObjectName(QStringLiteral("templatePicture"));
        auto *stack = new QStackedLayout(this);
        _ring = new QWidget(this);
        auto *ringLayout = new QVBoxLayout(_ring);
        ringLayout->addWidget(new SpinnerRing(Theme::color(Theme::kPrimary), 20, 2.2, _ring), 0, Qt::AlignCenter);
        _canvas = new QWidget(this);
        // The canvas draws nothing itself. The picture is painted by TemplatePicture underneath
        // it, so the canvas only has to uncover that and let the mouse through.
        _canvas->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        _fallback = new QWidget(this);
        _fallback->setObjectName(QStringLiteral("imageFallback"));
        auto *fb = new QVBoxLayout(_fallback);
        fb->setAlignment(Qt::AlignCenter);
        auto *fbBox = new PaintedBox({.fill = Theme::color(Theme::kFieldFill), .radius = Theme::kRadiusControl}, _fallback);
        fbBox->setObjectName(QStringLiteral("imageFallbackBox"));
        fbBox->setFixedHeight(140);
        auto *fbColumn = new QVBoxLayout(fbBox);
        fbColumn->setAlignment(Qt::AlignCenter);
        fbColumn->addWidget(new ui::IconLabel(ui::Glyph::receipt, Theme::color(Theme::kTextMuted), 30, fbBox), 0,
                            Qt::AlignHCenter);
        fbColumn->addWidget(ui::sizedLabel(QStringLiteral("Invoice Preview"), ui::TextRole::caption, QFont::DemiBold, Theme::kTextMuted, fbBox),
                            0, Qt::AlignHCenter);
        fb->addWidget(fbBox);
        // The first page added to a QStackedLayout becomes the current one, so the ring shows
        // until the callback switches pages.
        stack->addWidget(_ring);
        stack->addWidget(_canvas);
        stack->addWidget(_fallback);
        // Set before the load starts, because the callback uses _stack and must find it whenever
        // it runs.
        _stack = stack;
        // The picture may be deleted while its image is still loading, for example when a rebuild
        // replaces the cards. The QPointer turns null then, and the callback returns without
        // touching the dead widget.
        QPointer<TemplatePicture> self(this);
        ImageLoader::instance().load(address, this, [self](const QImage &image) {
            if (!self)
                return;
            self->_image = image;
            // A null image is how a failed load shows itself here, and it selects the fallback
            // page.
            self->_stack->setCurrentWidget(image.isNull() ? self->_fallback : self->_canvas);
            self->update();
        });
    }
    // Asks the stack rather than _image, because _image is null while loading as well as after a
    // failure.
    bool failed() const { return _stack->currentWidget() == _fallback; }

protected:
    // Fits the image into the widget, multiplies by the zoom, centres it and shifts it by the pan.
    // A 600x800 image in a 456x400 widget fits as 300x400 with its left edge at 78; at zoom 1.15
    // it becomes 345x460, with its left edge at 55.5 and its top at -30, so the overhang is
    // clipped.
    void paintEvent(QPaintEvent *) override
    {
        if (_image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF fitted = QSizeF(_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * _zoom;
        const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2) + _pan, fitted);
        // Two clips are intersected: the widget's rounded rectangle keeps a zoomed or panned
        // picture inside the frame, and the picture's own rounded outline gives it round corners
        // when it is smaller than the widget.
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 10, 10);
        p.setClipPath(clip);
        QPainterPath shape;
        shape.addRoundedRect(target, 8, 8);
        p.setClipPath(shape, Qt::IntersectClip);
        p.drawImage(target, _image);
    }
    void wheelEvent(QWheelEvent *event) override
    {
        // Without zoom the event goes to QWidget, which ignores it, so the wheel can still scroll
        // what lies around the picture.
        if (!_zoomable)
            return QWidget::wheelEvent(event);
        // Each step multiplies or divides by 1.15 and the result stays between 1.0 and 4.0. From
        // 1.0, the ninth step up gives about 3.52 and the tenth is cut to 4.0.
        _zoom = std::clamp(_zoom * (event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15), 1.0, 4.0);
        // The exact comparison works because the clamp returns its lower bound itself. Back at
        // fitted size the pan is dropped; otherwise the picture would stay off centre, and
        // dragging is off at that zoom.
        if (_zoom == 1.0)
            _pan = {};
        update();
        event->accept();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // The starting point for the first drag step; without it the first move would jump by the
        // distance from an older position.
        _last = event->position();
        QWidget::mousePressEvent(event);
    }
    // Pans by the distance since the previous event, so _last must advance with each step. A press
    // at (100, 100) followed by moves to (110, 105) and (115, 105) adds (10, 5) and then (5, 0).
    // Mouse tracking is off by default, so moves arrive only while a button is held.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (_zoomable && _zoom > 1.0) {
            _pan += event->position() - _last;
            _last = event->position();
            update();
        }
    }

private:
    bool _zoomable;
    QImage _image;
    qreal _zoom = 1.0;
    // Offset from the centred position in widget pixels, added after the zoom and therefore not
    // scaled by it.
    QPointF _pan;
    QPointF _last;
    QStackedLayout *_stack = nullptr;
    QWidget *_ring = nullptr;
    QWidget *_canvas = nullptr;
    QWidget *_fallback = nullptr;
};

// A card that opens its preview when tapped outside its button.
class TemplateCard : public PaintedBox {
public:
    using PaintedBox::PaintedBox;
    // May be left empty; a tap then does nothing.
    std::function<void()> onTap;

protected:
    // Acts on release, and only if the pointer is still over the card, so a press can be cancelled
    // by sliding off. The "Use" button handles its own clicks, which is why they do not open the
    // preview as well.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
            onTap();
    }
};

// The active template gets a filled tag with a check and "ACTIVE"; the others get a pale tag with
// an empty circle and the template's id. The caller places the returned box.
QWidget *tag(bool active, const QString &id, QWidget *parent)
{
    auto *box = new PaintedBox(active ? ui::tagLook(Theme::color(Theme::kTextPrimary))
                                      : PaintedLook{.fill = Theme::color(Theme::kSurface, 0.92),
                                                    .border = Theme::color(Theme::kBorder),
                                                    .radius = Theme::kRadiusSmall},
                               parent);
    box->setObjectName(QStringLiteral("templateTag"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(6, 2, 8, 2);
    row->setSpacing(4);
    if (active)
        row->addWidget(new ui::IconLabel(ui::Glyph::check, Theme::color(Theme::kWhite), 11, box));
    else {
        auto *circle = new PaintedBox({.border = Theme::color(Theme::kTextSecondary), .borderWidth = 1.4, .radius = Theme::kRadiusRound}, box);
        circle->setFixedSize(9, 9);
        row->addWidget(circle);
    }
    auto *text = ui::sizedLabel(active ? QStringLiteral("ACTIVE") : id, ui::TextRole::micro,
                               active ? Theme::kOnPrimary : Theme::kTextBody, box);
    text->setObjectName(QStringLiteral("templateTagText"));
    row->addWidget(text);
    return box;
}

// The card's picture with the active or inactive tag and the full-screen sign.
QWidget *templatePictureArea(const RestaurantInvoiceTemplate &t, bool active, QWidget *card)
{
    // Picture, tag and sign share one grid so that they overlap: the picture spans all four cells,
    // the tag sits in the top left cell and the sign in the top right one. The picture is added
    // first and so lies beneath the other two.
    auto *pictureArea = new QWidget(card);
    auto *overlay = new QGridLayout(pictureArea);
    overlay->setContentsMargins(0, 0, 0, 0);
    auto *picture = new TemplatePicture(t.imageUrl, false, pictureArea);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    overlay->addWidget(picture, 0, 0, 2, 2);
    overlay->addWidget(tag(active, t.id, pictureArea), 0, 0, Qt::AlignLeft | Qt::AlignTop);
    auto *full = new PaintedBox(ui::dotLook(Theme::color(Theme::kSlate, 0.55)), pictureArea);
    full->setObjectName(QStringLiteral("fullScreenSign"));
    full->setFixedSize(24, 24);
    auto *fullLayout = new QVBoxLayout(full);
    fullLayout->setContentsMargins(0, 0, 0, 0);
    fullLayout->addWidget(new ui::IconLabel(ui::Glyph::external, Theme::color(Theme::kWhite), 12, full), 0, Qt::AlignCenter);
    overlay->addWidget(full, 0, 1, Qt::AlignRight | Qt::AlignTop);
    // The lower row takes the stretch, which leaves the upper row for the tag and the sign.
    overlay->setRowStretch(1, 1);
    // Lets presses on the picture, the tag and the sign fall through to the card, whose release
    // handler opens the preview.
    pictureArea->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    return pictureArea;
}

// The preview's header: the glyph, the template's name, "ACTIVE" on the
// active one and the round close button (in *closeButton).
QHBoxLayout *previewHeader(OverlayDialog *dialog, const RestaurantInvoiceTemplate &t, bool active, QPushButton **closeButton)
{
    auto *header = new QHBoxLayout;
    header->setContentsMargins(18, 14, 12, 12);
    header->setSpacing(8);
    header->addWidget(new ui::IconLabel(ui::Glyph::receipt, Theme::color(Theme::kPrimary), 18, dialog->card()));
    auto *name = new ElidedLabel(t.name, dialog->card());
    name->setObjectName(QStringLiteral("previewName"));
    name->setFont(ui::font(ui::TextRole::amount));
    name->setColor(Theme::color(Theme::kTextPrimary));
    // The name takes the spare width, which pushes the tag and the close button to the right edge;
    // ElidedLabel cuts a long name.
    header->addWidget(name, 1);
    if (active)
        header->addWidget(ui::pill(QStringLiteral("ACTIVE"),
                                   ui::pillLook(Theme::kOnPrimary, Theme::kTextPrimary),
                                   QStringLiteral("previewActiveTag"), dialog->card()));
    auto *close = new PaintedButton(QString(), {.fill = Theme::color(Theme::kFieldFill), .radius = Theme::kRadiusRound}, dialog->card());
    close->setObjectName(QStringLiteral("previewClose"));
    close->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextBody), 16));
    close->setIconSize(QSize(16, 16));
    close->setFixedSize(32, 32);
    header->addWidget(close);
    *closeButton = close;
    return header;
}

// Carries the row together with its two buttons, because the caller must both place the row and
// connect the clicks. Nothing is connected yet when it is returned.
struct PreviewButtons {
    QHBoxLayout *row;
    QPushButton *close;
    QPushButton *setActive;
};

// "Close" and "Set Active" ("Current Active", off, on the active template).
PreviewButtons previewButtons(bool active)
{
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 12, 16, 14);
    buttons->setSpacing(10);
    auto *closeButton = ui::button(QStringLiteral("Close"),
                                   ui::ButtonVariant::outline, std::nullopt, QStringLiteral("previewCloseButton"));
    closeButton->setFont(ui::font(ui::TextRole::strong));
    auto *setActive = ui::button(active ? QStringLiteral("Current Active") : QStringLiteral("Set Active"),
                                 ui::ButtonVariant::primary, std::nullopt, QStringLiteral("previewSetActive"));
    setActive->setFont(ui::font(ui::TextRole::strong));
    // Switched off on the active template, so the preview cannot ask to activate what is active
    // already.
    setActive->setEnabled(!active);
    buttons->addWidget(closeButton, 1);
    buttons->addWidget(setActive, 1);
    return {buttons, closeButton, setActive};
}

} // namespace

// Builds the page once, then subscribes to the store. The store is held by reference and must
// outlive the view. The top bar and _body have to exist before _arrangeTopBar and _rebuild run at
// the end, since both work on them.
RestaurantInvoiceTemplatesView::RestaurantInvoiceTemplatesView(OutletStore &outlet, QWidget *parent)
    : QWidget(parent), _outlet(outlet)
{
    setObjectName(QStringLiteral("RestaurantInvoiceTemplatesView"));

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("invoiceTemplatesPage"));
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(20, 16, 20, 0);
    pageColumn->setSpacing(14);

    pageColumn->addWidget(_buildTopBar(page));

    auto *bodyBox = new QWidget(page);
    bodyBox->setObjectName(QStringLiteral("templatesBody"));
    _body = new QVBoxLayout(bodyBox);
    _body->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(bodyBox);
    pageColumn->addStretch(1);

    // The refresh handler captures the store rather than the view, as it needs nothing else; the
    // redraw comes through the notifiers below.
    OutletStore *store = &_outlet;
    _scroll = new RefreshScrollArea(page, {.bottomPadding = 30, .alwaysScrollable = true, .onRefresh = [store]() -> QCoro::Task<void> {
                                               co_await store->fetchInvoiceTemplates({.showLoading = false});
                                           }});
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(_scroll);

    // The three properties share one handler. Each returned notifier is kept in _notifiers because
    // a QPropertyNotifier unsubscribes when it is destroyed.
    auto mark = [this] { _scheduleRebuild(); };
    _notifiers.push_back(_outlet.invoiceTemplates.addNotifier(mark));
    _notifiers.push_back(_outlet.activeInvoiceTemplate.addNotifier(mark));
    _notifiers.push_back(_outlet.isInvoiceTemplatesLoading.addNotifier(mark));
    // Called directly, so the view already has its rows and its body before it is first shown.
    _arrangeTopBar();
    _rebuild();
}

// Creates the bar's controls as children of _topBar but puts none of them in a row; _arrangeTopBar
// does that for the current width.
QWidget *RestaurantInvoiceTemplatesView::_buildTopBar(QWidget *page)
{
    _topBar = ui::borderedBox(16, page);
    _topBar->setObjectName(QStringLiteral("templatesTopBar"));
    _topColumn = new QVBoxLayout(_topBar);
    _topColumn->setContentsMargins(14, 10, 14, 10);
    _topColumn->setSpacing(10);
    _iconTile = new PaintedBox(ui::tileLook(Theme::color(Theme::kPrimaryContainer)), _topBar);
    _iconTile->setObjectName(QStringLiteral("templatesIconTile"));
    _iconTile->setFixedSize(34, 34);
    auto *tileLayout = new QVBoxLayout(_iconTile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(new ui::IconLabel(ui::Glyph::receipt, Theme::color(Theme::kPrimary), 18, _iconTile), 0,
                          Qt::AlignCenter);
    _title = ui::sizedLabel(QStringLiteral("Invoice Templates"), ui::TextRole::subhead, Theme::kTextPrimary, _topBar);
    _title->setObjectName(QStringLiteral("templatesTitle"));
    // A lasting holder for the pill: the box keeps its place in the bar while _rebuildActivePill
    // replaces what is inside. That method uses this box's layout, so the layout must be set here.
    _pillBox = new QWidget(_topBar);
    auto *pillRow = new QHBoxLayout(_pillBox);
    pillRow->setContentsMargins(0, 0, 0, 0);
    _buildSearchBox();
    _buildRefreshButton();
    return _topBar;
}

// The text field feeds _searchText, which _rebuildBody uses to filter the loaded list; typing
// sends no request.
void RestaurantInvoiceTemplatesView::_buildSearchBox()
{
    _searchBox = new PaintedBox(
        ui::boxLook(ui::BoxVariant::well), _topBar);
    _searchBox->setObjectName(QStringLiteral("templatesSearchBox"));
    _searchBox->setFixedHeight(34);
    auto *searchRow = new QHBoxLayout(_searchBox);
    searchRow->setContentsMargins(10, 0, 6, 0);
    searchRow->setSpacing(6);
    searchRow->addWidget(new ui::IconLabel(ui::Glyph::search, Theme::color(Theme::kTextSecondary), 14, _searchBox));
    _search = new QLineEdit(_searchBox);
    _search->setObjectName(QStringLiteral("templatesSearch"));
    _search->setPlaceholderText(QStringLiteral("Search templates..."));
    // A bare field: the box around it draws the outline.
    ui::FieldLook bare;
    bare.fill = Qt::transparent;
    bare.border = Qt::transparent;
    bare.focusBorder = Qt::transparent;
    bare.borderWidth = 0;
    bare.radius = Theme::kRadiusNone;
    bare.padding = 0;
    ui::styleLineEdit(_search, bare);
    _search->setFont(ui::font(ui::TextRole::label, QFont::Normal));
    searchRow->addWidget(_search, 1);
    _clearSearch = new ui::IconButton(QSize(22, 22), ui::iconButtonLook(ui::IconButtonVariant::onLight), _searchBox);
    _clearSearch->setObjectName(QStringLiteral("templatesSearchClear"));
    _clearSearch->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextSecondary), 14));
    _clearSearch->setIconSize(QSize(14, 14));
    // The field starts empty, so there is nothing to clear yet; the text handler shows the button
    // once there is.
    _clearSearch->hide();
    searchRow->addWidget(_clearSearch);
    connect(_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        _searchText = text;
        _clearSearch->setVisible(!text.isEmpty());
        _scheduleRebuild();
    });
    // Clearing the field emits textChanged, so the handler above resets _searchText, hides this
    // button and schedules the rebuild.
    connect(_clearSearch, &QPushButton::clicked, this, [this] { _search->clear(); });
}

void RestaurantInvoiceTemplatesView::_buildRefreshButton()
{
    _refresh = new PaintedButton(
        QString(), ui::boxLook(ui::BoxVariant::well), _topBar);
    _refresh->setObjectName(QStringLiteral("templatesRefresh"));
    _refresh->setToolTip(QStringLiteral("Refresh"));
    _refresh->setIcon(ui::icon(ui::Glyph::refresh, Theme::color(Theme::kTextBody), 16));
    _refresh->setIconSize(QSize(16, 16));
    _refresh->setFixedSize(34, 34);
    connect(_refresh, &QPushButton::clicked, this, [this] { _load(true); });
}

RestaurantInvoiceTemplatesView::~RestaurantInvoiceTemplatesView() = default;

// Takes the width inside the page margins, not the width of the view. The limits belong to the
// larger count: 549 gives 2 columns, 550 gives 3, 850 gives 4 and 1200 gives 5.
int RestaurantInvoiceTemplatesView::columnsForWidth(int width)
{
    if (width < 550)
        return 2;
    if (width < 850)
        return 3;
    if (width < 1200)
        return 4;
    return 5;
}

// Matches the trimmed search without regard to case anywhere in the name or the id, and keeps the
// order of the list. A search of nothing but spaces counts as empty and returns the whole list.
QList<RestaurantInvoiceTemplate> RestaurantInvoiceTemplatesView::filterTemplates(
    const QList<RestaurantInvoiceTemplate> &templates, const QString &search)
{
    const QString query = search.trimmed().toLower();
    if (query.isEmpty())
        return templates;
    QList<RestaurantInvoiceTemplate> shown;
    for (const auto &t : templates)
        if (t.name.toLower().contains(query) || t.id.toLower().contains(query))
            shown.append(t);
    return shown;
}

// Either sign is enough: the template's own flag or the store's active id. Cards, preview and
// _handleSelectTemplate all ask here, so they apply the same rule.
bool RestaurantInvoiceTemplatesView::isActive(const RestaurantInvoiceTemplate &t) const
{
    return t.isSelected || t.id == _outlet.activeInvoiceTemplate.value();
}

// Starts the fetch and does not wait for it; the result reaches the view through the store's
// notifiers.
void RestaurantInvoiceTemplatesView::_load(bool showLoading)
{
    _outlet.fetchInvoiceTemplates({.showLoading = showLoading});
}

void RestaurantInvoiceTemplatesView::showEvent(QShowEvent *event)
{
    // The constructor starts no fetch; the first one is left to this point, with _firstShown
    // holding the state for it.
    QWidget::showEvent(event);
    ui::loadOnFirstShow(this, _firstShown, [this] { _load(true); });
}

void RestaurantInvoiceTemplatesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The 40 is the page's left and right margin of 20 each, so a view 690 wide has 650 available
    // and is the narrowest that gets the wide bar.
    const int available = width() - 40;
    // The bar is rearranged only when the width crosses the limit, but the cards are remade on
    // each resize because their size follows the width.
    if ((available >= 650) != _wide)
        _arrangeTopBar();
    _scheduleRebuild();
}

// Puts the existing controls in one row when wide, or in two rows with the search box below when
// narrow. It can run again at any time, since the old rows are released first and it undoes what
// the other arrangement set.
void RestaurantInvoiceTemplatesView::_arrangeTopBar()
{
    _wide = width() - 40 >= 650;
    // The controls stay; only their rows change.
    ui::releaseLayout(_topColumn);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(_iconTile);
    if (_wide) {
        row->addWidget(_title);
        row->addWidget(_pillBox);
        row->addStretch(1);
        _searchBox->setFixedWidth(240);
        row->addWidget(_searchBox);
        row->addWidget(_refresh);
        // Needed because the narrow arrangement hides the button.
        _refresh->show();
        _topColumn->addLayout(row);
    } else {
        row->addWidget(_title, 1);
        row->addWidget(_pillBox);
        // The narrow bar has no room for the button; the scroll area's own refresh still works
        // there.
        _refresh->hide();
        _topColumn->addLayout(row);
        // The wide arrangement fixes the width at 240, which sets both minimum and maximum. Both
        // must be lifted here, or the box could not fill the second row.
        _searchBox->setMinimumWidth(0);
        _searchBox->setMaximumWidth(QWIDGETSIZE_MAX);
        auto *second = new QHBoxLayout;
        second->addWidget(_searchBox, 1);
        _topColumn->addLayout(second);
    }
}

// The way in for anything that changes during use. _handleSelectTemplate can run inside the click
// of a button that _rebuildBody clears away, so it must not call _rebuild directly.
void RestaurantInvoiceTemplatesView::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

// Remakes only what depends on the store and the search. The search field is left alone, so typing
// keeps its focus and cursor.
void RestaurantInvoiceTemplatesView::_rebuild()
{
    _rebuildActivePill();
    _rebuildBody();
}

// Goes by the store's active id alone and hides the holder when there is none, so no empty gap
// stays in the bar.
void RestaurantInvoiceTemplatesView::_rebuildActivePill()
{
    ui::clearLayout(_pillBox->layout());
    const QString activeId = _outlet.activeInvoiceTemplate.value();
    _pillBox->setVisible(!activeId.isEmpty());
    if (activeId.isEmpty())
        return;
    // The id stands in for the name while the list does not contain the active template, for
    // instance before it has loaded.
    QString name = activeId;
    for (const auto &t : _outlet.invoiceTemplates.value())
        if (t.id == activeId) {
            name = t.name;
            break;
        }
    auto *pill = new PaintedBox({.fill = Theme::color(Theme::kSuccessTint), .radius = Theme::kRadiusRound}, _pillBox);
    pill->setObjectName(QStringLiteral("activePill"));
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(6);
    auto *dot = new PaintedBox(ui::dotLook(Theme::color(Theme::kSuccess)), pill);
    dot->setFixedSize(7, 7);
    row->addWidget(dot);
    // A long name is cut on a narrow bar rather than widening the screen.
    auto *text = new ElidedLabel(QStringLiteral("Active: ") + name, pill);
    text->setObjectName(QStringLiteral("activePillText"));
    text->setFont(ui::font(ui::TextRole::caption, QFont::Bold));
    text->setColor(Theme::color(Theme::kSuccessDark));
    row->addWidget(text, 1);
    _pillBox->layout()->addWidget(pill);
}

// Chooses one of four bodies, and the order of the checks matters. The skeleton appears only while
// loading with nothing to show, so a refresh keeps the present cards on screen. An empty list is
// told apart from a search without matches, because only the first offers "Retry".
void RestaurantInvoiceTemplatesView::_rebuildBody()
{
    ui::clearLayout(_body);
    const QList<RestaurantInvoiceTemplate> templates = _outlet.invoiceTemplates.value();
    const bool loading = _outlet.isInvoiceTemplatesLoading.value();
    if (loading && templates.isEmpty()) {
        _body->addWidget(_buildLoadingSkeleton());
        return;
    }
    if (templates.isEmpty()) {
        _body->addWidget(_buildEmptyState());
        return;
    }
    const QList<RestaurantInvoiceTemplate> shown = filterTemplates(templates, _searchText);
    if (shown.isEmpty()) {
        _body->addWidget(_buildNoSearchResultState());
        return;
    }
    // The floor of 200 keeps the card size positive when the view is very narrow or has no real
    // size yet.
    const int available = qMax(200, width() - 40);
    _columns = columnsForWidth(available);
    // The gaps of 12 between the columns are taken off before dividing. A view 700 wide has 660
    // available, which gives 3 columns and cards of (660 - 24) / 3 = 212.
    const int cardWidth = (available - 12 * (_columns - 1)) / _columns;
    auto *gridBox = new QWidget;
    gridBox->setObjectName(QStringLiteral("templatesGrid"));
    auto *grid = new QGridLayout(gridBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Fills the grid row by row: with 3 columns, the card at index 4 goes to row 1, column 1.
    for (int i = 0; i < shown.size(); ++i)
        grid->addWidget(_buildTemplateCard(shown.at(i), cardWidth), i / _columns, i % _columns);
    _body->addWidget(gridBox);
}

// Eight placeholder cards laid out with the same columns, gaps and proportions as the real grid,
// so the page shifts little when the templates arrive.
QWidget *RestaurantInvoiceTemplatesView::_buildLoadingSkeleton()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("templatesSkeleton"));
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int available = qMax(200, width() - 40);
    const int columns = columnsForWidth(available);
    // Capped at 260, unlike the real cards. With 1160 available, 4 columns would give 281, so the
    // placeholder is 260 wide and 351 high.
    const int cardWidth = qMin(260, (available - 12 * (columns - 1)) / columns);
    for (int i = 0; i < 8; ++i) {
        auto *card = ui::borderedBox(14, box);
        card->setObjectName(QStringLiteral("skeletonCard"));
        card->setFixedSize(cardWidth, int(cardWidth / 0.74));
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(10, 10, 10, 10);
        column->addStretch(1);
        column->addWidget(new SpinnerRing(Theme::color(Theme::kTextMuted), 18, 2.0, card), 0, Qt::AlignCenter);
        column->addStretch(1);
        // Two bars stand where text will be, at two thirds and one third of the card's width: 173
        // and 86 for a card of 260.
        for (int w : {cardWidth * 2 / 3, cardWidth / 3}) {
            auto *bar = new PaintedBox(ui::dotLook(Theme::color(Theme::kBorder)), card);
            bar->setFixedSize(w, 9);
            column->addWidget(bar);
        }
        grid->addWidget(card, i / columns, i % columns);
    }
    return box;
}

// statePanel hands back the panel and, through the pointer, the column to fill. "Retry" starts the
// same load as the refresh button.
QWidget *RestaurantInvoiceTemplatesView::_buildEmptyState()
{
    QVBoxLayout *column = nullptr;
    auto *panel = outlet::statePanel(QStringLiteral("templatesEmptyState"), 260, 10, &column);
    column->addWidget(new ui::IconLabel(ui::Glyph::receipt, Theme::color(Theme::kTextMuted), 44, panel), 0,
                      Qt::AlignHCenter);
    column->addWidget(ui::sizedLabel(QStringLiteral("No Invoice Templates Found"), ui::TextRole::lead,
                                    Theme::kTextPrimary, panel),
                      0, Qt::AlignHCenter);
    auto *retry = ui::button(QStringLiteral("Retry"),
                             ui::ButtonVariant::primary, std::nullopt, QStringLiteral("templatesRetry"));
    retry->setFont(ui::font(ui::TextRole::strong));
    retry->setMinimumWidth(110);
    connect(retry, &QPushButton::clicked, this, [this] { _load(true); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    return panel;
}

// Quotes _searchText as typed, while the filter compares it trimmed and in lower case.
QWidget *RestaurantInvoiceTemplatesView::_buildNoSearchResultState()
{
    QVBoxLayout *column = nullptr;
    auto *panel = outlet::statePanel(QStringLiteral("templatesNoResult"), 200, 10, &column);
    column->addWidget(new ui::IconLabel(ui::Glyph::search, Theme::color(Theme::kTextMuted), 36, panel), 0,
                      Qt::AlignHCenter);
    auto *text = ui::sizedLabel(QStringLiteral("No templates match '") + _searchText + QStringLiteral("'"), ui::TextRole::body,
                               QFont::Bold, Theme::kTextSecondary, panel);
    text->setObjectName(QStringLiteral("noResultText"));
    column->addWidget(text, 0, Qt::AlignHCenter);
    return panel;
}

// Builds one card of a fixed size, with the whole surface opening the preview and the button
// activating the template. State is fixed at building time; a change of the active template shows
// through a rebuild, not by altering the card.
QWidget *RestaurantInvoiceTemplatesView::_buildTemplateCard(const RestaurantInvoiceTemplate &t, int width)
{
    const bool active = isActive(t);
    // The active template's card is outlined in the text's colour.
    auto *card = new TemplateCard({.fill = Theme::color(Theme::kSurface),
                                   .border = Theme::color(active ? Theme::kTextPrimary : Theme::kBorder),
                                   .borderWidth = active ? 1.6 : 1.0,
                                   .radius = Theme::kRadiusMedium});
    card->setObjectName(QStringLiteral("templateCard"));
    card->setProperty("templateId", t.id);
    card->setProperty("active", active);
    card->setCursor(Qt::PointingHandCursor);
    // Rounds the outline up to whole pixels: 1.6 gets a margin of 2 and 1.0 a margin of 1, so the
    // content does not cover the line.
    card->setContentsMargins(QMargins(1, 1, 1, 1) * (active ? 2 : 1)); // inside the outline
    // The height follows from the width at a ratio of 0.74, so a card 212 wide is 286 high.
    card->setFixedSize(width, int(width / 0.74));
    // The tap comes long after this method returns, and t refers to an entry of a list local to
    // _rebuildBody. Capturing a copy keeps the handler valid.
    const RestaurantInvoiceTemplate copy = t;
    card->onTap = [this, copy] { _showImagePreviewDialog(copy); };

    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    auto *pictureArea = templatePictureArea(t, active, card);
    column->addWidget(pictureArea, 1);

    auto *footer = new QHBoxLayout;
    footer->setSpacing(6);
    auto *name = new ElidedLabel(t.name, card);
    name->setObjectName(QStringLiteral("templateName"));
    name->setFont(ui::font(ui::TextRole::label, QFont::Bold));
    name->setColor(Theme::color(Theme::kTextPrimary));
    // Lets a tap on the name reach the card, as with the picture.
    name->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    footer->addWidget(name, 1);
    auto *use = _buildUseButton(t, active, card);
    footer->addWidget(use);
    column->addLayout(footer);
    return card;
}

// Active (a green tag), being made active (a turning ring) or "Use".
QPushButton *RestaurantInvoiceTemplatesView::_buildUseButton(const RestaurantInvoiceTemplate &t, bool active, QWidget *card)
{
    // Being active wins over being activated, so the ring gives way as soon as the store reports
    // the template as active, even if the request has not finished.
    const bool activating = !active && _activatingId && *_activatingId == t.id;
    auto *use = new PaintedButton(QString(),
                                  active       ? PaintedLook{.fill = Theme::color(Theme::kSuccessTint),
                                                             .radius = Theme::kRadiusSmall,
                                                             .text = Theme::color(Theme::kSuccessDark)}
                                  : activating ? ui::tagLook(Theme::color(Theme::kFieldFill))
                                               : PaintedLook{.fill = Theme::color(Theme::kPrimary),
                                                             .radius = Theme::kRadiusSmall,
                                                             .text = Theme::color(Theme::kOnPrimary)},
                                  card);
    use->setObjectName(QStringLiteral("templateUse"));
    use->setFixedHeight(26);
    use->setMinimumWidth(56);
    use->setCursor(Qt::PointingHandCursor);
    use->setFont(ui::font(ui::TextRole::caption, QFont::Bold));
    if (active) {
        use->setText(QStringLiteral("Active"));
        use->setEnabled(false);
    } else if (activating) {
        // No click is connected in this state either; only the "Use" button starts an activation.
        use->setEnabled(false);
        use->setProperty("activating", true);
        auto *ring = new SpinnerRing(Theme::color(Theme::kPrimary), 14, 2.0, use);
        // Centres the 14 pixel ring by hand, as the button has no layout: (56 - 14) / 2 = 21
        // across at the minimum width and (26 - 14) / 2 = 6 down.
        ring->move(21, 6);
    } else {
        use->setText(QStringLiteral("Use"));
        connect(use, &QPushButton::clicked, this, [this, copy = t] { _handleSelectTemplate(copy); });
    }
    return use;
}

// Takes the template by value because the coroutine outlives the click: the rebuild it schedules
// clears the button whose handler held the original copy.
QCoro::Task<void> RestaurantInvoiceTemplatesView::_handleSelectTemplate(RestaurantInvoiceTemplate t)
{
    // A second tap on the card whose request runs sends nothing more.
    if (isActive(t) || (_activatingId && *_activatingId == t.id))
        co_return;
    // Set before the request starts, so that the check above stops a repeated tap and the rebuilt
    // card shows the ring. Another card may still be tapped meanwhile; its id then replaces this
    // one.
    _activatingId = t.id;
    _scheduleRebuild();
    auto activating =
        toldInBackendWords(_outlet.updateInvoiceTemplateApi(t.id), QStringLiteral("Invoice template updated successfully"));
    // When the request ends the ring is cleared and the cards are remade; if the template is still
    // not active then, its button reads "Use" again. If A is tapped and then B, the end of A finds
    // B's id here and leaves B's ring turning.
    co_await awaitableConnect(std::move(activating), this, [this, id = t.id] {
        // Only the newest activation owns the ring.
        if (_activatingId && *_activatingId == id)
            _activatingId.reset();
        _scheduleRebuild();
    });
}

// Opens the preview and waits for its result before activating anything. The template is held by
// value, so a refresh of the list behind the dialog does not affect it.
QCoro::Task<void> RestaurantInvoiceTemplatesView::_showImagePreviewDialog(RestaurantInvoiceTemplate t)
{
    // Read once at opening; the header's tag, the button and the check at the end all use this one
    // answer.
    const bool active = isActive(t);
    auto *dialog = new OverlayDialog(this, {.barrierDismissible = true, .maxCardWidth = 480});
    dialog->setObjectName(QStringLiteral("templatePreviewDialog"));
    auto *layout = dialog->cardLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QPushButton *close = nullptr;
    auto *header = previewHeader(dialog, t, active, &close);
    layout->addLayout(header);
    auto rule = [&] { layout->addWidget(new ui::Divider(Qt::Horizontal, dialog->card())); };
    rule();
    auto *viewer = new TemplatePicture(t.imageUrl, true, dialog->card());
    viewer->setObjectName(QStringLiteral("previewViewer"));
    const int maxHeight = 680 - 64 - 64;
    const QWidget *window = this->window();
    // Leaves 200 of the window's height for the rest of the dialog, within a floor of 200 and a
    // ceiling of 680 - 64 - 64 = 552. A window 700 high gives a viewer of 500, one of 900 gives
    // 552 and one of 350 gives 200.
    viewer->setFixedHeight(qMax(200, qMin(maxHeight, (window ? window->height() : 800) - 200)));
    auto *viewerBox = new QVBoxLayout;
    viewerBox->setContentsMargins(12, 12, 12, 12);
    viewerBox->addWidget(viewer);
    layout->addLayout(viewerBox);
    rule();
    const PreviewButtons preview = previewButtons(active);
    auto *buttons = preview.row;
    auto *closeButton = preview.close;
    auto *setActive = preview.setActive;
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->reject(); });
    connect(closeButton, &QPushButton::clicked, dialog, [dialog] { dialog->reject(); });
    // Of the buttons here only "Set Active" accepts; both close buttons reject. The result alone
    // therefore tells whether to activate.
    connect(setActive, &QPushButton::clicked, dialog, [dialog] { dialog->accept(); });
    // Activation starts after the dialog has ended, through the same method as the card's button,
    // so the ring appears on the card and a request already running for this template is not sent
    // twice.
    co_await awaitableConnect(dialog->openAndWait(), this, [this, active, t](int result) {
        if (result == QDialog::Accepted && !active)
            _handleSelectTemplate(t);
    });
}

} // namespace dinevo
