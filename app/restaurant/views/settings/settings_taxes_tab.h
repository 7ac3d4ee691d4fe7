#pragma once
// The settings screen's "Taxes & GST" tab: the restaurant's taxes, each with
// its percent, name and id and its edit and delete buttons, the "Add Tax"
// button, and the summary of the active rate. The screen hands it the taxes
// to show and answers its buttons.
//
//   auto *tab = new SettingsTaxesTab({.onAdd = …, .onEdit = …, .onDelete = …});
//   tab->showTaxes(taxes, loading);

#include "restaurant/models/restaurant_models.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace dinevo {

class SettingsTaxesTab : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onAdd;
        std::function<void(const RestaurantTaxRecord &)> onEdit;
        std::function<void(const RestaurantTaxRecord &)> onDelete;
    };

    explicit SettingsTaxesTab(Actions actions, QWidget *parent = nullptr);

    // "Total Active Tax Rate: 5.0%" and the "Calculated from: …" line.
    static QString totalText(const QList<RestaurantTaxRecord> &taxes);
    static QString sourcesText(const QList<RestaurantTaxRecord> &taxes);

    // Rebuilds the list and the summary; a ring while the first load runs.
    void showTaxes(const QList<RestaurantTaxRecord> &taxes, bool loading);

private:
    Actions _actions;
    QVBoxLayout *_taxList = nullptr;
    QVBoxLayout *_taxSummary = nullptr;
};

} // namespace dinevo
