#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

// A panel filled with its Color, or with a vertical gradient when GradientColorCount is set,
// optionally overlaid with a tiled FillTexture. It is a window of its own: the pointer's events
// over it (and over child labels that ignore them) stop here and are reported as MouseDown,
// MouseMove and MouseUp in the panel's coordinates, with any mouse button.
//
// Transparent leaves the fill out, so the parent's background shows; TransparentBorder leaves
// out the BorderWidth-wide border of BorderColor. The Bevel frame and the bottom line of
// BottomBorderColor are drawn in either case. Like every Qt widget, a disabled panel takes no
// input and neither does any control inside it.
class TLMDPanelFill : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(Qt::Alignment CaptionAlignment READ CaptionAlignment WRITE setCaptionAlignment)
    Q_PROPERTY(int CaptionIndent READ CaptionIndent WRITE setCaptionIndent)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(bool TransparentBorder READ TransparentBorder WRITE setTransparentBorder)
    Q_PROPERTY(QColor GradientStart READ GradientStart WRITE setGradientStart)
    Q_PROPERTY(QColor GradientEnd READ GradientEnd WRITE setGradientEnd)
    Q_PROPERTY(int GradientColorCount READ GradientColorCount WRITE setGradientColorCount)
    Q_PROPERTY(QPixmap FillTexture READ FillTexture WRITE setFillTexture)
    Q_PROPERTY(BevelKind Bevel READ Bevel WRITE setBevel)
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor BottomBorderColor READ BottomBorderColor WRITE setBottomBorderColor)

  public:
    enum BevelKind { None, Raised, Lowered, Framed };
    Q_ENUM(BevelKind)

    explicit TLMDPanelFill(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    Qt::Alignment CaptionAlignment() const { return captionAlignment_; }
    void setCaptionAlignment(Qt::Alignment alignment);
    // Distance of a left- or right-aligned caption from the panel's edge, in pixels.
    int CaptionIndent() const { return captionIndent_; }
    void setCaptionIndent(int indent);
    QColor FontColor() const { return fontColor_; }
    void setFontColor(const QColor& color);
    QColor Color() const { return color_; }
    void setColor(const QColor& color);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);
    bool TransparentBorder() const { return transparentBorder_; }
    void setTransparentBorder(bool on);
    QColor GradientStart() const { return gradientStart_; }
    void setGradientStart(const QColor& color);
    QColor GradientEnd() const { return gradientEnd_; }
    void setGradientEnd(const QColor& color);
    // 0 (the default) fills with Color; more draws the gradient in that many colours.
    int GradientColorCount() const { return gradientColorCount_; }
    void setGradientColorCount(int count);
    QPixmap FillTexture() const { return fillTexture_; }
    void setFillTexture(const QPixmap& texture);
    BevelKind Bevel() const { return bevel_; }
    void setBevel(BevelKind bevel);
    QColor BorderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);
    // An invalid colour (the default) draws no bottom line.
    QColor BottomBorderColor() const { return bottomBorderColor_; }
    void setBottomBorderColor(const QColor& color);

  signals:
    void MouseDown(int X, int Y);
    void MouseMove(int X, int Y);
    void MouseUp(int X, int Y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void PaintFill(QPainter& painter) const;
    void PaintFrames(QPainter& painter) const;
    void PaintCaption(QPainter& painter) const;

    QString caption_;
    Qt::Alignment captionAlignment_ = Qt::AlignCenter;
    int captionIndent_ = 0;
    QColor fontColor_{Qt::black};
    QColor color_{Qt::lightGray};
    bool transparent_ = false;
    bool transparentBorder_ = false;
    QColor gradientStart_{Qt::lightGray};
    QColor gradientEnd_{Qt::white};
    int gradientColorCount_ = 0;
    QPixmap fillTexture_;
    BevelKind bevel_ = None;
    QColor borderColor_{Qt::black};
    int borderWidth_ = 0;
    QColor bottomBorderColor_;
};
