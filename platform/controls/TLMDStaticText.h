#pragma once

#include "controls/TLMDLabel.h"

#include <QColor>

// A text on a background of its own Color.
class TLMDStaticText : public TLMDLabel {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE setColor)

  public:
    explicit TLMDStaticText(QWidget* parent = nullptr);

    QColor Color() const;
    void setColor(const QColor& color);
};
