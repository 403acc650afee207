/*
 * Forwards every valueChanged of the slider as the argument-less Change.
 */
#include "controls/TLMDTrackBar.h"

TLMDTrackBar::TLMDTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QSlider::valueChanged, this, &TLMDTrackBar::Change);
}
