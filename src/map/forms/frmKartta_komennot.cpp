// SPDX-License-Identifier: MIT
// The map window's figure commands: "Piirrä", "Korjaa", "Muotoile", "Poista",
// "Tiedot" and "Tyhjennä", and the "Piirrä" pop-up menu.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "frame/PERUS.h"
#include "map/KartanLiitokset.h"
#include "map/Karttaikkuna.h"
#include "map/basKartta.h"
#include "map/basKartta_alat.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_kuviot.h"
#include "map/basKartta_muokkaus.h"
#include "map/basKartta_muotoilut.h"
#include "map/basKartta_tausta.h"
#include "map/basKartta_tekstityyli.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmLiita.h"
#include "map/forms/frmMuutos.h"
#include "map/forms/frmTulos.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/forms/CanvasWidget.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/BoxPlacement.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/GuardedDialog.h"

namespace ralvo {

namespace {

// Runs the commands that draw, repair, format, delete and describe figures on the map, clear whole
// layers, and change the map's size and styles. A command leaves at once if mbToimintoKesken is
// set or the map check fails, puts its questions to the user, and holds a KartanToiminto while it
// works on ocxKartta_ and msDBFTiedosto. The pop-up menu adds no logic of its own: it sets the
// same radio buttons and calls the same handlers as the buttons do. Deletions also go through
// suunnitelmat_, which writes the map and the plan's links together when the figures are linked.
const char* const kPiirtokerrokset[] = {"LOHKOT", "ESTEET", "VIIVAT"};

// No is the default button, so a hasty Enter declines. The F1 hint is added here and ohje is the
// help topic behind it, so callers pass only the question itself.
bool kysyKartanTilasta(const QString& teksti, int ohje) {
  return ui::askYes(teksti + QStringLiteral("\r\rOhje: paina F1"),
                    ui::Ask(ui::Icon::Warning).defaultNo().help(ohje));
}

// Also defaults to No, but offers no help topic. It serves the two confirmations asked before
// layers are emptied.
bool kysyPoistoista(const QString& teksti) {
  return ui::askYes(teksti, ui::Ask(ui::Icon::Warning).defaultNo());
}

}  // namespace

// Index 0 draws and index 1 repairs. The layer comes from the checked optPiirra button, whose
// position is also the index into kPiirtokerrokset, so the two orders must stay the same.
void frmKartta::cmdKuvio_Click(int index) {
  if (mbToimintoKesken || index < 0 || index > 1) return;
  if (!TarkastaKartasta(true, true, true, true, true)) return;
  int valinta = -1;
  for (int i = 0; i < 3; ++i)
    if (optPiirra[i]->isChecked()) valinta = i;
  // With no radio button checked the value is still -1, which must not reach the array lookup
  // below.
  if (valinta < 0) return;
  // Position 2 is the line layer. Refused here, before layer visibility or the labels have been
  // touched.
  if (index == 1 && valinta == 2) {
    ui::information(QStringLiteral("Viivoja ei voida korjata. Piirrä tarvittaessa uudelleen"));
    return;
  }
  const QString kerros = QString::fromLatin1(kPiirtokerrokset[valinta]);
  NaytaKasiteltavaKerros(valinta);
  // The repeat box is among the widgets handed over because the loop below reads it again after
  // each round.
  KartanToiminto kesken(
      *this, {tabToiminnot, chkToistaLohkot, findChild<QWidget*>(QStringLiteral("cmdOhje"))});
  const bool mitat = chkEsitaPiirrettaessa->isChecked();
  const QString keltainen = QStringLiteral("background-color: yellow;");
  if (mitat) {
    lblMitta2->setStyleSheet(keltainen);
    lblMitta3->setStyleSheet(keltainen);
  }
  // The drawing code reports progress through these callbacks and needs to know nothing of the
  // labels: prompts go to lblOpaste, the perimeter to lblMitta2 and the area to lblMitta3.
  Kuviotekstit tekstit;
  tekstit.opaste = [this](const QString& t) { lblOpaste->setText(t); };
  tekstit.keha = [this](const QString& t) { lblMitta2->setText(t); };
  tekstit.ala = [this](const QString& t) { lblMitta3->setText(t); };
  KartanKysymykset kysymykset;
  // Declared outside the loop because the condition of a do-while cannot see variables of its
  // body. The called functions set it to end the repetition.
  bool peruttu = false;
  do {
    lblMitta2->clear();
    lblMitta3->clear();
    if (index == 1) {
      KorjaaKuvio(msDBFTiedosto, kerros, ocxKartta_, peruttu, mitat, tekstit);
      // A cancelled repair skips the refresh; the flag then also ends the loop, even with the
      // repeat box checked.
      if (!peruttu) PaivitaKerrokset();
    } else if (kerros == kViivat) {
      // Lines take no measuring flag and their result is not examined. For parcels and obstacles,
      // an empty result from PiirraKuvio makes the map be drawn again.
      PiirraViiva(msDBFTiedosto, kerros, ocxKartta_, peruttu, tekstit);
    } else if (PiirraKuvio(msDBFTiedosto, kerros, ocxKartta_, peruttu, mitat, tekstit, kysymykset)
                   .isEmpty()) {
      PiirraKarttaUudelleen(ocxKartta_, msDBFTiedosto, 1);
    }
  } while (chkToistaLohkot->isChecked() && !peruttu);
  // Ended before the labels are reset, so the resting captions and the cleared style are what is
  // set last.
  kesken.lopeta();
  lblMitta3->setText(QStringLiteral("Ala:"));
  lblMitta2->setText(QStringLiteral("Kehä:"));
  lblMitta2->setStyleSheet({});
  lblMitta3->setStyleSheet({});
}

// Makes sure the layer about to be worked on is shown, and hides the other two when only one may
// show at a time. Laji is 0 for parcels, 1 for obstacles and 2 for lines.
void frmKartta::NaytaKasiteltavaKerros(int laji) {
  // The earlier value is kept and put back at the end instead of a plain false, so a caller that
  // had already raised the flag finds it still raised.
  const bool esta = mbEstaKerrosvalinnat;
  mbEstaKerrosvalinnat = true;
  bool muutos = false;
  // When parcels are hidden, the box is checked before the first count, so the counts alone could
  // come out equal. Muutos records the step and forces the refresh.
  if (!chkNaytaKerrokset[0]->isChecked()) {
    chkNaytaKerrokset[laji]->setChecked(true);
    muutos = true;
  }
  // The other two layers by wrapping round: for laji 1 they are 2 and 0, for laji 2 they are 0 and
  // 1.
  const int toinen = (laji + 1) % 3, kolmas = (laji + 2) % 3;
  // Packs the three boxes into one number, 1 for laji, 2 for toinen and 4 for kolmas, so one
  // comparison finds a change. With all three shown and only one allowed, it goes from 7 to 1 and
  // the layers are refreshed.
  const auto luku = [&] {
    return (chkNaytaKerrokset[laji]->isChecked() ? 1 : 0) +
           (chkNaytaKerrokset[toinen]->isChecked() ? 2 : 0) +
           (chkNaytaKerrokset[kolmas]->isChecked() ? 4 : 0);
  };
  const int ennen = luku();
  chkNaytaKerrokset[laji]->setChecked(true);
  if (chkNaytaVainYksi->isChecked()) {
    chkNaytaKerrokset[toinen]->setChecked(false);
    chkNaytaKerrokset[kolmas]->setChecked(false);
  }
  // One refresh after all boxes are settled, instead of one for each box.
  if (luku() != ennen || muutos) PaivitaKerrokset();
  mbEstaKerrosvalinnat = esta;
}

// Index 0 formats, 1 deletes and 2 shows the details of a figure the user points at. The questions
// about the farm concern deletion only.
void frmKartta::cmdEditoi_Click(int index) {
  if (mbToimintoKesken || index < 0 || index > 2) return;
  if (!TarkastaKartasta(true, true, true, true, true)) return;
  // The layer ids are what tells a picked figure as a parcel, an obstacle or a line, so the
  // command cannot go on without them.
  if (!HaeKuviokerrostenTunnukset()) return;
  // The farm check, over the links of the plans the map answers to.
  const QString liitettyTila = suunnitelmat_.liitettyTila().toUpper();
  // Both farm names are upper-cased, so a difference in letter case alone does not count as
  // another farm. An empty linked farm is taken to mean that there are no links.
  const QString tamaTila = HaeKartanTila(msDBFTiedosto).toUpper();
  const bool onLiitoksia = !liitettyTila.isEmpty();
  if (index == 2) {
    // Obstacles are found only while shown, and their area is the parcel's.
    if (chkNaytaKerrokset[0]->isChecked() && !chkNaytaKerrokset[1]->isChecked()) {
      // The flag lives in gKarttaikkuna and not in this call, so the notice is not repeated the
      // next time the obstacles have to be turned on.
      if (!gKarttaikkuna.mbEsteetIlmoitettu) {
        ui::information(
            QStringLiteral("Viljelyesteet asetetaan näkyviin, jotta niiden ala tulee "
                           "huomioiduksi lohkon alassa."));
        gKarttaikkuna.mbEsteetIlmoitettu = true;
      }
      // A click, not setChecked, because only a click emits the clicked signal that the box's own
      // handler would wait for.
      chkNaytaKerrokset[1]->click();
    }
  } else if (index == 1 && onLiitoksia && liitettyTila != tamaTila) {
    if (!kysyKartanTilasta(
            QStringLiteral("Olet poistamassa lohkoa kartasta, joka kuuluu eri tilalle kuin "
                           "suunnitelma. Tämä voi aiheuttaa virheen. Haluatko varmasti jatkaa?"),
            886))
      return;
  } else if (index == 1 && !onLiitoksia && !mbTilaVahvistettu) {
    if (!kysyKartanTilasta(
            QStringLiteral("Lohkoja ei saa poistaa kuin muista kuin sen tilan kartoista, jolle "
                           "suunnitelma on tehty.\rTämä kartta kuuluu tilalle: \"") +
                tamaTila + QStringLiteral("\"\rOnko tämä sama tila jolle suunnitelma on tehty?"),
            887))
      return;
    // Remembered after a yes, so later deletions skip the question. A no returns above and leaves
    // it to be asked again.
    mbTilaVahvistettu = true;
  }
  KartanToiminto kesken(*this, {tabToiminnot, findChild<QWidget*>(QStringLiteral("cmdOhje"))});
  // The plans' links are looked up by the file name with its extension, while the drawing
  // functions take the name without it.
  const QString kartta = msDBFTiedosto + QStringLiteral(".dbf");
  const auto opaste = [this](const QString& t) { lblOpaste->setText(t); };
  do {
    lblMitta2->clear();
    lblMitta3->clear();
    std::vector<KuvioPisteessa> kuviot;
    const int n = KuviotPisteessa(msDBFTiedosto, ocxKartta_, kuviot, opaste);
    // A negative count ends the command even when the repeat box is checked.
    if (n < 0) break;
    // In a do-while, continue jumps to the condition, so a pick that hits nothing asks for another
    // point only if the repeat box is checked; otherwise the command ends here.
    if (n == 0) continue;
    int i = -1;
    QString laji;
    if (!ValitseOsoitettuKuvio(kuviot, i, laji, msViivojenTunnus, msEsteidenTunnus,
                               msLohkojenTunnus))
      continue;
    const QString avain = kuviot[size_t(i)].id;
    const QString tunnus = kuviot[size_t(i)].layer;
    if (index == 0) {
      // A layer id that is neither the line id nor the obstacle id is treated as the parcel layer.
      const QString nimi = tunnus == msViivojenTunnus   ? kViivat
                           : tunnus == msEsteidenTunnus ? kEsteet
                                                        : kLohkot;
      KartanKysymykset kysymykset;
      if (!MuotoileKuvio(msDBFTiedosto, ocxKartta_, avain, nimi, tunnus, kysymykset).isEmpty())
        PaivitaKerrokset();
      continue;
    }
    if (index == 2) {
      TuloksenKysymykset tulos;
      // A false return leaves the loop whatever the repeat box says; a true one goes on to the
      // condition.
      if (!NaytaKuvionTiedot(msDBFTiedosto, ocxKartta_, msViivojenTunnus, msEsteidenTunnus,
                             msLohkojenTunnus, avain, kuviot[size_t(i)].layer, tulos))
        break;
      continue;
    }
    // A linked figure goes with its link or stays with it; another one's
    // deletion is kept for the map's next write when it cannot be written.
    KuvionPoistonTallennus liitoksineen;
    // The function stays empty for a figure without links, and that emptiness is tested again
    // after the deletion. For a linked one, the map write is passed into tallennaPoisto as a
    // callback, so that links and map are saved in one operation.
    if (suunnitelmat_.liitettyja(kartta, {avain}, false))
      liitoksineen = [&](const QString& a, const std::function<bool()>& kirjoitaKartta) {
        return suunnitelmat_.tallennaPoisto(kartta, {a}, false, kirjoitaKartta);
      };
    // The question names the parcels whose links go, and stands beside the
    // figure it marks.
    QString poistettu;
    {
      // The inner block ends the special box placement before the layers are refreshed. The length
      // of the display list is taken before PoistaKuvioKysyen is called.
      const ui::BoxPlacement ohi(piirrettyjenOhi(ocxKartta_.displayList().size()));
      poistettu = PoistaKuvioKysyen(msDBFTiedosto, ocxKartta_, avain, laji, liitoksineen,
                                    purettavatLiitokset({avain}));
    }
    // Redrawn also when the deletion was undone.
    if (!poistettu.isEmpty() || liitoksineen) PaivitaKerrokset();
  } while (chkToistaLohkot->isChecked());
}

// Empties the layers ticked in chkPoista. The boxes and kTyhjennettavat go by the same index, so a
// new box needs a new entry at the same place.
void frmKartta::cmdPoistaKerrokset_Click() {
  if (mbToimintoKesken) return;
  if (!TarkastaKartasta(true, true, true, true, true)) return;
  static const QStringList kTyhjennettavat[] = {
      {QStringLiteral("LOHKOT_TXT")},    {QStringLiteral("VIIVAT")},
      {QStringLiteral("LANNOITUS_TXT")}, {QStringLiteral("LANTA_TXT")},
      {QStringLiteral("HOITO_TXT")},     {QStringLiteral("KORJUU_TXT")},
      {QStringLiteral("VAPAA_TXT")}};
  QString rivit;
  int lkm = 0;
  QStringList tyhjennettavat, monikulmiot;
  for (int i = 0; i < chkPoista.size(); ++i) {
    if (!chkPoista[i]->isChecked()) continue;
    // Numbered by the running count, not by the box: with boxes 0 and 3 ticked the list reads 1
    // and 2. The arg call comes before the label is joined on, so a percent sign in a label is
    // left alone.
    rivit += QStringLiteral(" %1. ").arg(++lkm) + chkPoista[i]->text() + QStringLiteral("\r\n");
    tyhjennettavat << kTyhjennettavat[i];
    // The first box removes the parcel and obstacle figures as well as the parcel texts. Only this
    // choice leads to the farm questions and the link handling below.
    if (i == 0) monikulmiot << kLohkot << kEsteet;
  }
  if (lkm == 0) {
    ui::information(QStringLiteral("Yhtään poistettavaa kohdetta ei ole valittu."));
    return;
  }
  // The second question is asked only after a yes to the first, since the or stops at the first
  // refusal.
  if (!kysyPoistoista(QStringLiteral("Poistetaanko kaikki seuraavat kartan merkinnät: \r\n") +
                      rivit + QStringLiteral("\r\n")) ||
      !kysyPoistoista(QStringLiteral("Poistamista ei voi peruuttaa. Jatketaanko?")))
    return;
  // Every question before anything is deleted.
  if (!monikulmiot.isEmpty()) {
    // At most one of the two questions is put: without links the user confirms the farm, with
    // links to another farm the user is warned, and with links to this farm nothing is asked.
    const QString liitettyTila = suunnitelmat_.liitettyTila().toUpper();
    const bool onLiitoksia = !liitettyTila.isEmpty();
    const QString tamaTila = HaeKartanTila(msDBFTiedosto).toUpper();
    if (!onLiitoksia &&
        !kysyKartanTilasta(
            QStringLiteral("Lohkoja ei saa poistaa kuin muista kuin sen tilan kartoista jolle "
                           "suunnitelma on tehty.\rTämä kartta kuuluu tilalle: \"") +
                tamaTila + QStringLiteral("\"\rOnko tämä sama tila jolle suunnitelma on tehty?"),
            887))
      return;
    if (onLiitoksia && liitettyTila != tamaTila &&
        !kysyKartanTilasta(
            QStringLiteral("Olet poistamassa lohkoja kartalta, joka kuuluu eri tilalle kuin "
                           "suunnitelma. Tämä voi aiheuttaa virheen. Haluatko varmasti jatkaa?"),
            886))
      return;
  }
  KartanToiminto kesken(*this);
  const QString kartta = msDBFTiedosto + QStringLiteral(".dbf");
  // A negative count marks failure and zero means that nothing was there to remove. The messages
  // at the end depend on keeping the two apart.
  int tekstit = 0, kuviot = 0;
  bool liitoksetPurettu = false;
  {
    // One transaction for all chosen layers.
    cad::Transaction tx(ocxKartta_);
    tekstit = TyhjennaKerrokset(msDBFTiedosto, ocxKartta_, tyhjennettavat);
    // Figures are left alone if emptying the text layers failed, so a failed run does not go
    // further.
    if (!monikulmiot.isEmpty() && tekstit >= 0)
      kuviot = PoistaKerrostenKuviot(msDBFTiedosto, ocxKartta_, monikulmiot);
    bool tallenna = tekstit >= 0 && kuviot >= 0;
    // Links matter only when at least one figure was really removed; clearing texts alone leaves
    // them untouched.
    const bool liitettyja = kuviot > 0 && suunnitelmat_.liitettyja(kartta, {}, true);
    try {
      if (tallenna && liitettyja) {
        // The map is committed inside tallennaPoisto through the callback, not here. A separate
        // commit in this branch would part the map write from the links.
        tallenna = suunnitelmat_.tallennaPoisto(
            kartta, {}, true, [&] { return tx.commitStored(true); }, &liitoksetPurettu);
      } else if (tallenna) {
        tx.commit();
      }
    } catch (const Error& e) {
      NaytaVirhe(QStringLiteral("Kartta"), e);
      tallenna = false;
    }
    // Both counts become -1, so a failure neither unticks the boxes nor claims that the map had
    // nothing to delete.
    if (!tallenna) tekstit = kuviot = -1;
  }
  if (liitoksetPurettu)
    ui::information(
        QStringLiteral("Tämän kartan ja lannoitussuunnitelman liitokset on poistettu."));
  // Drawn after the block, when the transaction object is gone, so the map shows the outcome
  // whether or not the deletion was saved.
  PiirraKarttaUudelleen(ocxKartta_, msDBFTiedosto, 1);
  // The ticks go only when something was removed: 3 texts and 0 figures clear them, while 0 and 0
  // leave them and give the notice below.
  if (tekstit >= 0 && kuviot >= 0 && tekstit + kuviot > 0)
    for (QCheckBox* c : chkPoista) c->setChecked(false);
  if (tekstit == 0 && kuviot == 0)
    ui::information(QStringLiteral("Kartalla ei ollut poistettavia kohteita."));
}

void frmKartta::rakennaPiirraValikko(QMenu* menu) {
  // Actions made here are also listed in kytketytToiminnot_. The split and merge actions below are
  // not, since they take their state from their buttons.
  const auto lisaa = [this](QMenu* m, const QString& teksti, std::function<void()> f) {
    QAction* a = m->addAction(teksti);
    connect(a, &QAction::triggered, this, std::move(f));
    kytketytToiminnot_ << a;
    return a;
  };
  // The radio button is set first because cmdKuvio_Click reads the layer from it. The menu lambdas
  // hold a copy of this helper, as they run long after this method has returned.
  const auto valitseJa = [this](int valinta, int komento) {
    optPiirra[valinta]->setChecked(true);
    cmdKuvio_Click(komento);
  };
  QMenu* piirra = menu->addMenu(QStringLiteral("Piirrä"));
  const char* const lajit[] = {"Lohkot", "Viljelyesteet", "Viivat"};
  for (int i = 0; i < 3; ++i)
    lisaa(piirra, QString::fromUtf8(lajit[i]), [valitseJa, i] { valitseJa(i, 0); });
  QMenu* korjaa = menu->addMenu(QStringLiteral("Korjaa"));
  // Two entries, not three, because cmdKuvio_Click refuses to repair lines.
  for (int i = 0; i < 2; ++i)
    lisaa(korjaa, QString::fromUtf8(lajit[i]), [valitseJa, i] { valitseJa(i, 1); });
  // Splitting and merging follow their buttons.
  const std::pair<const char*, const char*> jakoJaYhdistys[] = {{"cmdJaa", "Jaa"},
                                                                {"cmdYhdista", "Yhdistä"}};
  for (const auto& [nimi, teksti] : jakoJaYhdistys) {
    QAction* a = menu->addAction(QString::fromUtf8(teksti));
    // A copy of the name is captured, since the loop variable is gone when the action fires. The
    // button is looked up at that moment too, so it need not exist while the menu is built.
    const QString n = QLatin1String(nimi);
    connect(a, &QAction::triggered, this, [this, n] {
      if (auto* nappi = findChild<QPushButton*>(n)) nappi->click();
    });
    // The state is read each time the menu opens. A button that is not found leaves the action
    // disabled.
    connect(menu, &QMenu::aboutToShow, a, [this, a, n] {
      auto* nappi = findChild<QPushButton*>(n);
      a->setEnabled(nappi && nappi->isEnabled());
    });
  }
  const char* const editoi[] = {"Muotoile", "Poista", "Tiedot"};
  for (int i = 0; i < 3; ++i)
    lisaa(menu, QString::fromUtf8(editoi[i]), [this, i] { cmdEditoi_Click(i); });
}

// Changes the map's stored width and height through the size page of frmMuutos, then calibrates
// and redraws the map.
void frmKartta::cmdAsetaMitat_Click() {
  if (mbToimintoKesken) return;
  if (!TarkastaKartasta(true, true, true, false, true)) return;
  KartanToiminto kesken(
      *this, {lblOpaste, picKehys, tabToiminnot, findChild<QWidget*>(QStringLiteral("picAlaosa"))});
  double korkeus = 0, leveys = 0;
  LueKartanKoko(true, ocxKartta_, msDBFTiedosto, korkeus, leveys);
  // Both values at zero stand for a map with no size stored.
  const bool oletus = leveys == 0 && korkeus == 0;
  // The dialog shows the size in force: the default one while none is stored.
  const double naytettyL = oletus ? kKartanOletusLeveys : leveys;
  const double naytettyK = oletus ? kKartanOletusKorkeus : korkeus;
  if (!oletus)
    ui::warning(QStringLiteral(
        "Jos kartan mittakaavaa muutetaan, on kaikki kartan entiset piirrokset korjattava."));
  ui::GuardedDialog<frmMuutos> d(new frmMuutos(this));
  // The map's setting keeps its point; the dialog shows the comma.
  const auto pisteella = [](double arvo) { return text::str(arvo).trimmed(); };
  const auto naytolle = [](double arvo) { return text::strShown(arvo).trimmed(); };
  d->findChild<QLineEdit*>(QStringLiteral("txtMitat_0"))->setText(naytolle(naytettyL));
  d->findChild<QLineEdit*>(QStringLiteral("txtMitat_1"))->setText(naytolle(naytettyK));
  // Preset to the numbers shown. After the dialog these fields carry the user's choice back.
  d->mdKartanW = naytettyL;
  d->mdKartanH = naytettyK;
  d->mbOletusmittakaavaKaytossa = oletus;
  d->msDBFTiedosto = msDBFTiedosto;
  d->mocxKartta = &ocxKartta_;
  d->mlblOpaste = lblOpaste;
  // Compared with the stored size, not the shown one. With nothing stored, accepting the default
  // unchanged still differs from 0 and is written; with a stored size, accepting it unchanged
  // writes nothing.
  if (d->NaytaMuutoslomake(1) && (d->mdKartanW != leveys || d->mdKartanH != korkeus)) {
    // Set: the map holds the new size, kept for its next write when this one
    // fails; stored: it reached the disk, and only then is it told as changed.
    bool asetettu = false, tallennettu = false;
    if (AvaaKarttataulu(msDBFTiedosto, 1, ocxKartta_)) {
      try {
        cad::Transaction tx(ocxKartta_);
        asetettu = KirjoitaAsetus(ocxKartta_, QStringLiteral("1"), pisteella(d->mdKartanW),
                                  pisteella(d->mdKartanH));
        // The text height is updated in the same transaction as the size, so the two are committed
        // together.
        if (asetettu) {
          PaivitaTekstinKorkeus(ocxKartta_, msDBFTiedosto, msTaustakartta, false,
                                QFont(QStringLiteral("Arial")));
          tallennettu = tx.commitStored(false);
        }
      } catch (const Error& e) {
        NaytaKarttavirhe(e);
        asetettu = false;
      }
      // Placed after the catch so that the work slot is released on failure as well as on success.
      ocxKartta_.SelectWorkSlot(1);
      ocxKartta_.UseTable({});
    }
    // Calibration runs only if the size was set, and the view is fitted and redrawn only if
    // calibration succeeds.
    if (asetettu &&
        KalibroiKartta(ocxKartta_, msDBFTiedosto, msTaustakartta, mbOnkoMittakaavaAnnettu)) {
      if (!oletus && tallennettu)
        ui::critical(QStringLiteral(
            "Kartan mittakaavaa on muutettu. Jos kartalla on entisiä piirroksia, korjaa "
            "piirrokset oikeille paikoilleen tai poista ne. KAIKKI ohjelman valmiista kuvioista "
            "palauttamat mittaluvut ovat VÄÄRIÄ kunnes korjaus on suoritettu."));
      kangas_->fit();
      PiirraKarttaUudelleen(ocxKartta_, msDBFTiedosto, 1);
    }
  }
}

// Reads the map's styles into one structure, lets the user edit a copy in the dialog's fields, and
// writes them all back if the dialog is accepted.
void frmKartta::cmdAsetaMuotoilut_Click() {
  if (mbToimintoKesken) return;
  if (!TarkastaKartasta(true, true, true, true, true)) return;
  KartanToiminto kesken(*this);
  tKartanMuotoilut m;
  bool luettu = false;
  {
    // In a block of its own, so the hourglass is gone before the dialog opens.
    ui::HourglassGuard odota;
    luettu = LueKartanMuotoilut(ocxKartta_, msDBFTiedosto, m);
  }
  if (luettu) {
    ui::GuardedDialog<frmMuutos> d(new frmMuutos(this));
    d->msDBFTiedosto = msDBFTiedosto;
    d->mocxKartta = &ocxKartta_;
    d->mlLohkonVari = m.lohkonVari;
    d->miLohkonMuoto = m.lohkonMuoto;
    d->miLohkonTaytto = m.lohkonTaytto;
    d->mlEsteenVari = m.esteenVari;
    d->miEsteenMuoto = m.esteenMuoto;
    d->miEsteenTaytto = m.esteenTaytto;
    d->mlViivanVari = m.viivanVari;
    d->miViivanMuoto = m.viivanMuoto;
    d->msFontinNimi = m.tyyli.fontti;
    d->mdFontinKokoM = m.tyyli.korkeusM;
    d->mdFontinKokoPoints = m.tyyli.pisteet;
    d->mlFontinVari = m.tyyli.vari;
    d->mbFontBold = m.tyyli.lihavoitu;
    d->mbFontItalic = m.tyyli.kursivoitu;
    d->mbFontUnderlined = m.tyyli.alleviivattu;
    d->mbFontStikeout = m.tyyli.yliviivattu;
    if (d->NaytaMuutoslomake(0)) {
      m.lohkonVari = d->mlLohkonVari;
      m.lohkonMuoto = d->miLohkonMuoto;
      m.lohkonTaytto = d->miLohkonTaytto;
      m.esteenVari = d->mlEsteenVari;
      m.esteenMuoto = d->miEsteenMuoto;
      m.esteenTaytto = d->miEsteenTaytto;
      m.viivanVari = d->mlViivanVari;
      m.viivanMuoto = d->miViivanMuoto;
      // Filled by position, so this order must match the members of the text style: font, height,
      // points, colour, bold, italic, underline, strikeout.
      m.tyyli = {d->msFontinNimi, d->mdFontinKokoM, d->mdFontinKokoPoints, d->mlFontinVari,
                 d->mbFontBold,   d->mbFontItalic,  d->mbFontUnderlined,   d->mbFontStikeout};
      TallennaKartanMuotoilut(ocxKartta_, msDBFTiedosto, m);
    }
  }
  // Reached also when the reading failed or the dialog was cancelled.
  PaivitaKerrokset();
}

}  // namespace ralvo
