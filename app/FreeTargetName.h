#pragma once

#include <string>

// The n-th name to try for a file copied into a folder: the name itself for n = 0, else its
// base, "_", n and its extension ("x.bmp" gives "x_1.bmp", "a.b.bmp" gives "a.b_1.bmp").
// Letter case is kept.
std::string CandidateName(const std::string& name, int n);

// The names under which the source file can be copied into the folder (which ends in "/"), in
// the order to try them: each call gives the first candidate after the one given last that no
// entry of the folder bears yet. A folder or link bearing the name counts as taken too, so the
// copy never runs into it; a name taken in the moment between a call and the copy's placing
// is passed over by the next call.
class FreeTargetNames {
  public:
    FreeTargetNames(std::string folder, const std::string& source);

    std::string operator()();
    // The name the last call gave: once a copy is placed, the name it stands under.
    const std::string& LastGiven() const { return lastGiven_; }

  private:
    std::string folder_;
    std::string name_;
    int next_ = 0;
    std::string lastGiven_;
};
