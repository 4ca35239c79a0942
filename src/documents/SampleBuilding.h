#pragma once

// Puts a sample building into the project in memory: 54 meters of every
// supply class (2 common services, 2 car parks, 6 shops, 4 workshops and 40
// dwellings) with their individual branches, the head of the installation
// and the general supply line.  Used by the sample document set and the
// benchmark.
//
// The general supply line is sized by the sizing rules, as the total-load
// window sizes it when the first candidate of its lists is chosen: the load
// of the five supply classes, the current, the smallest cable of
// `AmpersSeccio` that carries it with its fuse and conduit, the neutral and
// protective sections, the moment, the drop and the admissible power.  The
// local connection must be open on a database with the look-up tables; a
// current that no cable carries fails.
void fillSampleBuilding();
