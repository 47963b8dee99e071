// SPDX-License-Identifier: MIT
// Every text a crop window stores fits its column: each window given the
// longest text each of its fields or choices can hold (fertilizers of
// 20-character names among them) stores every text as the rules form it,
// whole or cut where the rules cut it, in a plan of this layout and in one of
// an earlier layout taken along when it is opened; "Korjaa" reads them back.
// A plan that could not be widened refuses the store before it is tried,
// naming what to shorten.
#include <gtest/gtest.h>

#include <QHash>
#include <functional>
#include <span>

#include "cropforms/berries/MarjaLaskenta.h"
#include "cropforms/berries/MarjaTila.h"
#include "cropforms/cereal/ViljaTallennus.h"
#include "cropforms/cereal/ViljaTila.h"
#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanNote.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/grassland/NurmiTallennus.h"
#include "cropforms/grassland/NurmiTila.h"
#include "cropforms/othercrops/MuutTallennus.h"
#include "cropforms/othercrops/MuutTila.h"
#include "plandb/CropTextWidths.h"
#include "plandb/NameLists.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "planwindow/PlanWindowState.h"
#include "platform/db/Database.h"
#include "rules/LANNOITA_taulukot.h"
#include "support/MessageScript.h"
#include "support/StoredPlanParts.h"
#include "support/TempPlan.h"

inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace ralvo {
namespace {

// Two catalogue fertilizers of the longest name (20 characters) with their
// 11-character analyses.
const QString kNimi1 = QStringLiteral("Puutarhan Y-lannos 3");
const QString kNpk1 = QStringLiteral("NPK 14-4-21");
const QString kNimi2 = QStringLiteral("Kevätvehnän NPK 21-1");
const QString kNpk2 = QStringLiteral("21- 1-10-2S");

QString pitka(int n, char c) {
  return QString(n, QLatin1Char(c));
}

// The longest name of a list, and its place.
int pisimmanPaikka(const QStringList& nimet) {
  int p = 0;
  for (int i = 0; i < nimet.size(); ++i)
    if (nimet[i].size() > nimet[p].size()) p = i;
  return p;
}

// What the test's own table expects of one text column: the text as the
// window forms it by the rules (null: the window's own caption, mask or
// justification, taken as formed), and the characters the rules keep of it
// in the plan (0: all of it).
struct Odotus {
  QString teksti;
  int pidetaan = 0;
};
using Odotukset = QHash<QString, Odotus>;

TraceFertilization pisimmatHivenet() {
  // HIVLANNOITTEET keeps 24 characters of a name.
  TraceFertilization h;
  h.pubBLanNimi = pitka(24, 'b');
  h.pubCuLanNimi = pitka(24, 'c');
  h.pubZnLanNimi = pitka(24, 'z');
  h.pubMnLanNimi = pitka(24, 'm');
  h.pubMgLanNimi = pitka(24, 'g');
  h.pubBLanKg = h.pubCuLanKg = h.pubZnLanKg = h.pubMnLanKg = h.pubMgLanKg = 1;
  return h;
}

const QString kMuistilappu = pitka(255, 'q');   // the window refuses more
const QString kKasvinsuojelu = pitka(60, 'k');  // as the entry keeps it
const QString kSelite = pitka(50, 's');         // the refinement's explanation
const QString kLannanNimi = pitka(20, 'l');     // LANTA keeps 20

// The texts every row has: the memo, the plant protection, the N
// refinement's explanation, the trace elements, and the manure's caption,
// the allowed-fertilizer mask and the justifications as the window forms
// them (the cereal and other-crops windows cut the justifications to 240
// themselves, the rows of the others keep 255).
Odotukset yhteiset(int perustelut, const char* maski) {
  const TraceFertilization h = pisimmatHivenet();
  return {
      {QStringLiteral("txtMuistilappu"), {kMuistilappu, 255}},
      {QStringLiteral("sKasvinsuojelu"), {kKasvinsuojelu, 60}},
      {QStringLiteral("sNAnalyysinSelite"), {kSelite, 0}},
      {QStringLiteral("BLanNimi"), {h.pubBLanNimi, 25}},
      {QStringLiteral("CuLanNimi"), {h.pubCuLanNimi, 25}},
      {QStringLiteral("ZnLanNimi"), {h.pubZnLanNimi, 25}},
      {QStringLiteral("MnLanNimi"), {h.pubMnLanNimi, 25}},
      {QStringLiteral("MgLanNimi"), {h.pubMgLanNimi, 25}},
      {QStringLiteral("lblLanta"), {QString(), 85}},
      {QLatin1String(maski), {QString(), 100}},
      {QStringLiteral("txtEuSeliteN"), {QString(), perustelut}},
      {QStringLiteral("txtEuSeliteP"), {QString(), perustelut}},
  };
}

// A fertilizer's text: name, two blanks (the cereal's second one blank)
// and the analysis.
QString lannoite(const QString& nimi, const QString& npk, const char* erotin = "  ") {
  return nimi + QLatin1String(erotin) + npk;
}

// A text as the plan keeps it.
QString pidetty(const QString& t, int pidetaan) {
  return pidetaan > 0 ? t.left(pidetaan) : t;
}

// One window's row: formed from the longest texts by OK, and the texts a
// window filled from the row as "Korjaa" reads it shows, by column.
template <class R>
struct Ikkuna {
  QString ryhma;
  std::span<const PlanColumn<R>> sarakkeet;
  R& luettu;  // the group's record "Korjaa" reads into
  Odotukset odotukset;
  std::function<R()> muodosta;
  std::function<QHash<QString, QString>(const R&)> korjaa;
};

class CropTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    viestit.acceptAll();
    gLannoitteet.resize(3);
    gLannoitteet[1].nimi = kNimi1;
    gLannoitteet[1].NPK = kNpk1;
    gLannoitteet[2].nimi = kNimi2;
    gLannoitteet[2].NPK = kNpk2;
    for (tLannoite& l : gLannoitteet) l.sallittuLohkolla = -1;
  }

  // A parcel with a sample and one manure entry.
  static std::int32_t lohko(const QString& polku) {
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    gLannat.PoistaKaikkiLannat();
    const QString e;
    gLohkonNaytteet.LisaaNayteArvoina(0, 1, true, e, e, 0, QStringLiteral("m, multava"),
                                      QStringLiteral("HHk, hieno hiekka"), e, e, 0, e, e, e, e, e,
                                      QStringLiteral("Tyydyttävä"), e, QStringLiteral("Tyydyttävä"),
                                      e, e, e, e, e, e, e, e, e, e);
    tLohko l;
    l.Lohko = QStringLiteral("Pelto");
    l.perLohTunnus = QStringLiteral("123");
    l.kasvuLohTunnus = QStringLiteral("A");
    l.Pala = 2;
    l.tauluTamaVuosi = kUusi;
    std::int32_t avain = 0;
    EXPECT_TRUE(addParcelWithSamples(polku, l, gLohkonNaytteet, avain));
    gLohko = l;
    gLannat.LisaaLanta(test::lantaKaavioon(kLannanNimi, 20, 2, 1));
    return avain;
  }

  // Every fertilizer slot set, after the crop's choice has emptied them
  // (the slots take the two fertilizers in turn).
  static void lannoitteet() {
    for (int i = 0; i < 4; ++i) {
      gValittuLannoite[size_t(i)] = std::int16_t(i % 2 + 1);
      gValittuLannoiteKg[size_t(i)] = 100;
    }
  }

  // The group's texts through its window, in a plan of this layout and in
  // one of the earlier layout (the cereal fertilizer's texts in 30
  // characters), which the open widens.
  template <class R>
  void tarkista(const Ikkuna<R>& w) {
    SCOPED_TRACE(w.ryhma.toStdString());
    for (const bool aiempi : {false, true}) {
      SCOPED_TRACE(aiempi ? "a plan of the earlier layout" : "a plan of this layout");
      test::TempPlan plan;
      if (aiempi)
        test::rawSql(plan.path(),
                     "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = "
                     "replace(replace(sql, 'lanNimi0 TEXT(43)', 'lanNimi0 TEXT(30)'), "
                     "'lanNimi1 TEXT(43)', 'lanNimi1 TEXT(30)') WHERE name = 'VILJA';");
      const std::int32_t avain = lohko(plan.path());
      R muodostettu = w.muodosta();
      const auto tekstit = PlanRecordOf<R>(muodostettu, w.sarakkeet).texts();
      QHash<QString, QString> odotetut;
      for (const auto& [sarake, teksti] : tekstit) {
        SCOPED_TRACE(sarake.toStdString());
        // A text column no table names joins the table or fails.
        if (!w.odotukset.contains(sarake)) {
          ADD_FAILURE() << "no longest text for the column";
          continue;
        }
        const Odotus o = w.odotukset.value(sarake);
        if (!o.teksti.isNull())
          EXPECT_EQ(teksti, pidetty(o.teksti, o.pidetaan)) << "as the rules form and keep it";
        odotetut[sarake] = teksti;
      }
      if (aiempi && w.ryhma == kVilja) {
        // Not yet widened: refused before the store, the fertilizer named.
        w.luettu = muodostettu;
        const QString eiMahdu = cropTextThatDoesNotFit(plan.path(), w.ryhma);
        EXPECT_TRUE(eiMahdu.contains(QStringLiteral("lanNimi0"))) << eiMahdu.toStdString();
        EXPECT_TRUE(eiMahdu.contains(QStringLiteral("lannoitteen nimeä")));
        ASSERT_TRUE(addWiderCropTextColumns(plan.path()));
      }
      w.luettu = muodostettu;
      EXPECT_EQ(cropTextThatDoesNotFit(plan.path(), w.ryhma), QString());
      test::tallennaKaavioon("CropTexts", plan.path(), w.ryhma, avain, muodostettu, w.sarakkeet,
                             gLannat);
      w.luettu = R{};
      ASSERT_TRUE(LueLohkoJaSuunnitelma(kUusi, plan.path(), avain));
      for (const auto& [sarake, teksti] : PlanRecordOf<R>(w.luettu, w.sarakkeet).texts())
        EXPECT_EQ(teksti, odotetut.value(sarake)) << sarake.toStdString() << " read back";
      const QHash<QString, QString> naytetyt = w.korjaa(w.luettu);
      for (auto it = naytetyt.cbegin(); it != naytetyt.cend(); ++it)
        EXPECT_EQ(it.value(), odotetut.value(it.key()))
            << it.key().toStdString() << " after Korjaa";
    }
  }

  test::MessageScript viestit;
};

TEST_F(CropTexts, EveryWindowStoresItsLongestTextsWholeAndKorjaaReadsThem) {
  const TraceFertilization hivenet = pisimmatHivenet();

  Ikkuna<tViljaSuunnitelma> vilja{kVilja, viljaSarakkeet(), gViljaSuunnitelma,
                                  yhteiset(0, "sallitutLan")};
  const int vilja1 = pisimmanPaikka(gViljakasvit), esikasvi = pisimmanPaikka(gEsikasvit);
  vilja.odotukset.insert({
      {QStringLiteral("lanNimi0"), {lannoite(kNimi1, kNpk1), 0}},
      {QStringLiteral("lanNimi1"), {lannoite(kNimi2, kNpk2, " "), 0}},
      {QStringLiteral("txtKasvilaji"), {gViljakasvit[vilja1].left(25), 25}},
      {QStringLiteral("txtEsikasvi"), {gEsikasvit[esikasvi].left(25), 25}},
      {QStringLiteral("lajikenimi"), {pitka(20, 'v'), 20}},
      {QStringLiteral("sLajikkeenMaalaji"), {pitka(20, 'a'), 20}},
      {QStringLiteral("sLajikkeenAlue"), {pitka(20, 'e'), 20}},
      {QStringLiteral("txtVoimaperaisyys"), {QString(), 3}},
  });
  vilja.muodosta = [&] {
    tViljaTila t;
    t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
    KasviList_Click(t, vilja1);
    Esikasvi_Click(t, esikasvi);
    t.lblNAnalyysinSelite = kSelite;
    t.lblLajikeN = pitka(20, 'v');
    t.msValitunLajikkeenMaalajiryhma = pitka(20, 'a');
    t.msValitunLajikkeenAlue = pitka(20, 'e');
    t.lblKasvinsuojelu = kKasvinsuojelu;
    t.muistilappu = kMuistilappu;
    t.lblLanta = gLannat.LannanCaption();
    t.chkHivenet = true;
    t.hivenet = hivenet;
    t.chkLannoite = t.chk2Lannoite = true;
    lannoitteet();
    tViljaSuunnitelma s;
    TallennaFrmViljat(t, s);
    return s;
  };
  vilja.korjaa = [](const tViljaSuunnitelma& s) {
    tViljaTila t;
    t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
    TaytaFrmViljat(s, t);
    return QHash<QString, QString>{{QStringLiteral("txtMuistilappu"), t.muistilappu},
                                   {QStringLiteral("sKasvinsuojelu"), t.lblKasvinsuojelu},
                                   {QStringLiteral("sNAnalyysinSelite"), t.lblNAnalyysinSelite},
                                   {QStringLiteral("lajikenimi"), t.lblLajikeN}};
  };
  tarkista(vilja);

  Ikkuna<tNurmiSuunnitelma> nurmi{kNurmi, nurmiSarakkeet(), gNurmiSuunnitelma,
                                  yhteiset(255, "sallitutLan")};
  const int nurmi1 = pisimmanPaikka(gNurmikasvit);
  nurmi.odotukset.insert({
      {QStringLiteral("lan1Nimi"), {lannoite(kNimi1, kNpk1), 30}},
      {QStringLiteral("lan2Nimi"), {lannoite(kNimi2, kNpk2), 30}},
      {QStringLiteral("lan3Nimi"), {lannoite(kNimi1, kNpk1), 30}},
      {QStringLiteral("lan4Nimi"), {lannoite(kNimi2, kNpk2), 30}},
      {QStringLiteral("txtKasvilaji"), {gNurmikasvit[nurmi1].left(25), 25}},
      {QStringLiteral("sPerustVuosi"), {QStringLiteral("2026"), 4}},
  });
  nurmi.muodosta = [&] {
    tNurmiTila t;
    lstKasvi_Click(t, nurmi1);
    t.txtPerustamisvuosi = QStringLiteral("2026");
    t.lblNAnalyysinSelite = kSelite;
    t.lblKasvinsuojelu = kKasvinsuojelu;
    t.lblLantaselite = gLannat.LannanCaption();
    t.ruudukko.lannoiteRuksi = {true, true, true};
    t.ruudukko.taydennysRuksi = true;
    t.ruudukko.miTaydennysKerralle = 2;
    lannoitteet();
    tNurmiSuunnitelma s;
    EXPECT_TRUE(TallennaFrmNurmet(t, kMuistilappu, s));
    TallennaHivenet(true, hivenet, s);
    return s;
  };
  nurmi.korjaa = [](const tNurmiSuunnitelma& s) {
    tNurmiTila t;
    const QString muistilappu = TaytaFrmNurmet(s, t);
    return QHash<QString, QString>{{QStringLiteral("txtMuistilappu"), muistilappu},
                                   {QStringLiteral("sKasvinsuojelu"), t.lblKasvinsuojelu},
                                   {QStringLiteral("sNAnalyysinSelite"), t.lblNAnalyysinSelite},
                                   {QStringLiteral("sPerustVuosi"), t.txtPerustamisvuosi}};
  };
  tarkista(nurmi);

  Ikkuna<tMuutSuunnitelma> muut{kMuut, muutSarakkeet(), gMuutSuunnitelma,
                                yhteiset(0, "sallitutLannoitteet")};
  const int muu = int(gMuutKasvit.indexOf(QStringLiteral("Vapaa...")));
  muut.odotukset.insert({
      {QStringLiteral("lanNimi"), {lannoite(kNimi1, kNpk1), 30}},
      {QStringLiteral("lan2Nimi"), {lannoite(kNimi2, kNpk2), 30}},
      {QStringLiteral("txtKasvilaji"), {pitka(50, 'n'), 50}},  // the box takes 50
      {QStringLiteral("txtEsikasvi"), {gEsikasvit[esikasvi].left(25), 25}},
      {QStringLiteral("captPerunanSatotaso"), {QString(), 0}},
  });
  muut.muodosta = [&] {
    gSuunnitelmaikkuna.msSuunnitelmanVersio = QStringLiteral("9.0");
    tMuutTila t;
    t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
    MuutKasvi_Click(t, muu);
    t.txtKasvilaji = pitka(50, 'n');
    MuutEsikasvi_Click(t, esikasvi);
    t.analyysinSelite = kSelite;
    t.lblKasvinsuojelu = kKasvinsuojelu;
    t.lblLantaselite = gLannat.LannanCaption();
    t.chkLannoite = t.chk2Lannoite = true;
    lannoitteet();
    tMuutSuunnitelma s;
    EXPECT_TRUE(TallennaFrmMuut(t, kMuistilappu, s));
    TallennaHivenet(true, hivenet, s);
    return s;
  };
  muut.korjaa = [](const tMuutSuunnitelma& s) {
    tMuutTila t;
    t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
    const QString muistilappu = TaytaFrmMuut(s, t);
    return QHash<QString, QString>{{QStringLiteral("txtMuistilappu"), muistilappu},
                                   {QStringLiteral("sKasvinsuojelu"), t.lblKasvinsuojelu},
                                   {QStringLiteral("sNAnalyysinSelite"), t.analyysinSelite},
                                   {QStringLiteral("txtKasvilaji"), t.txtKasvilaji}};
  };
  tarkista(muut);

  Ikkuna<tMarjaSuunnitelma> marja{kMarja, marjaSarakkeet(), gMarjaSuunnitelma,
                                  yhteiset(255, "sallitutLan")};
  const int marja1 = pisimmanPaikka(Marjakasvit());
  marja.odotukset.insert({
      {QStringLiteral("lan1Nimi"), {lannoite(kNimi1, kNpk1), 30}},
      {QStringLiteral("lan2Nimi"), {lannoite(kNimi2, kNpk2), 30}},
      {QStringLiteral("lan3Nimi"), {lannoite(kNimi1, kNpk1), 30}},
      {QStringLiteral("lan4Nimi"), {lannoite(kNimi2, kNpk2), 30}},
      {QStringLiteral("txtKasvinNimi"), {berryCropName(Marjakasvit()[marja1]), 25}},
      {QStringLiteral("txtLajike"), {pitka(25, 'v'), 25}},  // the box takes 25
      {QStringLiteral("sNAnalyysinSeliteKesa"), {pitka(50, 'u'), 0}},
  });
  marja.muodosta = [&] {
    tMarjaTila t;
    cmbKasvit_Click(t, marja1);
    t.txtLajike = pitka(25, 'v');
    t.tarkennus[0].selite = kSelite;
    t.tarkennus[1].selite = pitka(50, 'u');
    t.lblLantaselite = gLannat.LannanCaption();
    t.ruudukko.lannoiteRuksi = {true, true, true};
    t.ruudukko.taydennysRuksi = true;
    t.ruudukko.miTaydennysKerralle = 2;
    lannoitteet();
    tMarjaSuunnitelma s;
    EXPECT_TRUE(TallennaFrmMarjat(t, kMuistilappu, s));
    // What OK adds of the window's own.
    TallennaHivenet(true, hivenet, s);
    s.sKasvinsuojelu = kKasvinsuojelu;
    return s;
  };
  marja.korjaa = [](const tMarjaSuunnitelma& s) {
    tMarjaTila t;
    const QString muistilappu = TaytaFrmMarjat(s, t);
    return QHash<QString, QString>{{QStringLiteral("txtMuistilappu"), muistilappu},
                                   {QStringLiteral("sNAnalyysinSelite"), t.tarkennus[0].selite},
                                   {QStringLiteral("sNAnalyysinSeliteKesa"), t.tarkennus[1].selite},
                                   {QStringLiteral("txtLajike"), t.txtLajike}};
  };
  tarkista(marja);
}

}  // namespace
}  // namespace ralvo
