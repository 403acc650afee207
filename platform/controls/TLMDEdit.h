#pragma once

#include <QLineEdit>

// A one-line edit box of free text; Qt's line edit behaves as the windows expect.
using TLMDEdit = QLineEdit;
