#pragma once
// The online-payment placeholder: registered at start beside the backend
// client and does nothing. Its payment client is never created.

#include <QObject>

#include <memory>

namespace dinevo {

class RestaurantRazorpayService : public QObject {
    Q_OBJECT
public:
    // Stands in for the online-payment package's client object.
    struct PaymentClient {
        virtual ~PaymentClient() = default;
    };

    explicit RestaurantRazorpayService(QObject *parent = nullptr);
    ~RestaurantRazorpayService() override;

    // The service lifecycle: starting does nothing; closing releases the
    // payment client when one exists (never, since none is created).
    void onInit();
    void onClose();

    std::unique_ptr<PaymentClient> razorpay;
};

} // namespace dinevo
