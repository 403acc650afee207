/*
 * Draws the file number last given to Show, only when the display-update hook calls Update.
 */
#include "FileProgressDisplay.h"

#include "application/Application.h"
#include "controls/TProgressBar.h"

#include <algorithm>
#include <climits>

FileProgressDisplay::FileProgressDisplay(TProgressBar* bar, QLabel* counter)
    : bar_(bar), counter_(counter)
{
    SetDisplayUpdate([this] { Update(); });
}

FileProgressDisplay::~FileProgressDisplay()
{
    // Unhooks so no later update reaches this destroyed object.
    SetDisplayUpdate({});
}

void FileProgressDisplay::Update()
{
    // Skips redrawing an unchanged number.
    if (!pending_ || pending_ == shown_) {
        return;
    }
    if (bar_ != nullptr) {
        // Counts above INT_MAX are clamped.
        bar_->setValue(static_cast<int>(std::min<std::size_t>(*pending_, INT_MAX)));
    }
    if (counter_ != nullptr) {
        counter_->setText(QString::number(*pending_) + QStringLiteral(" files be compared"));
    }
    shown_ = pending_;
}
