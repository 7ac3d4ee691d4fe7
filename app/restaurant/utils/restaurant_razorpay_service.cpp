/*
 * Both the destructor and an explicit close release the payment client through one reset, which
 * tolerates an empty pointer.
 */
#include "restaurant/utils/restaurant_razorpay_service.h"

namespace dinevo {

RestaurantRazorpayService::RestaurantRazorpayService(QObject *parent) : QObject(parent) {}

RestaurantRazorpayService::~RestaurantRazorpayService()
{
    onClose();
}

void RestaurantRazorpayService::onInit() {}

void RestaurantRazorpayService::onClose()
{
    razorpay.reset();
}

} // namespace dinevo
