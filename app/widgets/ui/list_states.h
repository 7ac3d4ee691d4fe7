#pragma once
// What a back-office list shows in place of its rows: the loading state (a
// turning ring and a line under it) and the empty state (an icon, a title
// and an optional line of help), centred. For a state with an action or a
// load failure, see StateView. A screen that shows a picture (the live
// boards) uses the picture state: the picture, or a glyph on a disc, above a
// title, a line and an optional text action; a failed reload over a list
// still shown is the slim stale banner.
//
//   column->addWidget(ui::loadingState(QStringLiteral("Loading staff..."), Theme::color(Theme::kPrimary)));
//   auto *none = ui::pictureState({.name = QStringLiteral("OrdersEmptyState"),
//                                  .picture = QStringLiteral("assets/business_tools/no_order.png"),
//                                  .disc = {.glyph = ui::Glyph::receipt, .glyphSize = 72},
//                                  .title = QStringLiteral("No orders found")});

#include "widgets/ui/icons.h"

#include <QColor>
#include <QFont>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace dinevo::ui {

struct LoadingOptions {
    int padding = 60; // above and below
    int ringSize = 32;
    int weight = QFont::DemiBold; // of the text
};
struct EmptyStateOptions {
    int padding = 40; // above and below
    int spacing = 8;
};

// The ring in ringColor and the text (14 px) under it.
QWidget *loadingState(const QString &text, const QColor &ringColor, LoadingOptions options = {});
// The icon, the title (15 px bold) and the subtitle, one under the other.
QWidget *emptyState(QWidget *icon, const QString &title, QRgb titleColor, const QString &subtitle = {},
                    EmptyStateOptions options = {});

// What stands above a picture state's title when it has no picture (or its
// picture is missing): a glyph on a round disc as wide as the picture.
struct StateDisc {
    Glyph glyph = Glyph::inbox;
    int glyphSize = 72;
    qreal stroke = 1.4;
    QColor glyphColour; // invalid: the muted text colour
    QColor fill;        // invalid: the light slate of a placeholder
};
// The disc of a failed load: the error glyph on the error tint (a 72 px
// picture).
StateDisc failedStateDisc();

struct PictureState {
    QString name;
    QString picture;       // an app asset; empty or missing: the disc
    int pictureSize = 160; // the picture's square, and the disc's
    StateDisc disc;
    QString title;         // 16 px, extra bold
    QString titleName;     // the title's object name, when looked up
    QString body;          // 13 px, medium, secondary; empty: none
    bool wrapBody = false;
    // A text action under the texts ("Clear Filters", "Retry"): a ghost
    // button as tall as a line, named actionName. Empty text: none.
    QString actionText;
    QString actionName;
    std::optional<Glyph> actionGlyph;
    std::function<void()> onAction;
};
// The picture, the title, the body and the action, centred one under the
// other with 40 px above and below.
QWidget *pictureState(const PictureState &spec, QWidget *parent = nullptr);

// A failed reload over a list still shown: a slim amber bar with an info
// glyph, the text (named name + "Text") and a text action (named
// actionName, the refresh glyph before it).
struct StaleBanner {
    QString name;
    QString text;
    QString actionText;
    QString actionName;
    std::function<void()> onAction;
};
QWidget *staleBanner(const StaleBanner &spec, QWidget *parent = nullptr);

// What a list page shows for its newest load: the failed state when the
// load failed and the page holds nothing to show ("Could not load <what>",
// the reason and Retry: the kit's StateView, named "loadFailedState"), or
// the stale banner over the rows an earlier load left ("staleListBanner",
// its action "staleListRetry"). Never the empty text: that follows only a
// load that succeeded and brought nothing.
struct ListLoadFailure {
    QString title;  // "Could not load customers"
    QString reason; // why, as the store kept it
    std::function<void()> retry;
};
QWidget *loadFailedState(const ListLoadFailure &failure, QWidget *parent = nullptr);
QWidget *staleListBanner(const ListLoadFailure &failure, QWidget *parent = nullptr);

// Over the first page of a book whose later pages are still coming: a small
// turning ring and "loading more…" (named "loadingMoreSign").
QWidget *loadingMoreSign(QWidget *parent = nullptr);

} // namespace dinevo::ui
