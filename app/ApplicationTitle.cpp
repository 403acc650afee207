/*
 * Defines the product name string declared in ApplicationTitle.h.
 */
#include "ApplicationTitle.h"

const char* const ProductTitle = "Tarvo Pixquest Demo";
