#pragma once
// The customer book's add and edit dialog. Adding marks name and phone as
// required and shows examples; editing keeps the stored name and phone when
// left empty. The dialog closes only when the backend took the form.
//
//   (new CustomerFormDialog(this, people, customer))->present();   // std::nullopt: a new customer

#include "restaurant/models/restaurant_models.h"
#include "widgets/capped_dialog.h"

#include <optional>

class QLineEdit;

namespace dinevo {

class PeopleStore;

class CustomerFormDialog : public CappedDialog {
    Q_OBJECT
public:
    CustomerFormDialog(QWidget *context, PeopleStore &people, std::optional<RestaurantCustomer> customer);

    // Opens the dialog, the cursor in the name when adding.
    void present();

private:
    const bool _editing;
    QLineEdit *_name = nullptr;
};

} // namespace dinevo
