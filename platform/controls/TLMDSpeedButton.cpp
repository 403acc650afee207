/*
 * Paints a flat button with a picture and a caption and ties its caption's accelerator letter to a
 * click. StatePicture picks one picture from the Glyph strip by state; paintEvent centres the
 * picture and caption together and colours them by the enabled, held and pointer states. The
 * accelerator shortcuts are rebuilt on every caption change. pointerReportedOver_ holds the last
 * MouseEnter or MouseExit report, which enterEvent, leaveEvent, hideEvent and FollowPointer
 * compare and update. WA_UnderMouse, also set directly by FollowPointer and hideEvent, decides the
 * pointer-over look.
 */
#include "controls/TLMDSpeedButton.h"

#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <QStyleOption>

namespace {

// Positions of the state pictures in a glyph strip.
constexpr int UpPicture = 0;
constexpr int DisabledPicture = 1;
constexpr int DownPicture = 2;
// Index 3 of a strip is skipped, so a pointer-over picture needs at least five pictures.
constexpr int HotPicture = 4;

// Space between the picture and the caption, and around both.
constexpr int Spacing = 3;

// A disabled caption is drawn engraved: the palette's disabled text colour over a light copy
// one pixel down and right, readable on light and dark panels alike.
const QColor DisabledCaptionLight(Qt::white);

// The picture's shape traced with a rim of the colour one pixel wide, every pixel the shape
// touches at full strength; the result is one pixel larger on each side.
QPixmap RimOf(const QPixmap& picture, const QColor& colour)
{
    // Each pixel that is not fully transparent at (x, y) stamps a 3×3 block at x..x+2, y..y+2,
    // which is its neighbourhood shifted by one. The original is drawn one pixel in from the rim's
    // corner, leaving a one-pixel outline, and rgb() gives the ink full opacity.
    const QImage shape = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage rim(shape.width() + 2, shape.height() + 2, QImage::Format_ARGB32);
    rim.fill(Qt::transparent);
    const QRgb ink = colour.rgb();
    for (int y = 0; y < shape.height(); ++y) {
        for (int x = 0; x < shape.width(); ++x) {
            if (qAlpha(shape.pixel(x, y)) == 0) {
                continue;
            }
            for (int dy = 0; dy <= 2; ++dy) {
                for (int dx = 0; dx <= 2; ++dx) {
                    rim.setPixel(x + dx, y + dy, ink);
                }
            }
        }
    }
    return QPixmap::fromImage(rim);
}

} // namespace

TLMDSpeedButton::TLMDSpeedButton(QWidget* parent) : QAbstractButton(parent)
{
    // The button takes no focus, so a click leaves focus where it was; every clicked is passed on
    // as Click.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, &TLMDSpeedButton::Click);
}

void TLMDSpeedButton::setCaption(const QString& caption)
{
    caption_ = caption;
    // The caption's accelerator letter may have changed, so the shortcuts follow it.
    RebuildAccelerators();
    update();
}

void TLMDSpeedButton::setShowCaption(bool on)
{
    showCaption_ = on;
    update();
}

void TLMDSpeedButton::setGlyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    update();
}

void TLMDSpeedButton::setNumGlyphs(int count)
{
    numGlyphs_ = std::max(1, count);
    update();
}

void TLMDSpeedButton::setButtonLayout(GlyphLayout layout)
{
    layout_ = layout;
    update();
}

void TLMDSpeedButton::setWordWrap(bool on)
{
    wordWrap_ = on;
    update();
}

void TLMDSpeedButton::setFontColor(const QColor& color)
{
    fontColor_ = color;
    update();
}

void TLMDSpeedButton::setEnterColor(const QColor& color)
{
    enterColor_ = color;
    update();
}

QChar TLMDSpeedButton::AcceleratorLetter() const
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption_);
    if (mnemonic.isEmpty()) {
        return {};
    }
    // QKeySequence::mnemonic yields Alt plus the key after "&"; the key of the first combination,
    // without modifiers, is taken as the letter.
    return QChar(static_cast<char16_t>(mnemonic[0].key()));
}

void TLMDSpeedButton::RebuildAccelerators()
{
    // Deleting the old shortcuts keeps a previous caption's letter from still clicking the button.
    for (QShortcut* accelerator : accelerators_) {
        delete accelerator;
    }
    accelerators_.clear();
    const QChar letter = AcceleratorLetter();
    if (letter.isNull()) {
        return;
    }
    // Letter keys are the upper-case codes, so "&f" becomes Qt::Key_F.
    const auto key = static_cast<Qt::Key>(letter.toUpper().unicode());
    // A shortcut owned by the button is live only while the button is shown and enabled in
    // the active window; the plain letters lose to a focused control that takes typing.
    for (const QKeyCombination combination :
         {QKeyCombination(Qt::AltModifier, key), QKeyCombination(key),
          QKeyCombination(Qt::ShiftModifier, key)}) {
        auto* accelerator = new QShortcut(QKeySequence(combination), this);
        connect(accelerator, &QShortcut::activated, this, &QAbstractButton::click);
        accelerators_.push_back(accelerator);
    }
}

void TLMDSpeedButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
    // Only an enabled button reports, and pointerReportedOver_ records what was last reported, so
    // that hideEvent and FollowPointer report only real changes.
    if (isEnabled()) {
        pointerReportedOver_ = true;
        emit MouseEnter();
    }
}

void TLMDSpeedButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
    if (isEnabled()) {
        pointerReportedOver_ = false;
        emit MouseExit();
    }
}

void TLMDSpeedButton::FollowPointer()
{
    // The pointer counts as over only when the topmost widget under it is this button itself, and
    // never while the button is hidden.
    const bool over = isVisible() && QApplication::widgetAt(QCursor::pos()) == this;
    setAttribute(Qt::WA_UnderMouse, over);
    update();
    if (over != pointerReportedOver_ && isEnabled()) {
        pointerReportedOver_ = over;
        if (over) {
            emit MouseEnter();
        } else {
            emit MouseExit();
        }
    }
}

void TLMDSpeedButton::hideEvent(QHideEvent* event)
{
    QAbstractButton::hideEvent(event);
    // The pointer-over look is cleared, so the button is drawn at rest when it is shown again.
    setAttribute(Qt::WA_UnderMouse, false);
    if (pointerReportedOver_ && isEnabled()) {
        pointerReportedOver_ = false;
        emit MouseExit();
    }
}

QPixmap TLMDSpeedButton::StatePicture() const
{
    if (glyph_.isNull()) {
        return {};
    }
    // Disabled takes precedence over held down, which takes precedence over pointer-over;
    // otherwise the up picture is used.
    int state = UpPicture;
    if (!isEnabled()) {
        state = DisabledPicture;
    } else if (isDown()) {
        state = DownPicture;
    } else if (underMouse()) {
        state = HotPicture;
    }
    // A state past the strip falls back to up. For example, with NumGlyphs 3 the pointer-over
    // state (4) shows picture 0.
    if (state >= numGlyphs_) {
        state = UpPicture;
    }
    // For an 80-pixel strip of 4 pictures, each is 20 wide and the down picture (2) starts at x
    // 40.
    const int width = glyph_.width() / numGlyphs_;
    QPixmap picture = glyph_.copy(width * state, 0, width, glyph_.height());
    // Only a single-picture strip gets the style's greyed copy; longer strips use their own
    // disabled picture.
    if (!isEnabled() && numGlyphs_ <= DisabledPicture) {
        QStyleOption option;
        option.initFrom(this);
        picture = style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
    }
    return picture;
}

void TLMDSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap picture = StatePicture();
    // The device-independent size keeps high-resolution pixmaps at their logical size for layout.
    const QSize pictureSize = picture.isNull() ? QSize() : picture.deviceIndependentSize().toSize();
    const bool drawCaption = showCaption_ && !caption_.isEmpty();
    const int textFlags = Qt::TextShowMnemonic | (wordWrap_ ? Qt::TextWordWrap : 0);
    const QRect area = rect().adjusted(Spacing, Spacing, -Spacing, -Spacing);

    QRect textBox;
    if (drawCaption) {
        QRect room = area;
        if (layout_ == GlyphTop) {
            room.setTop(room.top() + pictureSize.height() + Spacing);
        } else {
            room.setLeft(room.left() + pictureSize.width() + Spacing);
        }
        // Only the size of this box is used; its position is reset when the picture and text are
        // centred below.
        textBox = painter.fontMetrics().boundingRect(room, Qt::AlignCenter | textFlags, caption_);
    }

    const int gap = picture.isNull() || !drawCaption ? 0 : Spacing;
    QPoint picturePlace;
    if (layout_ == GlyphTop) {
        // Picture, gap and text are centred as one block. For an area 40 high, a picture 16 high,
        // a gap of 3 and text 15 high, the total is 34 and the top is area.top() + 3.
        const int total = pictureSize.height() + gap + textBox.height();
        const int top = area.top() + (area.height() - total) / 2;
        picturePlace = QPoint(area.left() + (area.width() - pictureSize.width()) / 2, top);
        textBox.moveTop(top + pictureSize.height() + gap);
        textBox.moveLeft(area.left() + (area.width() - textBox.width()) / 2);
    } else {
        const int total = pictureSize.width() + gap + textBox.width();
        const int left = area.left() + (area.width() - total) / 2;
        picturePlace = QPoint(left, area.top() + (area.height() - pictureSize.height()) / 2);
        textBox.moveLeft(left + pictureSize.width() + gap);
        textBox.moveTop(area.top() + (area.height() - textBox.height()) / 2);
    }
    if (isDown()) {
        // A held button shifts the picture and the caption one pixel down and right.
        picturePlace += QPoint(1, 1);
        textBox.translate(1, 1);
    }
    const bool pointerLook = isEnabled() && (underMouse() || isDown());
    if (!picture.isNull()) {
        // A lit panel behind the button can take the colour of the picture's lines; traced
        // in the caption's pointer colour, the shape stays as plain as the caption does.
        if (pointerLook && numGlyphs_ <= HotPicture) {
            // The rim is one pixel larger on each side, so it starts one pixel up and left of the
            // picture.
            painter.drawPixmap(picturePlace - QPoint(1, 1), RimOf(picture, enterColor_));
        }
        painter.drawPixmap(picturePlace, picture);
    }
    if (!drawCaption) {
        return;
    }
    if (!isEnabled()) {
        // The light copy goes first, so the disabled text colour is drawn over it.
        painter.setPen(DisabledCaptionLight);
        painter.drawText(textBox.translated(1, 1), Qt::AlignCenter | textFlags, caption_);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
    } else {
        painter.setPen(pointerLook ? enterColor_ : fontColor_);
    }
    painter.drawText(textBox, Qt::AlignCenter | textFlags, caption_);
}
