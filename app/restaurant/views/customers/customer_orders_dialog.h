#pragma once
// A customer's order history: who they are, their totals and address, and
// the orders the backend lists for them (the record's own when it lists
// none), loaded once the dialog is open. A load that failed says so, with
// Retry, rather than showing an empty history (over the record's own orders
// when it has some). A reply that comes after the
// dialog closed is dropped.
//
//   (new CustomerOrdersDialog(this, people, customer))->present();

#include "restaurant/models/restaurant_models.h"
#include "restaurant/services/api_result.h"
#include "widgets/capped_dialog.h"

class QPushButton;
class QVBoxLayout;

namespace dinevo {

class PeopleStore;

class CustomerOrdersDialog : public CappedDialog {
    Q_OBJECT
public:
    CustomerOrdersDialog(QWidget *context, PeopleStore &people, RestaurantCustomer record);

    // Opens the dialog and starts the load of the orders.
    void present();

private:
    QPushButton *_buildHeader();
    void _buildHistory(QVBoxLayout *body);
    void _load();
    void _showLoading();
    // The orders (the record's own when none), under the failure of the
    // load when it failed.
    void _showOrders(QList<CustomerOrder> orders, const ApiError *failure = nullptr);

    PeopleStore &_people;
    const RestaurantCustomer _customer;
    QVBoxLayout *_areaLayout = nullptr;
};

} // namespace dinevo
