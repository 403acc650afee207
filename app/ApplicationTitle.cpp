#include "ApplicationTitle.h"

const char* const ApplicationTitle = "Tarvo Pixquest Demo";
