#pragma once

// Registers the pictures of the window descriptions (compiled into the application library,
// whose unreferenced resource object the linker would otherwise drop).
void LoadFormPictures();
