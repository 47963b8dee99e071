#include "map/basKartta_muokkaus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <set>

#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

std::function<void(int ms)> gKuvionVilkutusTauko = [](int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
};

namespace {

const QString kMuokkausKartta = QStringLiteral("Kartta");

void suljeMuokattava(cad::CadCanvas& kartta) {
  try {
    kartta.SelectWorkSlot(1);
    kartta.UseTable({});
  } catch (const Error&) {
  }
}

// The IDs of the named layers that exist.
QStringList kerrostenTunnukset(const QString& taulu, cad::CadCanvas& kartta,
                               const QStringList& kerrokset) {
  QStringList tunnukset;
  for (const QString& k : kerrokset) {
    const QString t = KerroksenTunnusNimella(taulu, k, kartta);
    if (!t.isEmpty()) tunnukset << t;
  }
  return tunnukset;
}

}  // namespace

int KuviotPisteessa(const QString& taulu, cad::CadCanvas& kartta,
                    std::vector<KuvioPisteessa>& kuviot,
                    const std::function<void(const QString&)>& opaste) {
  kuviot.clear();
  if (!AvaaKarttataulu(taulu, 1, kartta)) {
    ui::information(QStringLiteral("Tietoja ei voida hakea."));
    return 0;
  }
  int tulos = -1;
  try {
    if (opaste) opaste(QStringLiteral("Valitse kohde napsauttamalla vasemmalla painikkeella"));
    double x = 0, y = 0;
    kartta.GetPoint(QStringLiteral("Vasen=valitse kohde, oikea=peruuta"), x, y);
    if (kartta.GetLastInputCode() == 13) {
      kartta.SetPickFilter(6);
      kartta.PickAt(x, y, 0);
      while (kartta.IsFound()) {
        auto f = [&](const char* n) { return kartta.GetField(QLatin1String(n)).trimmed(); };
        kuviot.push_back({f("SECTION"), f("ID"), f("DESCR"), f("LAYER"), f("VY2").toDouble()});
        kartta.PickAt(x, y, kartta.GetRecordNumber());
      }
      tulos = int(kuviot.size());
    }
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
    tulos = -1;
  }
  suljeMuokattava(kartta);
  if (opaste) opaste({});
  return tulos;
}

bool ValitseOsoitettuKuvio(const std::vector<KuvioPisteessa>& kuviot, int& indeksi, QString& laji,
                           const QString& viivat, const QString& esteet, const QString& lohkot) {
  if (kuviot.empty()) {
    ui::warning(QStringLiteral("Kartan kohdetta ei löydy"));
    return false;
  }
  int viiva = -1, este = -1, lohko = -1;
  for (int i = 0; i < int(kuviot.size()); ++i) {
    const KuvioPisteessa& k = kuviot[size_t(i)];
    if (k.section != QLatin1String("E")) continue;
    if (k.layer == viivat) {
      viiva = i;
    } else if (k.layer == esteet) {
      if (este < 0 || k.vy2 < kuviot[size_t(este)].vy2) este = i;
    } else if (k.layer == lohkot) {
      if (lohko < 0 || k.vy2 < kuviot[size_t(lohko)].vy2) lohko = i;
    }
  }
  if (viiva >= 0) {
    indeksi = viiva;
    laji = QStringLiteral("viiva");
  } else if (este >= 0) {
    indeksi = este;
    laji = QStringLiteral("este");
  } else if (lohko >= 0) {
    indeksi = lohko;
    laji = QStringLiteral("lohko");
  } else {
    return false;
  }
  return true;
}

void VilkutaKuviota(int kertaa, const QString& avain, cad::CadCanvas& kartta, bool* loytyi) {
  try {
    kartta.SeekKey(QStringLiteral("E") + avain);
    if (loytyi) *loytyi = kartta.IsFound();
    if (!kartta.IsFound()) return;
    int vari = kartta.GetField(QStringLiteral("ECOLOR")).toInt();
    if (vari < 0) return;
    if (vari == 256) {
      const QString kerros =
          KerroksenNimi(false, {}, kartta, kartta.GetField(QStringLiteral("LAYER")).trimmed());
      int viiva = 0, taytto = 0;
      LueKerroksenMuotoilu(false, kartta, {}, kerros, vari, viiva, taytto);
    }
    const int vilkku = vari == 1 ? 4 : 1;
    for (int i = 0; i < kertaa; ++i) {
      kartta.DrawEntity(avain, vilkku);
      if (gKuvionVilkutusTauko) gKuvionVilkutusTauko(100);
      kartta.DrawEntity(avain, vari);
      if (gKuvionVilkutusTauko) gKuvionVilkutusTauko(100);
    }
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
  }
}

bool PoistaKuvio(bool avaaItse, const QString& taulu, cad::CadCanvas& kartta,
                 const QString& avain) {
  if (avaaItse && !AvaaKarttataulu(taulu, 1, kartta)) return false;
  bool ok = true;
  try {
    kartta.DeleteEntity(QStringLiteral("E"), avain);
    kartta.PackTable();
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
    ok = false;
  }
  if (avaaItse) suljeMuokattava(kartta);
  return ok;
}

QString PoistaKuvioKysyen(const QString& taulu, cad::CadCanvas& kartta, const QString& avain,
                          const QString& laji,
                          const std::function<bool(const QString&)>& ennenPoistoa) {
  if (!AvaaKarttataulu(taulu, 1, kartta)) return {};
  QString tulos;
  VilkutaKuviota(2, avain, kartta);
  if (ui::askYes(QStringLiteral("Poistetaanko tämä ") + laji + QStringLiteral("?"), true) &&
      (!ennenPoistoa || ennenPoistoa(avain)) && PoistaKuvio(false, taulu, kartta, avain))
    tulos = avain;
  suljeMuokattava(kartta);
  return tulos;
}

int PoistaKerrostenKuviot(const QString& taulu, cad::CadCanvas& kartta,
                          const QStringList& kerrokset) {
  QStringList tunnukset;
  try {
    tunnukset = kerrostenTunnukset(taulu, kartta, kerrokset);
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
    return -1;
  }
  if (tunnukset.isEmpty()) return 0;
  if (!AvaaKarttataulu(taulu, 1, kartta)) return -1;
  ui::HourglassGuard odota;
  int tulos = 0;
  try {
    std::vector<QString> avaimet;
    std::set<QString> nahdyt;
    for (kartta.GoFirstRecord(); !kartta.IsEndOfTable(); kartta.Skip(1)) {
      if (kartta.GetField(QStringLiteral("SECTION")).trimmed() != QLatin1String("E")) continue;
      if (!tunnukset.contains(kartta.GetField(QStringLiteral("LAYER")).trimmed())) continue;
      const QString id = kartta.GetField(QStringLiteral("ID")).trimmed();
      if (nahdyt.insert(id).second) avaimet.push_back(id);
    }
    // One transaction: a failure leaves every layer as it was.
    cad::Transaction tx(kartta);
    for (const QString& a : avaimet) {
      kartta.DeleteEntity(QStringLiteral("E"), a);
      ++tulos;
    }
    kartta.PackTable();
    tx.commit();
  } catch (const Error& e) {
    ui::warning(QStringLiteral("Kaikkia monikulmioita ei saatu poistetuksi."));
    tulos = -1;
  }
  suljeMuokattava(kartta);
  return tulos;
}

int TyhjennaKerrokset(const QString& taulu, cad::CadCanvas& kartta, const QStringList& kerrokset) {
  QStringList tunnukset;
  try {
    tunnukset = kerrostenTunnukset(taulu, kartta, kerrokset);
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
    return -1;
  }
  if (tunnukset.isEmpty()) return 0;
  if (!AvaaKarttataulu(taulu, 1, kartta)) return -1;
  ui::HourglassGuard odota;
  int lkm = 0;
  try {
    cad::Transaction tx(kartta);
    for (kartta.GoFirstRecord(); !kartta.IsEndOfTable(); kartta.Skip(1)) {
      if (kartta.GetField(QStringLiteral("SECTION")).trimmed() == QLatin1String("E") &&
          tunnukset.contains(kartta.GetField(QStringLiteral("LAYER")).trimmed())) {
        kartta.DeleteCurrentRecord();
        ++lkm;
      }
    }
    if (lkm > 0) kartta.PackTable();
    tx.commit();
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
    lkm = -1;
  }
  suljeMuokattava(kartta);
  return lkm;
}

}  // namespace ralvo
