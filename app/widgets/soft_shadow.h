#pragma once
// The painted soft shadow lives with the platform's drawing helpers, where
// every layer (toasts included) can cast it.
#include "platform/soft_shadow.h"
