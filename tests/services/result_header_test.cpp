// Store headers and screens include the result header: it builds alone and
// brings no JSON header with it (the decoded map an error carries is read
// through api_reply.h). This file fails to compile when that slips.
#include "restaurant/services/api_result.h"

#if defined(INCLUDE_NLOHMANN_JSON_FWD_HPP_) || defined(INCLUDE_NLOHMANN_JSON_HPP_)
#error "restaurant/services/api_result.h includes a JSON header"
#endif
