/*
 * Builds the widgets a list screen shows in place of its rows or above them while it loads, is
 * empty or has failed. Each builder returns a new widget tree whose parts belong to its root, and
 * the caller has to place or parent that root. The list-specific stale banner is the general one
 * filled from a load failure, and the picture state and the banner share one kind of text button.
 * What a button does comes in as a callback, which is tested for being empty before it is
 * connected or called.
 */
#include "widgets/ui/list_states.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/app_assets.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"
#include "widgets/ui/state_view.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dinevo::ui {

namespace {

// The text actions of the states are as tall as the line they sit in.
constexpr int kTextActionHeight = 24;

// The parent is also the context of the connection, so the callback is dropped when the parent is
// destroyed. Both callers pass the box the button sits in.
Button *textAction(const QString &text, const QString &name, std::optional<Glyph> glyph,
                   const std::function<void()> &onAction, QWidget *parent)
{
    auto *action = new Button(text, ButtonVariant::ghost, ButtonSize::small, parent);
    action->setObjectName(name);
    action->setGlyph(glyph);
    action->setFixedHeight(kTextActionHeight);
    // Calling an empty std::function throws, so without a callback the button is left unconnected
    // and a click does nothing.
    if (onAction)
        QObject::connect(action, &QPushButton::clicked, parent, onAction);
    return action;
}

} // namespace

QWidget *loadingState(const QString &text, const QColor &ringColor, LoadingOptions options)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, options.padding, 0, options.padding);
    col->setSpacing(Theme::kSpace12);
    // The ring is made without a parent; adding it to the layout makes it a child of w, which then
    // deletes it.
    col->addWidget(new SpinnerRing(ringColor, options.ringSize), 0, Qt::AlignHCenter);
    col->addWidget(sizedLabel(text, 14, options.weight, Theme::kTextSecondary), 0, Qt::AlignHCenter);
    return w;
}

QWidget *emptyState(QWidget *icon, const QString &title, QRgb titleColor, const QString &subtitle,
                    EmptyStateOptions options)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(16, options.padding, 16, options.padding);
    col->setSpacing(options.spacing);
    // The layout makes the icon a child of the returned widget, so each state needs an icon of its
    // own.
    col->addWidget(icon, 0, Qt::AlignHCenter);
    col->addWidget(sizedLabel(title, 15, QFont::Bold, titleColor), 0, Qt::AlignHCenter);
    if (!subtitle.isEmpty())
        col->addWidget(sizedLabel(subtitle, 13, QFont::Medium, Theme::kTextSecondary), 0, Qt::AlignHCenter);
    return w;
}

// The glyph is half as wide as a 72 px disc. The diameter is not part of this value: it comes from
// PictureState::pictureSize, which defaults to 160, so the caller has to set that too.
StateDisc failedStateDisc()
{
    return {.glyph = Glyph::errorCircle,
            .glyphSize = 36,
            .stroke = 1.6,
            .glyphColour = Theme::color(Theme::kError),
            .fill = Theme::color(Theme::kErrorTint)};
}

// The body and the action are not created when their texts are empty, so a lookup by the action's
// name then finds nothing and showing one later takes a new state.
QWidget *pictureState(const PictureState &spec, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(spec.name);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 40, 0, 40);
    column->setSpacing(10);
    auto *picture = new PaintedLabel(box);
    picture->setFixedSize(spec.pictureSize, spec.pictureSize);
    picture->setAlignment(Qt::AlignCenter);
    // An empty path skips the asset lookup; a null pixmap from either branch leads to the disc
    // below.
    const QPixmap art = spec.picture.isEmpty()
                            ? QPixmap()
                            : AppAssets::pixmap(spec.picture, QSize(spec.pictureSize, spec.pictureSize));
    if (!art.isNull()) {
        picture->setPixmap(art);
    } else {
        const StateDisc &disc = spec.disc;
        const QColor ink = disc.glyphColour.isValid() ? disc.glyphColour : Theme::color(Theme::kTextMuted);
        picture->setPixmap(ui::pixmap(disc.glyph, ink, disc.glyphSize, disc.stroke));
        // A radius of half the side turns the square label into a circle: 160 px gives 80.
        picture->setLook({.fill = disc.fill.isValid() ? disc.fill : Theme::color(Theme::kSlate100),
                          .radius = spec.pictureSize / 2.0});
    }
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto *title = sizedLabel(spec.title, 16, QFont::ExtraBold, Theme::kTextPrimary, box);
    if (!spec.titleName.isEmpty())
        title->setObjectName(spec.titleName);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    if (!spec.body.isEmpty()) {
        auto *body = sizedLabel(spec.body, 13, QFont::Medium, Theme::kTextSecondary, box);
        body->setAlignment(Qt::AlignCenter);
        // The label fills the column and centres its own text, so a wrapped body breaks at the
        // width of the box. The action below is aligned as an item and keeps its own width.
        body->setWordWrap(spec.wrapBody);
        column->addWidget(body);
    }
    if (!spec.actionText.isEmpty())
        column->addWidget(textAction(spec.actionText, spec.actionName, spec.actionGlyph, spec.onAction, box), 0,
                          Qt::AlignHCenter);
    return box;
}

QWidget *staleBanner(const StaleBanner &spec, QWidget *parent)
{
    auto *bar = new PaintedBox(
        {.fill = Theme::color(Theme::kAmber50), .border = Theme::color(Theme::kAmber200), .radius = 12}, parent);
    bar->setObjectName(spec.name);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 8, 6);
    row->setSpacing(8);
    row->addWidget(new IconLabel(Glyph::info, Theme::color(Theme::kAmber700), 16, bar));
    auto *text = sizedLabel(spec.text, 13, QFont::Bold, Theme::kAmber700, bar);
    // staleListBanner finds the label by this name, so the suffix and that lookup must change
    // together.
    text->setObjectName(spec.name + QStringLiteral("Text"));
    // The text takes the spare width, which keeps the action at the right edge.
    row->addWidget(text, 1);
    if (!spec.actionText.isEmpty())
        row->addWidget(textAction(spec.actionText, spec.actionName, Glyph::refresh, spec.onAction, bar));
    return bar;
}

QWidget *loadFailedState(const ListLoadFailure &failure, QWidget *parent)
{
    auto *state = new StateView(StateView::Kind::failed, parent);
    state->setObjectName(QStringLiteral("loadFailedState"));
    state->setTexts(failure.title, failure.reason);
    // The callback is copied into the connection, so failure need not outlive this call. An empty
    // one is tested at the click, which then does nothing.
    QObject::connect(state, &StateView::actionClicked, state, [retry = failure.retry] {
        if (retry)
            retry();
    });
    return state;
}

QWidget *staleListBanner(const ListLoadFailure &failure, QWidget *parent)
{
    // The title "Could not load customers" with the reason "timeout" reads "Could not load
    // customers (timeout): showing the last list loaded"; without a reason the brackets are left
    // out.
    const QString text = failure.reason.isEmpty()
        ? failure.title + QStringLiteral(": showing the last list loaded")
        : failure.title + QStringLiteral(" (") + failure.reason + QStringLiteral("): showing the last list loaded");
    auto *bar = staleBanner({.name = QStringLiteral("staleListBanner"),
                             .text = text,
                             .actionText = QStringLiteral("Retry"),
                             .actionName = QStringLiteral("staleListRetry"),
                             .onAction = failure.retry},
                            parent);
    // StaleBanner has no setting for wrapping, so it is switched on afterwards; a title and reason
    // together can be longer than the bar is wide.
    if (auto *label = bar->findChild<QLabel *>(QStringLiteral("staleListBannerText")))
        label->setWordWrap(true);
    return bar;
}

QWidget *loadingMoreSign(QWidget *parent)
{
    auto *sign = new QWidget(parent);
    sign->setObjectName(QStringLiteral("loadingMoreSign"));
    auto *row = new QHBoxLayout(sign);
    row->setContentsMargins(4, 0, 4, Theme::kSpace12);
    row->setSpacing(Theme::kSpace8);
    row->addWidget(new SpinnerRing(Theme::color(Theme::kPrimary), 14, 2.0));
    row->addWidget(sizedLabel(QStringLiteral("loading more…"), 13, QFont::DemiBold, Theme::kTextSecondary));
    // Takes the spare width, so the ring and the text stay together at the left.
    row->addStretch(1);
    return sign;
}

} // namespace dinevo::ui
