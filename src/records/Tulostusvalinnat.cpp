// SPDX-License-Identifier: MIT
#include "records/Tulostusvalinnat.h"

#include <array>

namespace ralvo {

namespace {

// Slots left out of the table below are null pointers, so Raporttipohja may pick index 1 to 3 only
// for options that fill them.
struct tTulostePohja {
  const char* otsikko;
  std::array<const char*, 4> pohjat;  // full, short, one application, note
};

// Indexed by option; options other than the crop plans have one template.
const std::array<tTulostePohja, kTulosteita> kTulostePohjat = {{
    {"Suunnitelma, vilja- ja rypsilohkot",
     {"viljR90.rpt", "l_vilR90.rpt", "L_kvir90.rpt", "la_vir90.rpt"}},
    {"Suunnitelma, nurmilohkot", {"nurmR90.rpt", "l_nurR90.rpt", "L_knur90.rpt", "la_nur90.rpt"}},
    {"Suunnitelma, muut lohkot", {"muutR90.rpt", "l_muuR90.rpt", "L_kmur90.rpt", "la_mur90.rpt"}},
    {"Tilan yhteenveto: summat, tilausmäärät", {"yhtveR90.rpt"}},
    {"Lannan käyttö lohkoittain", {"lantaR90.rpt"}},
    {"Kalkitussuunnitelma", {"kalkR90.rpt"}},
    {"Kirjanpito", {"kirjaR90.rpt", "mpanor90.rpt"}},
    {"Lohkojen viljavuustiedot", {"nayteR90.rpt"}},
    {"Ravinteet  yhteensä", {"ravsuR90.rpt"}},
    {"Lomake 102 B", {"102bR90.rpt"}},
    {"Lohkojen perustiedot", {"lohkoR90.rpt"}},
    {"Lannoitevalikoima", {"ylanR90.rpt"}},
    {"Karjanlantavalikoima", {"klanR90.rpt"}},
    {"Kaikkien ravinteiden tase", {"taseR90.rpt"}},
    {"P-tase kirjanpidosta", {"ptaseR90.rpt"}},
    {"Satotiedot", {"sator90.rpt"}},
    {"Kierrot", {"kierto90.rpt"}},
    {"Viljelyhistoria", {"histor90.rpt"}},
    {"P-tase edellisiltä vuosilta", {"Phisto90.rpt"}},
    {"Tyhjä muistiinpanolomake", {"mkasin90.rpt"}},
    {"Suunnitelma, marja- ja vihanneslohkot",
     {"marjaR90.rpt", "l_marr90.rpt", "L_kmar90.rpt", "la_mar90.rpt"}},
    {"Siirtyvät muistiinpanot", {"siirtr90.rpt"}},
    {"Lannoitteet levityskerroittain", {"lalajr90.rpt"}},
}};

bool kelpoOptio(int optio) {
  return optio >= 0 && optio < kTulosteita;
}

bool onKiertotuloste(int optio) {
  return optio == 16 || optio == 17 || optio == 18;
}

// A year as a quoted text literal: trimmed, quotes doubled, so no year text
// can end the literal early.
QString vuosiLainattuna(const QString& vuosi) {
  QString s = vuosi.trimmed();
  s.replace(u'\'', QStringLiteral("''"));
  return u'\'' + s + u'\'';
}

// The brackets matter because the groups are joined with "and", which would otherwise bind tighter
// than the "or" inside.
QString ryhma(const QStringList& ehdot) {
  return u'(' + ehdot.join(QStringLiteral(" or ")) + u')';
}

}  // namespace

bool OnViljelysuunnitelma(int optio) {
  return OptionKasviryhma(optio) >= 0;
}

// The result also indexes the table names in Kaava0, so the group order there must match: 0 to 2
// map to themselves and 20, the berry and vegetable plan, to 3.
int OptionKasviryhma(int optio) {
  switch (optio) {
    case 0:
    case 1:
    case 2:
      return optio;
    case 20:
      return 3;
    default:
      return -1;
  }
}

// Starts from the defaults, with the switches off, and turns on what the option needs. Rotation
// prints, 16 to 18, can be limited to selected parcels yet don't get valitse; the crop plans and
// options 6, 7 and 10 get both.
tOptionKytkimet OptionKytkimet(int optio) {
  tOptionKytkimet k;
  k.pyoristys = optio == 3;
  const bool valittavat = OnViljelysuunnitelma(optio) || optio == 6 || optio == 7 || optio == 10;
  k.vainValitut = valittavat || onKiertotuloste(optio);
  k.valitse = valittavat;
  k.muunnelmat = OnViljelysuunnitelma(optio);
  k.vainKaytetyt = optio == 11 || optio == 12;
  k.peruste = optio == 13;
  k.kirjanpito = optio == 6;
  k.tasePlus = optio == 14;
  return k;
}

QString OptionOtsikko(int optio) {
  return kelpoOptio(optio) ? QString::fromUtf8(kTulostePohjat[optio].otsikko) : QString();
}

// The variants exclude one another in a fixed order: the note form wins over the short form, which
// wins over the single application. Option 1 with both muistiinpano and lyhyt set gives
// la_nur90.rpt. An option out of range gives empty text before the table is indexed.
QString Raporttipohja(const tTulostusvalinnat& v) {
  if (!kelpoOptio(v.optio)) return {};
  const auto& pohjat = kTulostePohjat[v.optio].pohjat;
  int i = 0;
  if (OnViljelysuunnitelma(v.optio)) {
    if (v.muistiinpano) {
      i = 3;
    } else if (v.lyhyt) {
      i = 1;
    } else if (v.vainKerralta) {
      i = 2;
    }
  } else if (v.optio == 6 && v.tyhjaKirjanpito) {
    i = 1;
  }
  return QString::fromLatin1(pohjat[i]);
}

// Only crop plans use the formula, and their note form has none. A chosen application comes first,
// so kerta 2 gives lanKerta=2 even when eiMuistilappua is set; with neither, option 20 gives
// mLappu={MARJA.txtMuistilappu}.
QString Kaava0(const tTulostusvalinnat& v) {
  if (!OnViljelysuunnitelma(v.optio) || v.muistiinpano) return {};
  if (v.vainKerralta) return QStringLiteral("lanKerta=%1").arg(v.kerta);
  if (v.eiMuistilappua) return QStringLiteral("mLappu=//");
  static const char* const taulut[] = {"VILJA", "NURMI", "MUUT", "MARJA"};
  return QStringLiteral("mLappu={%1.txtMuistilappu}")
      .arg(QLatin1String(taulut[OptionKasviryhma(v.optio)]));
}

// The first matching case decides: used items, then rotation prints, then selected parcels. With
// vainKaytetyt on for option 11 or 12, vainValitut therefore has no effect.
QString LohkojenValinta(const tTulostusvalinnat& v, const QList<qint64>& listanLohkot,
                        const tKiertorajaus& kierrot) {
  if (v.vainKaytetyt && v.optio == 11) return QStringLiteral("{LANNOITTEET.kaytetty}>0");
  if (v.vainKaytetyt && v.optio == 12) return QStringLiteral("{LANTALAJIT.kaytettyM3}>0");
  if (onKiertotuloste(v.optio)) {
    const QString tyyppi =
        QStringLiteral("UpperCase (TrimLeft (TrimRight ({KIERROT.sAlkionTyyppi})))=") +
        (v.optio == 16 ? QStringLiteral("'S'") : QStringLiteral("'T'"));
    if (!v.vainValitut) return tyyppi;
    // An empty list adds no group, since empty brackets wouldn't form a condition. For option 17,
    // parcels 4 and 7 without years give ({KIERTOLOHKOT.lAvain}=4 or {KIERTOLOHKOT.lAvain}=7)
    // joined by "and" to the type test for 'T'.
    QStringList osat;
    if (!kierrot.perusLohkot.isEmpty()) {
      QStringList ehdot;
      for (qint64 avain : kierrot.perusLohkot)
        ehdot << QStringLiteral("{KIERTOLOHKOT.lAvain}=%1").arg(avain);
      osat << ryhma(ehdot);
    }
    if (!kierrot.vuodet.isEmpty()) {
      QStringList ehdot;
      for (const QString& vuosi : kierrot.vuodet)
        ehdot << QStringLiteral("{KIERROT.sVuosi}=") + vuosiLainattuna(vuosi);
      osat << ryhma(ehdot);
    }
    osat << tyyppi;
    return osat.join(QStringLiteral(" and "));
  }
  if (!v.vainValitut) return {};
  QStringList ehdot;
  for (qint64 avain : listanLohkot) ehdot << QStringLiteral("{LOHKOT.keyLohko}=%1").arg(avain);
  return ehdot.join(QStringLiteral(" or "));
}

}  // namespace ralvo
