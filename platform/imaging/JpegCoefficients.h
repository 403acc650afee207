#pragma once

#include <QIODevice>
#include <QSize>

#include <cstdint>

// The bytes that libjpeg holds beside the picture while Qt decodes a JPEG file of the given
// decoded size: a file read in more than one scan (progressive, or its colour components
// scanned apart) keeps two bytes for every coefficient of the picture, every block of 8 x 8
// of every component, until its last scan is read; a file read in one scan needs a few rows
// only, counted as none. Learnt from the markers up to the first scan; where they cannot be
// read as libjpeg reads them, the most that four full-size components take. The device is
// left where it was.
std::int64_t JpegCoefficientBytes(QIODevice& device, QSize size);
