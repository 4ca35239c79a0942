#include "sitemap/mPrincipal.h"

#include "frame/windows/MessageBox.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "platform/NumberText.h"
#include "sitemap/frmRptMaps.h"
#include "sitemap/mVariables.h"

#include <QEventLoop>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>

namespace {
const QString kTitle = QStringLiteral("Principal - Main");

// A whole-number field of the command line, named in its failures as the
// usage names it ("copias", "modo"): the digits 0 to 9 with an optional sign
// and blanks around them.  Anything else, a fraction, an exponent or digits
// of another script included, is not a whole number (13); a number outside
// 16 bits overflows (6).
int16_t wholeField(const QString& field, const QString& name) {
  static const QRegularExpression whole(QStringLiteral("^[ \\t]*[+-]?[0-9]+[ \\t]*$"));
  const QString which =
      QStringLiteral("el campo %1 de la línea de órdenes, \"%2\",").arg(name, field);
  if (!whole.match(field).hasMatch())
    throw AppError(ErrorNumber::TypeMismatch,
                   QStringLiteral("No coinciden los tipos: %1 no es un número entero").arg(which));
  try {
    return NumberText::toWhole16(field);
  } catch (const AppError& error) {
    if (error.number() != ErrorNumber::Overflow) throw;
    throw AppError(ErrorNumber::Overflow,
                   QStringLiteral("Desbordamiento: %1 no está entre -32768 y 32767").arg(which));
  }
}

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
  int16_t mode = 0;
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
    mode = wholeField(fields[3], QStringLiteral("modo"));
    if (mode != 1) copias = wholeField(fields[0], QStringLiteral("copias"));
  } catch (const AppError& error) {
    showStandardError(error, kTitle);
    return 1;
  }

  auto& window = FormInstance<frmRptMaps>::get();
  bool failed = false;
  if (mode == 1) {
    window.Cargar_Report();
    failed = window.failureShown();
    runModal(window);
  } else {
    window.ImprimirReport(copias);
    failed = window.failureShown();
  }
  FormInstance<frmRptMaps>::unload();
  mVariables() = VariablesTrazomat();
  // A run that showed an error box says so to the program that started it.
  return failed ? 1 : 0;
}
