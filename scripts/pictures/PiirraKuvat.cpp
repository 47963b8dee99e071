// SPDX-License-Identifier: MIT
// Draws the pictures the program ships in data/kuvat/: the fertility-class
// pictures and the small button pictures. Run by scripts/draw-pictures;
// the PNG files it writes are kept in the repository.
//
//   piirra_kuvat <folder> [<folder of the program's icons>]
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgGenerator>
#include <array>
#include <cstdio>
#include <functional>

namespace {

// ---------------------------------------------------------------- classes

// From "Arv. korkea" (dark green) to "Huono" (red).
constexpr std::array<QRgb, 7> kLuokkavarit{0x1b7a3a, 0x3fa34d, 0x8cc84b, 0xe3cf3a,
                                           0xf0a030, 0xe0662b, 0xc0392b};

// A level gauge: seven rising steps, as many filled as the class is good,
// in the class's colour; no class (position 7) shows the empty gauge with a
// dash.
QImage luokka(int paikka, int koko, bool valkoinenPohja) {
  QImage kuva(koko, koko, QImage::Format_ARGB32);
  kuva.fill(valkoinenPohja ? Qt::white : Qt::transparent);
  QPainter p(&kuva);
  p.setRenderHint(QPainter::Antialiasing);
  const bool onLuokka = paikka >= 0 && paikka < 7;
  const int taytetyt = onLuokka ? 7 - paikka : 0;
  const QColor vari =
      onLuokka ? QColor(kLuokkavarit[std::size_t(paikka)]) : QColor(0x90, 0x90, 0x90);
  const double reuna = koko * 0.08;
  const double leveys = (koko - 2 * reuna) / 7.0;
  for (int i = 0; i < 7; ++i) {
    const double korkeus = (koko - 2 * reuna) * (i + 1) / 7.0;
    const QRectF porras(reuna + i * leveys, koko - reuna - korkeus, leveys * 0.8, korkeus);
    p.fillRect(porras, i < taytetyt ? vari : QColor(0xd8, 0xd8, 0xd8));
  }
  if (!onLuokka) {
    p.setPen(QPen(vari.darker(150), std::max(1.0, koko / 12.0)));
    p.drawLine(QPointF(koko * 0.25, koko * 0.35), QPointF(koko * 0.75, koko * 0.35));
  }
  return kuva;
}

// ---------------------------------------------------------------- buttons

// Every button picture is drawn on a 16 x 16 grid, scaled to its size.
using Piirto = std::function<void(QPainter&)>;

QPen kyna(QColor vari, double leveys) {
  return QPen(vari, leveys, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with its upper right corner folded.
void paperi(QPainter& p, const QRectF& r) {
  QPainterPath polku;
  const double taite = r.width() * 0.35;
  polku.moveTo(r.topLeft());
  polku.lineTo(r.right() - taite, r.top());
  polku.lineTo(r.right(), r.top() + taite);
  polku.lineTo(r.bottomRight());
  polku.lineTo(r.bottomLeft());
  polku.closeSubpath();
  p.setPen(kyna(QColor(0x60, 0x60, 0x60), 1));
  p.setBrush(Qt::white);
  p.drawPath(polku);
  p.drawLine(QPointF(r.right() - taite, r.top()), QPointF(r.right() - taite, r.top() + taite));
  p.drawLine(QPointF(r.right() - taite, r.top() + taite), QPointF(r.right(), r.top() + taite));
}

const Piirto kOk = [](QPainter& p) {
  p.setPen(kyna(QColor(0x2e, 0x8b, 0x3a), 2.6));
  p.drawPolyline(QPolygonF{{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}});
};

const Piirto kHylkaa = [](QPainter& p) {
  p.setPen(kyna(QColor(0xc0, 0x39, 0x2b), 2.6));
  p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
  p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
};

const Piirto kOhje = [](QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2a, 0x6f, 0xc9));
  p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  p.setPen(kyna(Qt::white, 2));
  p.setBrush(Qt::NoBrush);
  QPainterPath kysymys;
  kysymys.moveTo(5.4, 6.0);
  kysymys.cubicTo(5.4, 2.8, 10.8, 2.8, 10.8, 5.8);
  kysymys.cubicTo(10.8, 7.8, 8.0, 8.0, 8.0, 10.0);
  p.drawPath(kysymys);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(8.0, 12.8), 1.2, 1.2);
};

const Piirto kUusi = [](QPainter& p) {
  paperi(p, QRectF(2.5, 1.5, 10, 13));
  p.setPen(kyna(QColor(0x2e, 0x8b, 0x3a), 2));
  p.drawLine(QPointF(12, 9), QPointF(12, 15));
  p.drawLine(QPointF(9, 12), QPointF(15, 12));
};

const Piirto kMiinus = [](QPainter& p) {
  p.setPen(kyna(QColor(0xc0, 0x39, 0x2b), 3));
  p.drawLine(QPointF(3, 8), QPointF(13, 8));
};

const Piirto kSiirra = [](QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2a, 0x6f, 0xc9));
  p.drawPolygon(
      QPolygonF{{1.5, 6}, {8.5, 6}, {8.5, 2.5}, {14.5, 8}, {8.5, 13.5}, {8.5, 10}, {1.5, 10}});
};

const Piirto kTulosta = [](QPainter& p) {
  paperi(p, QRectF(4.5, 0.5, 7, 6));
  p.setPen(kyna(QColor(0x50, 0x50, 0x50), 1));
  p.setBrush(QColor(0x9a, 0xa3, 0xad));
  p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 9.5, 7, 5));
  p.setPen(kyna(QColor(0x80, 0x80, 0x80), 0.8));
  p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
  p.drawLine(QPointF(6, 13), QPointF(10, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2e, 0x8b, 0x3a));
  p.drawEllipse(QPointF(12.5, 7.5), 0.9, 0.9);
};

const Piirto kEsikatsele = [](QPainter& p) {
  paperi(p, QRectF(1.5, 0.5, 10, 13));
  p.setPen(kyna(QColor(0x40, 0x40, 0x40), 1.6));
  p.setBrush(QColor(0xd6, 0xe8, 0xfa));
  p.drawEllipse(QPointF(8.5, 8.5), 3.2, 3.2);
  p.setPen(kyna(QColor(0x40, 0x40, 0x40), 2.4));
  p.drawLine(QPointF(11, 11), QPointF(14.5, 14.5));
};

const Piirto kTallenna = [](QPainter& p) {
  p.setPen(kyna(QColor(0x1f, 0x4e, 0x8c), 1));
  p.setBrush(QColor(0x2a, 0x6f, 0xc9));
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4, 2, 8, 5));
  p.setBrush(QColor(0xd0, 0xd8, 0xe0));
  p.drawRect(QRectF(4, 9.5, 8, 5));
  p.setBrush(QColor(0x1f, 0x4e, 0x8c));
  p.drawRect(QRectF(9, 3, 2, 3));
};

const Piirto kAvaa = [](QPainter& p) {
  p.setPen(kyna(QColor(0x9a, 0x6b, 0x10), 1));
  p.setBrush(QColor(0xe8, 0xb9, 0x4a));
  p.drawPolygon(QPolygonF{{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}});
  p.setBrush(QColor(0xf6, 0xd3, 0x7a));
  p.drawPolygon(QPolygonF{{1.5, 13.5}, {4, 7.5}, {15.5, 7.5}, {13.5, 13.5}});
};

// A pocket calculator: its display above three rows of keys.
const Piirto kLaskin = [](QPainter& p) {
  p.setPen(kyna(QColor(0x3a, 0x44, 0x50), 1));
  p.setBrush(QColor(0x5b, 0x6b, 0x7d));
  p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.8, 1.8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xcf, 0xe8, 0xc4));
  p.drawRect(QRectF(4, 2, 8, 3.5));
  for (int rivi = 0; rivi < 3; ++rivi) {
    for (int sarake = 0; sarake < 3; ++sarake) {
      const bool yhtakuin = rivi == 2 && sarake == 2;
      p.setBrush(yhtakuin ? QColor(0xe8, 0x8a, 0x2a) : QColor(0xf2, 0xf2, 0xf2));
      p.drawRect(QRectF(4 + sarake * 2.8, 7 + rivi * 2.7, 2.1, 1.9));
    }
  }
};

// Quitting the program: an open door with an arrow leading out of it.
const Piirto kLopeta = [](QPainter& p) {
  p.setPen(kyna(QColor(0x5a, 0x3a, 0x1a), 1));
  p.setBrush(QColor(0xf2, 0xee, 0xe6));
  p.drawRect(QRectF(1.5, 1.5, 8, 13));
  p.setBrush(QColor(0xa8, 0x6b, 0x32));
  p.drawPolygon(QPolygonF{{1.5, 1.5}, {6, 3}, {6, 15.5}, {1.5, 14.5}});
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf0, 0xd0, 0x60));
  p.drawEllipse(QPointF(5, 9), 0.7, 0.7);
  p.setBrush(QColor(0x2e, 0x8b, 0x3a));
  p.drawPolygon(QPolygonF{
      {7.5, 6.8}, {11.5, 6.8}, {11.5, 4.2}, {15.5, 8}, {11.5, 11.8}, {11.5, 9.2}, {7.5, 9.2}});
};

// Closing a window: a window with its title bar and a red close mark over
// its lower right corner, both of full size.
const Piirto kPiilota = [](QPainter& p) {
  p.setPen(kyna(QColor(0x3a, 0x44, 0x50), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(0.5, 1.5, 12, 11));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2a, 0x6f, 0xc9));
  p.drawRect(QRectF(1, 2, 11, 2.5));
  p.setBrush(QColor(0xc0, 0x39, 0x2b));
  p.setPen(kyna(Qt::white, 1));
  p.drawEllipse(QPointF(11, 11), 4.5, 4.5);
  p.setPen(kyna(Qt::white, 1.8));
  p.drawLine(QPointF(9, 9), QPointF(13, 13));
  p.drawLine(QPointF(13, 9), QPointF(9, 13));
};

QImage painike(const Piirto& piirto, int koko) {
  QImage kuva(koko, koko, QImage::Format_ARGB32);
  kuva.fill(Qt::transparent);
  QPainter p(&kuva);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(koko / 16.0, koko / 16.0);
  piirto(p);
  return kuva;
}

bool tallenna(const QImage& kuva, const QDir& kansio, const QString& nimi) {
  const QString polku = kansio.filePath(nimi + QStringLiteral(".png"));
  if (kuva.save(polku, "PNG")) return true;
  std::fprintf(stderr, "piirra_kuvat: %s could not be written\n", qPrintable(polku));
  return false;
}

// ---------------------------------------------------------------- program icons

// A field in rows under a clear sky with a sprout in front, in a rounded
// frame: the program's icon, and the picture on a plan file's icon.
// A stroke as an area cut to the shape: the SVG writer drops a painter's
// clip, so the icons cut their shapes themselves.
void vedaRajattuna(QPainter& p, const QPainterPath& viiva, const QPen& kyna,
                   const QPainterPath& rajaus) {
  QPainterPathStroker vetaja(kyna);
  p.fillPath(vetaja.createStroke(viiva).intersected(rajaus), kyna.color());
}

void peltomaisema(QPainter& p, const QRectF& r) {
  const double s = r.width() / 56.0;  // drawn on a 56 x 56 grid
  QPainterPath kehys;
  kehys.addRoundedRect(r, 10 * s, 10 * s);
  const double taivaanRaja = r.top() + 22 * s;
  QLinearGradient taivas(r.topLeft(), QPointF(r.left(), taivaanRaja));
  taivas.setColorAt(0, QColor(0x7c, 0xc0, 0xe4));
  taivas.setColorAt(1, QColor(0xdc, 0xf1, 0xfa));
  QPainterPath ylla, alla;
  ylla.addRect(QRectF(r.left(), r.top(), r.width(), taivaanRaja - r.top()));
  alla.addRect(QRectF(r.left(), taivaanRaja, r.width(), r.bottom() - taivaanRaja));
  const QPainterPath pelto = kehys.intersected(alla);
  p.fillPath(kehys.intersected(ylla), taivas);
  p.fillPath(pelto, QColor(0x8a, 0xb8, 0x4a));
  // Rows meeting at the horizon.
  const QPointF pako(r.center().x(), taivaanRaja - 8 * s);
  const QPen rivi(QColor(0x5a, 0x8a, 0x2c), 2.2 * s, Qt::SolidLine, Qt::FlatCap);
  for (int i = -6; i <= 6; ++i) {
    QPainterPath viiva(pako);
    viiva.lineTo(r.center().x() + i * 9 * s, r.bottom());
    vedaRajattuna(p, viiva, rivi, pelto);
  }
  // The sprout: a curved stem and two leaves.
  const auto piste = [&](double x, double y) { return QPointF(r.left() + x * s, r.top() + y * s); };
  QPainterPath varsi;
  varsi.moveTo(piste(28, 56));
  varsi.cubicTo(piste(28, 46), piste(27, 38), piste(29, 28));
  vedaRajattuna(p, varsi, QPen(QColor(0x2a, 0x70, 0x2e), 3 * s, Qt::SolidLine, Qt::RoundCap),
                kehys);
  const auto lehti = [&](QPointF tyvi, QPointF karki, QPointF ylempi, QPointF alempi) {
    QPainterPath l;
    l.moveTo(tyvi);
    l.quadTo(ylempi, karki);
    l.quadTo(alempi, tyvi);
    p.setPen(QPen(QColor(0x23, 0x62, 0x28), 1.2 * s));
    p.setBrush(QColor(0x4c, 0xb0, 0x3e));
    p.drawPath(l);
    p.setPen(QPen(QColor(0x2e, 0x80, 0x30), 1 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tyvi, (tyvi + karki * 3) / 4);
  };
  lehti(piste(28.5, 40), piste(10, 30), piste(16, 26), piste(20, 40));
  lehti(piste(29, 32), piste(48, 18), piste(38, 16), piste(46, 30));
  p.setPen(QPen(QColor(0x3c, 0x5a, 0x2a), 1.5 * s));
  p.setBrush(Qt::NoBrush);
  p.drawPath(kehys);
}

// The program's icons are drawn on a 64 x 64 grid.
const Piirto kOhjelma = [](QPainter& p) {
  p.scale(0.25, 0.25);
  peltomaisema(p, QRectF(4, 4, 56, 56));
};

// A plan file: a sheet of paper with the field on it.
const Piirto kSuunnitelma = [](QPainter& p) {
  p.scale(0.25, 0.25);
  paperi(p, QRectF(10.5, 3.5, 43, 57));
  peltomaisema(p, QRectF(16, 24, 32, 32));
};

// The same drawing as a scalable picture, on its 64 x 64 grid.
bool tallennaSvg(const Piirto& piirto, const QDir& kansio, const QString& nimi,
                 const QString& otsikko) {
  const QString polku = kansio.filePath(nimi + QStringLiteral(".svg"));
  QSvgGenerator svg;
  svg.setFileName(polku);
  svg.setSize(QSize(64, 64));
  svg.setViewBox(QRectF(0, 0, 64, 64));
  svg.setTitle(otsikko);
  QPainter p;
  if (p.begin(&svg)) {
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(4, 4);
    piirto(p);
    if (p.end()) return true;
  }
  std::fprintf(stderr, "piirra_kuvat: %s could not be written\n", qPrintable(polku));
  return false;
}

// Every size the icon theme's folders have, and the scalable one.
bool tallennaKuvakkeet(const QDir& kansio) {
  bool ok = true;
  for (const int koko : {16, 22, 24, 32, 48, 64, 128, 256}) {
    ok &= tallenna(painike(kOhjelma, koko), kansio, QStringLiteral("ralvo_%1").arg(koko));
    ok &= tallenna(painike(kSuunnitelma, koko), kansio,
                   QStringLiteral("application-x-ralvo-plan_%1").arg(koko));
  }
  ok &= tallennaSvg(kOhjelma, kansio, QStringLiteral("ralvo"), QStringLiteral("Ralvo"));
  ok &= tallennaSvg(kSuunnitelma, kansio, QStringLiteral("application-x-ralvo-plan"),
                    QStringLiteral("Ralvo-suunnitelma"));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: piirra_kuvat <folder> [<folder of the program's icons>]\n");
    return 2;
  }
  const QDir kansio(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(kansio.path())) return 1;
  bool ok = true;
  for (int i = 0; i < 8; ++i) {
    ok &= tallenna(luokka(i, 32, false), kansio, QStringLiteral("gIkoni_%1").arg(i));
    ok &= tallenna(luokka(i, 16, false), kansio, QStringLiteral("pikkukuva_%1").arg(i));
  }
  for (int i = 0; i < 7; ++i)
    ok &= tallenna(luokka(i, 20, true), kansio, QStringLiteral("imgWhiteIcons_%1").arg(i));
  const std::pair<const char*, const Piirto*> painikkeet[] = {
      {"ico16OK", &kOk},           {"ico16Hylkaa", &kHylkaa},         {"ico16Ohje", &kOhje},
      {"ico16Uusi", &kUusi},       {"ico16Miinus", &kMiinus},         {"ico16Siirra", &kSiirra},
      {"ico16Tulosta", &kTulosta}, {"ico16Esikatsele", &kEsikatsele}, {"ico16Save", &kTallenna},
      {"ico16Avaa", &kAvaa},       {"ico16Laskin", &kLaskin},         {"ico16Lopeta", &kLopeta},
      {"ico16Piilota", &kPiilota}};
  for (const auto& [nimi, piirto] : painikkeet) {
    ok &= tallenna(painike(*piirto, 16), kansio, QLatin1String(nimi));
    ok &= tallenna(painike(*piirto, 32), kansio, QLatin1String(nimi) + QStringLiteral("_32"));
  }
  if (argc == 3) {
    const QDir kuvakkeet(QString::fromLocal8Bit(argv[2]));
    ok &= QDir().mkpath(kuvakkeet.path()) && tallennaKuvakkeet(kuvakkeet);
  }
  return ok ? 0 : 1;
}
