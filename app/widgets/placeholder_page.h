#pragma once
// A plain page that carries only its title: stands for a page whose screen
// has not been built yet. Its object name is the page view's class name
// (e.g. "RestaurantKotView"), so hosts and tests can tell which page it is.

#include <QWidget>

namespace dinevo {

class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    PlaceholderPage(const QString &viewName, const QString &title, QWidget *parent = nullptr);
    QString title() const { return _title; }

private:
    QString _title;
};

} // namespace dinevo
