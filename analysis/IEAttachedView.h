#pragma once

class TIEMask;

// What a processor needs of the view whose picture it works on.
class TIEAttachedView {
  public:
    virtual ~TIEAttachedView() = default;

    // Shows the picture again after its pixels have changed.
    virtual void RedisplayPicture() = 0;

    // The view's selection; none, or an empty mask, when nothing is selected.
    virtual const TIEMask* SelectionMask() const = 0;
};
