#pragma once

#include <QFont>
#include <QString>

#include <string>

// The path as text that fits the width in pixels when drawn in the font: the path itself when
// it fits; otherwise its leading folders are replaced one by one by "...", then the root in
// front goes as well, and at last the file name alone is left, even when that is still wider.
// "/a/b/c/f.bmp" thus becomes "/.../b/c/f.bmp", "/.../c/f.bmp", "/.../f.bmp", ".../f.bmp" and
// "f.bmp", stopping at the first that fits.
QString ShortenPathToWidth(const std::string& path, const QFont& font, int width);
