#pragma once

#include <QImage>
#include <QSize>

#include <vector>

// The picture sampled to width x height: target column i takes source column
// Trunc(i * (source width / width)), the ratio taken as a double, and rows alike. Pixels are
// copied as they stand, so the format and colours are kept; a picture of fewer than 8 bits per
// pixel comes back as Indexed8. Sampling commutes with turning each pixel into another format,
// so a big picture is sampled first and only the few sampled pixels are converted.
QImage SampledNearestNeighbour(const QImage& picture, int width, int height);

// The same sampling of a picture handed in bands of its rows, so that only the rows the sample
// takes need to be decoded.
class NearestNeighbourSampler {
  public:
    NearestNeighbourSampler(QSize source, int width, int height);

    // The source rows the sample takes, from the top, each once.
    std::vector<int> RowsTaken() const;
    // Takes what the sample needs of a band of the picture's rows, the first of them row top.
    void Take(const QImage& band, int top);
    // The sample, once every row it takes has been handed.
    QImage Sample() && { return std::move(sampled_); }

  private:
    std::vector<int> columns_;
    std::vector<int> rows_;
    QImage sampled_;
};

// The source position that each of count target positions takes: position i takes
// Trunc(i * (sourceCount / count)), the ratio taken as a double.
std::vector<int> NearestSourcePositions(int sourceCount, int count);
