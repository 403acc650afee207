#pragma once

// The name the program presents itself under: application title, main window, About box.
extern const char* const ProductTitle;
