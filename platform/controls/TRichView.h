#pragma once

#include <QString>
#include <QTextEdit>

#include <vector>

class TRVStyle;

// A read-only rich-text view on Qt's text document. Paragraphs are appended with a
// style number of the view's style sheet and appear only when FormatDocument lays
// them out. The style sheet is named, as the window description refers to it, and
// looked up among the widgets of the view's window.
class TRichView : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString rvStyle READ rvStyle WRITE setRvStyle)
    Q_PROPERTY(int leftMargin READ leftMargin WRITE setLeftMargin)
    Q_PROPERTY(int rightMargin READ rightMargin WRITE setRightMargin)

  public:
    explicit TRichView(QWidget* parent = nullptr);

    QString rvStyle() const { return styleName_; }
    void setRvStyle(const QString& name) { styleName_ = name; }
    int leftMargin() const { return leftMargin_; }
    void setLeftMargin(int margin) { leftMargin_ = margin; }
    int rightMargin() const { return rightMargin_; }
    void setRightMargin(int margin) { rightMargin_ = margin; }

    void AddTextLine(const QString& text, int styleNo);
    void AddCenteredLine(const QString& text, int styleNo);
    void AddBreakLine();
    void FormatDocument();

  private:
    struct Item {
        bool breakLine = false;
        QString text;
        int styleNo = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    const TRVStyle* StyleSheet() const;
    QTextCharFormat CharFormat(const TRVStyle* styleSheet, int styleNo) const;

    QString styleName_;
    int leftMargin_ = 5;
    int rightMargin_ = 5;
    std::vector<Item> items_;
};
