/*
 * Shows the last compared file in a label. Show only records the index. Update, installed as the
 * display-update callback for the object's lifetime, shortens that path once, caches it and sets
 * the label text only when the index changed.
 */
#include "ComparedFileLabel.h"

#include "application/Application.h"
#include "rtl/ShortenedPath.h"

ComparedFileLabel::ComparedFileLabel(QLabel& label, const PathList& paths)
    : label_(label), paths_(paths), shortened_(paths.size()), pending_(paths.size()),
      shown_(paths.size())
{
    SetDisplayUpdate([this] { Update(); });
}

ComparedFileLabel::~ComparedFileLabel()
{
    // Removes the callback so it is not called on this object after destruction.
    SetDisplayUpdate({});
}

void ComparedFileLabel::Show(std::size_t file)
{
    pending_ = file;
}

void ComparedFileLabel::Update()
{
    if (pending_ == shown_) {
        return;
    }
    QString& text = shortened_[pending_];
    // A null QString marks a path not yet shortened.
    if (text.isNull()) {
        text = ShortenPathToWidth(paths_[pending_], label_.font(), label_.width());
    }
    label_.setText(text);
    shown_ = pending_;
}
