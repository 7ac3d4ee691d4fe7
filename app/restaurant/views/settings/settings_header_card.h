#pragma once
// The settings screen's profile card above the general tab: the logo tile
// (the pending file, else the stored logo, else the restaurant icon) with its
// camera badge, the restaurant's name with its approval badge, the currency
// and the customer site link with its copy button. Built anew from the loaded
// settings on each change; a tap on the tile or the badge asks for a new logo.
//
//   box->addWidget(settingsHeaderCard(*settings, pendingLogo, uploading, [self] { … pick a logo … }));

#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/profile/picture_picker.h"

#include <functional>

class QFrame;

namespace dinevo {

// uploadingLogo turns the camera badge into a busy ring.
QFrame *settingsHeaderCard(const RestaurantSettingsData &settings, const PendingPicture &pendingLogo, bool uploadingLogo,
                           const std::function<void()> &onPickLogo);

} // namespace dinevo
