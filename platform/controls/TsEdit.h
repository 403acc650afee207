#pragma once

#include <QLineEdit>

// The main window's one-line edit box of free text; Qt's line edit behaves as expected.
using TsEdit = QLineEdit;
