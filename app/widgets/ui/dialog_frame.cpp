/*
 * Assembles a dialog from a spec: a title row, an empty body column and, when either button has a
 * text, a footer. The spec is first turned into options for the base class, which supplies the
 * card; the constructor then fills the card's layout from top to bottom. Closing runs through the
 * dialog's result: the close and cancel buttons give Rejected, and the action gives Accepted only
 * when the spec asks for it.
 */
#include "widgets/ui/dialog_frame.h"

#include "platform/theme.h"
#include "widgets/ui/button.h"
#include "widgets/ui/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace dinevo::ui {

namespace {

OverlayDialog::Options frameOptions(const DialogSpec &spec)
{
    OverlayDialog::Options o;
    o.barrierDismissible = spec.barrierDismissible;
    // Keeps the minimum from exceeding the maximum: a width of 240 gives 240 for both, a width of
    // 500 gives 280 and 500.
    o.minCardWidth = std::min(spec.width, 280);
    o.maxCardWidth = spec.width;
    o.widthFactor = 1.0;
    o.radius = 20;
    return o;
}

// A glyph centred on a filled circle.
class GlyphBadge : public QWidget {
public:
    GlyphBadge(Glyph glyph, const QColor &colour, const QColor &fill, QWidget *parent)
        : QWidget(parent), _glyph(glyph), _colour(colour), _fill(fill)
    {
        setFixedSize(40, 40);
        // Clicks pass through the badge to the widget beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_fill);
        p.drawEllipse(rect());
        // The 22 px glyph is centred in the 40 px circle: (40 - 22) / 2 = 9.
        p.drawPixmap(QPoint(9, 9), pixmap(_glyph, _colour, 22));
    }

private:
    Glyph _glyph;
    QColor _colour;
    QColor _fill;
};

} // namespace

DialogFrame::DialogFrame(QWidget *context, const DialogSpec &spec) : OverlayDialog(context, frameOptions(spec))
{
    if (!spec.name.isEmpty())
        setObjectName(spec.name);
    auto *card = cardLayout();
    card->setContentsMargins(24, 22, 24, 20);
    card->setSpacing(16);

    card->addLayout(_buildTitleRow(spec));

    // The body joins the card before the footer, so content added to it later still lands between
    // title and buttons.
    _body = new QVBoxLayout;
    _body->setSpacing(12);
    card->addLayout(_body);

    // With both texts empty the row is left out altogether, and no spacing is spent on it.
    if (!spec.cancelText.isEmpty() || !spec.actionText.isEmpty())
        card->addLayout(_buildFooter(spec));
}

// The glyph on its circle, title and subtitle, and the close button.
QHBoxLayout *DialogFrame::_buildTitleRow(const DialogSpec &spec)
{
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    if (spec.glyph) {
        // A colour left invalid in the spec falls back to the primary colour, solid for the glyph
        // and at 12% for the circle, each on its own.
        auto *badge = new GlyphBadge(*spec.glyph, spec.glyphColour.isValid() ? spec.glyphColour : Theme::color(Theme::kPrimary),
                                     spec.glyphFill.isValid() ? spec.glyphFill : Theme::color(Theme::kPrimary, 0.12),
                                     this->card());
        badge->setObjectName(QStringLiteral("dialogGlyph"));
        titleRow->addWidget(badge, 0, Qt::AlignVCenter);
    }
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    _title = label(spec.title, TextRole::title);
    _title->setObjectName(QStringLiteral("dialogTitle"));
    _title->setWordWrap(true);
    titles->addWidget(_title);
    if (!spec.subtitle.isEmpty()) {
        auto *sub = label(spec.subtitle, TextRole::caption);
        sub->setObjectName(QStringLiteral("dialogSubtitle"));
        sub->setWordWrap(true);
        titles->addWidget(sub);
    }
    // The stretch lets the titles take the spare width and pushes the close button to the right
    // end.
    titleRow->addLayout(titles, 1);
    if (spec.closeButton) {
        auto *close = new Button(QString(), ButtonVariant::ghost, ButtonSize::small, this->card());
        close->setObjectName(QStringLiteral("closeButton"));
        close->setGlyph(Glyph::close);
        close->setToolTip(QStringLiteral("Close"));
        connect(close, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
        // Aligned to the top, so the button stays level with the first line when the title wraps.
        titleRow->addWidget(close, 0, Qt::AlignTop);
    }
    return titleRow;
}

// Cancel and the action at the footer's right end.
QHBoxLayout *DialogFrame::_buildFooter(const DialogSpec &spec)
{
    auto *footer = new QHBoxLayout;
    footer->setSpacing(10);
    // The stretch comes first so that the buttons gather at the right, also when there is only
    // one.
    footer->addStretch(1);
    if (!spec.cancelText.isEmpty()) {
        _cancel = new Button(spec.cancelText, ButtonVariant::outline, ButtonSize::medium, this->card());
        _cancel->setObjectName(spec.cancelName);
        connect(_cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
        footer->addWidget(_cancel);
    }
    if (!spec.actionText.isEmpty()) {
        _action = new Button(spec.actionText, spec.actionVariant, ButtonSize::medium, this->card());
        _action->setObjectName(spec.actionName);
        // Without this flag a click closes nothing from here, so the caller can check its input
        // and then accept the dialog itself.
        if (spec.actionAccepts)
            connect(_action, &QPushButton::clicked, this, &QDialog::accept);
        footer->addWidget(_action);
    }
    return footer;
}

} // namespace dinevo::ui
