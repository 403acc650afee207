#pragma once

#include <QFont>
#include <QString>

#include <string>

namespace TestSupport {

// The straightforward way to shorten a path to a width: build every shorter form in turn and
// measure each whole, stopping at the first that fits. It gives what ShortenPathToWidth gives,
// in time that grows with the square of the path's depth.
QString ShortenPathByEveryForm(const std::string& path, const QFont& font, int width);

} // namespace TestSupport
