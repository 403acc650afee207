#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A plain panel without bevels: its caption centred, filled with its colour unless it
// shows its parent's background. It is a window of its own, so the pointer's events
// over it stop here and never reach the window underneath.
class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool ParentBackground READ ParentBackground WRITE setParentBackground)

  public:
    explicit TPanel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor Color() const { return color_; }
    void setColor(const QColor& color);
    bool ParentBackground() const { return parentBackground_; }
    void setParentBackground(bool on);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString caption_;
    QColor color_{Qt::lightGray};
    bool parentBackground_ = false;
};
