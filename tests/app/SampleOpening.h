#pragma once

#include <string>

class TMainForm;

// Clicks "Open Image" of the main window (its panel must be shown) and, in the image file
// dialog, picks the file by its folder and name and presses "Open", or presses "Cancel".
void OpenSample(TMainForm& form, const std::string& path, bool pressOpen = true);
