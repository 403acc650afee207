#pragma once

#include <QColor>
#include <QDialog>

// A window of the program: borderless, with a 2-pixel border painted in its Color, built from
// its window description by its subclass's setupUi. It reports its life as events:
// Create (raised by CreateAppForm once the form is built), Show (each time it is made visible),
// CloseQuery (a close request; a handler may refuse it by clearing CanClose) and Close (the
// close was allowed). Pointer events on the form itself, outside its child controls, are
// reported as MouseDown, MouseMove and MouseUp in the form's client coordinates.
//
// A form shown modally ends its modal loop with done(n); closing it without a result gives 2.
// Either way the showing ends as a close does: CloseQuery may refuse it (the form then stays
// open), and Close follows.
// Disabled text in the form is a dark grey that stays readable on the light grounds.
// Escape and Enter are not dialog keys here: the windows have no default or cancel button.
class TForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool StayOnTop READ StayOnTop WRITE setStayOnTop)
    Q_PROPERTY(bool ScreenCenter READ ScreenCenter WRITE setScreenCenter)
    Q_PROPERTY(bool MainFormCenter READ MainFormCenter WRITE setMainFormCenter)

  public:
    // Width of the painted border around the client area.
    static constexpr int BorderWidth = 2;

    explicit TForm(QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void setColor(const QColor& color);
    bool StayOnTop() const { return stayOnTop_; }
    void setStayOnTop(bool on);
    // Centred on the screen when first shown.
    bool ScreenCenter() const { return screenCenter_; }
    void setScreenCenter(bool on) { screenCenter_ = on; }
    // Centred, when first shown, on the window that is active then: the main window, from
    // which the program's dialogs are opened (on the screen when no window is active).
    bool MainFormCenter() const { return mainFormCenter_; }
    void setMainFormCenter(bool on) { mainFormCenter_ = on; }

    void done(int result) override;

  signals:
    void Create();
    void Show();
    void CloseQuery(bool& CanClose);
    void Close();
    void MouseDown(int X, int Y);
    void MouseMove(int X, int Y);
    void MouseUp(int X, int Y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QColor color_{0, 134, 198};
    bool stayOnTop_ = false;
    bool screenCenter_ = false;
    bool mainFormCenter_ = false;
    bool closing_ = false;
    bool showing_ = false;
    bool placed_ = false;
};
