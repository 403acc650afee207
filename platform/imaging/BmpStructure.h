#pragma once

#include <QByteArray>

// True when the bytes of a ".bmp" file describe a picture that their length can hold:
// sane header fields, pixel rows present in full, and a run-length stream that stays
// inside the picture and ends before the data does. The pixel decoder is only trusted
// with files that pass, so a damaged or hostile file never makes it allocate for pixels
// the file does not contain.
bool BmpStructureIsSound(const QByteArray& bytes);
