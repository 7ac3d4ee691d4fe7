#pragma once
// The live-service screens against a scripted backend: the views fixture
// plus recorders for the billing surfaces the screens open.

#include "restaurant/views/billing/live_billing_bridge.h"
#include "restaurant/controllers/stores/session_store.h"
#include "views/views_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <utility>

#include "widgets/elided_label.h"

namespace dinevo::test {

class LiveFixture : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        controller->session().userRoles = QStringList{QStringLiteral("Restaurant Admin")}; // may change orders
        receipts.clear();
        payments.clear();
        LiveBillingBridge::setReceiptOpener(
            [this](QWidget *, const ReceiptPreviewRequest &request) { receipts.append(request); });
        LiveBillingBridge::setPaymentOpener(
            [this](QWidget *, const PaymentDialogRequest &request) { payments.append(request); });
    }
    void TearDown() override
    {
        LiveBillingBridge::setReceiptOpener({});
        LiveBillingBridge::setPaymentOpener({});
        ViewsFixture::TearDown();
    }

    // Texts of every label / elided label of the given object name under root.
    static QStringList textsOf(QWidget *root, const QString &name)
    {
        QStringList texts;
        for (auto *widget : root->findChildren<QWidget *>(name)) {
            if (!widget->isVisibleTo(root) && widget != root)
                continue;
            if (auto *label = qobject_cast<QLabel *>(widget))
                texts << label->text();
            else if (auto *elided = qobject_cast<ElidedLabel *>(widget))
                texts << elided->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                texts << button->text();
        }
        return texts;
    }
    static QString textOf(QWidget *root, const QString &name)
    {
        const QStringList texts = textsOf(root, name);
        return texts.isEmpty() ? QString() : texts.first();
    }
    template <typename T = QWidget>
    static QList<T *> visibleChildren(QWidget *root, const QString &name)
    {
        QList<T *> found;
        for (auto *widget : root->findChildren<T *>(name))
            if (widget->isVisibleTo(root))
                found << widget;
        return found;
    }
    static bool clickVisible(QWidget *root, const QString &name, int index = 0)
    {
        const auto buttons = visibleChildren<QAbstractButton>(root, name);
        if (index >= buttons.size())
            return false;
        buttons[index]->click();
        return true;
    }

    QList<ReceiptPreviewRequest> receipts;
    QList<PaymentDialogRequest> payments;
};

// A card grid of the live service (KOT board, orders register) opened on its
// own: the backend refuses the grid's list (GET listPath), so the screen shows
// what the test puts in the controller. Cards are named cardName and carry
// their key in the property cardKey.
template <typename View>
class LiveGridFixture : public LiveFixture {
protected:
    // make builds the screen with the stores it takes (the fixture controller's).
    LiveGridFixture(QString listPath, QString cardName, const char *cardKey,
                    std::function<View *(RestaurantController &app)> make)
        : _listPath(std::move(listPath)), _cardName(std::move(cardName)), _cardKey(cardKey), _make(std::move(make))
    {
    }
    void SetUp() override
    {
        LiveFixture::SetUp();
        backend.on("GET", _listPath, FixtureReply::json(R"({"status": false})"));
    }
    void TearDown() override
    {
        delete view;
        LiveFixture::TearDown();
    }
    View *open(int width = 1200)
    {
        view = _make(*controller);
        showAt(view, width, 900);
        settle();
        return view;
    }
    // The keys of the cards shown, in order.
    QStringList shownKeys() const
    {
        QStringList keys;
        for (auto *card : visibleChildren(view, _cardName))
            keys << card->property(_cardKey).toString();
        return keys;
    }
    QWidget *cardOf(const QString &key) const
    {
        for (auto *card : visibleChildren(view, _cardName))
            if (card->property(_cardKey).toString() == key)
                return card;
        return nullptr;
    }
    void type(const QString &text)
    {
        view->searchField()->setText(text);
        settle();
    }

    QPointer<View> view;

private:
    QString _listPath;
    QString _cardName;
    const char *_cardKey;
    std::function<View *(RestaurantController &app)> _make;
};

} // namespace dinevo::test
