#include "imaging/DeviceWindow.h"

#include <algorithm>

DeviceWindow::DeviceWindow(QIODevice& device, FileRange range) : device_(device), range_(range)
{
    // Unbuffered, so that no read ahead passes the stretch's end or moves the other device
    // behind this one's back.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool DeviceWindow::seek(qint64 position)
{
    if (position < 0 || !QIODevice::seek(position)) {
        return false;
    }
    at_ = position;
    return true;
}

qint64 DeviceWindow::readData(char* data, qint64 maxSize)
{
    const qint64 count = std::min(maxSize, range_.length - at_);
    if (count <= 0) {
        return 0;
    }
    if (device_.pos() != range_.start + at_ && !device_.seek(range_.start + at_)) {
        return -1;
    }
    const qint64 read = device_.read(data, count);
    if (read > 0) {
        at_ += read;
    }
    return read;
}
