// SPDX-License-Identifier: MIT
// The farm and map dialog's deletions beside an open plan: a farm whose map
// the map window shows, a farm whose map the plan's pointing map shows, and
// what becomes of a deleted map's background picture.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>

#include "app/MapHooks.h"
#include "map/KuvionAvain.h"
#include "map/forms/KarttaJaSuunnitelma.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmUusiKartta.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "support/IsolatedTrash.h"
#include "support/LockHolder.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

class FarmsAndMaps : public test::KarttaJaSuunnitelma {
 protected:
  void kytke() override { kytkeNayttokartta(); }
  void TearDown() override {
    delete kartta.data();
    gUusiAvainOtetaan = nullptr;
    gKartanLiitetytAvaimet = nullptr;
    frmUusiKartta::karttaikkunanSuunnitelmat = nullptr;
    test::KarttaJaSuunnitelma::TearDown();
  }
  // A copy of the plan, links as stored in the original now.
  QString kopio(const char* nimi) {
    const QString p = QFileInfo(polku).dir().filePath(QLatin1String(nimi));
    EXPECT_TRUE(QFile::copy(polku, p));
    return p;
  }
  void linkita(const QString& p, std::int32_t lohko, const QString& taulu) {
    colKartanAvaimet l;
    LisaaKartanLiitos(l, lohko, taulu + QStringLiteral(".dbf"), QStringLiteral("F0000000"));
    ASSERT_TRUE(TallennaKartanAvaimet(p, l));
  }
  static colKartanAvaimet levylla(const QString& p) {
    colKartanAvaimet l;
    EXPECT_TRUE(LueKartanAvaimet(p, l));
    return l;
  }
  // The map window as the plan's "Kartta" leaves it, showing that map.
  void avaaKartta(const QString& taulu) {
    kartta = frmKartta::nayta(ohjelma->mdiAlue());
    kartta->AvaaMaarattyKartta(taulu);
  }
  // "Käsittele karttoja" with the farm "koti" (or another) and a map of it
  // chosen, then the button; the dialog is closed afterwards.
  void hallinnassa(const char* nappi, const QString& karttaNimi = {},
                   const QString& tila = QStringLiteral("KOTI")) {
    test::onNextModal([&](QWidget* d) {
      auto* tilat = test::control<QListWidget>(d, "lstTilat");
      const auto koti = tilat->findItems(tila, Qt::MatchExactly);
      ASSERT_EQ(koti.size(), 1);
      tilat->setCurrentItem(koti[0]);
      Q_EMIT tilat->itemClicked(koti[0]);
      if (!karttaNimi.isEmpty()) {
        auto* kartat = test::control<QListWidget>(d, "lstKartat");
        const auto k = kartat->findItems(karttaNimi, Qt::MatchExactly);
        ASSERT_EQ(k.size(), 1);
        kartat->setCurrentItem(k[0]);
        Q_EMIT kartat->itemClicked(k[0]);
      }
      test::click(d, nappi);
      if (d->isVisible()) test::reject(d);
    });
    kartta->findChild<QPushButton*>(QStringLiteral("cmdUusiKartta_1"))->click();
  }
  QString kansio() const { return HaeKarttojenJuurikansio() + QStringLiteral("/koti"); }
  // A registered copy of the plan linking a figure of each map.
  QString rekisteriinMolempiin() {
    const QString rekisterissa = kopio("Rekisterissa.s90");
    colKartanAvaimet l;
    LisaaKartanLiitos(l, 3, niitty + QStringLiteral(".dbf"), QStringLiteral("F0000000"));
    LisaaKartanLiitos(l, 4, pelto + QStringLiteral(".dbf"), QStringLiteral("F0000001"));
    EXPECT_TRUE(TallennaKartanAvaimet(rekisterissa, l));
    EXPECT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Rekisterissä"), rekisterissa,
                                        QStringLiteral("2026")));
    return rekisterissa;
  }

  test::IsolatedTrash roskakori;
  QPointer<frmKartta> kartta;
};

}  // namespace

// The one farm of the program folder, whose map the map window shows: asked
// with the map named, the map window lets the map go and the farm goes.
TEST_F(FarmsAndMaps, TheFarmOfTheMapWindowsMapIsDeletedAfterAQuestionNamingIt) {
  avaaKartta(pelto);
  test::MessageScript viestit;
  viestit.acceptAll();
  hallinnassa("cmdPoista_0");
  EXPECT_FALSE(QFileInfo::exists(kansio()));
  EXPECT_EQ(kartta->msDBFTiedosto, QString());
  EXPECT_EQ(kartta->msTaustakartta, QString());
  const QStringList tekstit = viestit.texts();
  EXPECT_TRUE(tekstit.contains(QStringLiteral(
      "Poistetaanko tila KOTI ja kaikki sen kartat?\rKarttaikkunassa auki oleva kartta PELTO "
      "suljetaan.")))
      << tekstit.join(u'|').toStdString();
  EXPECT_EQ(tekstit.last(), QStringLiteral("Nykyinen kartta poistetaan käytöstä."));
  EXPECT_TRUE(tekstit.filter(QStringLiteral("Tilaa ei voida poistaa")).isEmpty());
}

// A map the farm's or the map's delete takes leaves the map window: none of
// its figures is drawn there afterwards, whether the window showed it last
// (the farm's delete) or showed it before a map without a background (the
// map's delete).
TEST_F(FarmsAndMaps, ADeletedMapsFiguresLeaveTheMapWindow) {
  cad::CadCanvas c;
  LuoKarttatietokanta(c, QStringLiteral("tyhja.dbf"), kansio());
  const QString tyhja = kansio() + QStringLiteral("/tyhja");
  const struct {
    const char* mika;
    const QString& poistuu;
    QString naytetaan;  // shown after it, without a background
    const char* nappi;
    const char* kartta;
  } poistot[] = {
      {"the map's delete", niitty, tyhja, "cmdPoista_1", "NIITTY"},
      {"the farm's delete", pelto, {}, "cmdPoista_0", ""},
  };
  for (const auto& p : poistot) {
    SCOPED_TRACE(p.mika);
    test::MessageScript viestit;
    viestit.acceptAll();
    avaaKartta(p.poistuu);
    std::vector<cad::Ring> kuviot;
    for (const cad::Drawable& d : kartta->ocxKartta().displayList())
      if (d.kind == cad::Drawable::Polygon) kuviot.push_back(d.rings.front());
    ASSERT_FALSE(kuviot.empty()) << "the map's figures not drawn";
    if (!p.naytetaan.isEmpty()) kartta->AvaaMaarattyKartta(p.naytetaan);
    hallinnassa(p.nappi, QLatin1String(p.kartta));
    ASSERT_FALSE(QFileInfo::exists(p.poistuu + QStringLiteral(".dbf")));
    for (const cad::Drawable& d : kartta->ocxKartta().displayList())
      if (d.kind == cad::Drawable::Polygon)
        EXPECT_EQ(std::count(kuviot.begin(), kuviot.end(), d.rings.front()), 0)
            << "a figure of the deleted map drawn";
    delete kartta.data();
  }
}

// A map of the farm in the plan window's pointing map keeps the farm, and
// the refusal names that map; the map window keeps its own map.
TEST_F(FarmsAndMaps, AFarmWhoseMapThePointingMapShowsIsRefusedNamingThatMap) {
  avaaKartta(niitty);
  liita(1, pelto, QStringLiteral("F0000000"));
  test::MessageScript viestit;
  viestit.acceptAll();
  suunnitelma->findChild<QPushButton*>(QStringLiteral("cmdOsoita"))->click();
  ASSERT_TRUE(suunnitelma->mbOsoituskarttaRuudulla);
  viestit.clear();
  hallinnassa("cmdPoista_0");
  EXPECT_EQ(viestit.texts(),
            QStringList{QStringLiteral(
                "Tilan kartta on on käytössä. Tilaa ei voida poistaa.\rKartta PELTO on auki "
                "suunnitelmaikkunan osoituskartassa. Sulje osoituskartta sen painikkeella "
                "\"Sulje\" ja poista tila sitten.")});
  EXPECT_TRUE(QFileInfo::exists(pelto + QStringLiteral(".dbf")));
  EXPECT_EQ(kartta->msDBFTiedosto, niitty);
}

// "Poista kartta": the map's own picture in the farm folder is offered for
// deletion when no other map uses it (kept unless the user says otherwise);
// otherwise it is said to stay, and why.
TEST_F(FarmsAndMaps, ADeletedMapsPictureIsOfferedOrSaidToStay) {
  const QString kuva = kansio() + QStringLiteral("/pelto.bmp");
  struct Tapaus {
    const char* nimi;
    bool poistetaan;          // the answer to the picture's question
    const char* muuKayttaja;  // another map of the picture, or null
    const char* odotettu;     // the start of the last box
    bool kuvaJaa;
  };
  const Tapaus tapaukset[] = {
      {"deleted", true, nullptr, "Mikään muu kartta ei käytä poistetun kartan taustakuvaa ", false},
      {"kept", false, nullptr, "Mikään muu kartta ei käytä poistetun kartan taustakuvaa ", true},
      {"used", true, "niitty", "Kartan taustakuva ", true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    if (!QFileInfo::exists(pelto + QStringLiteral(".dbf")))
      pelto = teeKartta(kansio(), QStringLiteral("pelto"), {{0, 0, 300}});
    cad::CadCanvas c;
    test::MessageScript viestit;
    viestit.acceptAll();
    ASSERT_TRUE(
        TallennaTaustakartanNimi(c, t.muuKayttaja ? niitty : kansio() + QStringLiteral("/niitty"),
                                 t.muuKayttaja ? kuva : kansio() + QStringLiteral("/niitty.bmp")));
    if (!kartta) avaaKartta(niitty);
    viestit.clear();
    // The deletion's question, the farm's check, then the picture's question.
    viestit.then(ui::Yes).then(ui::Yes);
    if (!t.muuKayttaja) viestit.then(t.poistetaan ? ui::No : ui::Yes);
    hallinnassa("cmdPoista_1", QStringLiteral("PELTO"));
    EXPECT_FALSE(QFileInfo::exists(pelto + QStringLiteral(".dbf")));
    ASSERT_FALSE(viestit.texts().isEmpty());
    EXPECT_TRUE(viestit.lastText().startsWith(QString::fromUtf8(t.odotettu) + kuva))
        << viestit.texts().join(u'|').toStdString();
    if (t.muuKayttaja) {
      EXPECT_TRUE(
          viestit.lastText().endsWith(QStringLiteral("sitä käyttää myös kartta ") + niitty + u'.'));
    }
    EXPECT_EQ(QFileInfo::exists(kuva), t.kuvaJaa);
  }
}

// A picture outside the farm's folder is the user's own: said to stay.
TEST_F(FarmsAndMaps, APictureOutsideTheFarmFolderIsSaidToStay) {
  const QString kuva = test::writeBmp(roskakori.home() + QStringLiteral("/skannattu.bmp"), {});
  cad::CadCanvas c;
  test::MessageScript viestit;
  viestit.acceptAll();
  ASSERT_TRUE(TallennaTaustakartanNimi(c, pelto, kuva));
  avaaKartta(niitty);
  viestit.clear();
  hallinnassa("cmdPoista_1", QStringLiteral("PELTO"));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Kartan taustakuva ") + kuva +
                                    QStringLiteral(" jää levylle: se on tilan kansion "
                                                   "ulkopuolella."));
  EXPECT_TRUE(QFileInfo::exists(kuva));
}

// The farm of linked maps: its question names the plan and the parcels whose
// links go, and they go from the plan's file and window.
TEST_F(FarmsAndMaps, AFarmsDeleteNamesTheLinksItRemoves) {
  liita(1, pelto, QStringLiteral("F0000000"));
  liita(4, niitty, QStringLiteral("F0000000"));
  ASSERT_TRUE(TallennaKartanAvaimet(polku, suunnitelma->mcolKarttojenLiitokset));
  avaaKartta(pelto);
  test::MessageScript viestit;
  viestit.acceptAll();
  hallinnassa("cmdPoista_0");
  const QStringList kysymys = viestit.texts().filter(QStringLiteral("Poistetaanko tila KOTI"));
  ASSERT_EQ(kysymys.size(), 1) << viestit.texts().join(u'|').toStdString();
  EXPECT_TRUE(kysymys[0].contains(QStringLiteral("liitokset puretaan:\r") + polku +
                                  QStringLiteral(": Kotipelto")) &&
              kysymys[0].contains(QStringLiteral(", Niitty")))
      << kysymys[0].toStdString();
  colKartanAvaimet levylla;
  ASSERT_TRUE(LueKartanAvaimet(polku, levylla));
  EXPECT_TRUE(levylla.empty());
  EXPECT_TRUE(suunnitelma->mcolKarttojenLiitokset.empty());
}

// A map the trash refuses stays, and so do the links to it: only the links
// of the maps that went are removed, on the disk and in the open window.
TEST_F(FarmsAndMaps, AFarmsDeleteKeepsTheLinksOfAMapTheTrashRefused) {
  liita(1, pelto, QStringLiteral("F0000000"));
  liita(4, niitty, QStringLiteral("F0000000"));
  ASSERT_TRUE(TallennaKartanAvaimet(polku, suunnitelma->mcolKarttojenLiitokset));
  // The map's .dbf kept where it is: immutable (root), else its folder
  // read-only (an ordinary user), which keeps the other map too.
  const QByteArray dbf = QFile::encodeName(pelto + QStringLiteral(".dbf"));
  const int fd = ::open(dbf.constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  int liput = 0;
  const bool lukittu = ::ioctl(fd, FS_IOC_GETFLAGS, &liput) == 0 &&
                       (liput |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &liput) == 0);
  if (!lukittu) ASSERT_TRUE(QFile::setPermissions(kansio(), QFile::ReadOwner | QFile::ExeOwner));
  const auto vapauta = qScopeGuard([&] {
    liput &= ~FS_IMMUTABLE_FL;
    if (lukittu) ::ioctl(fd, FS_IOC_SETFLAGS, &liput);
    ::close(fd);
    QFile::setPermissions(kansio(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  });
  avaaKartta(niitty);
  test::MessageScript viestit;
  viestit.acceptAll();
  hallinnassa("cmdPoista_0");
  ASSERT_FALSE(viestit.texts().filter(QStringLiteral("Poistetaanko tila KOTI")).isEmpty());
  ASSERT_TRUE(QFileInfo(pelto + QStringLiteral(".dbf")).isFile());
  const bool niittyMeni = !QFileInfo::exists(niitty + QStringLiteral(".dbf"));
  EXPECT_EQ(niittyMeni, lukittu);
  for (const colKartanAvaimet& l : {levylla(polku), suunnitelma->mcolKarttojenLiitokset}) {
    ASSERT_EQ(l.size(), niittyMeni ? 1u : 2u);
    EXPECT_EQ(l.front().sKartanPolkunimi, pelto + QStringLiteral(".dbf"));
  }
}

// A plan the map window remembers (its window closed beside the map, the
// plan not in the register) loses its links to a deleted farm's maps as the
// open plan does: named in the question, then gone from its file.
TEST_F(FarmsAndMaps, AFarmsDeleteNamesTheLinksOfAPlanOnlyTheMapWindowRemembers) {
  kytkeKartta(*ohjelma);
  PoistaSuunnitelmaListalta(polku);
  linkita(polku, 1, pelto);
  {
    test::MessageScript hiljaa;
    hiljaa.acceptAll();
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  }
  avaaKartta(niitty);
  ikkuna()->parentWidget()->close();
  ASSERT_EQ(ikkuna(), nullptr);
  test::MessageScript viestit;
  viestit.acceptAll();
  hallinnassa("cmdPoista_0");
  const QStringList kysymys = viestit.texts().filter(QStringLiteral("Poistetaanko tila KOTI"));
  ASSERT_EQ(kysymys.size(), 1) << viestit.texts().join(u'|').toStdString();
  EXPECT_TRUE(kysymys[0].endsWith(QStringLiteral("liitokset puretaan:\r") + polku +
                                  QStringLiteral(": Kotipelto")))
      << kysymys[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(kansio()));
  EXPECT_TRUE(levylla(polku).empty());
}

// "Poista kartta" answers to every plan whose links name the map: the open
// window's, a registered plan's and one the map window remembers are named
// in its question and lose those links (on the disk and in the window);
// their links to the farm's other map stay.
TEST_F(FarmsAndMaps, AMapsDeleteNamesAndRemovesEveryPlansLinksToIt) {
  kytkeKartta(*ohjelma);
  const QString muistettu = kopio("Muistettu.s90"), rekisterissa = kopio("Rekisterissa.s90");
  linkita(muistettu, 2, niitty);
  linkita(rekisterissa, 3, niitty);
  ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Rekisterissä"), rekisterissa,
                                      QStringLiteral("2025")));
  test::MessageScript viestit;
  viestit.acceptAll();
  // The remembered plan's window open when the map window opens, then
  // the first plan's again.
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(muistettu));
  avaaKartta(pelto);
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  frmLannoitus* f = ikkuna();
  ASSERT_NE(f, nullptr);
  LisaaKartanLiitos(f->mcolKarttojenLiitokset, 1, pelto + QStringLiteral(".dbf"),
                    QStringLiteral("F0000000"));
  LisaaKartanLiitos(f->mcolKarttojenLiitokset, 4, niitty + QStringLiteral(".dbf"),
                    QStringLiteral("F0000000"));
  ASSERT_TRUE(TallennaKartanAvaimet(polku, f->mcolKarttojenLiitokset));
  viestit.clear();
  hallinnassa("cmdPoista_1", QStringLiteral("NIITTY"));
  ASSERT_FALSE(QFileInfo::exists(niitty + QStringLiteral(".dbf")));
  const QStringList kysymys = viestit.texts().filter(QStringLiteral("Poistetaanko kartta NIITTY"));
  ASSERT_EQ(kysymys.size(), 1) << viestit.texts().join(u'|').toStdString();
  for (const QString& nimetty :
       {polku + QStringLiteral(": Niitty"), muistettu + QStringLiteral(": Isopelto"),
        rekisterissa + QStringLiteral(": Pikkupelto")})
    EXPECT_TRUE(kysymys[0].contains(QStringLiteral("\r") + nimetty)) << kysymys[0].toStdString();
  EXPECT_TRUE(kysymys[0].startsWith(QStringLiteral(
      "Poistetaanko kartta NIITTY?\rKartan kuvioihin liitettyjen lohkojen liitokset puretaan:")));
  EXPECT_TRUE(levylla(muistettu).empty());
  EXPECT_TRUE(levylla(rekisterissa).empty());
  for (const colKartanAvaimet& l : {levylla(polku), f->mcolKarttojenLiitokset}) {
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l.front().sKartanPolkunimi, pelto + QStringLiteral(".dbf"));
  }
}

// A registered plan another running copy of the program holds open, linking
// a map deleted and then the farm: its bytes stay as they were, each told
// in words; its links as this copy knows them lack the maps gone, and the
// drop is stored at its next open here.
TEST_F(FarmsAndMaps, ADeletesLinksInAPlanAnotherCopyHoldsOpenWaitForIt) {
  kytkeKartta(*ohjelma);
  const QString rekisterissa = rekisteriinMolempiin();
  const pid_t toinenKopio = test::holdPlanLockInChild(rekisterissa);
  const QByteArray tavut = test::readFile(rekisterissa);
  avaaKartta(pelto);
  test::MessageScript viestit;
  viestit.acceptAll();
  const struct {
    const char* mika;
    const char* nappi;
    const char* kartta;
    const QString& poistuu;
    size_t jaa;
  } poistot[] = {{"a map's delete", "cmdPoista_1", "NIITTY", niitty, 1},
                 {"the farm's delete", "cmdPoista_0", "", pelto, 0}};
  for (const auto& p : poistot) {
    SCOPED_TRACE(p.mika);
    viestit.clear();
    hallinnassa(p.nappi, QLatin1String(p.kartta));
    ASSERT_FALSE(QFileInfo::exists(p.poistuu + QStringLiteral(".dbf")));
    EXPECT_TRUE(test::readFile(rekisterissa) == tavut) << "written under the other copy's lock";
    EXPECT_EQ(viestit.texts()
                  .filter(rekisterissa)
                  .filter(QStringLiteral("toisessa käynnissä olevassa"))
                  .size(),
              1)
        << viestit.texts().join(u'|').toStdString();
    colKartanAvaimet tiedossa;
    ASSERT_TRUE(LueSuunnitelmanKartanAvaimet(rekisterissa, tiedossa));
    EXPECT_EQ(tiedossa.size(), p.jaa);
  }
  test::killChild(toinenKopio);
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(rekisterissa));
  EXPECT_TRUE(levylla(rekisterissa).empty()) << "the drop not stored at the plan's open";
}

// The deletes hold each plan they write from the check that no other copy
// holds it to the store of its links: another running copy opening it
// right after the check is refused, and the links go.
TEST_F(FarmsAndMaps, AnotherCopyOpeningAPlanAtTheDeletesCheckFindsItHeld) {
  kytkeKartta(*ohjelma);
  const QString rekisterissa = rekisteriinMolempiin();
  avaaKartta(pelto);
  test::MessageScript viestit;
  viestit.acceptAll();
  const struct {
    const char* mika;
    const char* nappi;
    const char* kartta;
    size_t jaa;
  } poistot[] = {{"a map's delete", "cmdPoista_1", "NIITTY", 1},
                 {"the farm's delete", "cmdPoista_0", "", 0}};
  for (const auto& p : poistot) {
    SCOPED_TRACE(p.mika);
    {
      test::OpensAtTheCheck toinenKopio(rekisterissa);
      hallinnassa(p.nappi, QLatin1String(p.kartta));
      toinenKopio.expectRefused();
    }
    EXPECT_EQ(levylla(rekisterissa).size(), p.jaa) << viestit.texts().join(u'|').toStdString();
  }
}

// The map the map window shows cannot be deleted, and the dialog is reached
// only with it open: the refusal says how. A farm's other map is opened
// first; a farm's only map goes with its farm, or after a new map opens.
TEST_F(FarmsAndMaps, TheMapInUseIsRefusedSayingHowToDeleteIt) {
  ASSERT_TRUE(QDir(HaeKarttojenJuurikansio()).mkdir(QStringLiteral("toinen")));
  const QString yksin = teeKartta(HaeKarttojenJuurikansio() + QStringLiteral("/toinen"),
                                  QStringLiteral("ainoa"), {{0, 0, 300}});
  const struct {
    const char* nimi;
    QString kartta;
    const char* tila;
    QString miten;
  } tapaukset[] = {
      {"a farm of two maps", pelto, "KOTI",
       QStringLiteral("Avaa ensin karttaikkunaan tilan toinen kartta painikkeella \"Vaihda\" ja "
                      "poista tämä kartta sitten.")},
      {"a farm's only map", yksin, "TOINEN",
       QStringLiteral("Se on tilan TOINEN ainoa kartta. Poista se koko tilan mukana painikkeella "
                      "\"Poista tila\", tai luo tilalle ensin uusi kartta painikkeella \"Uusi "
                      "kartta\": uusi kartta avautuu karttaikkunaan, ja tämän voi poistaa "
                      "sitten.")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    avaaKartta(t.kartta);
    test::MessageScript viestit;
    viestit.acceptAll();
    hallinnassa("cmdPoista_1", QFileInfo(t.kartta).fileName().toUpper(), QLatin1String(t.tila));
    EXPECT_EQ(viestit.count(), 1);
    EXPECT_EQ(viestit.lastText(),
              QStringLiteral("Valittu kartta on käytössä. Sitä ei voida poistaa.\r") + t.miten);
    EXPECT_TRUE(QFileInfo::exists(t.kartta + QStringLiteral(".dbf")));
  }
}

// A program folder copied elsewhere: the plan's links still name the maps
// of the folder they were made in. The plan's own farm is the farm of the
// same name under the map root wherever that root is, and deleting it or
// its map asks nothing of another farm; a farm of another name still does.
TEST_F(FarmsAndMaps, TheLinkedFarmIsThePlansOwnWhereverTheProgramFolderWasCopied) {
  const QString vanhaJuuri = QDir::cleanPath(folder.path() + QStringLiteral("/../vanha/r_kartat"));
  const QString eriTila = QStringLiteral("eri tila");
  const struct {
    const char* nimi;
    QString linkki;
    const char* nappi;
    bool kysytaan;
  } tapaukset[] = {
      {"the farm, linked in the old folder", vanhaJuuri + QStringLiteral("/koti/pelto"),
       "cmdPoista_0", false},
      {"its map, linked in the old folder", vanhaJuuri + QStringLiteral("/koti/pelto"),
       "cmdPoista_1", false},
      {"the farm, linked here", pelto, "cmdPoista_0", false},
      {"the farm, another farm linked in the old folder", vanhaJuuri + QStringLiteral("/muu/pelto"),
       "cmdPoista_0", true},
      {"its map, another farm linked in the old folder", vanhaJuuri + QStringLiteral("/muu/pelto"),
       "cmdPoista_1", true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // What a case deleted is made again.
    QDir().mkpath(kansio());
    if (!QFileInfo::exists(pelto + QStringLiteral(".dbf")))
      pelto = teeKartta(kansio(), QStringLiteral("pelto"), {{0, 0, 300}});
    if (!QFileInfo::exists(niitty + QStringLiteral(".dbf")))
      niitty = teeKartta(kansio(), QStringLiteral("niitty"), {{0, 0, 300}});
    suunnitelma->mcolKarttojenLiitokset.clear();
    liita(1, t.linkki, QStringLiteral("F0000000"));
    avaaKartta(niitty);
    test::MessageScript viestit;
    viestit.acceptAll();
    hallinnassa(t.nappi, QStringLiteral("PELTO"));
    EXPECT_EQ(!viestit.texts().filter(eriTila).isEmpty(), t.kysytaan)
        << viestit.texts().join(u'|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(pelto + QStringLiteral(".dbf")));
  }
}
