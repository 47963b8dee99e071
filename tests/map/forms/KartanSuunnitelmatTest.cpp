// SPDX-License-Identifier: MIT
// The plans a map answers to, through the plan window's "Kartta" as the
// program wires it: this year's plan links a figure, another plan presses
// "Kartta" after it (last year's whose links moved on, one without links,
// another farm's with "Vaihda" to this farm's map), its window closed or
// open; then a figure is deleted, split or merged and a new one drawn. No
// link of any plan may name a figure other than the one it was made for,
// nor may a plan the map does not see (opened from its file as "Avaa…", the
// recent list or the command line do, never registered; renamed since it
// was registered; its folder gone during the edit): a deleted figure's key
// is never the new figure's.
// Also: a drop the plan refused waits through another plan's window and is
// stored at the map's close; a figure deleted with no window names its
// parcel; "Kartta" of a plan without links opens the map shown last.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <map>

#include "app/MapHooks.h"
#include "commands/UusiSuunnitelma_siirto.h"
#include "frame/RollOverQuestions.h"
#include "map/Karttaikkuna.h"
#include "map/KuvionAvain.h"
#include "map/forms/KarttaJaSuunnitelma.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmTulos.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/DiskSteps.h"
#include "platform/db/CommitHooks.h"
#include "platform/db/Database.h"
#include "support/ChildProcess.h"
#include "support/FigureArea.h"
#include "support/FileSizeLimit.h"
#include "support/LockHolder.h"
#include "support/Nelio.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

class MapPlans : public test::KarttaJaSuunnitelma {
 protected:
  void SetUp() override {
    test::KarttaJaSuunnitelma::SetUp();
    kytkeKartta(*ohjelma);
    ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Koetila"), polku, QStringLiteral("2026")));
    // Another plan: the same parcels, no links yet.
    toinen = QFileInfo(polku).dir().filePath(QStringLiteral("Toinen.s90"));
    ASSERT_TRUE(QFile::copy(polku, toinen));
  }
  void TearDown() override {
    gUusiAvainOtetaan = nullptr;
    gKartanLiitetytAvaimet = nullptr;
    delete frmKartta::nykyinen();
    test::KarttaJaSuunnitelma::TearDown();
  }

  frmLannoitus* avaa(const QString& p) {
    test::MessageScript hiljaa;
    hiljaa.acceptAll();
    if (!ohjelma->kytkennat.avaaSuunnitelma(p)) return nullptr;
    return ikkuna();
  }
  // "Kartta" of the open plan window; the map window it leaves, its canvas
  // fed from the script.
  frmKartta* kartta() {
    ikkuna()->findChild<QPushButton*>(QStringLiteral("cmdKartta"))->click();
    frmKartta* k = frmKartta::nykyinen();
    if (k) k->ocxKartta().setInputSource(&syote);
    return k;
  }
  void linkita(const QString& p, std::int32_t lohko, const QString& taulu, const QString& avain) {
    colKartanAvaimet l;
    LisaaKartanLiitos(l, lohko, taulu + QStringLiteral(".dbf"), avain);
    ASSERT_TRUE(TallennaKartanAvaimet(p, l));
  }
  QPushButton* nappi(const char* nimi) {
    return frmKartta::nykyinen()->findChild<QPushButton*>(QLatin1String(nimi));
  }
  // Each link of the plans (on the disk, and in the open window) with the
  // area of the figure it names; -1 when the map lacks it.
  std::map<QString, double> liitokset(const QStringList& suunnitelmat) {
    std::map<QString, double> t;
    const auto lisaa = [&](const QString& kenen, const colKartanAvaimet& l) {
      for (const clsKartanAvaimet& k : l)
        t[kenen + u'|' + QString::number(k.lFKeyLohko) + u'|' + k.sKartanPolkunimi + u'|' +
          k.sFKeyPolygon] = test::figureArea(IlmanDbfPaatetta(k.sKartanPolkunimi), k.sFKeyPolygon);
    };
    for (const QString& s : suunnitelmat) {
      colKartanAvaimet l;
      EXPECT_TRUE(LueKartanAvaimet(s, l));
      lisaa(s, l);
    }
    if (frmLannoitus* f = ikkuna()) lisaa(QStringLiteral("ikkuna"), f->mcolKarttojenLiitokset);
    return t;
  }
  // "Poista" of the figure at (250, 250), the disk full once the map's
  // folder is synced, before the plans' commits (under runWithFileSizeLimit).
  void poistaLevynTayttyessa() {
    files::testing::setStepHook([](files::testing::Step s) {
      if (s == files::testing::Step::FolderSync) test::setFileSizeLimit(1);
      return 0;
    });
    syote.click(250, 250);
    nappi("cmdEditoi_1")->click();
    files::testing::setStepHook({});
    test::liftFileSizeLimit();
  }
  void hyvaksyTulos() {
    auto* ajastin = new QTimer;
    QObject::connect(ajastin, &QTimer::timeout, [ajastin] {
      frmTulos* t = frmTulos::tulos();
      if (!t->isVisible()) return;
      ajastin->stop();
      ajastin->deleteLater();
      t->findChild<QPushButton*>(QStringLiteral("cmdHyvaksy"))->click();
    });
    ajastin->start(5);
  }
  void piirraNelio(double x, double y, double s) {
    syote.click(x, y).click(x + s, y).click(x + s, y + s).click(x, y + s).cancel();
    hyvaksyTulos();
    nappi("cmdKuvio_0")->click();
  }
  // The same, the result dialog answered at each show with the next of
  // `napit`, `kesken(i)` done first (what the user does while it waits);
  // a show past them is refused ("Hylkää") and counted.
  void piirraNelio(double x, double y, double s, const std::vector<const char*>& napit,
                   const std::function<void(size_t)>& kesken = {}) {
    syote.click(x, y).click(x + s, y).click(x + s, y + s).click(x, y + s).cancel();
    QTimer ajastin;
    size_t i = 0;
    QObject::connect(&ajastin, &QTimer::timeout, [&] {
      frmTulos* t = frmTulos::tulos();
      if (!t->isVisible()) return;
      if (kesken && i < napit.size()) kesken(i);
      const char* nappi = i < napit.size() ? napit[i] : "cmdHylkaa";
      ++i;
      t->findChild<QPushButton*>(QLatin1String(nappi))->click();
    });
    ajastin.start(5);
    nappi("cmdKuvio_0")->click();
    EXPECT_EQ(i, napit.size()) << "the result dialog was shown " << i << " times";
  }
  // "Jaa" of the large figure F0000000 across its lower edge.
  void jaaIso() {
    syote.click(250, 250);
    syote.click(200, 0).click(200, 40).click(260, 40).click(260, 0);
    nappi("cmdJaa")->click();
  }
  // A square drawn on the large figure's upper edge, and "Yhdistä" of the two.
  void yhdistaIsoonUusi() {
    piirraNelio(0, 300, 300);
    syote.click(250, 250).click(150, 450);
    nappi("cmdYhdista")->click();
  }
  // The map "pelto" kept as it is now, and put back so later: no record
  // ever told of the keys it gave.
  void peltoTalteen() {
    for (const char* paate : {".dbf", ".ndx", ".cpg"})
      if (QFile::exists(pelto + QLatin1String(paate)))
        ASSERT_TRUE(QFile::copy(pelto + QLatin1String(paate), talteen(paate)));
  }
  void peltoTakaisin() {
    QFile::remove(QFileInfo(pelto).dir().filePath(QStringLiteral(".kuvioavaimet")));
    QFile::remove(QFileInfo(QFileInfo(pelto).path()).path() + QStringLiteral("/.kuvioavaimet"));
    for (const char* paate : {".dbf", ".ndx", ".cpg"}) {
      QFile::remove(pelto + QLatin1String(paate));
      if (QFile::exists(talteen(paate)))
        ASSERT_TRUE(QFile::copy(talteen(paate), pelto + QLatin1String(paate)));
    }
  }
  QString talteen(const char* paate) const {
    return pelto + QStringLiteral(".talteen") + QLatin1String(paate);
  }
  // The other plan registered; both plans and the map "pelto" kept as they
  // are, for each case to start from (alusta).
  void kaksiRekisterissa() {
    ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Toinen"), toinen, QStringLiteral("2026")));
    puhdas = QFileInfo(polku).dir().filePath(QStringLiteral("puhdas.s90"));
    ASSERT_TRUE(QFile::copy(polku, puhdas));
    peltoTalteen();
  }
  // No window open; the map and both plans as kept.
  void alusta() {
    delete frmKartta::nykyinen();
    if (ikkuna()) ikkuna()->parentWidget()->close();
    peltoTakaisin();
    for (const QString& p : {polku, toinen}) {
      QFile::remove(p);
      ASSERT_TRUE(QFile::copy(puhdas, p));
    }
  }
  // This plan linking F0000002 opens the map; the other plan, linking the
  // key given, is held open by another running copy (the child's id).
  pid_t toinenKopioPitaa(const QString& avain) {
    linkita(polku, 2, pelto, QStringLiteral("F0000002"));
    linkita(toinen, 1, pelto, avain);
    EXPECT_NE(avaa(polku), nullptr);
    EXPECT_NE(kartta(), nullptr);
    return test::holdPlanLockInChild(toinen);
  }
  // A map of the farm "koti" chosen in the map manager's lists.
  static void valitseKodista(QWidget* d, const QString& karttaNimi) {
    auto* tilat = test::control<QListWidget>(d, "lstTilat");
    const auto koti = tilat->findItems(QStringLiteral("KOTI"), Qt::MatchExactly);
    ASSERT_EQ(koti.size(), 1);
    tilat->setCurrentItem(koti[0]);
    Q_EMIT tilat->itemClicked(koti[0]);
    auto* kartat = test::control<QListWidget>(d, "lstKartat");
    const auto k = kartat->findItems(karttaNimi, Qt::MatchExactly);
    ASSERT_EQ(k.size(), 1);
    kartat->setCurrentItem(k[0]);
    Q_EMIT kartat->itemClicked(k[0]);
  }
  // "Vaihda" to a map of the farm "koti".
  void vaihda(const QString& karttaNimi) {
    test::onNextModal([&](QWidget* d) {
      valitseKodista(d, karttaNimi);
      test::click(d, "cmdAvaa");
    });
    nappi("cmdVaihdaKartta")->click();
  }
  // "Käsittele karttoja", the map "pelto" chosen and the button pressed
  // ("Varmuuskopio", "Palauta kopio"), the dialog closed.
  void kasitteleKarttaa(const char* painike) {
    test::onNextModal([&](QWidget* d) {
      valitseKodista(d, QStringLiteral("PELTO"));
      test::click(d, painike);
      test::reject(d);
    });
    nappi("cmdUusiKartta_1")->click();
  }

  // The record of waiting removals and its lines.
  static QString odottavat() {
    return QDir(gOhjelmanAsetukset.sOhjelmaKansio).filePath(QLatin1String(kOdottavatPurut));
  }
  static int rivit() {
    int n = 0;
    for (const QByteArray& r : test::readFile(odottavat()).split('\n')) n += r.isEmpty() ? 0 : 1;
    return n;
  }
  // Another running copy of the program makes the removal of the figure
  // `avain` of the map `kartta` wait for the plan.
  static void toinenJonoon(const QString& p, const KartanPudotus& pudotus) {
    EXPECT_EQ(test::runInChild([&] {
                OdotaKartanPudotusta(p, pudotus);
                return OdottavatLevylla() ? 0 : 1;
              }),
              0);
  }
  static void toinenJonoon(const QString& p, const QString& kartta, const QString& avain) {
    toinenJonoon(p, {kartta, {avain}, false});
  }
  // The links of a plan on the disk to the map.
  static QStringList kuviot(const QString& p, const QString& kartta) {
    colKartanAvaimet l;
    EXPECT_TRUE(LueKartanAvaimet(p, l));
    QStringList k;
    for (const clsKartanAvaimet& a : l)
      if (a.sKartanPolkunimi == kartta) k << a.sFKeyPolygon.trimmed();
    return k;
  }
  // A map of another farm, never opened: only a waiting removal takes its links.
  QString muu() const { return QFileInfo(polku).dir().filePath(QStringLiteral("muutila/muu.dbf")); }

  QString toinen, puhdas;
  test::ScriptedCanvasInput syote;
};

enum class Muu {
  ViimeVuosi,
  IlmanLiitoksia,
  ToinenTila,
  Rekisterissa,
  // Plans the map does not see: their links stay as they were.
  Avattu,
  Nimetty,
  KansioPoissa,
  // Its link made to a figure drawn after the backup that is then restored.
  Palautettu
};
enum class Muutos { PoistaJaPiirra, Jaa, Yhdista };

}  // namespace

TEST_F(MapPlans, NoLinkOfAnyPlanLandsOnAFigureItWasNotMadeFor) {
  struct Tapaus {
    const char* mika;
    Muu muu;
    bool auki;  // the other plan's window still open
  };
  const Tapaus tapaukset[] = {
      {"last year's plan, links moved on, window closed", Muu::ViimeVuosi, false},
      {"last year's plan, links moved on, window open", Muu::ViimeVuosi, true},
      {"a plan without links, window closed", Muu::IlmanLiitoksia, false},
      {"a plan without links, window open", Muu::IlmanLiitoksia, true},
      {"another farm's plan and Vaihda, window closed", Muu::ToinenTila, false},
      {"another farm's plan and Vaihda, window open", Muu::ToinenTila, true},
      {"this year's plan never beside the map, only registered", Muu::Rekisterissa, true},
      {"a plan opened from its file, not registered, the map edited through another plan",
       Muu::Avattu, true},
      {"a plan opened from its file, not registered, the other plan's window closed", Muu::Avattu,
       false},
      {"a registered plan renamed", Muu::Nimetty, true},
      {"a registered plan whose folder is gone during the edit", Muu::KansioPoissa, false},
      {"a map restored from a backup older than the link", Muu::Palautettu, true},
  };
  const std::pair<const char*, Muutos> muutokset[] = {{"delete and draw", Muutos::PoistaJaPiirra},
                                                      {"split", Muutos::Jaa},
                                                      {"merge", Muutos::Yhdista}};
  const QString puhdas = QFileInfo(polku).dir().filePath(QStringLiteral("puhdas.s90"));
  ASSERT_TRUE(QFile::copy(polku, puhdas));
  const QString kansio = HaeKarttojenJuurikansio();
  QDir(kansio).mkdir(QStringLiteral("muu"));
  const QString vainio =
      teeKartta(kansio + QStringLiteral("/muu"), QStringLiteral("vainio"), {{0, 0, 100}});
  const auto kopio = [](const QString& mista, const QString& minne) {
    QFile::remove(minne);
    return QFile::copy(mista, minne);
  };
  QDir suunnitelmat = QFileInfo(polku).dir();
  const QString vanhaNimi = suunnitelmat.filePath(QStringLiteral("Vanha.s90"));
  const QString uusiNimi = suunnitelmat.filePath(QStringLiteral("Uusi.s90"));
  ASSERT_TRUE(suunnitelmat.mkdir(QStringLiteral("tikku")));
  const QString tikulla = suunnitelmat.filePath(QStringLiteral("tikku/Tikku.s90"));
  ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Vanha"), vanhaNimi, QStringLiteral("2026")));
  ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Tikku"), tikulla, QStringLiteral("2026")));
  const QString varmuus = suunnitelmat.filePath(QStringLiteral("varmuus"));
  programState().gOhjelmanAsetukset.sVarmuuskopioKansio = varmuus;
  frmKartta::tiedostovalinta() = [varmuus](const QString&, const QString&) {
    return varmuus + QStringLiteral("/pelto.dbf");
  };
  for (const Tapaus& t : tapaukset)
    for (const auto& [muutosNimi, muutos] : muutokset) {
      SCOPED_TRACE(std::string(t.mika) + ", " + muutosNimi);
      test::MessageScript viestit;
      viestit.acceptAll();
      delete frmKartta::nykyinen();
      if (ikkuna()) ikkuna()->parentWidget()->close();
      const QString peltoAlussa = pelto + QStringLiteral(".alussa");
      for (const char* paate : {".dbf", ".ndx", ".cpg"}) {
        const QString p = pelto + QLatin1String(paate);
        if (!QFile::exists(p) && !QFile::exists(peltoAlussa + QLatin1String(paate))) continue;
        if (!QFile::exists(peltoAlussa + QLatin1String(paate)))
          ASSERT_TRUE(QFile::copy(p, peltoAlussa + QLatin1String(paate)));
        ASSERT_TRUE(kopio(peltoAlussa + QLatin1String(paate), p));
      }
      const bool nakymaton = t.muu >= Muu::Avattu;
      // The other plan's file as it stands after the edit.
      const QString muu = t.muu == Muu::Nimetty        ? uusiNimi
                          : t.muu == Muu::KansioPoissa ? tikulla
                                                       : toinen;
      ASSERT_TRUE(kopio(puhdas, polku));
      ASSERT_TRUE(kopio(puhdas, toinen));
      linkita(polku, 1, pelto, QStringLiteral("F0000000"));
      const char* tila = t.muu == Muu::ViimeVuosi ? "Koetila" : "Toinen tila";
      test::rawSql(toinen,
                   QStringLiteral("UPDATE TILA SET nimi = '%1', suunnitteluvuosi = '%2';")
                       .arg(QLatin1String(tila), t.muu == Muu::ViimeVuosi ? QStringLiteral("2025")
                                                                          : QStringLiteral("2026"))
                       .toStdString()
                       .c_str());
      if (t.muu == Muu::ToinenTila) linkita(toinen, 1, vainio, QStringLiteral("F0000000"));
      if (nakymaton) {
        if (muu != toinen) ASSERT_TRUE(kopio(toinen, muu));
        if (t.muu != Muu::Palautettu) linkita(muu, 1, pelto, QStringLiteral("F0000000"));
        if (t.muu == Muu::Nimetty) ASSERT_FALSE(QFile::exists(vanhaNimi));  // the register's name
      }
      auto alussa = liitokset({polku, muu});
      // The plan whose window the links named "ikkuna" are of.
      const QString ikkunan = nakymaton ? polku : toinen;

      if (nakymaton) {
        if (t.muu == Muu::Avattu) {
          ASSERT_NE(avaa(muu), nullptr);
          ASSERT_NE(kartta(), nullptr);
          delete frmKartta::nykyinen();
        }
        ASSERT_NE(avaa(polku), nullptr);
        ASSERT_NE(kartta(), nullptr);
        if (t.muu == Muu::Palautettu) {
          // Backed up; a figure drawn after it and linked by the plan the
          // map does not see; the backup restored, the map opened again.
          kasitteleKarttaa("cmdKopioi");
          const auto ennen = test::figureAreas(pelto);
          piirraNelio(520, 400, 40);
          QString piirretty;
          for (const auto& [avain, pintaAla] : test::figureAreas(pelto))
            if (!ennen.contains(avain)) piirretty = avain;
          ASSERT_FALSE(piirretty.isEmpty());
          linkita(muu, 1, pelto, piirretty);
          alussa = liitokset({polku, muu});
          kasitteleKarttaa("cmdPalauta");
          ASSERT_LT(test::figureArea(pelto, piirretty), 0) << "the backup's map was not restored";
          ASSERT_NE(kartta(), nullptr);
        }
        if (t.muu == Muu::KansioPoissa)
          ASSERT_TRUE(suunnitelmat.rename(QStringLiteral("tikku"), QStringLiteral("tikku.pois")));
      } else {
        if (t.muu != Muu::Rekisterissa) {
          ASSERT_NE(avaa(polku), nullptr);
          ASSERT_NE(kartta(), nullptr);
        }
        ASSERT_NE(avaa(toinen), nullptr);
        ASSERT_NE(kartta(), nullptr);
        if (t.muu == Muu::ToinenTila || t.muu == Muu::Rekisterissa) vaihda(QStringLiteral("PELTO"));
      }
      ASSERT_EQ(frmKartta::nykyinen()->msDBFTiedosto, pelto);
      if (!t.auki) ikkuna()->parentWidget()->close();

      switch (muutos) {
        case Muutos::PoistaJaPiirra:
          syote.click(250, 250);
          nappi("cmdEditoi_1")->click();
          break;
        case Muutos::Jaa:
          jaaIso();
          break;
        case Muutos::Yhdista:
          yhdistaIsoonUusi();
          break;
      }
      ASSERT_LT(test::figureArea(pelto, QStringLiteral("F0000000")), 0)
          << viestit.texts().join(u'|').toStdString();
      const auto ennen = test::figureAreas(pelto);
      piirraNelio(450, 150, 60);
      QStringList uudet;
      for (const auto& [avain, pintaAla] : test::figureAreas(pelto))
        if (!ennen.contains(avain)) uudet << avain;
      ASSERT_EQ(uudet.size(), 1);
      ASSERT_DOUBLE_EQ(test::figureArea(pelto, uudet[0]), 3600);
      EXPECT_NE(uudet[0], QStringLiteral("F0000000"));  // the deleted figure's key
      if (t.muu == Muu::KansioPoissa)
        ASSERT_TRUE(suunnitelmat.rename(QStringLiteral("tikku.pois"), QStringLiteral("tikku")));

      // Every link left names the figure it was made for; one of a plan the
      // map did not see names it or none.
      for (const auto& [liitos, pintaAla] : liitokset({polku, muu})) {
        const auto oli = alussa.find(
            liitos.startsWith(QLatin1String("ikkuna|")) ? ikkunan + liitos.mid(6) : liitos);
        const bool poissa = nakymaton && liitos.startsWith(muu + u'|') && pintaAla < 0;
        EXPECT_TRUE(oli != alussa.end() && (oli->second == pintaAla || poissa))
            << liitos.toStdString() << " names a figure of " << pintaAla << " m2";
      }
      if (nakymaton) {
        colKartanAvaimet l;
        ASSERT_TRUE(LueKartanAvaimet(muu, l));
        EXPECT_EQ(l.size(), 1u);  // the unseen plan's link was left as it was
      }
      // No plan's link names the new figure.
      for (const auto& [liitos, pintaAla] : liitokset({polku, muu}))
        EXPECT_FALSE(liitos.endsWith(u'|' + uudet[0])) << liitos.toStdString();
    }
  frmKartta::tiedostovalinta() = {};
}

// A map whose keys ran out (a figure F9999999 another program drew):
// "Piirrä", "Jaa" and "Yhdistä" give each new figure a key of the format
// that no figure holds and no plan the program sees links, told once as keys
// taken again. A counter another program forged, in the map's record "7" or
// in the record of keys (the last key, far past it, "1e9", a text), ends
// nothing: told once in words and not taken, the keys go on from what the
// program gave. Never the program's error, never a figure lost.
TEST_F(MapPlans, APastTheEndOrUnreadableCounterGivesAFreeKeyOrWords) {
  enum class Missa { Kuvio, Asetus, Kirja };
  struct Tapaus {
    std::string mika;
    Missa missa;
    QString laskuri;
  };
  std::vector<Tapaus> tapaukset{{"a figure F9999999", Missa::Kuvio, {}}};
  for (const auto& [missa, paikka] : {std::pair(Missa::Asetus, "the map's record \"7\""),
                                      std::pair(Missa::Kirja, "the record of keys")})
    for (const char* laskuri : {"9999998", "2147483647", "1e9", "viimeinen"})
      tapaukset.push_back({std::string(laskuri) + " in " + paikka, missa, QLatin1String(laskuri)});
  ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Toinen"), toinen, QStringLiteral("2026")));
  peltoTalteen();
  const QString kirja =
      QFileInfo(QFileInfo(pelto).path()).path() + QStringLiteral("/.kuvioavaimet");
  const QRegularExpression muoto(QStringLiteral("^F[0-9]{7}$"));
  // The program gave F0000003 and F0000004 past the map's three figures.
  const int annettu = 4;
  for (const Tapaus& t : tapaukset)
    for (const Muutos muutos : {Muutos::PoistaJaPiirra, Muutos::Jaa, Muutos::Yhdista}) {
      SCOPED_TRACE(t.mika + ", " +
                   (muutos == Muutos::PoistaJaPiirra ? "Piirrä"
                    : muutos == Muutos::Jaa          ? "Jaa"
                                                     : "Yhdistä"));
      delete frmKartta::nykyinen();
      if (ikkuna()) ikkuna()->parentWidget()->close();
      peltoTakaisin();
      {
        test::MessageScript hiljaa;
        hiljaa.acceptAll();
        cad::CadCanvas c;
        c.SelectWorkSlot(1);
        c.UseTable(pelto);
        if (t.missa == Missa::Kuvio) {
          test::piirraNelio(c, kLohkot, QStringLiteral("F9999999"), 500, 500, 50);
        } else {
          ASSERT_EQ(UusiMonikulmionAvain(c), QStringLiteral("F0000003"));
          ASSERT_EQ(UusiMonikulmionAvain(c), QStringLiteral("F0000004"));
        }
        if (t.missa == Missa::Asetus) {
          c.SeekKey(QStringLiteral("V7"));
          ASSERT_TRUE(c.IsFound());
          c.SetField(QStringLiteral("VX1"), t.laskuri);
        }
        c.UseTable({});
      }
      if (t.missa == Missa::Kirja) {
        ASSERT_EQ(test::readFile(kirja), QByteArray("koti/pelto\t4\n"));
        ASSERT_TRUE(QFile::remove(kirja));
        test::writeFile(kirja, QStringLiteral("koti/pelto\t%1\n").arg(t.laskuri).toUtf8());
      }
      linkita(polku, 2, pelto, QStringLiteral("F0000001"));
      // A registered plan linking a key no figure holds.
      linkita(toinen, 3, pelto, QStringLiteral("F0000003"));
      ASSERT_NE(avaa(polku), nullptr);
      // What the map's open tells counts too.
      test::MessageScript viestit;
      viestit.acceptAll();
      ASSERT_NE(kartta(), nullptr);
      ASSERT_EQ(frmKartta::nykyinen()->msDBFTiedosto, pelto);
      const auto ennen = test::figureAreas(pelto);
      if (muutos == Muutos::Jaa)
        jaaIso();
      else if (muutos == Muutos::Yhdista)
        yhdistaIsoonUusi();
      else
        piirraNelio(450, 150, 60);
      // Another figure after it: nothing told again.
      const auto ennenToista = test::figureAreas(pelto);
      piirraNelio(520, 400, 40);
      const QString kerrottu = viestit.texts().join(u'|');
      EXPECT_FALSE(kerrottu.contains(QStringLiteral("Virhe ohjelman toiminnassa")))
          << kerrottu.toStdString();
      EXPECT_EQ(viestit.texts().filter(QStringLiteral("käytetään nyt uudelleen")).size(),
                t.missa == Missa::Kuvio ? 1 : 0)
          << kerrottu.toStdString();
      const QStringList vieraat = viestit.texts().filter(QStringLiteral("jota ohjelma ei ole"));
      EXPECT_EQ(vieraat.size(), t.missa == Missa::Kuvio ? 0 : 1) << kerrottu.toStdString();
      if (!vieraat.isEmpty()) {
        EXPECT_TRUE(vieraat[0].contains(u'\'' + t.laskuri + u'\'')) << kerrottu.toStdString();
      }
      const auto jalkeen = test::figureAreas(pelto);
      QStringList uudet, toinenKuvio;
      for (const auto& [avain, pintaAla] : jalkeen) {
        if (!ennen.contains(avain) && ennenToista.contains(avain)) uudet << avain;
        if (!ennenToista.contains(avain)) toinenKuvio << avain;
      }
      // The command's figures all reached the map: the one drawn, the two
      // parts, the merged one; and the figure after them.
      EXPECT_EQ(uudet.size(), muutos == Muutos::Jaa ? 2 : 1) << kerrottu.toStdString();
      EXPECT_EQ(toinenKuvio.size(), 1) << kerrottu.toStdString();
      for (const QString& avain : uudet + toinenKuvio) {
        EXPECT_TRUE(muoto.match(avain).hasMatch()) << avain.toStdString();
        // Past a forged counter: after what the program gave, never a key
        // it gave nor one far on.
        const int n = avain.mid(1).toInt();
        if (t.missa != Missa::Kuvio) {
          EXPECT_GT(n, annettu) << avain.toStdString();
          EXPECT_LE(n, annettu + 3) << avain.toStdString();
        }
      }
      // No plan's link names a new figure (a link to a key a figure takes
      // goes first, told).
      for (const auto& [liitos, pintaAla] : liitokset({polku, toinen}))
        for (const QString& avain : uudet)
          EXPECT_FALSE(liitos.endsWith(u'|' + avain)) << liitos.toStdString();
    }
}

// A plan another running copy of the program holds open is never written by
// this copy's map: a figure it links deleted, split or merged here leaves
// that plan's bytes as they were, told in words; its links as this copy
// knows them lack the figure, and the drop waits through the map's close
// while the other copy holds the plan, and is stored at its next open here.
TEST_F(MapPlans, APlanAnotherCopyHoldsOpenIsNotWrittenAndItsDropWaits) {
  kaksiRekisterissa();
  const std::pair<const char*, std::function<void()>> muutokset[] = {
      {"delete",
       [&] {
         syote.click(250, 250);
         nappi("cmdEditoi_1")->click();
       }},
      {"split", [&] { jaaIso(); }},
      {"merge", [&] { yhdistaIsoonUusi(); }},
  };
  for (const auto& [mika, muuta] : muutokset) {
    SCOPED_TRACE(mika);
    alusta();
    const pid_t toinenKopio = toinenKopioPitaa(QStringLiteral("F0000000"));
    const QByteArray tavut = test::readFile(toinen);
    test::MessageScript viestit;
    viestit.acceptAll();
    muuta();
    ASSERT_LT(test::figureArea(pelto, QStringLiteral("F0000000")), 0)
        << viestit.texts().join(u'|').toStdString();
    EXPECT_TRUE(test::readFile(toinen) == tavut) << "written under the other copy's lock";
    const auto kerrottu = [&] {
      return viestit.texts().filter(toinen).filter(QStringLiteral("toisessa käynnissä olevassa"));
    };
    EXPECT_EQ(kerrottu().size(), 1) << viestit.texts().join(u'|').toStdString();
    colKartanAvaimet tiedossa;
    ASSERT_TRUE(LueSuunnitelmanKartanAvaimet(toinen, tiedossa));
    EXPECT_TRUE(tiedossa.empty()) << "the drop does not wait";
    // The map closed while the other copy still holds the plan.
    frmKartta::nykyinen()->close();
    EXPECT_TRUE(test::readFile(toinen) == tavut) << "written under the other copy's lock";
    EXPECT_EQ(kerrottu().size(), 2) << viestit.texts().join(u'|').toStdString();
    // The other copy lets the plan go; its next open here stores the drop.
    test::killChild(toinenKopio);
    ikkuna()->parentWidget()->close();
    ASSERT_NE(avaa(toinen), nullptr);
    colKartanAvaimet levylla;
    ASSERT_TRUE(LueKartanAvaimet(toinen, levylla));
    EXPECT_TRUE(levylla.empty()) << "the drop not stored at the plan's open";
  }
}

// Every write of the map's to a plan's links holds that plan from the check
// that no other copy holds it to the commit: another running copy opening
// the plan right after the check finds it held and is refused, and nothing
// is written into a plan another copy holds. A table over the map's writes.
TEST_F(MapPlans, AnotherCopyOpeningAPlanAtTheCheckFindsTheMapsWriteHoldingIt) {
  kaksiRekisterissa();
  const auto poista = [&] {
    syote.click(250, 250);
    nappi("cmdEditoi_1")->click();
  };
  const struct {
    const char* mika;
    const char* avain;  // the figure the other plan links
    bool odottaa;       // the removal made to wait first, stored at the map's close
    std::function<void()> kirjoita;
  } kirjoitukset[] = {
      {"delete", "F0000000", false, poista},
      {"split", "F0000000", false, [&] { jaaIso(); }},
      {"merge", "F0000000", false, [&] { yhdistaIsoonUusi(); }},
      {"a new figure's key freed", "F0000003", false, [&] { piirraNelio(450, 150, 60); }},
      {"a waiting removal stored at the map's close", "F0000000", true,
       [&] { frmKartta::nykyinen()->close(); }},
  };
  for (const auto& k : kirjoitukset) {
    SCOPED_TRACE(k.mika);
    alusta();
    test::MessageScript viestit;
    viestit.acceptAll();
    test::killChild(toinenKopioPitaa(QLatin1String(k.avain)));
    if (k.odottaa) {
      // Held while the figure goes: the removal waits.
      const pid_t pitaa = test::holdPlanLockInChild(toinen);
      poista();
      test::killChild(pitaa);
      ASSERT_TRUE(OdottavatkoKartanAvaimet(toinen));
    }
    {
      test::OpensAtTheCheck toinenKopio(toinen);
      k.kirjoita();
      toinenKopio.expectRefused();
    }
    colKartanAvaimet levylla;
    ASSERT_TRUE(LueKartanAvaimet(toinen, levylla));
    EXPECT_TRUE(levylla.empty()) << viestit.texts().join(u'|').toStdString();
  }
}

// A removal waiting for a plan another copy holds outlives this program:
// the program ends, the other copy lets the plan go, and the plan opened
// again here (under its own name, or renamed meanwhile) takes it. The words
// say so.
TEST_F(MapPlans, AWaitingLinkRemovalOutlivesTheProgramAndARename) {
  kaksiRekisterissa();
  const QString uusiNimi = QFileInfo(polku).dir().filePath(QStringLiteral("Uusi nimi.s90"));
  for (const bool nimetaan : {false, true}) {
    SCOPED_TRACE(nimetaan ? "the plan renamed before it opens" : "the plan opened by its name");
    QFile::remove(uusiNimi);
    alusta();
    // This program's run: the removal made to wait, then the end, with no
    // window closed and nothing stored on the way out.
    const int koodi = test::runInChild([&] {
      ::alarm(30);
      test::MessageScript viestit;
      viestit.acceptAll();
      const pid_t toinenKopio = toinenKopioPitaa(QStringLiteral("F0000000"));
      syote.click(250, 250);
      nappi("cmdEditoi_1")->click();
      int v = 0;
      if (test::figureArea(pelto, QStringLiteral("F0000000")) >= 0) v |= 1;
      if (viestit.texts()
              .filter(toinen)
              .filter(QStringLiteral("odottaa ohjelman kansiossa: se tallennetaan suunnitelmaan, "
                                     "kun suunnitelma seuraavan kerran avataan tässä ohjelmassa, "
                                     "myös ohjelman uudelleen käynnistyttyä tai uudella nimellä"))
              .size() != 1)
        v |= 2;
      test::killChild(toinenKopio);
      if (v) std::fprintf(stderr, "%s\n", qPrintable(viestit.texts().join(QStringLiteral(" | "))));
      return v;
    });
    ASSERT_EQ(koodi, 0) << "1: the figure not deleted; 2: not told that the removal waits in "
                           "the program folder; 254: an exception; -1: no answer";
    colKartanAvaimet levylla;
    ASSERT_TRUE(LueKartanAvaimet(toinen, levylla));
    ASSERT_EQ(levylla.size(), 1u) << "the plan the other copy held was written";
    // The next run: nothing of this one open.
    db::closeIdleConnections();
    const QString avattava = nimetaan ? uusiNimi : toinen;
    if (nimetaan) ASSERT_TRUE(QFile::rename(toinen, uusiNimi));
    ASSERT_NE(avaa(avattava), nullptr);
    levylla.clear();
    ASSERT_TRUE(LueKartanAvaimet(avattava, levylla));
    EXPECT_TRUE(levylla.empty()) << "the waiting removal lost with the program";
    EXPECT_FALSE(OdottavatkoKartanAvaimet(avattava));
  }
}

// A link left naming the next key (its drop lost to a kill) in a plan
// another running copy holds open: the key is not taken, nothing of that
// plan written, and the user told why no figure was drawn.
TEST_F(MapPlans, AStaleLinkInAPlanAnotherCopyHoldsKeepsTheKeyFree) {
  ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Toinen"), toinen, QStringLiteral("2026")));
  const pid_t toinenKopio = toinenKopioPitaa(QStringLiteral("F0000003"));
  const QByteArray tavut = test::readFile(toinen);
  test::MessageScript viestit;
  viestit.acceptAll();
  piirraNelio(450, 150, 60);
  EXPECT_LT(test::figureArea(pelto, QStringLiteral("F0000003")), 0);
  EXPECT_TRUE(test::readFile(toinen) == tavut) << "written under the other copy's lock";
  EXPECT_EQ(viestit.texts().filter(toinen).filter(QStringLiteral("Kuviota ei tallennettu")).size(),
            1)
      << viestit.texts().join(u'|').toStdString();
  test::killChild(toinenKopio);
}

// A drop the plan refused (the disk full between the map's write and the
// plan's commit) waits for that plan: another plan's window opened and
// closed does not lose it, and the map's close stores it once the plan can
// be written.
TEST_F(MapPlans, ARefusedDropWaitsThroughAnotherPlansWindowUntilTheMapCloses) {
  linkita(polku, 1, pelto, QStringLiteral("F0000000"));
  ASSERT_NE(avaa(polku), nullptr);
  ASSERT_NE(kartta(), nullptr);
  ikkuna()->parentWidget()->close();
  const int vika = test::runWithFileSizeLimit(1L << 30, [&] {
    int v = 0;
    test::MessageScript viestit;
    viestit.acceptAll();
    poistaLevynTayttyessa();
    if (test::figureArea(pelto, QStringLiteral("F0000000")) >= 0) v |= 1;
    if (viestit.texts().filter(QStringLiteral("liitosten purkua ei saatu tallennettua")).size() !=
        1)
      v |= 2;
    colKartanAvaimet levylla;
    if (!LueKartanAvaimet(polku, levylla) || levylla.size() != 1) v |= 4;
    // Another plan's window, opened and closed.
    if (!avaa(toinen)) v |= 8;
    if (ikkuna()) ikkuna()->parentWidget()->close();
    if (frmKartta* k = frmKartta::nykyinen()) k->close();
    levylla.clear();
    if (!LueKartanAvaimet(polku, levylla) || !levylla.empty()) v |= 16;
    return v;
  });
  EXPECT_EQ(vika, 0) << "1 figure kept, 2 not told in words, 4 the plan's file changed before "
                        "the map's close, 8 the other plan not opened, 16 the drop not stored "
                        "at the map's close";
}

// A drop the plan refused while its window stayed open beside the map is
// stored when that window closes, the map still open.
TEST_F(MapPlans, ARefusedDropOfAnOpenPlanIsStoredAtItsWindowsClose) {
  linkita(polku, 1, pelto, QStringLiteral("F0000000"));
  ASSERT_NE(avaa(polku), nullptr);
  ASSERT_NE(kartta(), nullptr);
  const int vika = test::runWithFileSizeLimit(1L << 30, [&] {
    int v = 0;
    test::MessageScript viestit;
    viestit.acceptAll();
    poistaLevynTayttyessa();
    colKartanAvaimet levylla;
    if (test::figureArea(pelto, QStringLiteral("F0000000")) >= 0) v |= 1;
    if (!LueKartanAvaimet(polku, levylla) || levylla.size() != 1) v |= 2;
    ikkuna()->parentWidget()->close();
    levylla.clear();
    if (!LueKartanAvaimet(polku, levylla) || !levylla.empty()) v |= 4;
    if (!frmKartta::nykyinen()) v |= 8;
    return v;
  });
  EXPECT_EQ(vika, 0) << "1 figure kept, 2 the plan's file changed at the refusal, 4 the drop "
                        "not stored at the window's close, 8 the map closed with it";
}

// A registered plan that could not be read when the map's plans were first
// sought is asked again when a new figure takes a key: read by then, its
// link still naming that key (a kill before its drop was stored) goes first.
TEST_F(MapPlans, ARegisteredPlanUnreadableAtTheSearchIsAskedAgainForANewKey) {
  const QString rekisterissa = QFileInfo(polku).dir().filePath(QStringLiteral("Rekisterissa.s90"));
  ASSERT_TRUE(QFile::copy(toinen, rekisterissa));
  ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Rekisterissä"), rekisterissa,
                                      QStringLiteral("2025")));
  linkita(rekisterissa, 3, pelto, QStringLiteral("F0000003"));
  QByteArray tavut;
  {
    QFile f(rekisterissa);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    tavut = f.readAll();
    f.resize(0);
    f.write(QByteArray(4096, 'x'));
  }
  linkita(polku, 2, pelto, QStringLiteral("F0000001"));
  ASSERT_NE(avaa(polku), nullptr);
  ASSERT_NE(kartta(), nullptr);
  ikkuna()->parentWidget()->close();
  test::MessageScript viestit;
  viestit.acceptAll();
  // The first search, at the delete of a figure no plan links.
  syote.click(450, 50);
  nappi("cmdEditoi_1")->click();
  ASSERT_LT(test::figureArea(pelto, QStringLiteral("F0000002")), 0);
  {
    QFile f(rekisterissa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(tavut), tavut.size());
  }
  piirraNelio(450, 150, 60);
  ASSERT_DOUBLE_EQ(test::figureArea(pelto, QStringLiteral("F0000003")), 3600);
  colKartanAvaimet levylla;
  ASSERT_TRUE(LueKartanAvaimet(rekisterissa, levylla));
  EXPECT_TRUE(levylla.empty()) << viestit.texts().join(u'|').toStdString();
}

// A plan the map answers to whose links cannot be read keeps a new
// figure's key from being taken: the disk told, no figure drawn.
TEST_F(MapPlans, APlanWhoseLinksCannotBeReadKeepsTheKeyFree) {
  linkita(polku, 1, pelto, QStringLiteral("F0000002"));
  ASSERT_NE(avaa(polku), nullptr);
  ASSERT_NE(kartta(), nullptr);
  ikkuna()->parentWidget()->close();
  {
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'x'));
  }
  test::MessageScript viestit;
  viestit.acceptAll();
  piirraNelio(450, 150, 60, {"cmdHyvaksy", "cmdHylkaa"});
  EXPECT_LT(test::figureArea(pelto, QStringLiteral("F0000003")), 0);
  EXPECT_FALSE(viestit.texts().filter(QStringLiteral("Levyvirhe")).isEmpty())
      << viestit.texts().join(u'|').toStdString();
}

// A plan of the start window's list cut short, another plan's map: a figure
// drawn and accepted is told as not stored, in words naming the figure, the
// plan and what to do; the figure stays drawn, to be accepted again, and is
// stored once the plan is mended or off the list.
TEST_F(MapPlans, AFigureAnUnreadablePlanKeepsFromTheMapIsToldAndStaysToBeAcceptedAgain) {
  const struct {
    const char* mita;
    std::function<void(const QString& rikki, const QByteArray& tavut)> tee;
    double x, y;
  } tavat[] = {
      {"the plan mended",
       [](const QString& rikki, const QByteArray& tavut) { test::writeFile(rikki, tavut); }, 450,
       150},
      {"the plan off the list",
       [](const QString& rikki, const QByteArray&) {
         ASSERT_TRUE(PoistaSuunnitelmaListalta(rikki));
       },
       520, 400},
  };
  linkita(polku, 1, pelto, QStringLiteral("F0000000"));
  int seuraava = 3;
  for (const auto& t : tavat) {
    SCOPED_TRACE(t.mita);
    const QString rikki = QFileInfo(polku).dir().filePath(QStringLiteral("D%1.s90").arg(seuraava));
    ASSERT_TRUE(QFile::copy(toinen, rikki));
    ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Rikki %1").arg(seuraava), rikki,
                                        QStringLiteral("2025")));
    linkita(rikki, 2, pelto, QStringLiteral("F0000001"));
    const QByteArray tavut = test::readFile(rikki);
    {
      QFile f(rikki);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.resize(1000));
    }
    ASSERT_NE(avaa(polku), nullptr);
    ASSERT_NE(kartta(), nullptr);
    const QString avain = QStringLiteral("F%1").arg(seuraava, 7, 10, QLatin1Char('0'));
    test::MessageScript viestit;
    viestit.acceptAll();
    piirraNelio(t.x, t.y, 60, {"cmdHyvaksy", "cmdHyvaksy"}, [&](size_t i) {
      if (i != 1) return;
      // Shown again: nothing stored meanwhile.
      EXPECT_LT(test::figureArea(pelto, avain), 0);
      t.tee(rikki, tavut);
    });
    EXPECT_DOUBLE_EQ(test::figureArea(pelto, avain), 3600);
    const QStringList sanat = viestit.texts().filter(QStringLiteral("ei tallennettu"));
    ASSERT_EQ(sanat.size(), 1) << viestit.texts().join(u'|').toStdString();
    EXPECT_TRUE(sanat[0].startsWith(QStringLiteral("Piirrettyä kuviota ei tallennettu karttaan "
                                                   "pelto.dbf: suunnitelmaa ") +
                                    rikki + QStringLiteral(" ei voitu lukea")))
        << sanat[0].toStdString();
    EXPECT_TRUE(
        sanat[0].contains(QStringLiteral("Korjaa suunnitelma tai poista se suunnitelmien "
                                         "listasta, ja paina sitten uudelleen "
                                         "\"Hyväksy\".")))
        << sanat[0].toStdString();
    delete frmKartta::nykyinen();
    ikkuna()->parentWidget()->close();
    ++seuraava;
  }
}

// With no plan window, a linked figure deleted names the plan and the parcel
// that lost its link; "Kartta" of a plan without links opens the map shown
// last, or with none says in the window how to choose one.
TEST_F(MapPlans, WithoutAWindowTheDeletedLinkIsNamedAndAPlanWithoutLinksFindsAMap) {
  linkita(polku, 1, pelto, QStringLiteral("F0000000"));
  ASSERT_NE(avaa(polku), nullptr);
  ASSERT_NE(kartta(), nullptr);
  ikkuna()->parentWidget()->close();
  test::MessageScript viestit;
  viestit.acceptAll();
  syote.click(250, 250);
  nappi("cmdEditoi_1")->click();
  ASSERT_LT(test::figureArea(pelto, QStringLiteral("F0000000")), 0);
  const QStringList kerrotut = viestit.texts().filter(QStringLiteral("Liitoksensa menettivät"));
  ASSERT_EQ(kerrotut.size(), 1) << viestit.texts().join(u'|').toStdString();
  EXPECT_TRUE(kerrotut[0].contains(polku));
  EXPECT_TRUE(kerrotut[0].endsWith(QStringLiteral("lohkot: Kotipelto")));
  colKartanAvaimet levylla;
  ASSERT_TRUE(LueKartanAvaimet(polku, levylla));
  EXPECT_TRUE(levylla.empty());

  delete frmKartta::nykyinen();
  test::rawSql(toinen, "UPDATE TILA SET nimi = 'Toinen tila';");
  ASSERT_NE(avaa(toinen), nullptr);
  ASSERT_NE(kartta(), nullptr);
  EXPECT_EQ(frmKartta::nykyinen()->msDBFTiedosto, pelto);
  delete frmKartta::nykyinen();
  gKarttaikkuna.reset();
  ASSERT_NE(kartta(), nullptr);
  EXPECT_EQ(frmKartta::nykyinen()->msDBFTiedosto, QString());
  EXPECT_TRUE(frmKartta::nykyinen()->lblOpaste->text().contains(QStringLiteral("\"Vaihda\"")))
      << frmKartta::nykyinen()->lblOpaste->text().toStdString();
}

// A registered plan's maps are read again at a map's open only when its file
// changed since: a link written by another program, the file's time set
// back, is still found, and goes with its figure.
TEST_F(MapPlans, APlanChangedBehindAKeptFileTimeIsReadAgainAtTheMapsOpen) {
  ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Toinen"), toinen, QStringLiteral("2025")));
  const auto avaaKartta = [&] {
    frmKartta* k = frmKartta::nayta(ohjelma->mdiAlue());
    k->ocxKartta().setInputSource(&syote);
    k->AvaaMaarattyKartta(pelto);
  };
  avaaKartta();
  delete frmKartta::nykyinen();
  const QByteArray nimi = QFile::encodeName(toinen);
  struct stat ennen;
  ASSERT_EQ(::stat(nimi.constData(), &ennen), 0);
  test::rawSql(toinen, QStringLiteral("INSERT INTO KARTANAVAIMET (fKeyLohko, kartanPolkunimi, "
                                      "fKeyPolygon) VALUES (1, '%1.dbf', 'F0000000');")
                           .arg(pelto)
                           .toStdString()
                           .c_str());
  // The time set back to the nanosecond, as a copy keeping times would.
  const struct timespec ajat[2] = {ennen.st_atim, ennen.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, nimi.constData(), ajat, 0), 0);
  struct stat jalkeen;
  ASSERT_EQ(::stat(nimi.constData(), &jalkeen), 0);
  ASSERT_EQ(jalkeen.st_size, ennen.st_size);
  ASSERT_EQ(jalkeen.st_mtim.tv_nsec, ennen.st_mtim.tv_nsec);
  avaaKartta();
  test::MessageScript viestit;
  viestit.acceptAll();
  syote.click(250, 250);
  nappi("cmdEditoi_1")->click();
  ASSERT_LT(test::figureArea(pelto, QStringLiteral("F0000000")), 0);
  colKartanAvaimet levylla;
  ASSERT_TRUE(LueKartanAvaimet(toinen, levylla));
  EXPECT_TRUE(levylla.empty()) << viestit.texts().join(u'|').toStdString();
}

// Where no thread can start, "Kartta" of a plan with a registered plan
// beside it opens the map whole, with no word of an error: the register's
// plans are read on the window's thread, so a figure's delete still drops
// the registered plan's link to it.
TEST_F(MapPlans, WhereNoThreadCanStartKarttaOpensTheMapWhole) {
  ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Toinen"), toinen, QStringLiteral("2026")));
  linkita(toinen, 1, pelto, QStringLiteral("F0000000"));
  linkita(polku, 2, pelto, QStringLiteral("F0000002"));
  // The child opens the plan: its lock is not the parent's to hold.
  ikkuna()->parentWidget()->close();
  const int koodi = test::runInChild([&] {
    ::alarm(30);
    if (!test::forbidThreads()) return 100;
    if (!avaa(polku)) return 101;
    int v = 0;
    test::MessageScript viestit;
    viestit.acceptAll();
    frmKartta* k = kartta();
    if (!k || k->msDBFTiedosto != pelto || k->msTaustakartta.isEmpty() ||
        !k->mbOnkoMittakaavaAnnettu)
      v |= 1;
    if (viestit.count() != 0) v |= 2;
    if (k) {
      syote.click(250, 250);
      nappi("cmdEditoi_1")->click();
      colKartanAvaimet levylla;
      if (test::figureArea(pelto, QStringLiteral("F0000000")) >= 0 ||
          !LueKartanAvaimet(toinen, levylla) || !levylla.empty())
        v |= 4;
    }
    if (v) std::fprintf(stderr, "%s\n", qPrintable(viestit.texts().join(QStringLiteral(" | "))));
    return v;
  });
  EXPECT_EQ(koodi, 0) << "1: the map not shown whole; 2: a box shown at the open; 4: the "
                         "registered plan's link not dropped with its figure; 100: no thread "
                         "refusal; 101: the plan not opened; 254: an exception; -1: no answer";
}

// Every store of a plan's links applies the removals waiting for that plan
// when it stores, whatever list it read before: a removal another running
// copy makes wait as the store begins (after the route read its list)
// leaves no link to its figure and no line. A table over the routes that
// store a plan's links.
TEST_F(MapPlans, ARemovalQueuedAfterAStoresListWasReadIsNeverUndone) {
  kaksiRekisterissa();
  const QString uusi = QFileInfo(polku).dir().filePath(QStringLiteral("uusi.s90"));
  const auto hallinnassa = [&](const char* painike, const QString& karttaNimi) {
    test::onNextModal([&](QWidget* d) {
      valitseKodista(d, karttaNimi);
      test::click(d, painike);
      test::reject(d);
    });
    nappi("cmdUusiKartta_1")->click();
  };
  const auto karttaAuki = [&] {
    ASSERT_NE(avaa(polku), nullptr);
    ASSERT_NE(kartta(), nullptr);
  };
  const struct {
    const char* mika;
    std::function<void()> valmista, aja;
    QStringList suunnitelmat;  // whose links and window are looked at
  } reitit[] = {
      {"the plan window's open", [] {}, [&] { ASSERT_NE(avaa(toinen), nullptr); }, {toinen}},
      {"the plan window's close",
       [&] { ASSERT_NE(avaa(toinen), nullptr); },
       [&] { ikkuna()->parentWidget()->close(); },
       {toinen}},
      {"the map's close", karttaAuki, [&] { frmKartta::nykyinen()->close(); }, {toinen}},
      {"the roll-over",
       [&] {
         QFile::remove(uusi);
         ASSERT_TRUE(QFile::copy(test::TempPlan::dataFile(QStringLiteral("suunR90.db")), uusi));
         // No parcel's nutrients to ask about.
         db::Database(toinen).execute(QStringLiteral("DELETE FROM KIRJANPITO"));
         db::closeIdleConnections();
         tValintaikkunat& k = valintaikkunat();
         k.siirretaankoKartanLiitokset = [] { return std::int16_t(1); };
         k.kysyVuosi = [] { return QStringLiteral("2027"); };
         k.kysyHistoriasiirrot = [] { return tHistoriavalinnat{}; };
         k.naytaVaroitus = [] {};
       },
       [&] {
         QString nimi, vuosi;
         test::MessageScript viestit;
         viestit.acceptAll();
         EXPECT_EQ(TeeSeuraavanVuodenSuunnitelma(toinen, uusi, false, nimi, vuosi), -1)
             << viestit.texts().join(u'|').toStdString();
       },
       {toinen, uusi}},
      {"Poista kartta",
       karttaAuki,
       [&] { hallinnassa("cmdPoista_1", QStringLiteral("NIITTY")); },
       {toinen}},
      {"Poista tila",
       karttaAuki,
       [&] { hallinnassa("cmdPoista_0", QStringLiteral("PELTO")); },
       {toinen}},
  };
  for (const auto& r : reitit) {
    SCOPED_TRACE(r.mika);
    alusta();
    QFile::remove(odottavat());
    test::MessageScript viestit;
    viestit.acceptAll();
    colKartanAvaimet l;
    LisaaKartanLiitos(l, 1, niitty + QStringLiteral(".dbf"), QStringLiteral("F0000000"));
    LisaaKartanLiitos(l, 4, pelto + QStringLiteral(".dbf"), QStringLiteral("F0000000"));
    LisaaKartanLiitos(l, 2, muu(), QStringLiteral("F0000001"));
    LisaaKartanLiitos(l, 3, muu(), QStringLiteral("F0000002"));
    ASSERT_TRUE(TallennaKartanAvaimet(toinen, l));
    r.valmista();
    // One removal waits before the route, so that each stores the plan's
    // links; the other comes as the store begins.
    toinenJonoon(toinen, muu(), QStringLiteral("F0000001"));
    bool tuli = false;
    ralvo::testing::setLinkStoreHook([&](const QString&) {
      if (tuli) return;
      tuli = true;
      db::closeIdleConnections();
      toinenJonoon(toinen, muu(), QStringLiteral("F0000002"));
    });
    r.aja();
    ralvo::testing::setLinkStoreHook({});
    EXPECT_TRUE(tuli) << "the route stored no plan's links";
    for (const QString& s : r.suunnitelmat)
      EXPECT_TRUE(kuviot(s, muu()).isEmpty())
          << s.toStdString() << ": " << kuviot(s, muu()).join(u',').toStdString();
    if (frmLannoitus* f = ikkuna())
      for (const clsKartanAvaimet& k : f->mcolKarttojenLiitokset)
        EXPECT_NE(k.sKartanPolkunimi, muu()) << "in the window: " << k.sFKeyPolygon.toStdString();
    EXPECT_EQ(rivit(), 0) << test::readFile(odottavat()).toStdString();
    valintaikkunat() = {};
  }
}

// A kill at each step of a waiting removal's apply (at the plan window's
// open) leaves it waiting or done: the record gives it up only after the
// plan's commit, and the next open takes what still waits.
TEST_F(MapPlans, AKillAtEachStepOfTheApplyLeavesTheRemovalWaitingOrDone) {
  kaksiRekisterissa();
  enum class Missa { JournalinSync, Commit, Rename, Renamed };
  const struct {
    const char* mika;
    Missa missa;
    bool tehty;  // the plan has committed it by then
  } kohdat[] = {{"the plan's journal sync", Missa::JournalinSync, false},
                {"the plan's commit (its file's sync)", Missa::Commit, false},
                {"the record's rename", Missa::Rename, true},
                {"just after the record's rename", Missa::Renamed, true}};
  for (const auto& k : kohdat) {
    SCOPED_TRACE(k.mika);
    alusta();
    QFile::remove(odottavat());
    linkita(toinen, 2, QFileInfo(muu()).path() + QStringLiteral("/muu"),
            QStringLiteral("F0000001"));
    toinenJonoon(toinen, muu(), QStringLiteral("F0000001"));
    db::closeIdleConnections();
    const int koodi = test::runInChild([&] {
      bool aloitettu = false, tallessa = false;
      ralvo::testing::setLinkStoreHook(
          [&](const QString& p) { aloitettu = aloitettu || p == toinen; });
      db::testing::setSyncHook([&](bool paa) {
        if (!aloitettu) return;
        if ((k.missa == Missa::JournalinSync && !paa) || (k.missa == Missa::Commit && paa))
          ::kill(::getpid(), SIGKILL);
        tallessa = tallessa || paa;
      });
      files::testing::setStepHook([&](files::testing::Step s) {
        if (tallessa && ((k.missa == Missa::Rename && s == files::testing::Step::Rename) ||
                         (k.missa == Missa::Renamed && s == files::testing::Step::Renamed)))
          ::kill(::getpid(), SIGKILL);
        return 0;
      });
      test::MessageScript viestit;
      viestit.acceptAll();
      avaa(toinen);
      return 0;
    });
    EXPECT_EQ(koodi, -1) << "not killed at its step";
    const bool linkki = !kuviot(toinen, muu()).isEmpty();
    EXPECT_TRUE(linkki ? rivit() == 1 : rivit() <= 1) << "the removal lost";
    if (k.tehty) EXPECT_FALSE(linkki) << "the record gave the removal up before the plan's commit";
    ASSERT_NE(avaa(toinen), nullptr);
    ikkuna()->parentWidget()->close();
    EXPECT_TRUE(kuviot(toinen, muu()).isEmpty());
    EXPECT_EQ(rivit(), 0);
  }
}

// A removal waits for its plan and no other: its plan deleted, a plan made
// since at a file given that plan's inode (a new plan, or a copy of the one
// deleted, as "Tallenna nimellä" makes) keeps its links at its first use,
// and the removal ends. A renamed plan still takes it (above).
TEST_F(MapPlans, ARemovalOfADeletedPlanIsTakenByNoFileGivenItsInode) {
  const QString uusi = QFileInfo(polku).dir().filePath(QStringLiteral("Uusi.s90"));
  const QString kopio = QFileInfo(polku).dir().filePath(QStringLiteral("Kopio.s90"));
  const struct {
    const char* mika;
    const QString& tehdaan;
    bool kopiona;
  } tapaukset[] = {{"a new plan", uusi, false}, {"a copy of the plan deleted", kopio, true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    QFile::remove(odottavat());
    QFile::remove(toinen);
    QFile::remove(t.tehdaan);
    ASSERT_TRUE(QFile::copy(polku, toinen));
    linkita(toinen, 2, QFileInfo(muu()).path() + QStringLiteral("/muu"),
            QStringLiteral("F0000001"));
    if (t.kopiona) ASSERT_TRUE(QFile::copy(toinen, t.tehdaan));
    db::closeIdleConnections();
    toinenJonoon(toinen, {muu(), {}, true});
    ASSERT_EQ(rivit(), 1);
    ASSERT_TRUE(QFile::remove(toinen));
    if (!t.kopiona) {
      ASSERT_TRUE(QFile::copy(polku, t.tehdaan));
      linkita(t.tehdaan, 2, QFileInfo(muu()).path() + QStringLiteral("/muu"),
              QStringLiteral("F0000001"));
    }
    // The file system gives the freed inode to the new file: the record is
    // made to name that file's device and inode.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(t.tehdaan).constData(), &st), 0);
    QList<QByteArray> osat = test::readFile(odottavat()).trimmed().split('\t');
    ASSERT_GE(osat.size(), 7);
    osat[2] = QByteArray::number(quint64(st.st_dev));
    osat[3] = QByteArray::number(quint64(st.st_ino));
    test::writeFile(odottavat(), osat.join('\t') + '\n');
    colKartanAvaimet luetut;
    ASSERT_TRUE(LueSuunnitelmanKartanAvaimet(t.tehdaan, luetut));
    EXPECT_EQ(luetut.size(), 1u) << "the file took the deleted plan's removal";
    ASSERT_TRUE(TallennaOdottavatKartanAvaimet(t.tehdaan));
    EXPECT_EQ(kuviot(t.tehdaan, muu()), QStringList{QStringLiteral("F0000001")});
    KartanAvaimiaOdottavat();
    EXPECT_EQ(rivit(), 0) << "the removal of a plan gone waits on";
  }
}

// Two running copies share the record: each writes it from the disk as it
// stands, so neither loses the other's removal, and one taken by a copy is
// never written back by another that had read it (which would drop the
// link made since to a new map at the same name).
TEST_F(MapPlans, TwoRunsSharingTheRecordNeverLoseOrTakeTwiceEachOthersRemovals) {
  linkita(toinen, 2, QFileInfo(muu()).path() + QStringLiteral("/muu"), QStringLiteral("F0000001"));
  // This run's removal, read here.
  OdotaKartanPudotusta(toinen, {muu(), {}, true});
  colKartanAvaimet luetut;
  ASSERT_TRUE(LueSuunnitelmanKartanAvaimet(toinen, luetut));
  ASSERT_TRUE(luetut.empty());
  db::closeIdleConnections();
  // The other run takes it, and links the parcel to the new map made at
  // the same name; then it makes a removal of its own wait for this plan.
  ASSERT_EQ(test::runInChild([&] {
              if (!TallennaOdottavatKartanAvaimet(toinen)) return 1;
              colKartanAvaimet l;
              LisaaKartanLiitos(l, 2, muu(), QStringLiteral("F0000007"));
              if (!TallennaKartanAvaimet(toinen, l)) return 2;
              OdotaKartanPudotusta(polku, {pelto + QStringLiteral(".dbf"), {}, true});
              return OdottavatLevylla() ? 0 : 3;
            }),
            0);
  // This run makes another wait: the other run's stays, the taken one
  // does not come back.
  OdotaKartanPudotusta(polku, {niitty + QStringLiteral(".dbf"), {}, true});
  EXPECT_EQ(rivit(), 2) << test::readFile(odottavat()).toStdString();
  luetut.clear();
  ASSERT_TRUE(LueSuunnitelmanKartanAvaimet(toinen, luetut));
  EXPECT_EQ(luetut.size(), 1u) << "a removal another run took was applied again";
  ASSERT_TRUE(TallennaOdottavatKartanAvaimet(toinen));
  EXPECT_EQ(kuviot(toinen, muu()), QStringList{QStringLiteral("F0000007")});
  EXPECT_TRUE(OdottavatkoKartanAvaimet(polku));
}

// A record the program cannot read whole (past its bound, or with a line
// not of its form) is never written over: it stays as it was, told in
// words naming it, and the removal waits while the program runs.
TEST_F(MapPlans, ARecordOfRemovalsThatCannotBeReadWholeIsNeverWrittenOver) {
  linkita(toinen, 2, QFileInfo(muu()).path() + QStringLiteral("/muu"), QStringLiteral("F0000001"));
  const QByteArray rivi = QByteArray(32, 'a') + "\t%2Fk%2FToinen.s90\t1\t2\t%2Fk%2Fa.dbf\t1\t\n";
  const struct {
    const char* mika;
    QByteArray tavut;
  } tapaukset[] = {
      {"past its bound", rivi.repeated((4 << 20) / rivi.size() + 1)},
      {"a line of another program's", rivi + "muistiinpano: ei poisteta\n"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    test::writeFile(odottavat(), t.tavut);
    db::closeIdleConnections();
    // A run of its own, from a record it has not read before.
    const int vika = test::runInChild([&] {
      test::MessageScript viestit;
      viestit.acceptAll();
      OdotaKartanPudotusta(toinen, {muu(), {}, true});
      int v = 0;
      if (test::readFile(odottavat()) != t.tavut) v |= 1;
      if (OdottavatLevylla()) v |= 2;
      if (viestit.texts().filter(QDir::toNativeSeparators(odottavat())).size() != 1) v |= 4;
      colKartanAvaimet luetut;
      if (!LueSuunnitelmanKartanAvaimet(toinen, luetut) || !luetut.empty()) v |= 8;
      if (v) std::fprintf(stderr, "%s\n", qPrintable(viestit.texts().join(u'|')));
      return v;
    });
    EXPECT_EQ(vika, 0) << "1 written over, 2 called kept, 3 not told naming the file, 8 the "
                          "removal lost";
  }
}

// A write of the record that fails (a folder at its name) is not taken as
// kept: the words say the removal waits only while the program runs, and
// it does.
TEST_F(MapPlans, AFailedWriteOfTheRecordIsNotTakenAsKept) {
  linkita(toinen, 2, QFileInfo(muu()).path() + QStringLiteral("/muu"), QStringLiteral("F0000001"));
  QFile::remove(odottavat());
  ASSERT_TRUE(QDir().mkpath(odottavat()));
  OdotaKartanPudotusta(toinen, {muu(), {}, true});
  EXPECT_FALSE(OdottavatLevylla());
  EXPECT_TRUE(
      ToisenKopionSuunnitelma(toinen, QStringLiteral("Purku"))
          .contains(QStringLiteral("odottaa vain niin kauan kuin tämä ohjelma on käynnissä")));
  colKartanAvaimet luetut;
  ASSERT_TRUE(LueSuunnitelmanKartanAvaimet(toinen, luetut));
  EXPECT_TRUE(luetut.empty()) << "the removal lost";
  ASSERT_TRUE(TallennaOdottavatKartanAvaimet(toinen));
  EXPECT_TRUE(kuviot(toinen, muu()).isEmpty());
  EXPECT_FALSE(OdottavatkoKartanAvaimet(toinen));
}
