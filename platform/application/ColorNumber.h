#pragma once

#include <QColor>

// A colour number as the window descriptions store it: 0x00BBGGRR.
QColor ColorFromNumber(unsigned int number);
