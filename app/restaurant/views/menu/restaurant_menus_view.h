#pragma once
// The "Add Menu Item" page of menu management: the item editor under a header
// with "View Items (<count>)", "Bulk Upload" and "Add Menu". The page
// scrolls by itself and refreshes when pulled down.

#include <QByteArray>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace dinevo {

class MenuStore;
class NavigationStore;
class OutletStore;
class PosStore;
class RefreshScrollArea;
class SessionStore;
class RestaurantCreateMenuItemView;
class RestaurantMenuItem;

class RestaurantMenusView : public QWidget {
    Q_OBJECT
public:
    RestaurantMenusView(PosStore &pos, MenuStore &menu, OutletStore &outlet, SessionStore &session, NavigationStore &navigation,
                        QWidget *parent = nullptr);
    ~RestaurantMenusView() override;

    // "<size> KB • Click to change" with the size in KB to one decimal.
    static QString fileSizeText(qint64 bytes);
    // The Add Menu dialog's name-field label for a language label.
    static QString menuNameLabel(const QString &languageLabel);

    RestaurantCreateMenuItemView *form() const { return _form; }
    QPushButton *viewItemsButton() const { return _viewItems; }
    bool isRefreshing() const;

    void refresh();
    void _resetForm();
    void _showAddMenuDialog();
    void _showBulkUploadModal();

private:
    QHBoxLayout *_buildHeader();
    void _openCatalogue();
    void _updateViewItems();

    PosStore &_pos;
    MenuStore &_menu;
    OutletStore &_outlet;
    SessionStore &_session;
    NavigationStore &_navigation;
    RefreshScrollArea *_scroll = nullptr;
    QVBoxLayout *_formHost = nullptr;
    RestaurantCreateMenuItemView *_form = nullptr;
    QPushButton *_viewItems = nullptr;
    int _formKey = 0;
    std::vector<QPropertyNotifier> _notifiers; // last: destroyed first
};

} // namespace dinevo
