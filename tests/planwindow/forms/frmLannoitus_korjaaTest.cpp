// SPDX-License-Identifier: MIT
// "Korjaa" shows a crop window as it was when its plan was stored: for every
// crop group of the chooser and a stored row of each shape, every control in
// sight (caption, text, tick, enabled, tip, list and menu choice) after
// "Korjaa" is what the window showed when OK stored it, in the window of
// the same session and in one made anew as after the plan reopens.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <vector>

#include "app/CropWindowHooks.h"
#include "app/PlanWindowCommands.h"
#include "cropforms/berries/MarjaTila.h"
#include "cropforms/berries/forms/frmMarjat.h"
#include "cropforms/cereal/ViljaLannoitteet.h"
#include "cropforms/cereal/ViljaTila.h"
#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/companions/forms/frmMikaKasvi.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/KolmenKerranValinta.h"
#include "cropforms/grassland/NurmiTallennus.h"
#include "cropforms/grassland/NurmiTila.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "cropforms/othercrops/MuutTila.h"
#include "cropforms/othercrops/forms/frmMuut.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/NameLists.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmLannoitus.h"
#include "support/MessageScript.h"
#include "support/StoredPlanParts.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

namespace ralvo {
namespace {

// Every named control in sight of the window on the tab pages shown, one
// line each: its text, tick, enabled state and tip; the lists' and menus'
// choices.
QString ruksi(bool kylla) {
  return kylla ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
}

QString harmaa(bool kaytossa) {
  return kaytossa ? QString() : QStringLiteral(" (harmaa)");
}

QStringList nakyvatSivulla(QWidget* w) {
  QStringList rivit{QStringLiteral("caption: ") + w->windowTitle()};
  // A control without a name by its kind and place among its kind.
  QHash<QString, int> nimettomat;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    QString nimi = c->objectName();
    if (nimi.startsWith(QLatin1String("qt_"))) continue;
    // The frame's own scroll bars follow the window's size, not the plan.
    if (nimi.isEmpty() && qobject_cast<QAbstractSlider*>(c)) continue;
    if (nimi.isEmpty()) {
      const QString laji = QString::fromLatin1(c->metaObject()->className());
      nimi = laji + u'#' + QString::number(nimettomat[laji]++);
    }
    if (!c->isVisibleTo(w)) continue;
    QString arvo;
    if (auto* b = qobject_cast<QAbstractButton*>(c))
      arvo = b->text() + (b->isCheckable() ? ruksi(b->isChecked()) : QString());
    else if (auto* l = qobject_cast<QLabel*>(c))
      arvo = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(c))
      arvo = e->text();
    else if (auto* cb = qobject_cast<QComboBox*>(c))
      arvo = cb->currentText();
    else if (auto* lw = qobject_cast<QListWidget*>(c))
      arvo = QString::number(lw->currentRow());
    else if (auto* s = qobject_cast<QAbstractSlider*>(c))
      arvo = QString::number(s->value());
    else
      continue;
    rivit << nimi + QStringLiteral(": ") + arvo + harmaa(c->isEnabled()) +
                 (c->toolTip().isEmpty() ? QString() : QStringLiteral(" {") + c->toolTip() + u'}');
  }
  for (QAction* a : w->findChildren<QAction*>()) {
    if (a->objectName().isEmpty() || !a->isCheckable()) continue;
    rivit << a->objectName() + ruksi(a->isChecked()) + harmaa(a->isEnabled());
  }
  return rivit;
}

// The same over every page of the window's tabs.
QStringList nakyvat(QWidget* w) {
  const QList<QTabWidget*> tabit = w->findChildren<QTabWidget*>();
  QStringList rivit;
  const std::function<void(qsizetype)> sivut = [&](qsizetype i) {
    if (i == tabit.size()) {
      rivit << nakyvatSivulla(w);
      return;
    }
    QTabWidget* t = tabit[i];
    const int ennen = t->currentIndex();
    for (int j = 0; j < t->count(); ++j) {
      t->setCurrentIndex(j);
      sivut(i + 1);
    }
    t->setCurrentIndex(ennen);
  };
  sivut(0);
  rivit.removeDuplicates();
  rivit.sort();
  return rivit;
}

// What two views of the window differ in, both sides.
QStringList erot(const QStringList& a, const QStringList& b) {
  QStringList e;
  for (const QString& r : a)
    if (!b.contains(r)) e << QStringLiteral("- ") + r;
  for (const QString& r : b)
    if (!a.contains(r)) e << QStringLiteral("+ ") + r;
  return e;
}

// A shape of a stored row: the planning done in the open window.
struct Muoto {
  const char* nimi;
  std::function<void(QWidget*)> suunnittele;
  // The P class of the parcel's sample.
  const char* pLuokka = "Hyvä";
};

// A manure entry of slurry with P, as the manure dialog adds it: 30 kg N,
// 10 kg P, 40 kg K, and 5 kg N for next year.
void lisaaLanta(std::int16_t kerta) {
  clsLanta l = test::lantaKaavioon(QStringLiteral("Naudan lietelanta"), 20, 2, kerta);
  l.saantiN = 30;
  l.saantiP = 10;
  l.saantiK = 40;
  l.saantiEuN = 30;
  l.saantiEuP = 10;
  l.seurVuodenN = -5;
  l.seurVuodenEuN = -5;
  gLannat.LisaaLanta(l);
}

int viljakasvi(const char* nimi) {
  return int(gViljakasvit.indexOf(QString::fromUtf8(nimi)));
}

int muukasvi(const char* nimi) {
  return int(gMuutKasvit.indexOf(QString::fromUtf8(nimi)));
}

std::vector<Muoto> viljanMuodot() {
  return {
      {"spring cereal with fertilizers 1 and 2",
       [](QWidget*) {
         Viljat& w = Viljat::lomake();
         w.KasviList->setCurrentRow(viljakasvi("Ohra"));
         tViljaTila& t = w.tila();
         // As the choice leaves it.
         t.chkLannoite = true;
         gValittuLannoite[0] = 6;
         gValittuLannoiteKg[0] = 201;
         t.lblLannoite = LannoitteenTeksti(6, 201, false, 0, 0);
         t.chk2Lannoite = true;
         AsetaLannoite2(t, 26, 100);
         w.LaskeViljanSaantiJaSiirtyvat();
       }},
      {"autumn cereal with its autumn fertilizer only",
       [](QWidget*) {
         Viljat& w = Viljat::lomake();
         w.KasviList->setCurrentRow(viljakasvi("Syysvehnä"));
         tViljaTila& t = w.tila();
         t.chkLannoite = true;
         AsetaVainToinen(t, {0, 40, 10, 20}, 7, 100);
         w.LaskeViljanSaantiJaSiirtyvat();
       }},
      {"autumn cereal with its spring fertilizer only",
       [](QWidget*) {
         Viljat& w = Viljat::lomake();
         w.KasviList->setCurrentRow(viljakasvi("Syysruis"));
         tViljaTila& t = w.tila();
         t.chkLannoite = true;
         AsetaVainToinen(t, {1, 80, 10, 20}, 26, 350);
         w.LaskeViljanSaantiJaSiirtyvat();
       }},
      {"malting barley at 4500 kg under the manure-P exception",
       [](QWidget* d) {
         Viljat& w = Viljat::lomake();
         w.KasviList->setCurrentRow(viljakasvi("Mallasohra"));
         tViljaTila& t = w.tila();
         t.satotaso = 4500;
         w.LaskeSatotasokorjaus();
         lisaaLanta(1);
         LantaMuuttui(t);
         test::click(d, QStringLiteral("cmdEiLannoitetta_0"));
         w.paivita();
       },
       "Tyydyttävä"},
  };
}

std::vector<Muoto> nurmenMuodot() {
  const auto nurmi = [](bool poikkeusPois) {
    return [poikkeusPois](QWidget*) {
      frmNurmet& w = frmNurmet::lomake();
      w.lstKasvi_Click(1);
      tNurmiTila& t = w.tila();
      lisaaLanta(1);
      NurmenLantaLisatty(t);
      NurmenLannoiteValittu(t, 1, 13, 300);
      cmdEiLannoitetta_Click(t, 2);
      if (poikkeusPois) chkSalli15kgLannanP_Click(t, false);
      w.paivita();
    };
  };
  return {
      {"ley with manure under the manure-P exception", nurmi(false)},
      {"ley with manure, the exception's box unticked", nurmi(true)},
      {"ley without manure, a supplementary fertilizer",
       [](QWidget*) {
         frmNurmet& w = frmNurmet::lomake();
         w.lstKasvi_Click(1);
         tNurmiTila& t = w.tila();
         NurmenLannoiteValittu(t, 1, 11, 350);
         NurmenLannoiteValittu(t, 2, 12, 200);
         NurmenTaydennysValittu(t, 1, 26, 50);
         w.paivita();
       }},
  };
}

std::vector<Muoto> muidenMuodot() {
  const auto lannoitteet = [](const char* kasvi, bool lanta) {
    return [kasvi, lanta](QWidget* d) {
      frmMuut& w = frmMuut::lomake();
      w.lstKasvi->setCurrentRow(muukasvi(kasvi));
      tMuutTila& t = w.tila();
      if (lanta) {
        lisaaLanta(1);
        MuutLantaMuuttui(t);
      }
      // As the choice leaves it.
      t.chkLannoite = true;
      gValittuLannoite[0] = 6;
      gValittuLannoiteKg[0] = 201;
      t.lblLannoite = MuunLannoitteenTeksti(6, 201);
      w.paivita();
      test::click(d, QStringLiteral("cmdEiLannoitetta_1"));
      w.paivita();
    };
  };
  return {
      {"pea with fertilizer 1, none as fertilizer 2", lannoitteet("Herne", false)},
      {"potato with manure and fertilizer 1", lannoitteet("Ruokaperuna", true)},
      {"sugar beet with two fertilizers at their own rates",
       [](QWidget*) {
         frmMuut& w = frmMuut::lomake();
         w.lstKasvi->setCurrentRow(muukasvi("Sokerijuurikas"));
         tMuutTila& t = w.tila();
         // As the choices leave them.
         t.chkLannoite = true;
         gValittuLannoite[0] = 6;
         gValittuLannoiteKg[0] = 201;
         t.lblLannoite = MuunLannoitteenTeksti(6, 201);
         t.chk2Lannoite = true;
         gValittuLannoite[1] = 26;
         gValittuLannoiteKg[1] = 75;
         t.lblLannoite2 = MuunLannoitteenTeksti(26, 75);
         w.LaskeMuutSaantiJaSiirtyvat();
       }},
  };
}

std::vector<Muoto> marjanMuodot() {
  return {
      {"strawberry with manure, a potato fertilizer, none or nothing to give later",
       [](QWidget* d) {
         frmMarjat& w = frmMarjat::lomake();
         w.cmbKasvit_Click(1);
         tMarjaTila& t = w.tila();
         lisaaLanta(1);
         MarjanLantaLisatty(t);
         MarjanLannoiteValittu(t, 1, 32, 150);
         w.paivita();
         // A later application with something to give gets none; one with
         // nothing to give is left unused.
         for (int k = 1; k < 3; ++k) {
           const tKolmenKerranRuudukko& r = t.ruudukko;
           if (r.maaraArvo(k, 0) + r.maaraArvo(k, 1) + r.maaraArvo(k, 2) > 0)
             test::click(d, QStringLiteral("cmdEiLannoitetta_%1").arg(k));
         }
       }},
  };
}

// The shapes of each crop group's window, by the chooser's group code.
std::vector<Muoto> muodot(const QString& koodi) {
  if (koodi == kVilja) return viljanMuodot();
  if (koodi == kNurmi) return nurmenMuodot();
  if (koodi == kMuut) return muidenMuodot();
  if (koodi == kMarja) return marjanMuodot();
  return {};
}

void puraIkkunat() {
  Viljat::pura();
  frmNurmet::pura();
  frmMuut::pura();
  frmMarjat::pura();
}

// One case a stored row: the chooser's group i and its shape j.
struct Tapaus {
  int ryhma = 0;
  size_t muoto = 0;
};

// Every group of the chooser's list, each with all its shapes.
std::vector<Tapaus> tapaukset() {
  std::vector<Tapaus> v;
  for (int i = 0; !frmMikaKasvi::ryhmanKoodi(i).isEmpty(); ++i) {
    const size_t n = muodot(frmMikaKasvi::ryhmanKoodi(i)).size();
    // A group without a shape fails below.
    for (size_t j = 0; j < std::max<size_t>(n, 1); ++j) v.push_back({i, j});
  }
  return v;
}

struct Korjaa : test::PlanWindowFixture, ::testing::WithParamInterface<Tapaus> {
  void TearDown() override {
    puraIkkunat();
    test::PlanWindowFixture::TearDown();
  }
};

TEST_P(Korjaa, ShowsTheStoredRowAsTheWindowShowedIt) {
  const int ryhma = GetParam().ryhma;
  const QString koodi = frmMikaKasvi::ryhmanKoodi(ryhma);
  const std::vector<Muoto> kaikki = muodot(koodi);
  ASSERT_LT(GetParam().muoto, kaikki.size()) << "no stored row for " << koodi.toStdString();
  const Muoto& muoto = kaikki[GetParam().muoto];
  SCOPED_TRACE(koodi.toStdString() + ": " + muoto.nimi);
  kirjoitaKotipelto();
  // A farm with livestock (the manure-P exception is offered) and a main
  // sample that names its soil (the berries' N need).
  test::rawSql(polku, QStringLiteral("UPDATE TILA SET bKotElTilanP = -1;"
                                     "UPDATE NAYTTEET SET Multavuus = 'm, multava', "
                                     "Maalaji = 'HHk, hieno hiekka', p = '%1'")
                          .arg(QString::fromUtf8(muoto.pLuokka)));
  kytkeSuunnitelmanKomennot();
  kytkeViljelykasviikkunat();
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  test::MessageScript viestit;
  viestit.acceptAll();
  ikkuna()->ValitseListanLohko(1);
  QStringList tallennettu;
  test::onNextModal([&](QWidget* valitsin) {
    test::onNextModal([&](QWidget* d) {
      muoto.suunnittele(d);
      // OK stores it and hides the window: what it showed then.
      test::click(d, QStringLiteral("OK"));
      if (d->isVisible()) {
        ADD_FAILURE() << "OK left the window open: "
                      << viestit.texts().join(QStringLiteral(" | ")).toStdString();
        test::click(d, QStringLiteral("Peruuta"));
        return;
      }
      tallennettu = nakyvat(d);
    });
    test::click(valitsin, QStringLiteral("optRyhma_%1").arg(ryhma));
  });
  test::click(ikkuna(), QStringLiteral("cmdLannoitusSuunnittele"));
  ASSERT_EQ(gLomakeHyvaksytty, -1) << viestit.texts().join(QStringLiteral(" | ")).toStdString();
  ASSERT_EQ(test::kysy(polku, QStringLiteral("SELECT tauluTamaVuosi FROM LOHKOT")), koodi);

  for (const bool uusiIkkuna : {false, true}) {
    SCOPED_TRACE(uusiIkkuna ? "the window made anew" : "the window of the session");
    if (uusiIkkuna) puraIkkunat();
    ikkuna()->ValitseListanLohko(1);
    QStringList korjattu;
    test::onNextModal([&](QWidget* d) {
      korjattu = nakyvat(d);
      test::click(d, QStringLiteral("Peruuta"));
    });
    test::click(ikkuna(), QStringLiteral("cmdLannoitusMuuta"));
    EXPECT_EQ(erot(tallennettu, korjattu), QStringList());
  }
}

INSTANTIATE_TEST_SUITE_P(JokainenRyhma, Korjaa, ::testing::ValuesIn(tapaukset()),
                         [](const ::testing::TestParamInfo<Tapaus>& i) {
                           return QStringLiteral("%1_%2")
                               .arg(frmMikaKasvi::ryhmanKoodi(i.param.ryhma).trimmed())
                               .arg(i.param.muoto)
                               .toStdString();
                         });

}  // namespace
}  // namespace ralvo
