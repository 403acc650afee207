#pragma once

class TImageEnView;

// Empties the view and draws it empty: the picture blanked in the background colour, then
// cleared, then redisplayed.
void BlankView(TImageEnView& view);
