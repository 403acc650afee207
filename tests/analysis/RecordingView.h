#pragma once

#include "IEAttachedView.h"
#include "IEMask.h"

// A view for a processor to work under: it counts its redisplays and offers a chosen selection.
class RecordingView : public TIEAttachedView {
  public:
    explicit RecordingView(const TIEMask* mask = nullptr) : mask_(mask) {}

    void RedisplayPicture() override { ++redisplays; }
    const TIEMask* SelectionMask() const override { return mask_; }

    int redisplays = 0;

  private:
    const TIEMask* mask_;
};
