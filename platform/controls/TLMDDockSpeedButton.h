#pragma once

#include "controls/TLMDSpeedButton.h"

// The speed button that stands docked beside an edit box; it is placed by the window
// description and otherwise is a speed button.
using TLMDDockSpeedButton = TLMDSpeedButton;
