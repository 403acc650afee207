#pragma once

#include <QByteArray>
#include <QIODevice>

#include <cstdint>
#include <optional>

// The numbers of an XPM header string as Qt's XPM decoder reads them.
struct XpmHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t colours = 0;
    std::int64_t charactersPerPixel = 0;
};

// The longest header or colour string of an XPM file that is read. Such a string takes a few
// dozen characters; a longer one ends what the decoder is given, so the file is unreadable
// whatever memory is at hand.
constexpr std::int64_t MostXpmTextBytes = 4096;

// An XPM file as Qt's XPM decoder needs it, read from the file's start a block at a time:
// the six bytes that name the format, then the file's quoted strings one after the other and
// nothing between them: the header, one string per colour and one per row of pixels, each row
// cut to the characters its pixels take, and the stream ends after the last row. The decoder
// reads nothing but those strings, and nothing of a row past its pixels' characters, so it
// makes the same picture, without holding a row whose string runs on, or reading what follows
// the last row.
class XpmNeededBytes : public QIODevice {
  public:
    explicit XpmNeededBytes(QIODevice& file);

    bool isSequential() const override { return true; }

    // The header, read as far as needed; nothing when the file holds no header the decoder
    // takes.
    std::optional<XpmHeader> Header();

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    bool readBlock();
    void passString(const char* characters, qint64 count);
    void endString();

    QIODevice& file_;
    QByteArray pending_;
    qint64 pendingTaken_ = 0;
    qint64 nameLeft_ = 6;
    bool inString_ = false;
    std::int64_t strings_ = 0;
    std::int64_t stringLength_ = 0;
    QByteArray headerText_;
    std::optional<XpmHeader> header_;
    bool ended_ = false;
};

// The bytes that Qt's XPM decoder holds beside the picture it makes when it reads through
// XpmNeededBytes: its colour table, a row's string as it grows and the text of the header
// and colour strings.
std::int64_t XpmDecoderBytesBeside(const XpmHeader& header);
