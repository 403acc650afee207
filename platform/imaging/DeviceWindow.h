#pragma once

#include <QIODevice>

// A stretch of a file's bytes.
struct FileRange {
    qint64 start = 0;
    qint64 length = 0;
};

// A stretch of another device's bytes read as a device of its own, which starts at the
// stretch's start and ends at its end, so that a reader of it never reads a byte outside the
// stretch. The other device is moved as this one reads.
class DeviceWindow : public QIODevice {
  public:
    DeviceWindow(QIODevice& device, FileRange range);

    bool isSequential() const override { return false; }
    qint64 size() const override { return range_.length; }
    bool seek(qint64 position) override;

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QIODevice& device_;
    FileRange range_;
    qint64 at_ = 0;
};
