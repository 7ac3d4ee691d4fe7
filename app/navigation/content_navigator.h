#pragma once
// The shell's nested content navigator: a stack of routes over a
// QStackedWidget. The top route's page is the one shown. Each route carries an
// optional name (the shell names its page routes by their titles) and
// completes with a result when it leaves the stack.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>

class QStackedWidget;

namespace dinevo {

class ContentNavigator;

// One entry of the navigator's stack. It lives while its page is on the stack
// and is deleted (with its page) soon after it leaves.
class ContentRoute : public QObject {
    Q_OBJECT
public:
    QWidget *page() const { return _page; }
    // The route's name; empty means none.
    QString name() const { return _name; }
    bool isFinished() const { return _finished; }
    // The value the route was popped with (invalid when none or not yet popped).
    QVariant resultValue() const { return _result; }
    // Completes when the route leaves the stack, with the value it was popped with.
    QCoro::Task<QVariant> result();

Q_SIGNALS:
    void finished(const QVariant &result);

private:
    friend class ContentNavigator;
    ContentRoute(QWidget *page, QString name, QObject *parent);
    void _finish(const QVariant &result);

    QPointer<QWidget> _page;
    QString _name;
    bool _finished = false;
    QVariant _result;
};

class ContentNavigator : public QWidget {
    Q_OBJECT
public:
    explicit ContentNavigator(QWidget *parent = nullptr);
    ~ContentNavigator() override;

    // Pushes page (taking ownership) as a new top route.
    ContentRoute *push(QWidget *page, const QString &name = {});
    // Replaces the top route by a new one; the old one completes with result.
    ContentRoute *pushReplacement(QWidget *page, const QString &name = {}, const QVariant &result = {});
    // Pushes page, then removes every route below it for which keep() is false
    // (no predicate removes them all).
    ContentRoute *pushAndRemoveUntil(QWidget *page, const std::function<bool(ContentRoute *)> &keep = {},
                                     const QString &name = {});
    // True when a route lies above the root.
    bool canPop() const { return _routes.size() > 1; }
    // Pops the top route when one lies above the root.
    bool pop(const QVariant &result = {});
    // Pops until keep() is true for the top route (or the root is reached).
    void popUntil(const std::function<bool(ContentRoute *)> &keep);

    // Kept pages: a page kept under a key stays built (hidden in the stack)
    // when its route leaves, so that it can be shown again without building
    // it. Keeping another page under the key lets the earlier one go.
    void keep(const QString &key, QWidget *page);
    // The page kept under key, null when none or while a route shows it.
    QWidget *kept(const QString &key) const;
    // The keys of the kept pages.
    QStringList keptKeys() const;
    // Lets every kept page go: those no route shows are deleted, the others
    // go with their routes.
    void dropKept();

    int depth() const { return int(_routes.size()); }
    ContentRoute *top() const { return _routes.isEmpty() ? nullptr : _routes.last(); }
    QList<ContentRoute *> routes() const { return _routes; }
    QStackedWidget *stack() const { return _stack; }

Q_SIGNALS:
    // Emitted after the stack changed; previous is the route now below/under.
    void didPush(dinevo::ContentRoute *route, dinevo::ContentRoute *previous);
    void didPop(dinevo::ContentRoute *route, dinevo::ContentRoute *previous);
    void didRemove(dinevo::ContentRoute *route, dinevo::ContentRoute *previous);
    void didReplace(dinevo::ContentRoute *newRoute, dinevo::ContentRoute *oldRoute);

private:
    ContentRoute *_makeRoute(QWidget *page, const QString &name);
    bool _isKept(const QWidget *page) const;
    bool _isRouted(const QWidget *page) const;
    void _dispose(ContentRoute *route, const QVariant &result);
    void _showTop();

    QStackedWidget *_stack = nullptr;
    QList<ContentRoute *> _routes;
    QHash<QString, QPointer<QWidget>> _kept;
};

} // namespace dinevo
