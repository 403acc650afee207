#pragma once

#include <QString>

#include <optional>

// A number typed by the user: the user's decimal separator, an optional sign and exponent,
// spaces around it allowed, no thousands separators. Nothing when the text is no finite number.
std::optional<double> ParseFloatText(const QString& text);
