#pragma once

class TLMDPanelFill;
class TLMDSpeedButton;

// The caption of a command button in bold or regular type.
void SetCaptionBold(TLMDSpeedButton* button, bool bold);

// Hover feedback of a captioned command button sitting on a panel of its own: while the pointer
// is over it the panel is opaque and the caption bold; at rest the panel is transparent and the
// caption regular.
void SetHover(TLMDSpeedButton* button, TLMDPanelFill* panel, bool over);
