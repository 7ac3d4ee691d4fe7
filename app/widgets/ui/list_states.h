#pragma once
// What a back-office list shows in place of its rows: the loading state (a
// turning ring and a line under it) and the empty state (an icon, a title
// and an optional line of help), centred. For a state with an action or a
// load failure, see StateView.
//
//   column->addWidget(ui::loadingState(QStringLiteral("Loading staff..."), Theme::color(Theme::kPrimary)));

#include <QFont>
#include <QRgb>

class QColor;
class QString;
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

} // namespace dinevo::ui
