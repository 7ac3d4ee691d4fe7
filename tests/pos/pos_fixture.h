/*
 * Gives each POS test a clean start and end around a headless cashier session. SetUp signs in an
 * admin role, keeps the order type modal shut and swaps both billing hooks for recorders, so a
 * bill or preview request lands in payments or previews instead of opening a dialog. The test then
 * builds its data with the static helpers, puts its widgets on host and drives them. TearDown
 * clears the hooks before anything they capture goes away.
 */
#pragma once
// POS screens against the fixture backend: the views fixture plus builders of
// menu items, tables and orders, and a host window the dialogs open over.

#include "views/views_fixture.h"

#include "restaurant/views/pos/pos_support.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QMainWindow>
#include <QTest>

#include <memory>

namespace dinevo::test {

class PosFixture : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        controller->pos().showOrderTypeModal = false;
        // May send orders, take payments and delete drafts.
        controller->session().userRoles = QStringList{QStringLiteral("Restaurant Admin")};
        // Billing dialogs are recorded, not opened.
        pos::PosBilling::paymentHook() = [this](QWidget *, const pos::PaymentRequest &request) { payments.append(request); };
        // Both hooks capture this fixture and outlive it unless cleared, so TearDown has to reset
        // them.
        pos::PosBilling::receiptPreviewHook() = [this](QWidget *, const pos::ReceiptPreviewRequest &request) {
            previews.append(request);
        };
        host = std::make_unique<QWidget>();
        host->resize(1280, 800);
    }

    void TearDown() override
    {
        pos::PosBilling::paymentHook() = nullptr;
        pos::PosBilling::receiptPreviewHook() = nullptr;
        ViewsFixture::TearDown();
        // Released after the base teardown, so widgets parented to the host still exist while that
        // runs.
        host.reset();
    }

    static RestaurantMenuItem item(const QString &id, const QString &name, double price, const QString &category = QStringLiteral("1"),
                                   RestaurantMenuItemOptions options = {}, const QString &description = {},
                                   FoodType type = FoodType::veg)
    {
        // The constructor wants category and description before the price, unlike this helper's
        // own argument order.
        return RestaurantMenuItem(id, name, category, description, price, type, QString(), options);
    }

    static RestaurantTable table(const QString &id, const QString &code, const QString &area = QStringLiteral("Main Area"),
                                 TableStatus status = TableStatus::available, qint64 seats = 4, double total = 0)
    {
        RestaurantTable t;
        t.id = id;
        t.tableCode = code;
        t.areaName = area;
        t.status = status;
        t.seatingCapacity = seats;
        t.activeOrderTotal = total;
        return t;
    }

    static RestaurantOrder order(const QString &id, const QString &number, OrderType type = OrderType::dineIn)
    {
        RestaurantOrder o;
        o.id = id;
        o.orderNumber = number;
        o.orderType = type;
        return o;
    }

    // Clicks the centre of a widget.
    static void click(QWidget *widget)
    {
        // A fatal assertion leaves only this helper; the calling test carries on after a null
        // widget.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        settle();
    }

    template <class T> static T *child(QWidget *root, const QString &name)
    {
        // Gives null for a null root as well as for a name not found, so callers assert on the
        // result.
        return root ? root->findChild<T *>(name) : nullptr;
    }

    std::unique_ptr<QWidget> host;
    QList<pos::PaymentRequest> payments;
    QList<pos::ReceiptPreviewRequest> previews;
};

} // namespace dinevo::test
