// SPDX-License-Identifier: MIT
// The map window's "Jaa" and "Yhdistä": a figure split along a drawn cut, two
// figures of one layer merged along their shared edges. The map changes only
// on "Kyllä", in one table transaction; the plan's links without the old
// figures are stored only once that reached the disk.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>

#include "frame/forms/PERUS_ikkunat.h"
#include "map/KartanLiitokset.h"
#include "map/KartanTiedostot.h"
#include "map/basJaaKuvio.h"
#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_muokkaus.h"
#include "map/basKartta_virhe.h"
#include "map/forms/KuviotRuudulla.h"
#include "map/forms/Suunnitelmaikkuna.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmLiita.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/TableErrors.h"
#include "platform/cad/forms/CanvasWidget.h"
#include "platform/text/Number.h"
#include "platform/ui/BoxPlacement.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/PlaceAside.h"

namespace ralvo {

namespace {

// Splits one figure along a line the user draws, or joins two figures of a layer, and carries the
// change through to the plan's links. Both commands use two work slots: slot 1 holds the open map,
// slot 2 a throwaway table where the outlines are drawn while the user points and answers. After a
// yes the new figures are saved through slot 1, the old ones deleted and the transaction handed to
// vahvistaKuviomuutos. The temporary table is removed after each round. Without a map root the
// path here is empty, and both commands stop before drawing.
QString jakoapukartta() {
  const QString juuri = HaeKarttojenJuurikansio();
  return juuri.isEmpty() ? QString() : QDir(juuri).filePath(QStringLiteral("temp"));
}

// The end of "Jaa" and "Yhdistä": slot 1 left without its table (quietly, a
// failure was already told) and the window's controls given back.
void lopetaToiminto(frmKartta& f, KartanToiminto& kesken, cad::CadCanvas& k) {
  try {
    k.SelectWorkSlot(1);
    k.UseTable({});
  } catch (const Error&) {
  }
  // Gives the controls back now rather than at the end of the caller's scope; the destructor's own
  // call then does nothing.
  kesken.lopeta();
  f.lblOpaste->clear();
}

// Leaves the temporary table of slot 2 and deletes its files; errors in
// deleting do not matter.
void poistaJakoapukartta(cad::CadCanvas& kartta, const QString& taulu) {
  // Slot 2 lets go of the table before its files are deleted. It stays the selected slot, so
  // callers must select slot 1 again before they touch the map.
  try {
    kartta.SelectWorkSlot(2);
    kartta.UseTable({});
  } catch (const Error&) {
  }
  PoistaKartanTiedostot(taulu);
}

void piirraKartta(cad::CadCanvas& kartta) {
  try {
    kartta.SetRedrawMode(0);
    kartta.SelectWorkSlot(1);
    kartta.Redraw();
  } catch (const Error&) {
    // The next command redraws the map again.
  }
}

// The new figure takes the look of the old one.
QString tallennaUusiKuvio(cad::CadCanvas& kartta, const tPisteet& pisteet, const QString& kerros,
                          const Kuviontietue& malli) {
  // The first ten characters of the old description are left out: of 25 characters the last 15 go
  // on, trimmed.
  return TallennaKuvio(kartta, pisteet, kerros, malli.ecolor.trimmed(),
                       malli.descr.mid(10).trimmed(), malli.eline.trimmed(), malli.text);
}

}  // namespace

bool frmKartta::HaeKuviokerrostenTunnukset() {
  // A map gone from the disk is told in words, not taken for one without
  // these layers: the IDs may have been read before it went.
  const QString dbf = KartanTiedosto(msDBFTiedosto, Kartanosa::Tietueet);
  if (!QFileInfo(dbf).isFile()) {
    NaytaKarttavirhe(
        Error(cad::tablefile::kErrFileNotFound,
              QStringLiteral("Tiedostoa %1 ei löydy.").arg(QFileInfo(dbf).fileName())));
    return false;
  }
  try {
    // Only an empty ID is looked up, so a call after a partial failure fetches just those still
    // lacking.
    if (msViivojenTunnus.isEmpty())
      msViivojenTunnus = KerroksenTunnusNimella(msDBFTiedosto, kViivat, ocxKartta_);
    if (msLohkojenTunnus.isEmpty())
      msLohkojenTunnus = KerroksenTunnusNimella(msDBFTiedosto, kLohkot, ocxKartta_);
    if (msEsteidenTunnus.isEmpty())
      msEsteidenTunnus = KerroksenTunnusNimella(msDBFTiedosto, kEsteet, ocxKartta_);
  } catch (const Error& e) {
    if (e.number() == cad::tablefile::kErrFileNotFound) NaytaKarttavirhe(e);
    return false;
  }
  // All three must be known, though pointing compares only parcels and obstacles: a map without
  // the line layer also gives false.
  return !msViivojenTunnus.isEmpty() && !msLohkojenTunnus.isEmpty() && !msEsteidenTunnus.isEmpty();
}

bool frmKartta::OsoitaPieninPolygon(const QString& vsKeyLohkoKrs, const QString& vsKeyEsteKrs,
                                    QString& rsAvain, QString& rsLayerID, const QString& vsOhje) {
  cad::CadCanvas& k = ocxKartta_;
  try {
    // A click that hits neither layer asks again. The loop ends by a hit, a cancel or an error,
    // and the last two both give false.
    for (;;) {
      lblOpaste->setText(vsOhje.isEmpty() ? QStringLiteral("Osoita kartalta haluamasi kuvio.")
                                          : vsOhje);
      double x = 0, y = 0;
      k.GetPoint(QStringLiteral("Vasen=osoita kuvio, oikea=peruuta"), x, y);
      if (k.GetLastInputCode() == 27) {
        lblOpaste->clear();
        return false;
      }
      bool otettu = false;
      double pienin = 0;
      // Passing the last hit's record number carries the search on to the next figure under the
      // same spot; 0 starts it.
      for (k.PickAt(x, y, 0); k.IsFound(); k.PickAt(x, y, k.GetRecordNumber())) {
        const QString kerros = k.GetField(QStringLiteral("LAYER")).trimmed();
        if (kerros != vsKeyLohkoKrs && kerros != vsKeyEsteKrs) continue;
        const double ala = text::val(k.GetField(QStringLiteral("VY2")));
        // The test is strict, so an equal area replaces the earlier hit: areas 5.2, 1.4 and 1.4
        // leave the third figure chosen.
        if (otettu && ala > pienin) continue;
        otettu = true;
        pienin = ala;
        rsAvain = k.GetLastEntityKey().trimmed();
        rsLayerID = kerros;
      }
      if (otettu) {
        lblOpaste->clear();
        return true;
      }
    }
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Etsi pienin kuvio"), e);
    return false;
  }
}

bool frmKartta::vahvistaKuviomuutos(cad::Transaction& muutos, const QStringList& poistetut) {
  const QString kartta = msDBFTiedosto + QStringLiteral(".dbf");
  const bool liitettyja = suunnitelmat_.liitettyja(kartta, poistetut, false);
  try {
    // A change of figures no plan links is kept for the map's next write
    // when this one fails; one of linked figures is stored with the links.
    if (!liitettyja) {
      muutos.commit();
      return true;
    }
    // The table commit is passed in rather than run first, so that one call covers both the map
    // and the links and its result answers for both.
    return suunnitelmat_.tallennaPoisto(kartta, poistetut, false,
                                        [&] { return muutos.commitStored(true); });
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Kartta"), e);
    return false;
  }
}

QString frmKartta::purettavatLiitokset(const QStringList& avaimet) const {
  const KartanSuunnitelmat::Ikkuna ikkuna = SuunnitelmaikkunaNyt();
  if (!ikkuna.liitokset) return {};
  const QString kartta = msDBFTiedosto + QStringLiteral(".dbf");
  QStringList nimet;
  for (const clsKartanAvaimet& l : *ikkuna.liitokset) {
    // A link counts only when its map path equals this map's exactly and its trimmed figure key is
    // listed; the case of the key is ignored.
    if (l.sKartanPolkunimi != kartta ||
        !avaimet.contains(l.sFKeyPolygon.trimmed(), Qt::CaseInsensitive))
      continue;
    QString nimi = ikkuna.lohkonNimi ? ikkuna.lohkonNimi(l.lFKeyLohko).trimmed() : QString();
    // A parcel without a name is shown by its number, so parcel 12 appears as "12".
    if (nimi.isEmpty()) nimi = QString::number(l.lFKeyLohko);
    nimet << QStringLiteral("\"%1\"").arg(nimi);
  }
  if (nimet.isEmpty()) return {};
  if (nimet.size() == 1)
    return QStringLiteral("Suunnitelman lohkon %1 liitos karttaan puretaan.").arg(nimet.front());
  return QStringLiteral("Suunnitelman lohkojen %1 liitokset karttaan puretaan.")
      .arg(nimet.join(QStringLiteral(", ")));
}

std::function<void(QWidget*)> frmKartta::piirrettyjenOhi(size_t alkaen) const {
  // The index is copied when the function is made: with 40 entries then and 46 when the box opens,
  // the six new ones are what the question is about and the first 40 are its surroundings. The
  // function uses the window and must not outlive it.
  return [this, alkaen](QWidget* laatikko) {
    if (!kangas_ || !kangas_->isVisible()) return;
    // Off the figures it is about, and off the map's other figures as far
    // as the screen has room: the user compares them.
    ui::Aside ohi;
    ohi.about = kuviotRuudulla(*kangas_, alkaen);
    ohi.keepOff = kuviotRuudulla(*kangas_, 0, alkaen);
    if (!ohi.about.empty()) ui::placeAside(laatikko, kangas_, ohi);
  };
}

// Splits one pointed figure and returns true only when the change was committed. piirretty is set
// as soon as the temporary table exists, so that the caller redraws the map even after a cancel or
// a failure.
bool frmKartta::jaaKuvio(const QString& avain, const QString& kerros, double sade,
                         bool& piirretty) {
  cad::CadCanvas& k = ocxKartta_;
  Kuviontietue kuvio;
  if (!LueKuviontietue(false, msDBFTiedosto, k, kerros, avain, kuvio)) return false;
  const QString kerroksenNimi = KerroksenNimi(false, msDBFTiedosto, k, kerros);
  if (kerroksenNimi.isEmpty()) return false;
  const int viiva = EtsiPolygViivanpaksuus(k, avain);
  tSivut sivut;
  // Fewer than three sides do not enclose an area. The sides are read here while slot 1 is still
  // selected, before the loop moves to slot 2.
  if (KuvioSivuiksi(k, avain, sivut, true) < 3) return false;
  const QString apu = jakoapukartta();
  // Each try builds the temporary table anew, so nothing of a rejected cut remains in it. A cut
  // outside the figure or a "no" comes back here; a cancel leaves the method.
  for (;;) {
    poistaJakoapukartta(k, apu);
    int alue = 2;
    if (apu.isEmpty() || !LuoJakoapukartta(apu, alue, k, viiva, 6)) return false;
    piirretty = true;
    if (!LisaaViivat(k, sivut)) return false;
    k.Redraw();
    lblOpaste->setText(QStringLiteral("Tee solmu 1. sivulle, piirrä murtoviiva, tee solmu 2."));
    tPisteet jako, osa1, osa2;
    int a = 0, b = 0;
    const bool osoitettu = OsoitaJakoviiva(k, jako, a, b, sade);
    lblOpaste->clear();
    if (!osoitettu || !MuodostaOsakuviot(sivut, jako, osa1, osa2, a, b)) return false;
    if (!OsakuviotKelpaavat(sivut, osa1, osa2)) {
      ui::warning(QStringLiteral("Jakoviiva kulkee kuvion ulkopuolella. Piirrä uusi jakoviiva."));
      piirraKartta(k);
      continue;
    }
    int vastaus = 0;
    {
      // The parts stay in sight beside the question, which names the link
      // the split takes.
      const ui::BoxPlacement ohi(piirrettyjenOhi(k.displayList().size()));
      vastaus = NaytaOsakuviot(k, jako, osa1, osa2, QStringLiteral("ha"), 3,
                               purettavatLiitokset({avain}));
    }
    if (vastaus == ui::No) {
      piirraKartta(k);
      continue;
    }
    if (vastaus != ui::Yes) return false;
    // The temporary table was the one in use, so the map's slot must be selected before the
    // transaction starts.
    k.SelectWorkSlot(1);
    cad::Transaction muutos(k);
    // Both parts are saved before the old figure is deleted, and a failure in any step returns
    // without reaching the commit.
    if (tallennaUusiKuvio(k, osa1, kerroksenNimi, kuvio).isEmpty() ||
        tallennaUusiKuvio(k, osa2, kerroksenNimi, kuvio).isEmpty() ||
        !PoistaKuvio(false, msDBFTiedosto, k, avain))
      return false;
    return vahvistaKuviomuutos(muutos, {avain});
  }
}

void frmKartta::cmdJaa_Click() {
  if (!TarkastaKartasta(true, true, true, true, true) || !HaeKuviokerrostenTunnukset()) return;
  cad::CadCanvas& k = ocxKartta_;
  // The end marks are two background pixels wide.
  double leveys = 0, korkeus = 0;
  LueKartanMitat(k, msDBFTiedosto, leveys, korkeus);
  int pikselit = 0;
  if (const int kuva = k.OpenBitmap(msTaustakartta); kuva >= 0) {
    pikselit = k.GetBitmapWidth(kuva);
    k.CloseBitmap(kuva);
  }
  // A map 3000 units wide over a background of 1500 pixels gives 2 * 3000 / 1500 = 4 units.
  // Without a readable background the size is 0, which also avoids a division by zero.
  const double sade = pikselit > 0 ? 2 * leveys / pikselit : 0;
  // Opened before the busy state begins, so a failure can return with no controls to give back.
  if (!AvaaKarttataulu(msDBFTiedosto, 1, k)) return;
  // The repeat box stays usable during the command because it is read at the end of each round.
  KartanToiminto kesken(
      *this, {tabToiminnot, chkToistaLohkot, findChild<QWidget*>(QStringLiteral("cmdOhje"))});
  const QString apu = jakoapukartta();
  try {
    for (;;) {
      k.SelectWorkSlot(1);
      QString avain, kerros;
      if (!OsoitaPieninPolygon(msLohkojenTunnus, msEsteidenTunnus, avain, kerros, {})) break;
      bool piirretty = false;
      // The result is not needed: with the repeat box ticked, a cancelled or refused split also
      // leads on to the next pointing, and a cancel there ends the loop.
      jaaKuvio(avain, kerros, sade, piirretty);
      poistaJakoapukartta(k, apu);
      if (piirretty) piirraKartta(k);
      if (!chkToistaLohkot->isChecked()) break;
    }
  } catch (const Error& e) {
    ui::restorePointer();
    NaytaVirhe(QStringLiteral("Kartta"), e);
    poistaJakoapukartta(k, apu);
  }
  lopetaToiminto(*this, kesken, k);
  // The two measure labels go back to bare captions and default style, whichever way the loop
  // ended.
  lblMitta2->setText(QStringLiteral("Kehä:"));
  lblMitta3->setText(QStringLiteral("Ala:"));
  lblMitta2->setStyleSheet({});
  lblMitta3->setStyleSheet({});
}

// One merge: 1 to go on with "Toista", 0 to stop, -1 to end the command.
int frmKartta::yhdistaKuviot(bool& piirretty) {
  cad::CadCanvas& k = ocxKartta_;
  k.SelectWorkSlot(1);
  QString avain1, kerros1;
  if (!OsoitaPieninPolygon(msLohkojenTunnus, msEsteidenTunnus, avain1, kerros1,
                           QStringLiteral("Osoita kartalta 1. kuvio")))
    return -1;
  Kuviontietue kuvio;
  if (!LueKuviontietue(false, msDBFTiedosto, k, kerros1, avain1, kuvio)) return -1;
  const QString kerroksenNimi = KerroksenNimi(false, msDBFTiedosto, k, kerros1);
  if (kerroksenNimi.isEmpty()) return -1;
  const int viiva = EtsiPolygViivanpaksuus(k, avain1);
  const QString apu = jakoapukartta();
  int alue = 2;
  if (apu.isEmpty() || !LuoJakoapukartta(apu, alue, k, viiva, 6)) return -1;
  // Reads a figure's sides from the map in slot 1, then draws them into slot 2, which stays
  // selected afterwards. piirretty turns true once lines were added, so the caller knows to redraw
  // the map.
  const auto lueSivut = [&](const QString& avain, tSivut& sivut) {
    k.SelectWorkSlot(1);
    if (KuvioSivuiksi(k, avain, sivut, true) < 3) return false;
    k.SelectWorkSlot(2);
    if (!LisaaViivat(k, sivut)) return false;
    piirretty = true;
    k.Redraw();
    return true;
  };
  tSivut sivut1, sivut2;
  if (!lueSivut(avain1, sivut1)) return -1;
  // lueSivut left slot 2 selected, and the next pointing has to search the map.
  k.SelectWorkSlot(1);
  QString avain2, kerros2;
  // The first figure's layer is given for both layers, so a parcel can be joined only with a
  // parcel and an obstacle only with an obstacle.
  if (!OsoitaPieninPolygon(kerros1, kerros1, avain2, kerros2,
                           QStringLiteral("Osoita kartalta 2. kuvio")))
    return -1;
  if (avain2 == avain1) {
    ui::warning(QStringLiteral("Valitsit uudelleen ensiksi osoittamasi kuvion."));
    return 1;
  }
  if (!lueSivut(avain2, sivut2)) return -1;
  tPisteet yhdistetty;
  // A pair that cannot be joined ends only this round, so with the repeat box ticked the user may
  // point another pair.
  if (!YhdistaKuvioidenSivut(yhdistetty, sivut1, sivut2, true)) return 1;
  if (!YhdistettyKelpaa(yhdistetty)) {
    ui::warning(QStringLiteral("Kuvioita ei voi yhdistää: yhdistetty kuvio leikkaisi itseään."));
    return 1;
  }
  k.SelectWorkSlot(2);
  int vastaus = 0;
  {
    // Taken after both outlines are drawn, so these count as surroundings and only what the
    // question itself draws as its subject.
    const ui::BoxPlacement ohi(piirrettyjenOhi(k.displayList().size()));
    vastaus = NaytaYhdistettyKuvio(k, yhdistetty, QStringLiteral("ha"), 3,
                                   purettavatLiitokset({avain1, avain2}));
  }
  if (vastaus == ui::No) return 1;
  if (vastaus != ui::Yes) return 0;
  k.SelectWorkSlot(1);
  cad::Transaction muutos(k);
  // The merged figure takes the look and layer of the figure pointed first, so the order of
  // pointing matters. Both old figures must be deleted before the commit is reached.
  if (tallennaUusiKuvio(k, yhdistetty, kerroksenNimi, kuvio).isEmpty() ||
      !PoistaKuvio(false, msDBFTiedosto, k, avain1) ||
      !PoistaKuvio(false, msDBFTiedosto, k, avain2))
    return 1;
  // A failed commit is told inside the call, and the repeat goes on after it as after a success.
  vahvistaKuviomuutos(muutos, {avain1, avain2});
  return 1;
}

void frmKartta::cmdYhdista_Click() {
  // A command already running keeps the canvas.
  if (mbToimintoKesken || !HaeKuviokerrostenTunnukset()) return;
  cad::CadCanvas& k = ocxKartta_;
  if (!AvaaKarttataulu(msDBFTiedosto, 1, k)) return;
  KartanToiminto kesken(
      *this, {tabToiminnot, chkToistaLohkot, findChild<QWidget*>(QStringLiteral("cmdOhje"))});
  const QString apu = jakoapukartta();
  bool piirretty = false;
  try {
    for (;;) {
      const int jatko = yhdistaKuviot(piirretty);
      poistaJakoapukartta(k, apu);
      if (piirretty) piirraKartta(k);
      // The flag outlives the round, so it is reset here; a next round cancelled before drawing
      // then skips the redraw.
      piirretty = false;
      // 0 and -1 both stop the loop whatever the repeat box says; only 1 lets the box decide.
      if (jatko <= 0 || !chkToistaLohkot->isChecked()) break;
    }
  } catch (const Error& e) {
    ui::restorePointer();
    NaytaVirhe(QStringLiteral("Kartta"), e);
    poistaJakoapukartta(k, apu);
    piirraKartta(k);
  }
  lopetaToiminto(*this, kesken, k);
}

}  // namespace ralvo
