#pragma once

class TImageEnProc;

// Replaces the clipboard's contents with the processor's picture; other programs can take it
// as an image (BMP or PNG). False when the processor holds no picture.
bool CopyImageToClipboard(const TImageEnProc& processor);
