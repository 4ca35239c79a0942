#pragma once

// Puts a sample building into the project in memory: 54 meters of every
// supply class (2 common services, 2 car parks, 8 shops, 2 workshops and 40
// dwellings) with their individual branches, the head of the installation
// and the general supply line.  Each branch is what its editor makes of the
// same entries: the load and current it computes, the protection of its list
// that carries the current, the designation the protection brings (larger
// where the drop asks for it), conductors, moment, drop and admissible power
// as its fields hold them.  Used by the sample document set and the
// benchmark.
//
// The general supply line and its head are sized by the sizing rules from
// the candidates the total-load window and the head dialogs offer: the load
// of the five supply classes and its current; the first cable of
// `AmpersSeccio` that carries the current under a fuse of at least the
// current, with that fuse and its conduit; the lowest CGP base that takes the
// fuse and the lowest general switch (IGM) that takes the current; the
// neutral and protective sections, the moment, the drop and the admissible
// power.  The local connection must be open on a database with the look-up
// tables; a current that no cable, base or switch takes fails.
void fillSampleBuilding();
