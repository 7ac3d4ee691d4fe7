/*
 * Builds the widgets that floor screens are put together from, in layers: small makers of texts,
 * pills, cards and buttons below, and dialogs assembled from them above. Makers set font, colours
 * and padding and return the widget, and the caller places it in a layout or gives it a parent. A
 * dialog is made first, filled through its card layout, and opened last; closing runs through its
 * done(). Bottom sheets also get a helper object that corrects their height whenever the card is
 * resized or laid out again.
 */
#include "restaurant/views/tables/floor_ui.h"

#include "widgets/ui/button.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"

#include "platform/theme.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/surface.h"
#include "widgets/overlay_dialog.h"
#include "widgets/painted_parts.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace dinevo::floor_ui {

QPixmap dotPixmap(const QColor &color, int size)
{
    // Without an application object there is no screen ratio to ask for, so one pixel per unit is
    // used.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(size, size) * ratio);
    // Set before the painter starts, so that drawing uses logical units: a size of 10 at ratio 2
    // has 20 x 20 pixels but is still drawn as 10 x 10.
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The half-unit inset leaves room for the smoothed edge: a size of 10 gives a circle 9 wide,
    // from 0.5 to 9.5.
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    return pm;
}

QString plainText(const QString &label)
{
    // Qt shows a doubled ampersand as a single one, so "Bar & Grill" becomes "Bar && Grill" and
    // appears as written. Pass a text through here once only, since a second pass would double it
    // again.
    QString out = label;
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QLabel *pill(const QString &label, const QColor &fg, const QColor &bg, const QColor &border, int pixelSize, int weight,
             QWidget *parent)
{
    auto *l = paintedPill(fg, bg, border, pixelSize, weight, parent);
    l->setText(label);
    return l;
}

PaintedLook pillLook(const QColor &fg, const QColor &bg, const QColor &border)
{
    // An invalid border colour falls back to the fill, so a pill without a border keeps the same
    // look fields as one with a border.
    return {.fill = bg, .border = border.isValid() ? border : bg, .radius = 9, .text = fg};
}

PaintedLabel *paintedPill(int pixelSize, int weight, QWidget *parent)
{
    auto *l = new PaintedLabel(parent);
    l->setFont(Theme::font(pixelSize, weight));
    setStyleSheetPadding(l, 9, 3); // 8 px padding inside a 1 px border
    // Maximum keeps a layout from stretching the pill beyond its text, though it may still be
    // squeezed.
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return l;
}

QFrame *card(QWidget *parent, int radius, QRgb fill, QRgb border)
{
    auto *f = new PaintedBox({.fill = QColor::fromRgba(fill), .border = QColor::fromRgba(border), .radius = qreal(radius)},
                             parent);
    f->setObjectName(QStringLiteral("floorCard"));
    return f;
}

QFrame *iconTile(QWidget *icon, const PaintedLook &look)
{
    auto *tile = new PaintedBox(look);
    tile->setObjectName(QStringLiteral("iconTile"));
    // Takes the largest width and the largest height among the three sizes: 20 x 20, 16 x 24 and
    // 18 x 18 give 20 x 24. Give the icon its size before this call, because a widget that was
    // never sized reports Qt's default geometry, which could win here.
    tile->setFixedSize(icon->minimumSize().expandedTo(icon->sizeHint()).expandedTo(icon->size()));
    auto *l = new QHBoxLayout(tile);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(icon);
    return tile;
}

QFrame *rule(QWidget *parent)
{
    return new ui::Divider(Qt::Horizontal, parent);
}

QLabel *text(const QString &label, int pixelSize, int weight, const QColor &color, QWidget *parent)
{
    auto *l = paintedText(pixelSize, weight, color, parent);
    l->setText(label);
    return l;
}

QLabel *fieldLabel(const QString &label)
{
    return text(label, 13, QFont::Bold, QColor(Theme::kTextBody));
}

QLabel *errorLabel(const QString &name)
{
    auto *l = text(QString(), 12, QFont::Medium, QColor(Theme::kError));
    l->setObjectName(name);
    l->hide();
    return l;
}

QGridLayout *columnGrid(QWidget *host, int columns, int spacing)
{
    host->setProperty("columns", columns);
    auto *grid = new QGridLayout(host);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(spacing);
    // Equal stretch shares the width evenly; without it the columns would follow the widths of
    // their contents.
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    return grid;
}

// ---- ClickableFrame ---------------------------------------------------------

ClickableFrame::ClickableFrame(QWidget *parent) : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickableFrame::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Remembers that the press began here, so that a release alone does not count as a click.
        // Accepting the event keeps it from reaching the parent widget.
        _pressed = true;
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void ClickableFrame::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && _pressed) {
        _pressed = false;
        // Qt sends the release to the widget that took the press, even when the pointer has left
        // it. Dragging off the frame before letting go therefore cancels the click.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

// ---- Dialogs ----------------------------------------------------------------

namespace {

// A bottom sheet is sized by its card's size hint, which knows nothing of
// rows that wrap (tiles, chips): at a narrow width the wrapped rows would be
// cut off. Once the card has its width, this grows it to the height its
// content needs for that width, still anchored to the bottom edge.
class SheetHeightFitter : public QObject {
public:
    // The dialog is the parent, so the fitter is deleted with it and nobody has to keep a pointer
    // to it.
    explicit SheetHeightFitter(OverlayDialog *dialog) : QObject(dialog), _dialog(dialog)
    {
        dialog->card()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QWidget *card = _dialog->card();
        // Queued, so the fit runs after the card has handled this event and its layout is up to
        // date. Growing the card causes another resize and another fit, which ends at once because
        // the height then suffices.
        if (watched == card && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
            QMetaObject::invokeMethod(this, &SheetHeightFitter::_fit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    void _fit()
    {
        QWidget *card = _dialog->card();
        if (!card->hasHeightForWidth() || card->width() <= 0)
            return;
        // Never taller than the dialog. With a dialog 800 high and a card of 500 whose content
        // needs 620, the card moves to y = 180 and gets a height of 620, so its lower edge stays
        // at 800.
        const int wanted = qMin(card->heightForWidth(card->width()), _dialog->height());
        // The card is only ever grown here; a height above the need is left as it is.
        if (wanted <= card->height())
            return;
        card->setGeometry(card->x(), _dialog->height() - wanted, card->width(), wanted);
    }
    OverlayDialog *_dialog;
};

// The round close button of a dialog's or sheet's head: a cross on a grey disc.
QPushButton *closeDisc(QWidget *parent)
{
    auto look = ui::iconButtonLook(ui::IconButtonVariant::onLight);
    look.fill = Theme::color(Theme::kFieldFill);
    auto *close = new ui::IconButton(QSize(32, 32), look, parent);
    close->setObjectName(QStringLiteral("closeButton"));
    // The button shows just an icon, so screen readers need a name for it.
    close->setAccessibleName(QStringLiteral("Close"));
    close->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextBody), 16));
    close->setIconSize(QSize(16, 16));
    return close;
}

} // namespace

OverlayDialog *makeDialog(QWidget *context, const QString &name, DialogOptions options)
{
    OverlayDialog::Options o;
    o.barrierDismissible = options.barrierDismissible;
    o.placement = options.bottomSheet ? OverlayDialog::Placement::bottomSheet : OverlayDialog::Placement::center;
    // The lower limit must not exceed the requested width: 440 allows 280 to 440, while 240 fixes
    // both limits at 240.
    o.minCardWidth = qMin(options.width, 280);
    o.maxCardWidth = options.width;
    o.widthFactor = 1.0;
    o.radius = options.bottomSheet ? 24 : 20;
    auto *dialog = new OverlayDialog(context, o);
    dialog->setObjectName(name);
    // A sheet has a smaller top margin because its drag handle comes first, above the content.
    dialog->cardLayout()->setContentsMargins(options.margins, options.bottomSheet ? 10 : options.margins,
                                             options.margins, options.margins);
    if (options.bottomSheet) {
        auto *handle = new PaintedBox({.fill = Theme::color(Theme::kBorderStrong), .radius = 2}, dialog->card());
        handle->setFixedSize(44, 5);
        dialog->cardLayout()->addWidget(handle, 0, Qt::AlignHCenter);
        new SheetHeightFitter(dialog);
    }
    return dialog;
}

// The row is a child of the card but is not yet in its layout; the caller adds it where the head
// belongs.
QWidget *dialogTitleRow(OverlayDialog *dialog, const QString &title, const QString &subtitle)
{
    auto *row = new QWidget(dialog->card());
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    auto *t = text(title, 18, QFont::ExtraBold, QColor(Theme::kTextPrimary));
    t->setObjectName(QStringLiteral("dialogTitle"));
    t->setWordWrap(true);
    col->addWidget(t);
    if (!subtitle.isEmpty()) {
        auto *s = text(subtitle, 12, QFont::Medium, QColor(Theme::kTextSecondary));
        s->setObjectName(QStringLiteral("dialogSubtitle"));
        s->setWordWrap(true);
        col->addWidget(s);
    }
    // The text column takes the spare width, which lets long titles wrap and keeps the close
    // button at the right edge.
    h->addLayout(col, 1);
    auto *close = closeDisc(row);
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->done(0); });
    h->addWidget(close, 0, Qt::AlignTop);
    return row;
}

void openDialog(OverlayDialog *dialog)
{
    // Deletion is deferred to the event loop, so other handlers of the same signal can still use
    // the dialog. Afterwards a kept raw pointer dangles; hold a QPointer instead.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { dialog->deleteLater(); });
    dialog->open();
    dialog->raise();
}

QPushButton *addDialogFoot(QBoxLayout *layout, QPushButton *action, const QString &keepText, const QString &keepName)
{
    auto *buttons = new QHBoxLayout;
    // The stretch comes first and pushes both buttons to the right end, keep before action.
    buttons->addStretch(1);
    auto *keep = ui::button(plainText(keepText), ui::ButtonVariant::outline, std::nullopt, keepName);
    buttons->addWidget(keep);
    buttons->addWidget(action);
    layout->addLayout(buttons);
    return keep;
}

QPushButton *sheetCloseButton(OverlayDialog *sheet)
{
    // Made without a parent, so the caller has to put it into the sheet's layout.
    auto *close = closeDisc(nullptr);
    QPointer<OverlayDialog> s(sheet);
    QObject::connect(close, &QPushButton::clicked, sheet, [s] {
        if (s)
            s->done(0);
    });
    return close;
}

// Neither button is connected and the dialog is not opened: the caller connects both and then
// opens it, for example with openDialog().
Confirmation confirmDialog(QWidget *context, const ConfirmSpec &spec)
{
    auto *dialog = makeDialog(context, spec.name, spec.options);
    auto *lay = dialog->cardLayout();
    lay->addWidget(text(spec.title, 18, QFont::ExtraBold));
    auto *msg = text(spec.message, 13, QFont::Medium, QColor(Theme::kTextBody));
    msg->setObjectName(QStringLiteral("deleteMessage"));
    msg->setWordWrap(true);
    lay->addWidget(msg);
    auto *confirm = ui::button(plainText(spec.confirmText), spec.confirmVariant, std::nullopt, spec.confirmName);
    auto *keep = addDialogFoot(lay, confirm, spec.keepText, spec.keepName);
    return {dialog, keep, confirm};
}

// ---- Parts of pooled cards ---------------------------------------------------

void setStyleSheetPadding(QLabel *label, int horizontal, int vertical)
{
    ui::setBoxMargins(label, QMargins(horizontal, vertical, horizontal, vertical));
}

void setPillColours(PaintedLabel *pill, const QColor &fg, const QColor &bg, const QColor &border)
{
    pill->setLook(pillLook(fg, bg, border));
}

PaintedLabel *paintedPill(const QColor &fg, const QColor &bg, const QColor &border, int pixelSize, int weight,
                          QWidget *parent)
{
    auto *pill = paintedPill(pixelSize, weight, parent);
    setPillColours(pill, fg, bg, border);
    return pill;
}

QLabel *paintedText(qreal pixelSize, int weight, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(Theme::font(pixelSize, weight));
    setTextColor(label, color);
    return label;
}

CardButton::CardButton(const PaintedLook &look, int horizontalPadding, int verticalPadding, QWidget *parent)
    : PaintedButton(QString(), look, parent), _horizontal(horizontalPadding), _vertical(verticalPadding)
{
    setCursor(Qt::PointingHandCursor);
}

QSize CardButton::sizeHint() const
{
    // A fully transparent border takes no room, and a fractional one is rounded up, so 1.5 counts
    // as 2 on each side. With a 1 px border, 10 px padding, a 16 px icon and a text 50 wide, the
    // width is 16 + 4 + 50 + 2 * 11 = 92.
    const int border = look().border.alpha() > 0 ? int(std::ceil(look().borderWidth)) : 0;
    // As QPushButton measures its content: the icon and 4 px, then the text.
    int w = 0;
    int h = 0;
    if (!icon().isNull()) {
        w = iconSize().width() + 4;
        h = iconSize().height();
    }
    const bool empty = text().isEmpty();
    // The placeholder gives a button with neither text nor icon a usable size. With an icon and no
    // text it is measured but not added, so the icon alone decides.
    const QSize textSize = QFontMetrics(font()).size(Qt::TextShowMnemonic, empty ? QStringLiteral("XXXX") : text());
    if (!empty || !w)
        w += textSize.width();
    if (!empty || !h)
        h = std::max(h, textSize.height());
    return {w + 2 * (_horizontal + border), h + 2 * (_vertical + border)};
}

CardButton *paintedButton(const QString &text, const QColor &fg, const QColor &bg, const QColor &border,
                          const QString &objectName, int height, bool bold)
{
    // The vertical padding can be 0 because the fixed height set below decides the height, not the
    // size hint.
    auto *b = new CardButton({.fill = bg, .border = border, .radius = 10, .text = fg}, 10, 0);
    b->setText(plainText(text));
    if (!objectName.isEmpty())
        b->setObjectName(objectName);
    b->setFixedHeight(height);
    b->setFont(Theme::font(12, bold ? QFont::Bold : QFont::Medium));
    return b;
}

} // namespace dinevo::floor_ui
