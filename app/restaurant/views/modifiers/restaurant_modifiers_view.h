#pragma once
// The modifier groups screen: the groups created on this terminal during the
// run, and the dialog that creates one. Nothing is sent to the backend.

#include "platform/coalesced_call.h"

#include <QProperty>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace dinevo {

class MenuStore;
struct RestaurantModifierGroup;

class RestaurantModifiersView : public QWidget {
    Q_OBJECT
public:
    explicit RestaurantModifiersView(MenuStore &menu, QWidget *parent = nullptr);
    ~RestaurantModifiersView() override;

    // The layout follows the width the host gives; no minimum width is imposed.
    QSize minimumSizeHint() const override;

    // The group "Save Group" builds; none for a blank name.
    static std::optional<RestaurantModifierGroup> buildGroup(const QString &name, const QString &description,
                                                             bool isRequired, bool allowMultiple);
    // "+₹40.00" above zero, "Free" otherwise.
    static QString optionPriceText(double price);

    void _showAddModifierGroupModal();

private:
    void _scheduleRebuild();
    void _rebuild();
    QWidget *_buildGroupCard(const RestaurantModifierGroup &group);

    MenuStore *_menu; // never null
    QVBoxLayout *_list = nullptr;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    std::vector<QPropertyNotifier> _notifiers; // last: destroyed first
};

} // namespace dinevo
