#pragma once

#include <QCheckBox>

// A check box whose text is its Caption and whose state is Checked.
class TLMDCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Checked READ isChecked WRITE setChecked)

  public:
    explicit TLMDCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}

    void setCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
};
