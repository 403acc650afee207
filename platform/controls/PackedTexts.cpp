/*
 * Keeps every text in one string as two length characters, the high 16 bits and then the low 16,
 * followed by the text's own characters. Count, At, KeepFirst and StartOf all walk these prefixes
 * from the start, so each costs time in proportion to the texts before the index asked for.
 */
#include "controls/PackedTexts.h"

#include <algorithm>

void PackedTexts::Append(const QString& text, qsizetype expectedLength)
{
    const qsizetype length = text.size();
    const qsizetype start = packed_.size();
    if (start == 0) {
        // Only the first text reserves room; the max makes the block fit at least that text, so an
        // expected 10 with a 20-character text reserves 22.
        packed_.reserve(std::max(expectedLength, LengthChars + length));
    }
    packed_.resize(start + LengthChars + length);
    QChar* const place = packed_.data() + start;
    // A length of 70000 is stored as 1 followed by 4464.
    place[0] = QChar(static_cast<char16_t>(length >> 16));
    place[1] = QChar(static_cast<char16_t>(length & 0xFFFF));
    std::copy_n(text.constData(), length, place + LengthChars);
}

int PackedTexts::Count() const
{
    int count = 0;
    for (qsizetype start = 0; start < packed_.size(); start += LengthChars + LengthAt(start)) {
        ++count;
    }
    return count;
}

QString PackedTexts::At(int index) const
{
    if (index < 0) {
        return {};
    }
    const qsizetype start = StartOf(index);
    const qsizetype length = start < packed_.size() ? LengthAt(start) : 0;
    return length > 0 ? QString(packed_.constData() + start + LengthChars, length) : QString();
}

void PackedTexts::KeepFirst(int count)
{
    packed_.truncate(StartOf(std::max(count, 0)));
}

qsizetype PackedTexts::StartOf(int index) const
{
    qsizetype start = 0;
    for (; index > 0 && start < packed_.size(); --index) {
        start += LengthChars + LengthAt(start);
    }
    return start;
}

qsizetype PackedTexts::LengthAt(qsizetype start) const
{
    const QChar* const lengthChars = packed_.constData() + start;
    return (static_cast<qsizetype>(lengthChars[0].unicode()) << 16) | lengthChars[1].unicode();
}
