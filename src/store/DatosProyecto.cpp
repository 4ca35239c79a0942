#include "store/DatosProyecto.h"

ProjectData DatosProyecto;
RunState runState;

void failSubscriptOutOfRange() {
  throw AppError(SubscriptOutOfRange, QStringLiteral("El subíndice está fuera del intervalo"));
}

void InicializarProyecto() {
  runState.MaxContadores = kMeterPositions;
  runState.PaginaContadores = 1;

  // What the reset keeps: the admissible power and the company snapshot but
  // its telephone.
  const ProjectData& p = DatosProyecto;
  const double maxadmissible = p.maxadmissible;
  const QString nifempre = p.nifempre, nomempre = p.nomempre, reicempre = p.reicempre,
                adrempre = p.adrempre, numempre = p.numempre, pisempre = p.pisempre,
                portaempre = p.portaempre, cpostalempre = p.cpostalempre,
                poblacioempre = p.poblacioempre, provinciaempre = p.provinciaempre,
                emailempre = p.emailempre;

  // Every text empty, every number 0 (cosinusfilga 0.85, CableCUAL 1), every
  // board position and every row of every class cleared, in place.
  DatosProyecto = ProjectData{};

  DatosProyecto.maxadmissible = maxadmissible;
  DatosProyecto.nifempre = nifempre;
  DatosProyecto.nomempre = nomempre;
  DatosProyecto.reicempre = reicempre;
  DatosProyecto.adrempre = adrempre;
  DatosProyecto.numempre = numempre;
  DatosProyecto.pisempre = pisempre;
  DatosProyecto.portaempre = portaempre;
  DatosProyecto.cpostalempre = cpostalempre;
  DatosProyecto.poblacioempre = poblacioempre;
  DatosProyecto.provinciaempre = provinciaempre;
  DatosProyecto.emailempre = emailempre;

  runState.IndiceFilaSC = 0;
  runState.IndiceFilaP = 0;
  runState.IndiceFilaLC = 0;
  runState.IndiceFilaLI = 0;
  runState.IndiceFilaV = 0;
  runState.generalDataShown = false;
}

void resetProjectState() {
  DatosProyecto = ProjectData{};
  runState = RunState{};
}
