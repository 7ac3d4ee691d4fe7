#pragma once
// Groups many QProperty writes so observers run once, after the last write.
#include <QtCore/QProperty>

namespace dinevo {

class PropertyUpdateGroup {
public:
    PropertyUpdateGroup() { Qt::beginPropertyUpdateGroup(); }
    ~PropertyUpdateGroup() { Qt::endPropertyUpdateGroup(); }
    PropertyUpdateGroup(const PropertyUpdateGroup &) = delete;
    PropertyUpdateGroup &operator=(const PropertyUpdateGroup &) = delete;
};

} // namespace dinevo
