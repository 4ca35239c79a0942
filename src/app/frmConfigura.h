#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

// The first-run window: tells the user that the program runs for the first
// time and, on "Aceptar", searches the local disks for the sibling program's
// database, stores its path and ends the program.  It cannot be closed in any
// other way.
class frmConfigura : public QDialog {
  Q_OBJECT

 public:
  frmConfigura();

  void Command1_Click();

  QProgressBar* progressBar() const { return ProgressBar1; }

 public slots:
  void reject() override;  // Escape does not close it

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* Command1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  bool cierrePermitido_ = false;
};

// Searches the local disks in mount order for a folder Quisbel holding
// Quisbel.mdb; on the first found, sets RutaBaseDatosPelmor and writes
// RutaPelmorBD and RutaPelmor into vuv.ini.  1 when found, 3 when not.
int ConfigurarRutaBD();

// The breadth-first walk of one disk from its root folder (ending in "/"):
// every folder taken off the queue tests whether its parent holds the folder
// Quisbel with the file (names without regard to case; the root's parent is
// the current folder).  The path found, or an empty text.
QString BuscarFichero(const QString& Carpeta, const QString& Fichero);

// The roots searched: the mounted local disk filesystems (not read-only,
// network, removable or pseudo ones), in mount order.  Tests put their own.
QStringList fixedDrives();
void setSearchRoots(std::optional<QStringList> roots);

// Whether the first-run window has ended the program (endProgram of the
// online services ends the process; where tests intercept it, the
// interrupted load asks this and stops).
bool programEnded();
void forgetProgramEnd();
