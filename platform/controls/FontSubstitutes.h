#pragma once

// Maps the faces the window descriptions name and the host may lack (Calibri, Arial, MS Sans
// Serif) to metric-compatible faces installed with the program (Carlito, Liberation Sans).
// Safe to call more than once; every form calls it before it is built.
void RegisterFontSubstitutes();
