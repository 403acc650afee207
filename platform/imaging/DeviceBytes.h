#pragma once

#include <QByteArray>
#include <QIODevice>

// Bytes of a device at given offsets, read without disturbing its reader: the device is put
// back where it was when this goes.
class DeviceBytes {
  public:
    explicit DeviceBytes(QIODevice& device) : device_(device), start_(device.pos()) {}
    ~DeviceBytes() { device_.seek(start_); }
    DeviceBytes(const DeviceBytes&) = delete;
    DeviceBytes& operator=(const DeviceBytes&) = delete;

    // count bytes from offset on; fewer when the device ends first.
    QByteArray at(qint64 offset, qint64 count)
    {
        return device_.seek(offset) ? device_.read(count) : QByteArray();
    }

  private:
    QIODevice& device_;
    qint64 start_;
};
