#pragma once

#include "imaging/PictureLoading.h"
#include "imaging/PictureMemoryBudget.h"

#include <QTimer>

#include <chrono>
#include <optional>

// The whole picture loading budget held by the test, so that no picture load can go in. Should
// a search wait for one all the same, the budget is let go of after a minute, served by the
// window's waits, so that the test fails instead of hanging.
class BudgetHeldByTest {
  public:
    BudgetHeldByTest() : held_(PictureLoadingBudget().AdmitAlone())
    {
        safety_.setSingleShot(true);
        QObject::connect(&safety_, &QTimer::timeout, [this] { held_.reset(); });
        safety_.start(std::chrono::minutes(1));
    }

    // Still held: nothing has waited for a load until the safety let go of it.
    bool Held() const { return held_.has_value(); }

  private:
    std::optional<PictureMemoryBudget::Admission> held_;
    QTimer safety_;
};
