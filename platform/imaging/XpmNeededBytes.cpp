#include "imaging/XpmNeededBytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr qint64 BlockBytes = 64 * 1024;
constexpr std::int64_t MostCharactersPerPixel = 15;
// A colour in the decoder's table, a node of a balanced tree with its key and value.
constexpr std::int64_t ColourEntryBytes = 64;

} // namespace

XpmNeededBytes::XpmNeededBytes(QIODevice& file) : file_(file)
{
    file_.seek(0);
    open(QIODevice::ReadOnly);
}

std::optional<XpmHeader> XpmNeededBytes::Header()
{
    while (strings_ == 0 && readBlock()) {
    }
    return header_;
}

qint64 XpmNeededBytes::readData(char* data, qint64 maxSize)
{
    while (pendingTaken_ == pending_.size()) {
        pending_.clear();
        pendingTaken_ = 0;
        if (!readBlock()) {
            return -1;
        }
    }
    const qint64 count = std::min(maxSize, pending_.size() - pendingTaken_);
    std::memcpy(data, pending_.constData() + pendingTaken_, static_cast<std::size_t>(count));
    pendingTaken_ += count;
    return count;
}

// Reads one block of the file and passes on what of it the decoder needs; false once the
// stream has ended.
bool XpmNeededBytes::readBlock()
{
    if (ended_) {
        return false;
    }
    const QByteArray block = file_.read(BlockBytes);
    if (block.isEmpty()) {
        ended_ = true;
        return false;
    }
    const char* at = block.constData();
    const char* const end = at + block.size();
    const qint64 name = std::min<qint64>(nameLeft_, block.size());
    pending_.append(at, name);
    nameLeft_ -= name;
    while (at < end && !ended_) {
        const auto* quote = static_cast<const char*>(std::memchr(at, '"', static_cast<std::size_t>(end - at)));
        if (!inString_) {
            if (quote == nullptr) {
                break;
            }
            inString_ = true;
            stringLength_ = 0;
            pending_.append('"');
            at = quote + 1;
            continue;
        }
        const char* const stringEnd = quote != nullptr ? quote : end;
        passString(at, stringEnd - at);
        at = stringEnd;
        if (quote != nullptr && !ended_) {
            endString();
            at = quote + 1;
        }
    }
    return true;
}

// Passes on the next characters of the string being read: all of a header or colour string
// unless it runs too long, which ends the stream; of a row, what its pixels take.
void XpmNeededBytes::passString(const char* characters, qint64 count)
{
    const bool row = header_ && strings_ > header_->colours;
    if (!row) {
        if (stringLength_ + count > MostXpmTextBytes) {
            ended_ = true;
            return;
        }
        pending_.append(characters, count);
        if (strings_ == 0) {
            headerText_.append(characters, count);
        }
    } else {
        const std::int64_t rowLength = header_->width * header_->charactersPerPixel;
        const std::int64_t wanted = std::clamp<std::int64_t>(rowLength - stringLength_, 0, count);
        pending_.append(characters, wanted);
    }
    stringLength_ += count;
}

// Closes the string being read. The header is read as the decoder reads it; one the decoder
// cannot take, whose picture it refuses, ends the stream, and so does the last row.
void XpmNeededBytes::endString()
{
    pending_.append('"');
    inString_ = false;
    if (strings_++ == 0) {
        int width = 0;
        int height = 0;
        int colours = 0;
        int characters = 0;
        if (std::sscanf(headerText_.constData(), "%d %d %d %d", &width, &height, &colours,
                        &characters) == 4 &&
            width > 0 && height > 0 && characters > 0 && characters <= MostCharactersPerPixel) {
            header_ = XpmHeader{width, height, std::max(colours, 0), characters};
        }
        headerText_.clear();
    }
    if (!header_ || strings_ == 1 + header_->colours + header_->height) {
        ended_ = true;
    }
}

std::int64_t XpmDecoderBytesBeside(const XpmHeader& header)
{
    // A row's string grows by reallocation, so it may stand three times over for a moment; a
    // colour string is copied a few times as it is split.
    return header.colours * ColourEntryBytes +
           3 * header.width * header.charactersPerPixel + 8 * MostXpmTextBytes;
}
