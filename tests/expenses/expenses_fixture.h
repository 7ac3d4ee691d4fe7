/*
 * Signs the session in as a user who may manage expenses, then lets a test script what the backend
 * answers before a screen is opened. JSON built by the voucher and category helpers goes into the
 * serve functions, which register it as replies on the shared backend. The screen loads those
 * replies through the controller, and the look-ups read the resulting labels back by text or
 * object name.
 */
#pragma once
// The expense screens against the scripted backend: the views fixture plus
// builders of voucher and category lists, a Downloads folder and look-ups.

#include "customers/customers_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "views/views_fixture.h"

#include "widgets/ui/list_pager.h"
#include "widgets/ui/hover_row.h"
#include "widgets/ui/list_search_field.h"

#include <QLabel>

#include <nlohmann/json.hpp>

namespace dinevo::test {

class ExpensesFixture : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        controller->session().userRoles = QStringList{"Restaurant Admin"}; // may manage expenses
    }

    // Hidden labels are left out once root is visible; while root itself is hidden, every label
    // under it counts.
    static QStringList texts(const QWidget *root)
    {
        QStringList out;
        for (auto *l : root->findChildren<QLabel *>())
            if (l->isVisibleTo(root->window()) || !root->isVisible())
                out << l->text();
        return out;
    }
    static bool hasText(const QWidget *root, const QString &text) { return texts(root).contains(text); }
    static QString labelText(const QWidget *root, const QString &name)
    {
        auto *l = root->findChild<QLabel *>(name);
        // A label not found gives a marker with its name, so a failed comparison says which one
        // was absent.
        return l ? l->text() : QStringLiteral("<missing %1>").arg(name);
    }

    // A voucher object as the backend sends it.
    static Json voucher(int id, const QString &title, const QString &category, double amount,
                        const QString &status = "paid", const QString &method = "Cash", Json extra = Json::object())
    {
        // The category id comes from the voucher id, not the name: voucher 1 gets 2, voucher 3
        // gets 1.
        Json v = {{"id", id},
                  {"expense_title", title.toStdString()},
                  {"category", {{"id", id % 3 + 1}, {"name", category.toStdString()}}},
                  {"amount", amount},
                  {"expense_date", "2025-03-05"},
                  {"payment_status", status.toStdString()},
                  {"payment_method", method.toStdString()}};
        // Extras go in last, so they can replace a default field as well as add one.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v[it.key()] = it.value();
        return v;
    }
    void serveExpenses(const Json &list, const Json &meta = Json(), int delayMs = 0)
    {
        // A null meta leaves the key out of the reply altogether.
        Json reply = {{"success", true}, {"data", list}};
        if (!meta.is_null())
            reply["meta"] = meta;
        FixtureReply r = FixtureReply::json(reply);
        if (delayMs > 0)
            r.after(delayMs);
        backend.on("GET", "/api/v1/expenses", r);
        backend.on("GET", "/api/v1/expenses/payment-methods",
                   FixtureReply::json(R"({"success": true, "data": [{"id": "cash", "name": "Cash"},
                       {"id": "upi", "name": "UPI"}, {"id": "bank_transfer", "name": "Bank Transfer"},
                       {"id": "card", "name": "Card"}, {"id": "cheque", "name": "Cheque"}]})"));
    }
    void serveCategories(const Json &list, int delayMs = 0)
    {
        FixtureReply r = FixtureReply::json(Json{{"success", true}, {"data", list}});
        if (delayMs > 0)
            r.after(delayMs);
        backend.on("GET", "/api/v1/expense-categories", r);
    }
    static Json category(const Json &id, const QString &name, Json extra = Json::object())
    {
        Json c = {{"id", id}, {"name", name.toStdString()}, {"is_active", 1}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            c[it.key()] = it.value();
        return c;
    }

    using Downloads = DownloadsHome;
};

} // namespace dinevo::test
