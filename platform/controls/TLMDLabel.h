#pragma once

#include <QLabel>

// A label whose text is its Caption; it draws no background of its own.
class TLMDLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)

  public:
    explicit TLMDLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
};
