/*
 * Default construction takes the configuration pointer from the publisher layer; the object does
 * not own it.
 */
#include "game/publisher/internal/AdvertisementBase.h"

#include "game/publisher/internal/QuindleInternal.h"

namespace Quindle::Internal::Advertisement {

AdvertisementBase::AdvertisementBase() : _configuration(QuindleInternal::ConfigurationObject()) {}

}  // namespace Quindle::Internal::Advertisement
