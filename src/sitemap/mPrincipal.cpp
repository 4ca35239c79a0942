#include "sitemap/mPrincipal.h"

#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "platform/NumberText.h"
#include "sitemap/frmRptMaps.h"
#include "sitemap/mVariables.h"

#include <QEventLoop>
#include <QPointer>
#include <QStringList>

namespace {
const QString kTitle = QStringLiteral("Principal - Main");

ModalRunner& modalRunner() {
  static ModalRunner runner;
  return runner;
}

void runModal(QWidget& window) {
  if (modalRunner()) {
    modalRunner()(window);
    return;
  }
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  QPointer<QWidget> alive(&window);
  QEventLoop loop;
  QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
  if (alive) loop.exec();
}
}  // namespace

ModalRunner setModalRunner(ModalRunner runner) {
  ModalRunner previous = std::move(modalRunner());
  modalRunner() = std::move(runner);
  return previous;
}

QString commandLineText(int argc, char* argv[]) {
  QStringList parts;
  for (int i = 1; i < argc; ++i) parts << QString::fromLocal8Bit(argv[i]);
  return parts.join(QLatin1Char(' '));
}

int Main(const QString& commandLineText) {
  int16_t modo = 0;
  int16_t copias = 0;
  try {
    const QStringList fields = commandLineText.split(QLatin1Char(';'));
    if (fields.size() < 4)
      throw AppError(9,
                     QStringLiteral("Subíndice fuera del intervalo: la línea de órdenes necesita "
                                    "cuatro campos (copias;emplazamiento;imagen;modo)"),
                     QStringLiteral("Main"));
    mVariables().TextoEmplazamiento = fields[1];
    mVariables().RutaImagen = fields[2];
    modo = NumberText::toWhole16(fields[3]);
    if (modo != 1) copias = NumberText::toWhole16(fields[0]);
  } catch (const AppError& error) {
    showStandardError(error, kTitle);
    return 1;
  }

  auto& window = FormInstance<frmRptMaps>::get();
  if (modo == 1) {
    window.Cargar_Report();
    runModal(window);
  } else {
    window.ImprimirReport(copias);
  }
  FormInstance<frmRptMaps>::unload();
  mVariables() = VariablesTrazomat();
  return 0;
}
