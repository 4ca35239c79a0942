#pragma once

// Puts a sample building into the project in memory: 54 meters of every
// supply class (2 common services, 2 car parks, 6 shops, 4 workshops and 40
// dwellings) with their individual branches, the head of the installation
// and the general supply line.  Used by the sample document set and the
// benchmark.
void fillSampleBuilding();
