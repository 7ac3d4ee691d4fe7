/*
 * Builds overlay dialogs and the parts placed in them. overlayDialog turns the options into a
 * card, adding a handle and a height fitter for a bottom sheet; the caller then fills the card's
 * layout and passes the dialog to openOverlay. The close buttons end it through done(0), and the
 * finished signal that openOverlay listens for then deletes it, along with the fitter it owns.
 */
#include "widgets/ui/overlay_sheet.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/button_text.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo::ui {

namespace {

// A bottom sheet is sized by its card's size hint, which knows nothing of
// rows that wrap (tiles, chips): at a narrow width the wrapped rows would be
// cut off. Once the card has its width, this grows it to the height its
// content needs for that width, still anchored to the bottom edge.
class SheetHeightFitter : public QObject {
public:
    // The dialog is the parent, so the fitter lives exactly as long as the dialog whose pointer it
    // keeps.
    explicit SheetHeightFitter(OverlayDialog *dialog) : QObject(dialog), _dialog(dialog)
    {
        dialog->card()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QWidget *card = _dialog->card();
        // Queued so that the card is measured after the current event is handled, not resized from
        // inside it. The resize made by _fit brings one more call, which stops there because the
        // card is then tall enough.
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
        const int wanted = qMin(card->heightForWidth(card->width()), _dialog->height());
        // Only ever grows the card; content that later needs less height leaves it as it is.
        if (wanted <= card->height())
            return;
        // Moves the top edge up by the height gained: in a dialog 800 high, a card that needs 420
        // is placed at y 380.
        card->setGeometry(card->x(), _dialog->height() - wanted, card->width(), wanted);
    }
    OverlayDialog *_dialog;
};

} // namespace

QPushButton *closeDisc(QWidget *parent)
{
    auto look = iconButtonLook(IconButtonVariant::onLight);
    look.fill = Theme::color(Theme::kFieldFill);
    auto *close = new IconButton(QSize(32, 32), look, parent);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setIcon(icon(Glyph::close, Theme::color(Theme::kTextBody), 16));
    close->setIconSize(QSize(16, 16));
    return close;
}

OverlayDialog *overlayDialog(QWidget *context, const QString &name, OverlayOptions options)
{
    OverlayDialog::Options o;
    o.barrierDismissible = options.barrierDismissible;
    o.placement = options.bottomSheet ? OverlayDialog::Placement::bottomSheet : OverlayDialog::Placement::center;
    // Keeps the minimum from exceeding the maximum: a width of 440 allows 280 to 440, a width of
    // 240 fixes both at 240.
    o.minCardWidth = qMin(options.width, 280);
    o.maxCardWidth = options.width;
    o.widthFactor = 1.0;
    o.radius = options.bottomSheet ? 24 : 20;
    auto *dialog = new OverlayDialog(context, o);
    dialog->setObjectName(name);
    dialog->cardLayout()->setContentsMargins(options.margins, options.bottomSheet ? 10 : options.margins,
                                             options.margins, options.margins);
    if (options.bottomSheet) {
        auto *handle = new PaintedBox({.fill = Theme::color(Theme::kBorderStrong), .radius = 2}, dialog->card());
        handle->setFixedSize(44, 5);
        // Added before the dialog is returned, so the handle stays above whatever the caller
        // appends.
        dialog->cardLayout()->addWidget(handle, 0, Qt::AlignHCenter);
        new SheetHeightFitter(dialog);
    }
    return dialog;
}

QWidget *overlayTitleRow(OverlayDialog *dialog, const QString &title, const QString &subtitle)
{
    auto *row = new QWidget(dialog->card());
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    auto *t = sizedLabel(title, 18, QFont::ExtraBold, Theme::kTextPrimary);
    t->setObjectName(QStringLiteral("dialogTitle"));
    t->setWordWrap(true);
    col->addWidget(t);
    if (!subtitle.isEmpty()) {
        auto *s = sizedLabel(subtitle, 12, QFont::Medium, Theme::kTextSecondary);
        s->setObjectName(QStringLiteral("dialogSubtitle"));
        s->setWordWrap(true);
        col->addWidget(s);
    }
    // The stretch gives the titles all the width the button leaves, so long ones wrap and the
    // button stays at the row's end.
    h->addLayout(col, 1);
    auto *close = closeDisc(row);
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->done(0); });
    h->addWidget(close, 0, Qt::AlignTop);
    return row;
}

void openOverlay(OverlayDialog *dialog)
{
    // Connected before opening so that no finish is missed. Deletion is deferred because the
    // signal is sent from the dialog's own code; callers must not use the pointer after the dialog
    // has finished.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { dialog->deleteLater(); });
    dialog->open();
    dialog->raise();
}

QPushButton *addKeepAndAction(QBoxLayout *layout, QPushButton *action, const QString &keepText, const QString &keepName)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *keep = button(literalButtonText(keepText), ui::ButtonVariant::outline, std::nullopt, keepName);
    buttons->addWidget(keep);
    buttons->addWidget(action);
    // Joining the outer layout hands both buttons to the widget that layout manages, so the action
    // may be created without a parent.
    layout->addLayout(buttons);
    return keep;
}

QPushButton *sheetCloseButton(OverlayDialog *sheet)
{
    // Has no parent yet: the caller must place it in a layout or give it one.
    auto *close = closeDisc(nullptr);
    QPointer<OverlayDialog> s(sheet);
    QObject::connect(close, &QPushButton::clicked, sheet, [s] {
        if (s)
            s->done(0);
    });
    return close;
}

} // namespace dinevo::ui
