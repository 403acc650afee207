#include "About.h"

namespace About {

TAboutBox* AboutBox = nullptr;

} // namespace About

TAboutBox::TAboutBox(QWidget* parent) : TForm(parent)
{
    setupUi(this);
}
