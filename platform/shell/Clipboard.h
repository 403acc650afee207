#pragma once

class QImage;

// Replaces the clipboard's contents with the picture; other programs can take it as an image
// (BMP or PNG among others).
void PutImageOnClipboard(const QImage& image);
