// SPDX-License-Identifier: MIT
// The print window's choices: template by variant order, formula 0, the
// option rules and the record selection strings.
#include <gtest/gtest.h>

#include "records/Tulostusvalinnat.h"

using namespace ralvo;

namespace {

// Checks the rules behind the print window without opening a window or a plan: a tTulostusvalinnat
// goes in, and the template name, formula 0, control switches or record selection come out.
// valinnat sets the report option and leaves the other fields at their defaults, and the
// table-driven tests then write the fields their cases are about. The formula and selection
// strings are compared character by character, since they are handed on as text to the report job.
tTulostusvalinnat valinnat(int optio) {
  tTulostusvalinnat v;
  v.optio = optio;
  return v;
}

}  // namespace

TEST(Tulostusvalinnat, TemplateAndFormulaFollowTheVariantOrder) {
  struct Case {
    int optio;
    bool lyhyt, muistiinpano, vainKerralta, eiMuistilappua;
    int kerta;
    const char* pohja;
    const char* kaava;
  } cases[] = {
      {0, false, false, false, true, 1, "viljR90.rpt", "mLappu=//"},
      {0, false, false, false, false, 1, "viljR90.rpt", "mLappu={VILJA.txtMuistilappu}"},
      {1, true, false, false, false, 1, "l_nurR90.rpt", "mLappu={NURMI.txtMuistilappu}"},
      {2, false, false, false, false, 1, "muutR90.rpt", "mLappu={MUUT.txtMuistilappu}"},
      {20, false, false, true, false, 3, "L_kmar90.rpt", "lanKerta=3"},
      {20, false, false, false, false, 1, "marjaR90.rpt", "mLappu={MARJA.txtMuistilappu}"},
      // the note wins over both others, the short one over one application
      {1, true, true, true, true, 2, "la_nur90.rpt", ""},
      {2, true, false, true, false, 2, "l_muuR90.rpt", "lanKerta=2"},
      {0, false, false, true, true, 2, "L_kvir90.rpt", "lanKerta=2"},
      // other reports ignore the variant boxes
      {3, true, true, true, true, 3, "yhtveR90.rpt", ""},
      {22, false, false, false, false, 1, "lalajr90.rpt", ""},
      {-1, false, false, false, false, 1, "", ""},
  };
  // The template and the formula do not follow quite the same order. With both the short form and
  // one application ticked, option 2 takes the short template but still gets lanKerta=2. One
  // application also wins over the choice to leave the note slip out, while the note variant
  // clears the formula.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pohja);
    tTulostusvalinnat v = valinnat(c.optio);
    v.lyhyt = c.lyhyt;
    v.muistiinpano = c.muistiinpano;
    v.vainKerralta = c.vainKerralta;
    v.eiMuistilappua = c.eiMuistilappua;
    v.kerta = c.kerta;
    EXPECT_EQ(Raporttipohja(v), QLatin1String(c.pohja));
    EXPECT_EQ(Kaava0(v), QLatin1String(c.kaava));
  }
  tTulostusvalinnat kirjanpito = valinnat(6);
  EXPECT_EQ(Raporttipohja(kirjanpito), QStringLiteral("kirjaR90.rpt"));
  // The empty bookkeeping form is a template of its own, chosen by this flag and not by the option
  // number.
  kirjanpito.tyhjaKirjanpito = true;
  EXPECT_EQ(Raporttipohja(kirjanpito), QStringLiteral("mpanor90.rpt"));
}

TEST(Tulostusvalinnat, OptionRulesEnableTheirControls) {
  for (int o = 0; o < kTulosteita; ++o) {
    SCOPED_TRACE(o);
    const tOptionKytkimet k = OptionKytkimet(o);
    // The four crop plan reports; they share the variant boxes and the parcel selection.
    const bool kasvi = o == 0 || o == 1 || o == 2 || o == 20;
    EXPECT_EQ(k.pyoristys, o == 3);
    EXPECT_EQ(k.muunnelmat, kasvi);
    EXPECT_EQ(k.valitse, kasvi || o == 6 || o == 7 || o == 10);
    // Whatever lets parcels be picked can also be limited to the picked ones. The rotation reports
    // 16 to 18 have the limit without the picking button, as their parcels come in through
    // tKiertorajaus.
    EXPECT_EQ(k.vainValitut, k.valitse || o == 16 || o == 17 || o == 18);
    EXPECT_EQ(k.vainKaytetyt, o == 11 || o == 12);
    EXPECT_EQ(k.peruste, o == 13);
    EXPECT_EQ(k.kirjanpito, o == 6);
    EXPECT_EQ(k.tasePlus, o == 14);
    EXPECT_FALSE(Raporttipohja(valinnat(o)).isEmpty());
    EXPECT_FALSE(OptionOtsikko(o).isEmpty());
  }
  // Option numbers are not crop groups: 20 maps to group 3, and a report that is no crop plan
  // gives -1.
  EXPECT_EQ(OptionKasviryhma(20), 3);
  EXPECT_EQ(OptionKasviryhma(3), -1);
}

TEST(Tulostusvalinnat, SelectionStrings) {
  const QString tyyppiS =
      QStringLiteral("UpperCase (TrimLeft (TrimRight ({KIERROT.sAlkionTyyppi})))='S'");
  const QString tyyppiT =
      QStringLiteral("UpperCase (TrimLeft (TrimRight ({KIERROT.sAlkionTyyppi})))='T'");
  // Rotation keys are wrapped in brackets because further conditions are joined to them with
  // "and", which would otherwise bind tighter than the "or" between the keys. The plain parcel
  // list of option 0 stands alone and has none.
  const QString avaimet57 = QStringLiteral("({KIERTOLOHKOT.lAvain}=5 or {KIERTOLOHKOT.lAvain}=7)");
  struct Case {
    int optio;
    bool vainValitut, vainKaytetyt;
    QList<qint64> lista;
    // The basic parcels' keys come first, then the years. Both are ignored unless vainValitut is
    // set, yet the type condition stays: 'S' for option 16, 'T' for 17 and 18.
    tKiertorajaus kierrot;
    QString odotettu;
  } cases[] = {
      {0, true, false, {3, 6}, {}, QStringLiteral("{LOHKOT.keyLohko}=3 or {LOHKOT.keyLohko}=6")},
      {7, true, false, {}, {}, QString()},  // none selected: every parcel
      {10, false, false, {3}, {}, QString()},
      {11, false, true, {}, {}, QStringLiteral("{LANNOITTEET.kaytetty}>0")},
      {12, false, true, {}, {}, QStringLiteral("{LANTALAJIT.kaytettyM3}>0")},
      {11, false, false, {}, {}, QString()},
      {16, false, false, {}, {{5, 7}, {}}, tyyppiS},
      {16, true, false, {}, {{5, 7}, {}}, avaimet57 + QStringLiteral(" and ") + tyyppiS},
      {16,
       true,
       false,
       {},
       {{5, 7}, {QStringLiteral("2004")}},
       avaimet57 + QStringLiteral(" and ({KIERROT.sVuosi}='2004') and ") + tyyppiS},
      {17,
       true,
       false,
       {},
       {{1}, {QStringLiteral(" 04 "), QStringLiteral("2005")}},
       QStringLiteral("({KIERTOLOHKOT.lAvain}=1) and ({KIERROT.sVuosi}='04' or "
                      "{KIERROT.sVuosi}='2005') and ") +
           tyyppiT},
      // a quote in a year stays inside its literal
      {18,
       true,
       false,
       {},
       {{1}, {QStringLiteral("x' or 'a'='a")}},
       QStringLiteral("({KIERTOLOHKOT.lAvain}=1) and ({KIERROT.sVuosi}='x'' or ''a''=''a') and ") +
           tyyppiT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.odotettu.toStdString());
    tTulostusvalinnat v = valinnat(c.optio);
    v.vainValitut = c.vainValitut;
    v.vainKaytetyt = c.vainKaytetyt;
    // The parts come in a fixed order: keys, years, type. Years are trimmed, so " 04 " becomes
    // '04', and an empty year list leaves its part out.
    EXPECT_EQ(LohkojenValinta(v, c.lista, c.kierrot), c.odotettu);
  }
}
