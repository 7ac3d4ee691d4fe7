/*
 * Holds the single map behind Get, built on first use.
 */
#include "platform/get.h"

namespace dinevo {

std::unordered_map<std::type_index, std::shared_ptr<void>> &Get::store()
{
    static std::unordered_map<std::type_index, std::shared_ptr<void>> map;
    return map;
}

} // namespace dinevo
