#include "imaging/JpegCoefficients.h"

#include "imaging/DeviceBytes.h"

#include <QByteArray>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A block of 8 x 8 coefficients of two bytes each.
constexpr std::int64_t BlockBytes = 64 * 2;
constexpr std::int64_t MostComponents = 10;
constexpr std::int64_t MostSampling = 4;
constexpr std::int64_t ReadAhead = 64 * 1024;

// A file's bytes read from the start on, a stretch at a time.
class ByteWalk {
  public:
    explicit ByteWalk(QIODevice& device) : bytes_(device) {}

    // The next byte, or -1 at the end of the file.
    int next()
    {
        if (at_ - chunkStart_ >= chunk_.size()) {
            chunk_ = bytes_.at(at_, ReadAhead);
            chunkStart_ = at_;
            if (chunk_.isEmpty()) {
                return -1;
            }
        }
        return static_cast<std::uint8_t>(chunk_[static_cast<qsizetype>(at_++ - chunkStart_)]);
    }
    // A big-endian 16-bit field, or -1 at the end of the file.
    int next16()
    {
        const int high = next();
        const int low = next();
        return high < 0 || low < 0 ? -1 : high << 8 | low;
    }
    void skip(qint64 count) { at_ += count; }

  private:
    DeviceBytes bytes_;
    qint64 at_ = 0;
    QByteArray chunk_;
    qint64 chunkStart_ = 0;
};

struct Component {
    std::int64_t horizontal = 0;
    std::int64_t vertical = 0;
};

struct Frame {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool progressive = false;
    std::vector<Component> components;
};

// The next marker as libjpeg finds it: bytes up to a 0xFF are passed over, fill bytes of
// 0xFF too, and 0xFF 0x00 is no marker. -1 at the end of the file.
int nextMarker(ByteWalk& walk)
{
    for (;;) {
        int c = walk.next();
        while (c >= 0 && c != 0xFF) {
            c = walk.next();
        }
        do {
            c = walk.next();
        } while (c == 0xFF);
        if (c != 0) {
            return c;
        }
    }
}

std::optional<Frame> readFrame(ByteWalk& walk, int marker)
{
    Frame frame;
    frame.progressive = marker == 0xC2 || marker == 0xCA;
    const int length = walk.next16();
    const int precision = walk.next();
    frame.height = walk.next16();
    frame.width = walk.next16();
    const int count = walk.next();
    if (length < 0 || precision < 0 || frame.height <= 0 || frame.width <= 0 || count <= 0 ||
        count > MostComponents) {
        return std::nullopt;
    }
    for (int i = 0; i < count; ++i) {
        walk.next();
        const int sampling = walk.next();
        walk.next();
        if (sampling < 0) {
            return std::nullopt;
        }
        const Component component{sampling >> 4, sampling & 15};
        if (component.horizontal < 1 || component.horizontal > MostSampling ||
            component.vertical < 1 || component.vertical > MostSampling) {
            return std::nullopt;
        }
        frame.components.push_back(component);
    }
    return frame;
}

// The frame and whether it is read in more than one scan: progressive, or a first scan that
// holds fewer components than the frame. Nothing when libjpeg would not reach a first scan.
std::optional<std::pair<Frame, bool>> readUpToFirstScan(ByteWalk& walk)
{
    if (walk.next() != 0xFF || walk.next() != 0xD8) {
        return std::nullopt;
    }
    std::optional<Frame> frame;
    for (;;) {
        const int marker = nextMarker(walk);
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 ||
            marker == 0xCA) {
            if (frame) {
                return std::nullopt;
            }
            frame = readFrame(walk, marker);
            if (!frame) {
                return std::nullopt;
            }
        } else if (marker == 0xDA) {
            walk.next16();
            const int scanned = walk.next();
            if (!frame || scanned < 0) {
                return std::nullopt;
            }
            const bool severalScans =
                frame->progressive || scanned < static_cast<int>(frame->components.size());
            return std::pair(*frame, severalScans);
        } else if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            // Restart and temporary markers carry nothing.
        } else if (marker == 0xC4 || marker == 0xCC || marker == 0xDB || marker == 0xDC ||
                   marker == 0xDD || marker == 0xFE || (marker >= 0xE0 && marker <= 0xEF)) {
            const int length = walk.next16();
            if (length < 0) {
                return std::nullopt;
            }
            walk.skip(std::max(0, length - 2));
        } else {
            return std::nullopt;
        }
    }
}

std::int64_t roundedUp(std::int64_t value, std::int64_t step)
{
    return (value + step - 1) / step * step;
}

std::int64_t ceilingOf(std::int64_t numerator, std::int64_t denominator)
{
    return (numerator + denominator - 1) / denominator;
}

// Each component's blocks, its sampling a fraction of the largest, rounded up to whole
// groups of its sampling factors.
std::int64_t coefficientBytes(const Frame& frame)
{
    std::int64_t mostHorizontal = 1;
    std::int64_t mostVertical = 1;
    for (const Component& component : frame.components) {
        mostHorizontal = std::max(mostHorizontal, component.horizontal);
        mostVertical = std::max(mostVertical, component.vertical);
    }
    std::int64_t bytes = 0;
    for (const Component& component : frame.components) {
        const std::int64_t across = roundedUp(
            ceilingOf(frame.width * component.horizontal, mostHorizontal * 8), component.horizontal);
        const std::int64_t down = roundedUp(
            ceilingOf(frame.height * component.vertical, mostVertical * 8), component.vertical);
        bytes += across * down * BlockBytes;
    }
    return bytes;
}

} // namespace

std::int64_t JpegCoefficientBytes(QIODevice& device, QSize size)
{
    ByteWalk walk(device);
    const std::optional<std::pair<Frame, bool>> read = readUpToFirstScan(walk);
    if (!read) {
        const Frame fourComponents{size.width(), size.height(), true,
                                   std::vector<Component>(4, Component{1, 1})};
        return coefficientBytes(fourComponents);
    }
    return read->second ? coefficientBytes(read->first) : 0;
}
