// Draws the default logo pictures that config.ini names (Logo1, Logo3) into
// the folder given on the command line.  The pictures are the project's own
// artwork: a coloured badge with the name, drawn here at build time.
//
//   velmora-make-pictures FOLDER

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

struct Logo {
  const char* file;
  const char* name;
  QColor badge;
};

bool draw(const Logo& logo, const QDir& folder) {
  // The board's and the editors' frames show the picture at its own size.
  QImage image(150, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(logo.badge);
  painter.drawEllipse(QRectF(6, 10, 40, 40));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(22, 16, 8, 28));
  painter.drawRect(QRectF(12, 26, 28, 8));
  painter.setPen(logo.badge.darker(140));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(20);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRectF(52, 0, 96, 60), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromLatin1(logo.name));
  painter.end();
  return image.save(folder.filePath(QString::fromLatin1(logo.file)), "JPG", 95);
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTextStream err(stderr);
  if (argc != 2) {
    err << "usage: velmora-make-pictures FOLDER\n";
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.path())) {
    err << "cannot make " << folder.path() << "\n";
    return 1;
  }
  const Logo logos[] = {{"Fenwax.jpg", "Fenwax", QColor(0, 102, 170)},
                        {"Morvex.jpg", "Morvex", QColor(200, 90, 0)}};
  for (const Logo& logo : logos) {
    if (!draw(logo, folder)) {
      err << "cannot write " << logo.file << " in " << folder.path() << "\n";
      return 1;
    }
  }
  return 0;
}
