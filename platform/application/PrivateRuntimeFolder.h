#pragma once

#include <string>

// Qt keeps per-user runtime files in the folder XDG_RUNTIME_DIR names, which a desktop session
// provides. Started without one, the program makes a folder of its own for the run: a new
// folder under the temporary folder, open to its owner only, named in XDG_RUNTIME_DIR. Made
// before the QApplication is built and removed, with the variable, when this object goes, or
// when Ctrl+C, kill or a closing terminal ends the program. A variable already set (not
// empty) is left as it is.
class PrivateRuntimeFolder {
  public:
    PrivateRuntimeFolder();
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

  private:
    std::string made_;
};
