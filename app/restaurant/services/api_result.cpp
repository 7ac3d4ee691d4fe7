#include "restaurant/services/api_result.h"

#include <nlohmann/json.hpp>

namespace dinevo {

const Json &ApiError::reply() const
{
    static const Json none;
    return decodedReply ? *decodedReply : none;
}

void ApiError::keepReply(Json map)
{
    decodedReply = std::make_shared<const Json>(std::move(map));
}

const Json &resultMap(const Result<Json> &result)
{
    return result.has_value() ? result.value() : result.error().reply();
}

} // namespace dinevo
