/*
 * Keeps a list of routes in step with the pages of a QStackedWidget. A pop or replacement edits
 * the list first, then shows the new top page, then emits its signal, and only then disposes of
 * the route that left, so slots can still read that route's name and page. Pages are held by
 * QPointer because they can be deleted elsewhere. The navigator removes a page only when no route
 * and no kept key refers to it.
 */
#include "navigation/content_navigator.h"

#include <QStackedWidget>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace dinevo {

ContentRoute::ContentRoute(QWidget *page, QString name, QObject *parent)
    : QObject(parent), _page(page), _name(std::move(name))
{
}

void ContentRoute::_finish(const QVariant &result)
{
    // Only the first call counts, so finished is emitted once and the stored result never changes.
    if (_finished)
        return;
    // State is stored before the signal, so a slot that asks isFinished() or resultValue() gets
    // the final answer.
    _finished = true;
    _result = result;
    Q_EMIT finished(result);
}

QCoro::Task<QVariant> ContentRoute::result()
{
    // The signal has already gone out by then; awaiting it would never complete, so the stored
    // value is returned.
    if (_finished)
        co_return _result;
    auto value = co_await qCoro(this, &ContentRoute::finished);
    co_return value;
}

ContentNavigator::ContentNavigator(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    _stack = new QStackedWidget(this);
    layout->addWidget(_stack);
}

ContentNavigator::~ContentNavigator()
{
    // Routes still on the stack complete without a result.
    const auto routes = _routes;
    // Emptied before any route finishes, so code woken by finished sees depth 0 and a null top().
    _routes.clear();
    for (auto *route : routes)
        route->_finish({});
}

ContentRoute *ContentNavigator::_makeRoute(QWidget *page, const QString &name)
{
    auto *route = new ContentRoute(page, name, this);
    // A kept page shown again is still in the stack and must not be added twice.
    if (_stack->indexOf(page) < 0)
        _stack->addWidget(page);
    return route;
}

bool ContentNavigator::_isKept(const QWidget *page) const
{
    for (const auto &kept : _kept)
        if (kept == page)
            return true;
    return false;
}

bool ContentNavigator::_isRouted(const QWidget *page) const
{
    for (const auto *route : _routes)
        if (route->_page == page)
            return true;
    return false;
}

void ContentNavigator::keep(const QString &key, QWidget *page)
{
    QPointer<QWidget> earlier = _kept.value(key);
    // Inserted before the test below, so _isKept(earlier) is true only if another key holds that
    // page. An earlier page still on a route is left for _dispose to delete.
    _kept.insert(key, page);
    if (earlier && earlier != page && !_isRouted(earlier) && !_isKept(earlier)) {
        _stack->removeWidget(earlier);
        earlier->deleteLater();
    }
}

QWidget *ContentNavigator::kept(const QString &key) const
{
    QWidget *page = _kept.value(key);
    return page && !_isRouted(page) ? page : nullptr;
}

// Keys come in QHash's unspecified order. A key whose page was deleted is left out; one whose page
// is on a route is listed although kept() returns null for it.
QStringList ContentNavigator::keptKeys() const
{
    QStringList keys;
    for (auto it = _kept.cbegin(); it != _kept.cend(); ++it)
        if (it.value())
            keys.append(it.key());
    return keys;
}

void ContentNavigator::dropKept()
{
    // Emptied first, so that pages still on a route no longer count as kept and _dispose deletes
    // them later.
    const auto kept = std::exchange(_kept, {});
    for (const auto &page : kept) {
        if (page && !_isRouted(page)) {
            _stack->removeWidget(page);
            page->deleteLater();
        }
    }
}

// The caller must have taken route out of _routes, or _isRouted would find it and the page would
// stay. A page that a replacement route shows again is spared the same way. Deletion is deferred
// because the call may come from the page's own slot.
void ContentNavigator::_dispose(ContentRoute *route, const QVariant &result)
{
    // A kept page stays in the stack, hidden behind the page now shown.
    if (route->_page && !_isKept(route->_page) && !_isRouted(route->_page)) {
        _stack->removeWidget(route->_page);
        route->_page->hide();
        route->_page->deleteLater();
    }
    route->_finish(result);
    route->deleteLater();
}

void ContentNavigator::_showTop()
{
    if (auto *route = top(); route && route->_page)
        _stack->setCurrentWidget(route->_page);
}

ContentRoute *ContentNavigator::push(QWidget *page, const QString &name)
{
    auto *previous = top();
    auto *route = _makeRoute(page, name);
    _routes.append(route);
    _showTop();
    Q_EMIT didPush(route, previous);
    return route;
}

ContentRoute *ContentNavigator::pushReplacement(QWidget *page, const QString &name, const QVariant &result)
{
    // With nothing to replace this is a plain push, and result is unused.
    if (_routes.isEmpty())
        return push(page, name);
    auto *old = _routes.takeLast();
    auto *route = _makeRoute(page, name);
    _routes.append(route);
    _showTop();
    Q_EMIT didReplace(route, old);
    _dispose(old, result);
    return route;
}

ContentRoute *ContentNavigator::pushAndRemoveUntil(QWidget *page, const std::function<bool(ContentRoute *)> &keep,
                                                   const QString &name)
{
    // With A, B, C on the stack and keep() true only for B, pushing D removes C (under is B), then
    // stops at B, leaving A, B, D. A is never asked about.
    auto *route = push(page, name);
    // Walk down from the route below the new one, removing until keep() holds.
    while (_routes.size() > 1) {
        auto *below = _routes.at(_routes.size() - 2);
        if (keep && keep(below))
            break;
        _routes.removeAt(_routes.size() - 2);
        auto *under = _routes.size() > 1 ? _routes.at(_routes.size() - 2) : nullptr;
        Q_EMIT didRemove(below, under);
        _dispose(below, {});
    }
    return route;
}

bool ContentNavigator::pop(const QVariant &result)
{
    if (!canPop())
        return false;
    auto *route = _routes.takeLast();
    _showTop();
    Q_EMIT didPop(route, top());
    _dispose(route, result);
    return true;
}

// The root is never passed to keep(), since canPop() is tested first; an empty keep pops down to
// the root.
void ContentNavigator::popUntil(const std::function<bool(ContentRoute *)> &keep)
{
    while (canPop() && !(keep && keep(top())))
        pop();
}

} // namespace dinevo
