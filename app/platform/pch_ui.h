#pragma once
// Precompiled, on top of the core's (platform/pch.h), for the layers that
// build widgets: the platform's UI part, the kit, the printer and the screens.
#include <QtWidgets/QWidget>
