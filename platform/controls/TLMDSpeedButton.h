#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>

#include <vector>

class QShortcut;

// A flat button without a background of its own, drawn on its parent (usually a panel): its
// picture (Glyph) above or left of its Caption. It takes no keyboard focus.
//
// - Glyph may be a strip of NumGlyphs equal pictures, left to right: up, disabled, down,
//   (unused), pointer over. With one picture the disabled look is Qt's greyed picture.
// - The caption is drawn in FontColor, and in EnterColor while the button is enabled and the
//   pointer is over it or it is held down; then a picture without a pointer-over picture of its
//   own is traced with a one-pixel rim of EnterColor, so its shape shows on a panel lit in the
//   colour of its lines. ShowCaption false draws the picture alone. A disabled caption is
//   engraved in the palette's disabled text colour.
// - The letter after "&" in the Caption is the button's accelerator, also when the caption is
//   not drawn: Alt+letter clicks it while the button is shown and enabled (its panels
//   included), and so does the letter alone, either case, while the focused control takes no
//   typed characters (an edit keeps its letters). "&&" is a literal "&".
// - MouseEnter and MouseExit report the pointer entering and leaving, only while the button
//   takes input: a disabled button, or one inside a disabled panel, reports neither. A button
//   hidden after reporting the pointer's entry, also with its window, reports it leaving, so
//   that it is at rest when shown again (the window system tells no leave for a window that
//   goes away under the pointer). FollowPointer brings both in line with where the pointer
//   really is.
class TLMDSpeedButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool ShowCaption READ ShowCaption WRITE setShowCaption)
    Q_PROPERTY(QPixmap Glyph READ Glyph WRITE setGlyph)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE setNumGlyphs)
    Q_PROPERTY(GlyphLayout ButtonLayout READ ButtonLayout WRITE setButtonLayout)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(QColor EnterColor READ EnterColor WRITE setEnterColor)

  public:
    enum GlyphLayout { GlyphTop, GlyphLeft };
    Q_ENUM(GlyphLayout)

    explicit TLMDSpeedButton(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool ShowCaption() const { return showCaption_; }
    void setShowCaption(bool on);
    QPixmap Glyph() const { return glyph_; }
    void setGlyph(const QPixmap& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void setNumGlyphs(int count);
    GlyphLayout ButtonLayout() const { return layout_; }
    void setButtonLayout(GlyphLayout layout);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    QColor FontColor() const { return fontColor_; }
    void setFontColor(const QColor& color);
    QColor EnterColor() const { return enterColor_; }
    void setEnterColor(const QColor& color);

    // The accelerator letter of the caption, or a null character when it has none.
    QChar AcceleratorLetter() const;

    // Makes the pointer look and the last report (MouseEnter or MouseExit) follow where the
    // pointer is now, for when the window system's own reports went astray: a drag of the title
    // bar across the end of a command run from a click lets it report the pointer over the
    // clicked button after the pointer has left it. A report is made only while the button
    // takes input.
    void FollowPointer();

  signals:
    void Click();
    void MouseEnter();
    void MouseExit();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void RebuildAccelerators();
    QPixmap StatePicture() const;

    QString caption_;
    bool showCaption_ = true;
    QPixmap glyph_;
    int numGlyphs_ = 1;
    GlyphLayout layout_ = GlyphTop;
    bool wordWrap_ = false;
    QColor fontColor_{Qt::black};
    QColor enterColor_{Qt::black};
    std::vector<QShortcut*> accelerators_;
    // True from a reported entry of the pointer to the next reported exit.
    bool pointerReportedOver_ = false;
};
