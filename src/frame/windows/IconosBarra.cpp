#include "frame/windows/IconosBarra.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
constexpr int kLado = 32;

const QColor kTinta(40, 55, 90);
const QColor kAzul(60, 110, 190);
const QColor kVerde(50, 150, 70);
const QColor kRojo(190, 50, 40);
const QColor kPapel(250, 250, 245);

void clientes(QPainter& p) {
  p.setPen(QPen(kTinta, 1.5));
  p.setBrush(kAzul);
  p.drawEllipse(QRectF(11, 3, 10, 10));
  QPainterPath body;
  body.moveTo(5, 29);
  body.cubicTo(5, 17, 27, 17, 27, 29);
  body.closeSubpath();
  p.drawPath(body);
}

void crear(QPainter& p) {
  p.setPen(QPen(kTinta, 1.5));
  p.setBrush(kPapel);
  p.drawRect(QRectF(6, 3, 17, 24));
  p.setPen(QPen(kTinta.lighter(180), 1));
  for (int y = 8; y <= 20; y += 4) p.drawLine(9, y, 20, y);
  p.setPen(Qt::NoPen);
  p.setBrush(kVerde);
  p.drawEllipse(QRectF(17, 17, 13, 13));
  p.setPen(QPen(Qt::white, 2.2));
  p.drawLine(QPointF(23.5, 19.5), QPointF(23.5, 27.5));
  p.drawLine(QPointF(19.5, 23.5), QPointF(27.5, 23.5));
}

void visualizar(QPainter& p) {
  p.setPen(QPen(kTinta, 1.5));
  p.setBrush(kPapel);
  QPainterPath eye;
  eye.moveTo(2, 16);
  eye.quadTo(16, 2, 30, 16);
  eye.quadTo(16, 30, 2, 16);
  p.drawPath(eye);
  p.setBrush(kAzul);
  p.drawEllipse(QRectF(10, 10, 12, 12));
  p.setBrush(kTinta);
  p.drawEllipse(QRectF(14, 14, 4, 4));
}

void imprimir(QPainter& p) {
  p.setPen(QPen(kTinta, 1.5));
  p.setBrush(kPapel);
  p.drawRect(QRectF(9, 3, 14, 10));
  p.setBrush(QColor(170, 175, 185));
  p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
  p.setBrush(kPapel);
  p.drawRect(QRectF(9, 19, 14, 10));
  p.setPen(QPen(kTinta.lighter(180), 1));
  p.drawLine(11, 23, 21, 23);
  p.drawLine(11, 26, 21, 26);
  p.setPen(Qt::NoPen);
  p.setBrush(kVerde);
  p.drawEllipse(QRectF(24, 15, 3, 3));
}

void remota(QPainter& p) {
  p.setPen(QPen(kTinta, 1.5));
  p.setBrush(QColor(200, 220, 245));
  p.drawRect(QRectF(3, 4, 26, 17));
  p.setBrush(kTinta);
  p.drawRect(QRectF(12, 21, 8, 4));
  p.drawRect(QRectF(8, 25, 16, 3));
  p.setPen(QPen(kRojo, 2));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(9, 8, 14, 14), 30 * 16, 120 * 16);
  p.drawArc(QRectF(12, 11, 8, 8), 30 * 16, 120 * 16);
}

void actualizar(QPainter& p) {
  p.setPen(QPen(kVerde, 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(5, 5, 22, 22), 40 * 16, 150 * 16);
  p.drawArc(QRectF(5, 5, 22, 22), 220 * 16, 150 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(kVerde);
  p.drawPolygon(QPolygonF({QPointF(25, 2), QPointF(28, 12), QPointF(18, 10)}));
  p.drawPolygon(QPolygonF({QPointF(7, 30), QPointF(4, 20), QPointF(14, 22)}));
}

void salir(QPainter& p) {
  p.setPen(QPen(kTinta, 1.5));
  p.setBrush(QColor(150, 100, 60));
  p.drawRect(QRectF(5, 3, 15, 26));
  p.setBrush(kPapel);
  p.drawEllipse(QRectF(15, 15, 3, 3));
  p.setPen(QPen(kRojo, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(20, 16), QPointF(29, 16));
  p.setPen(Qt::NoPen);
  p.setBrush(kRojo);
  p.drawPolygon(QPolygonF({QPointF(31, 16), QPointF(25, 11), QPointF(25, 21)}));
}

void asistencia(QPainter& p) {
  p.setPen(QPen(kTinta, 1.5));
  p.setBrush(QColor(170, 175, 185));
  p.save();
  p.translate(16, 16);
  p.rotate(45);
  p.drawRoundedRect(QRectF(-3, -4, 6, 18), 2, 2);
  p.drawEllipse(QRectF(-7, -15, 14, 14));
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(-2.5, -16, 5, 8));
  p.restore();
}
}  // namespace

QIcon iconoBarra(int numero) {
  void (*dibujo)(QPainter&) = nullptr;
  switch (numero) {
    case 1: dibujo = clientes; break;
    case 2: dibujo = crear; break;
    case 3: dibujo = visualizar; break;
    case 4: dibujo = imprimir; break;
    case 5: dibujo = remota; break;
    case 6: dibujo = actualizar; break;
    case 7: dibujo = salir; break;
    case 39: dibujo = asistencia; break;
    default: return QIcon();
  }
  QPixmap pixmap(kLado, kLado);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  dibujo(painter);
  painter.end();
  return QIcon(pixmap);
}
