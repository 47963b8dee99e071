// SPDX-License-Identifier: MIT
// The split, merge, crop selection and identifier list windows, driven
// through the plan window's buttons on a plan open in it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <stdexcept>

#include "app/ParcelCommands.h"
#include "app/PlanWindowCommands.h"
#include "commands/forms/frmYhdistaLohkot.h"
#include "map/forms/frmValitseLohkot.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "planwindow/forms/frmLannoitus.h"
#include "planwindow/forms/frmPeruslohkolista.h"
#include "support/MessageScript.h"
#include "support/QtPrinters.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

using namespace ralvo;

namespace {

// Parcel 1 (2.35 ha, growing id "A") with three samples; parcels 2 and 3
// with one and two samples, parcel 3 without a bookkeeping row; parcel 4
// with a fertilization plan of barley, parcel 5 of oats.
const char kLohkot[] =
    "INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, tauluTamaVuosi, "
    "fKeyTamaVuosi, fKeyVilja, edVuodenYmpN, edVuodenK, sNumeroListassa) VALUES "
    "(1, 'Kotipelto', 'A', 'P1', 2.35, 'UUSI ', 0, 0, 0, 0, '01'),"
    "(2, 'Alapelto', '2', 'P2', 2, 'UUSI ', 0, 0, -10, 0, '02'),"
    "(3, 'Mäkipelto', '3', 'P3', 1, 'UUSI ', 0, 0, 5, 0, '03'),"
    "(4, 'Ohrapelto', '4', 'P4', 1, 'VILJA', 1, 1, 0, 0, '04'),"
    "(5, 'Kaurapelto', '5', 'P5', 1, 'VILJA', 2, 2, 0, 0, '05');"
    "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, Numero, Maalaji) VALUES "
    "(1, 1, -1, '11', 'HtS, hietasavi'), (1, 2, 0, '12', 'Hs, hiesu'), (1, 3, 0, '', 'Ht, hieta'),"
    "(2, 1, -1, '21', 'Hs, hiesu'), (3, 1, -1, '31', 'HtS, hietasavi'), (3, 2, 0, '32', 'Ht, "
    "hieta'),"
    "(4, 1, -1, '', '-'), (5, 1, -1, '', '-');"
    "INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi, txtKasvilaji, KasviList) VALUES "
    "(1, 4, 'UUSI ', 'Ohra', 2), (2, 5, 'UUSI ', 'Kaura', 2);"
    "INSERT INTO KIRJANPITO (fKeyLohko, txtKalkittuVuonna) VALUES (1, '2020'), (2, '2019'), (4, "
    "''),"
    " (5, '');"
    "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, iVahennettyLannoitus, "
    "iLaajaperainenNurmituotanto) VALUES ('Koetila', '2026', 0, 1, 1);";

using test::kysy;

// Opens a plan filled from kLohkot in a plan window whose parcel commands are wired, and gives the
// tests the means to work it. A test usually selects parcels, queues a handler for the next modal
// dialog, presses a button through komento and then compares the file, the list selection and
// gLohko. Parcels are addressed by the key held in each list row's Qt::UserRole, not by row
// number, so the helpers keep working when rows are removed or added.
struct LohkoKomennot : test::PlanWindowFixture {
  void SetUp() override {
    test::PlanWindowFixture::SetUp();
    kytkeSuunnitelmanKomennot();
    kytkeLohkojenKasittely();
    // The rows go into the file before it is opened, so the plan window loads them with its list.
    test::rawSql(polku, QString::fromUtf8(kLohkot));
    ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  }
  // Presses a plan window button by object name. A handler for the dialog it opens must be queued
  // first, since click() returns only after a modal dialog has closed. A missing or disabled
  // button is a failure that ends this helper, not the calling test.
  void komento(const char* nimi) {
    auto* p = ikkuna()->findChild<QPushButton*>(QLatin1String(nimi));
    ASSERT_TRUE(p && p->isEnabled()) << nimi;
    p->click();
  }
  // Row of the parcel with this key, or -1 when the list does not have it.
  int rivi(std::int32_t avain) const {
    for (int i = 0; i < ikkuna()->lista()->count(); ++i)
      if (ikkuna()->lista()->item(i)->data(Qt::UserRole).toInt() == avain) return i;
    return -1;
  }
  std::vector<std::int32_t> valitut() const {
    std::vector<std::int32_t> v;
    for (QListWidgetItem* r : ikkuna()->lista()->selectedItems())
      v.push_back(r->data(Qt::UserRole).toInt());
    // Sorted because selectedItems() promises no order, and the tests compare with ascending keys.
    std::sort(v.begin(), v.end());
    return v;
  }
  // Replaces the selection with exactly these parcels. The keys must be in the list, since rivi
  // gives -1 otherwise and item(-1) is null.
  void valitse(std::initializer_list<std::int32_t> avaimet) {
    QListWidget* l = ikkuna()->lista();
    l->clearSelection();
    for (std::int32_t a : avaimet) l->item(rivi(a))->setSelected(true);
  }
};

// Replaces a field's content as a user would: select all, type over it, leave the field. The
// focus-out event is sent by hand so that whatever the dialog does on leaving a field has happened
// before the caller reads other controls.
void lohkoKirjoita(QWidget* d, const char* nimi, const QString& arvo) {
  auto* e = test::control<QLineEdit>(d, QLatin1String(nimi));
  e->selectAll();
  test::typeText(d, QLatin1String(nimi), arvo);
  QFocusEvent pois(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(e, &pois);
}

// A dialog that a step failed to close is closed, and said so.
void suljeAvoin(QWidget* d, QStringList& kirjaus) {
  // Nothing to do if the dialog closed as expected. Otherwise it is rejected so that the modal
  // loop ends, and the note in the list makes the caller's comparison fail.
  if (!d->isVisible()) return;
  kirjaus << QStringLiteral("left open");
  test::reject(d);
}

QString lohkoTeksti(QWidget* d, const char* nimi) {
  // Read through the Qt property, so one helper serves labels, line edits and radio buttons alike.
  return test::findControl(d, QLatin1String(nimi))->property("text").toString();
}

// Selects exactly the given zero-based rows. A row beyond the end is reported as a failure and
// skipped, so the null item is never used and the handler goes on to close its dialog.
void valitseRivit(QWidget* d, const char* lista, std::initializer_list<int> rivit) {
  auto* l = test::control<QListWidget>(d, QLatin1String(lista));
  l->clearSelection();
  for (int r : rivit) {
    if (r >= l->count()) {
      ADD_FAILURE() << lista << " has no row " << r;
      continue;
    }
    l->item(r)->setSelected(true);
  }
}

QStringList rivitListassa(QWidget* d, const char* lista) {
  auto* l = test::control<QListWidget>(d, QLatin1String(lista));
  QStringList r;
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

}  // namespace

// Splits parcel 1 (2.35 ha, three samples) and follows the result into the file. What the dialog
// shows is gathered in avattu step by step and compared once it has closed, so the order of the
// appends must match the expected list.
TEST_F(LohkoKomennot, JaaSplitsTheParcelAsTheDialogWasFilled) {
  ikkuna()->ValitseListanLohko(1);
  test::MessageScript viestit;
  viestit.acceptAll();
  QStringList avattu;
  test::onNextModal([&](QWidget* d) {
    avattu << d->windowTitle() << lohkoTeksti(d, "lblNimi_0") << lohkoTeksti(d, "lblNimi_1")
           << lohkoTeksti(d, "lblPAla") << lohkoTeksti(d, "txtOsa1")
           << lohkoTeksti(d, "txtUusiNimi_5") << rivitListassa(d, "lstKaikkiNaytteet").join(u'|');
    // The refused entry is cleared and part 1 keeps the whole area: the texts become "2,35" and
    // "".
    lohkoKirjoita(d, "txtOsa2", QStringLiteral("2.35"));  // part 2 may not be the whole area
    avattu << lohkoTeksti(d, "txtOsa1") << lohkoTeksti(d, "txtOsa2");
    // Part 2 follows as the remainder: 2.35 - 1.23456 = 1.11544, shown as "1,1154".
    lohkoKirjoita(d, "txtOsa1", QStringLiteral("1.23456"));
    avattu << lohkoTeksti(d, "txtOsa2");
    lohkoKirjoita(d, "txtUusiNimi_1", QStringLiteral("  Uusi pelto "));
    valitseRivit(d, "lstKaikkiNaytteet", {0});
    test::click(d, "cmdSiirraNayte_0");
    // Rows 1 and 2 still count from the full list: samples already moved to a part keep their
    // places in it.
    valitseRivit(d, "lstKaikkiNaytteet", {1, 2});
    test::click(d, "cmdSiirraNayte_1");
    // Part 2 now holds samples 2 and 3, and neither is the main one, so OK only brings the message
    // and the dialog stays open.
    test::click(d, "cmdOK");  // part 2 has no main sample
    avattu << (d->isVisible() ? "open" : "closed");
    // Row 1 of part 2 is the old sample 3, which then carries the "#" mark.
    valitseRivit(d, "lstOsan2Naytteet", {1});
    test::click(d, "cmdMuutaPaanayte_1");
    avattu << rivitListassa(d, "lstOsan2Naytteet").join(u'|');
    test::click(d, "cmdOK");
    suljeAvoin(d, avattu);
  });
  komento("cmdJaa");
  EXPECT_EQ(
      avattu,
      (QStringList{"Lohkon jakaminen", "Kotipelto", "P1, A", "2,35 ha", "2,35", "B",
                   "# 1.  Kartalla nro:11|   2.  Kartalla nro:12|   3.  Kartalla nro:?", "2,35", "",
                   "1,1154", "open", "   2.  Kartalla nro:12|# 3.  Kartalla nro:?"}));
  EXPECT_EQ(viestit.texts(),
            QStringList{"Suunnitelmissa lohkon typentarve määritellään VAIN yhden näytteen "
                        "maalajin perusteella (päänäyte).\n\nMäärittele listasta  2. mikä "
                        "näytteistä on päänäyte."});
  // Part 1 stays in the old row with its name and identifier; 1.23456 is compared as 1.235.
  EXPECT_EQ(
      kysy(polku,
           "SELECT RTRIM(Lohko) || '|' || ROUND(Pala, 3) || '|' || kasvuLohTunnus FROM LOHKOT "
           "WHERE keyLohko = 1"),
      "Kotipelto|1.235|A");
  // The new parcel gets key 6, the next after 5. Its soil type is that of old sample 3, its main
  // sample, and its name has lost the spaces typed around it.
  EXPECT_EQ(kysy(polku,
                 "SELECT RTRIM(Lohko) || '|' || ROUND(Pala, 3) || '|' || kasvuLohTunnus || '|' "
                 "|| RTRIM(Maalaji) FROM LOHKOT WHERE keyLohko = 6"),
            "Uusi pelto|1.115|B|Ht, hieta");
  // Samples are renumbered from 1 within the new parcel: old 2 becomes 1, and old 3 becomes 2 with
  // the main flag -1 and its empty number.
  EXPECT_EQ(kysy(polku,
                 "SELECT GROUP_CONCAT(nroLohkolla || ':' || onPaanayte || ':' || Numero, ' ') "
                 "FROM NAYTTEET WHERE fKeyLohko = 6"),
            "1:0:12 2:-1:");
  EXPECT_EQ(kysy(polku, "SELECT COUNT(*) FROM NAYTTEET WHERE fKeyLohko = 1"), "1");
  // Both halves are left selected in the plan window.
  EXPECT_EQ(valitut(), (std::vector<std::int32_t>{1, 6}));
}

// Keeps parcel 1 current while parcels 2 and 3 are merged three times: cancelled, accepted with
// the kept parcel missing, and accepted normally. The first two runs must leave gLohko and
// gLohkonNaytteet as they were; the last must make the merged parcel current.
TEST_F(LohkoKomennot, YhdistaCancelledOrFailingLeavesTheCurrentParcelAloneAndAcceptedMerges) {
  ikkuna()->ValitseListanLohko(1);
  // Sums up the current parcel as name, key and sample numbers. The third sample of parcel 1 has
  // an empty number, hence the comma at the end of "11,12,".
  const auto nykyinen = [] {
    QStringList n;
    for (int i = 1; i <= gLohkonNaytteet.naytteidenLkm(); ++i)
      n << gLohkonNaytteet.LueNayteIndeksilla(i)->naytNumero;
    return gLohko.Lohko.trimmed() + u'|' + QString::number(gLohko.keyLohko) + u'|' + n.join(u',');
  };
  ASSERT_EQ(nykyinen(), "Kotipelto|1|11,12,");

  // Cancelled, after a look at parcel 2's history (no bookkeeping row).
  test::MessageScript viestit;
  viestit.acceptAll();
  QStringList avattu;
  valitse({2, 3});
  test::onNextModal([&](QWidget* d) {
    avattu << lohkoTeksti(d, "optLohko_0") << lohkoTeksti(d, "optLohko_1")
           << lohkoTeksti(d, "txtSiirtyvat_0") << lohkoTeksti(d, "txtSiirtyvat_1")
           << lohkoTeksti(d, "txtSiirtyvat_2") << rivitListassa(d, "lstNaytteet").join(u'|');
    // Index 1 is the second parcel in the dialog, key 3, which has no KIRJANPITO row; its history
    // must say that no liming is recorded.
    test::click(d, "imgHistoriatietojenOhje_1");
    test::click(d, "cmdPeruuta");
  });
  komento("cmdYhdista");
  // "+5" is the area-weighted mean of the two stored balances with its sign turned: (2 * -10 + 1 *
  // 5) / 3 = -5.
  EXPECT_EQ(avattu, (QStringList{"Alapelto;2,00 ha", "Mäkipelto;1,00 ha", "+5", "0", "0",
                                 "Lohkolta 1: # 1.  Kartalla nro:21|Lohkolta 2: # 1.  Kartalla "
                                 "nro:31|Lohkolta 2:    2.  Kartalla nro:32"}));
  ASSERT_EQ(viestit.count(), 2);
  EXPECT_TRUE(viestit.texts()[1].contains("Kalkittu viimeksi: Ei merkintää"));
  EXPECT_EQ(nykyinen(), "Kotipelto|1|11,12,");
  EXPECT_EQ(rivit().size(), 5);

  // Accepted, but the kept parcel is gone from the file before it is built.
  viestit.clear();
  valitse({2, 3});
  // Fills in the merge dialog and accepts it; toinen chooses the second parcel as the one kept. It
  // must end with the dialog closed, whether or not the merge itself then succeeds.
  const auto hyvaksy = [&](QWidget* d, bool toinen) {
    test::control<QRadioButton>(d, toinen ? "optLohko_1" : "optLohko_0")->setChecked(true);
    lohkoKirjoita(d, "txtUusiNimi", QStringLiteral("Yhdistetty"));
    lohkoKirjoita(d, "txtTunnus_1", QStringLiteral("9"));
    test::click(d, "cmdValitseKaikki");
    // Samples 21 and 31 are both main samples of their own parcels, so this OK does not close the
    // dialog and the steps below go on in it.
    test::click(d, "cmdOK");  // two main samples
    auto* l = test::control<QListWidget>(d, "lstNaytteet");
    // Row 1 is sample 31, which becomes the main one. Moving the current row can change the
    // selection too, so rows 0 and 2 are then set explicitly: 21 stays out, 32 goes along.
    l->setCurrentRow(1);
    test::click(d, "cmdTeePaanayte");
    l->item(0)->setSelected(false);
    l->item(2)->setSelected(true);
    test::click(d, "cmdOK");
    QStringList jaljella;
    suljeAvoin(d, jaljella);
    EXPECT_EQ(jaljella, QStringList{});
  };
  test::onNextModal([&](QWidget* d) {
    // Runs inside the handler, when the dialog is already open with both parcels in it, so the
    // loss is met only after OK.
    test::rawSql(polku, "DELETE FROM LOHKOT WHERE keyLohko = 3");
    hyvaksy(d, true);
  });
  komento("cmdYhdista");
  EXPECT_EQ(nykyinen(), "Kotipelto|1|11,12,");
  // Puts the deleted parcel back under its old key, so the same merge can be run again.
  test::rawSql(polku,
               "INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, "
               "tauluTamaVuosi, edVuodenYmpN, sNumeroListassa) VALUES "
               "(3, 'Mäkipelto', '3', 'P3', 1, 'UUSI ', 5, '03')");

  // Accepted, parcel 2's bookkeeping kept.
  viestit.clear();
  valitse({2, 3});
  test::onNextModal([&](QWidget* d) { hyvaksy(d, true); });
  komento("cmdYhdista");
  EXPECT_EQ(kysy(polku, "SELECT COUNT(*) FROM LOHKOT WHERE keyLohko = 2"), "0");
  // Area 2 + 1 = 3.0 and balance -5 are computed. Name and growing identifier 9 come from the
  // dialog, P2 from parcel 2, and list number 03 from the kept parcel. The soil type is that of
  // sample 31, the main one.
  EXPECT_EQ(kysy(polku,
                 "SELECT RTRIM(Lohko) || '|' || Pala || '|' || perLohTunnus || '|' || "
                 "kasvuLohTunnus || '|' || edVuodenYmpN || '|' || sNumeroListassa || '|' || "
                 "RTRIM(Maalaji) FROM LOHKOT WHERE keyLohko = 3"),
            "Yhdistetty|3.0|P2|9|-5|03|HtS, hietasavi");
  // Only the two chosen samples remain, numbered from 1 with the main one first; 21 is gone.
  EXPECT_EQ(kysy(polku,
                 "SELECT GROUP_CONCAT(nroLohkolla || ':' || onPaanayte || ':' || Numero, ' ') "
                 "FROM NAYTTEET WHERE fKeyLohko = 3"),
            "1:-1:31 2:0:32");
  EXPECT_EQ(rivit().size(), 4);
  EXPECT_EQ(valitut(), std::vector<std::int32_t>{3});
  EXPECT_EQ(nykyinen(), "Yhdistetty|3|31,32");
}

// The dialog offers the crops found in the plan's list and selects the parcels that carry the
// chosen ones. Parcels without a plan come under "ei suunniteltu", here 1, 2 and 3.
TEST_F(LohkoKomennot, ValitseSelectsTheParcelsOfTheChosenCrops) {
  test::MessageScript viestit;
  // Both planned parcels carry the tag "[Kaura ]".
  QStringList kasvit;
  test::onNextModal([&](QWidget* d) {
    kasvit = rivitListassa(d, "lstKasvilajit");
    valitseRivit(d, "lstKasvilajit", {0});
    test::click(d, "cmdValitse");
  });
  komento("cmdValitse");
  EXPECT_EQ(kasvit, (QStringList{"ei suunniteltu", "kaura "}));
  EXPECT_EQ(valitut(), (std::vector<std::int32_t>{1, 2, 3}));

  test::onNextModal([&](QWidget* d) {
    valitseRivit(d, "lstKasvilajit", {0});
    // Inverting turns the choice of row 0 into row 1, "kaura ", so the planned parcels 4 and 5 are
    // selected.
    test::click(d, "cmdKaanteisesti");
    test::click(d, "cmdValitse");
  });
  komento("cmdValitse");
  EXPECT_EQ(valitut(), (std::vector<std::int32_t>{4, 5}));

  // Cancelled: the selection stays.
  test::onNextModal([&](QWidget* d) {
    test::click(d, "cmdKaanteisesti");
    test::click(d, "cmdPeruuta");
  });
  komento("cmdValitse");
  EXPECT_EQ(valitut(), (std::vector<std::int32_t>{4, 5}));
  EXPECT_EQ(viestit.count(), 0);
}

TEST_F(LohkoKomennot, TheIdentifierListFollowsThePlanWindowBothWays) {
  // With false the call only looks the window up and gives null, rather than creating it.
  EXPECT_EQ(frmPeruslohkolista::ikkuna(false), nullptr);
  komento("cmdPeruslohkolista");
  frmPeruslohkolista* lista = frmPeruslohkolista::ikkuna(false);
  ASSERT_TRUE(lista && lista->isVisible());
  EXPECT_EQ(lista->windowTitle(), "Lohkojen tunnukset");
  auto* l = lista->findChild<QListWidget*>("lstLohkot");
  ASSERT_EQ(l->count(), 5);
  EXPECT_EQ(l->item(0)->text(), "P1 - A");

  // The second option changes the row text from "P1 - A", both identifiers, to the parcel's name
  // and growing identifier.
  lista->findChild<QRadioButton*>("optMitkaLohkot_1")->click();
  EXPECT_EQ(l->item(2)->text(), "Mäkipelto - 3");
  // A click on a row makes that parcel current in the plan window.
  Q_EMIT l->itemClicked(l->item(2));
  EXPECT_EQ(valitut(), std::vector<std::int32_t>{3});
  EXPECT_EQ(gLohko.keyLohko, 3);
  // The plan window's choice shows in the list.
  ikkuna()->ValitseListanLohko(5);
  EXPECT_EQ(l->currentItem()->data(Qt::UserRole).toInt(), 5);

  // The file is changed behind the window's back; the list shows the new name only once the
  // refresh hook has run.
  test::rawSql(polku, "UPDATE LOHKOT SET Lohko = 'Muutettu' WHERE keyLohko = 1");
  frmLannoitus::kytkennat().ikkunat.paivitaPeruslohkolista();
  EXPECT_EQ(l->item(0)->text(), "Muutettu - A");
  lista->hide();
  test::rawSql(polku, "UPDATE LOHKOT SET Lohko = 'Taas' WHERE keyLohko = 1");
  // A hidden list is not refreshed, so the row keeps "Muutettu" although the file already says
  // "Taas".
  frmLannoitus::kytkennat().ikkunat.paivitaPeruslohkolista();
  EXPECT_EQ(l->item(0)->text(), "Muutettu - A");

  // The list window must go with the plan window; the lookup gives null again.
  ikkuna()->parentWidget()->close();
  EXPECT_EQ(frmPeruslohkolista::ikkuna(false), nullptr);
}

// A fault thrown out of a click in the list leaves it listening: the next
// click still makes its parcel current.
TEST_F(LohkoKomennot, AFaultThroughAClickInTheIdentifierListLeavesItsNextClickWorking) {
  komento("cmdPeruslohkolista");
  frmPeruslohkolista* lista = frmPeruslohkolista::ikkuna(false);
  ASSERT_TRUE(lista && lista->isVisible());
  auto* l = lista->findChild<QListWidget*>("lstLohkot");
  ASSERT_EQ(l->count(), 5);
  // A reference to the live hook, so assigning to it changes what a click calls; ennen is a copy
  // kept for putting it back.
  auto& koukku = frmLannoitus::kytkennat().valitsePeruslohkolistalla;
  const auto ennen = koukku;
  koukku = [](std::int32_t) { throw std::runtime_error("kesken"); };
  // The signal calls its slot directly, so the exception comes out of the emit. Parcel 3 is
  // expected to be current even though the replaced hook only throws.
  EXPECT_THROW(Q_EMIT l->itemClicked(l->item(2)), std::runtime_error);
  EXPECT_EQ(gLohko.keyLohko, 3);
  koukku = ennen;
  Q_EMIT l->itemClicked(l->item(3));
  EXPECT_EQ(gLohko.keyLohko, 4);
  EXPECT_EQ(valitut(), std::vector<std::int32_t>{4});
}

// Uses one dialog object for all its calls, so an answer left over from one call would show in the
// next. The first half works on a plain list widget, the second on a set of parcel keys from a
// map.
TEST_F(LohkoKomennot, TheCropDialogOnOtherListsAndOnTheMap) {
  test::MessageScript viestit;
  viestit.acceptAll();
  QListWidget muu;
  // Two rows must be selectable together, which the default single selection would prevent.
  muu.setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The crop is read from the bracketed tag: "[Ohra]" and "[ohra] x" fall under the same "ohra"
  // despite the capital and the trailing text, and the row without a tag adds no crop.
  for (const char* r : {"Pelto; 1ha  [Ohra]", "Toinen; 1ha  [ohra] x", "Kolmas; 1ha  "})
    muu.addItem(QString::fromUtf8(r));
  frmValitseLohkot valinta;
  std::int16_t vapaat = 0;
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(rivitListassa(d, "lstKasvilajit"), QStringList{"ohra"});
    valitseRivit(d, "lstKasvilajit", {0});
    test::click(d, "cmdValitse");
  });
  EXPECT_TRUE(valinta.ValitseParametrilistanLohkot(&muu, vapaat));
  EXPECT_TRUE(muu.item(0)->isSelected() && muu.item(1)->isSelected());
  EXPECT_FALSE(muu.item(2)->isSelected());
  // The close box after an earlier "Valitse" on the same dialog: no, as it was.
  test::onNextModal([&](QWidget* d) {
    valitseRivit(d, "lstKasvilajit", {});
    d->close();
  });
  EXPECT_FALSE(valinta.ValitseParametrilistanLohkot(&muu, vapaat));
  EXPECT_TRUE(muu.item(0)->isSelected());

  // The map: no planned parcel on it, no dialog.
  std::vector<std::int32_t> kartalla{1, 2};
  QStringList suodattimet;
  // Parcels 1 and 2 have no plan, so no handler is queued: the call must show its message and
  // return false without opening a dialog.
  EXPECT_FALSE(valinta.ValitseKartanLohkot("/k/Tila.dbf", kartalla, suodattimet));
  EXPECT_EQ(viestit.lastText(),
            "Kartalla ei ole yhtään suunniteltua lohkoa. Valintalomaketta ei voida näyttää.");
  // Ties parcel 4 to the map asked about and parcel 5 to another one.
  LisaaKartanLiitos(ikkuna()->mcolKarttojenLiitokset, 4, "/k/Tila.dbf", "F4");
  LisaaKartanLiitos(ikkuna()->mcolKarttojenLiitokset, 5, "/k/Muu.dbf", "F5");
  kartalla = {1, 4, 5};
  test::onNextModal([&](QWidget* d) { test::click(d, "cmdValitse"); });
  EXPECT_TRUE(valinta.ValitseKartanLohkot("/k/Tila.dbf", kartalla, suodattimet));
  // The key list is narrowed in place: 1 drops out as unplanned and 5 because it is tied to the
  // other map, which leaves 4.
  EXPECT_EQ(kartalla, std::vector<std::int32_t>{4});
  EXPECT_EQ(suodattimet.size(), 5);
}
