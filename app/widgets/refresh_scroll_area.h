#pragma once
// A page's vertical scroll view: the page at its full height with free space
// below it, hidden scroll bars, drag scrolling without overscroll bounce,
// and optionally pull-to-refresh: pulling down past the top (the wheel or a
// touchpad scrolled up while at the top, or a drag down from the top) runs
// the refresh; a ring stays at the top until the refresh completes.
//
//   auto *area = new RefreshScrollArea(page, {.bottomPadding = 20,
//       .onRefresh = [c] { return c->kitchen().fetchKots(); }});

#include "platform/theme.h"

#include <QColor>
#include <QScrollArea>
#include <qcoro/qcorotask.h>

#include <functional>

namespace dinevo {

struct RefreshScrollOptions {
    int bottomPadding = 20;
    // The page may be pulled even when it fits (the refresh still works).
    bool alwaysScrollable = false;
    std::function<QCoro::Task<void>()> onRefresh = {};
    QColor indicatorColor = Theme::color(Theme::kSuccess);
    qreal indicatorStroke = 2.5;
};

class RefreshScrollArea : public QScrollArea {
    Q_OBJECT
public:
    using RefreshTask = std::function<QCoro::Task<void>()>;
    using Options = RefreshScrollOptions;

    explicit RefreshScrollArea(QWidget *page, Options options = {}, QWidget *parent = nullptr);

    QWidget *page() const { return _page; }
    int bottomPadding() const { return _options.bottomPadding; }
    bool alwaysScrollable() const { return _options.alwaysScrollable; }
    bool hasRefresh() const { return bool(_options.onRefresh); }
    bool isRefreshing() const { return _refreshing; }
    QWidget *indicator() const { return _indicator; }

    // Runs the refresh as a pull would; nothing while one runs or when the
    // area has none.
    void triggerRefresh();

    // Pull distance (wheel units) that starts a refresh.
    static constexpr int kPullThreshold = 240;

signals:
    void refreshFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> _runRefresh();
    bool _atTop() const;
    void _placeIndicator();

    QWidget *_page = nullptr;
    Options _options;
    QWidget *_indicator = nullptr;
    bool _refreshing = false;
    int _pull = 0;
    qint64 _lastPullMs = 0;
    int _pressY = -1;
};

} // namespace dinevo
