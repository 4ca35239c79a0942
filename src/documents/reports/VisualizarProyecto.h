#pragma once

#include <cstdint>

// Shows a stored project's documents on screen: the diagram sheets (the
// second above 18 meter rows, the third above 36) and the technical report,
// each in its report window, then the closing message.  The windows show
// the pages a print of the set gives, with the same page numbers.  IdVUV, the page
// counters and the project date in memory are left at this project's.  A
// failure stops it and reaches the caller; the technical-report rows are
// written all or none.
void VisualizarProyecto(int16_t project);
