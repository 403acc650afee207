/*
 * Defines the title string that main passes to the application.
 */
#include "ProductTitle.h"

const char* const ProductTitle = "Tarvo Pixquest Demo";
