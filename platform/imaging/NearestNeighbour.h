#pragma once

#include <QImage>

#include <vector>

// The picture sampled to width x height: target column i takes source column
// Trunc(i * (source width / width)), the ratio taken as a double, and rows alike. Pixels are
// copied as they stand, so the format and colours are kept; a picture of fewer than 8 bits per
// pixel comes back as Indexed8. Sampling commutes with turning each pixel into another format,
// so a big picture is sampled first and only the few sampled pixels are converted.
QImage SampledNearestNeighbour(const QImage& picture, int width, int height);

// The source position that each of count target positions takes: position i takes
// Trunc(i * (sourceCount / count)), the ratio taken as a double.
std::vector<int> NearestSourcePositions(int sourceCount, int count);
