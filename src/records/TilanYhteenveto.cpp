// SPDX-License-Identifier: MIT
#include "records/TilanYhteenveto.h"

#include <optional>
#include <vector>

#include "frame/PERUS.h"
#include "plandb/ParcelKilos.h"
#include "plandb/State.h"
#include "plandb/Tulosterivit.h"
#include "plandb/clsColKaytetytLannat.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "planwindow/basLANLOMAKE.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Pointer.h"
#include "rules/Varastot.h"

namespace ralvo {

namespace {

// Sums of single columns are kept as doubles of the decimals the columns
// show, so that a total of 1.3 and 0.1 ha at 170 kg/ha is 238 kg, not 237.
struct tKasvinAla {
  QString nimi;  // exactly 29 characters
  double ala = 0;
};
// Serves both seeds and trace fertilizers. The average per hectare isn't kept but derived as kg /
// ala when the lines are written, so both sums must cover the same parcels.
struct tMaaraJaAla {
  QString nimi;
  double kg = 0;
  double ala = 0;
};
// One fertilizer's kilos split by application: kg[0] is the first, kg[2] the third. avain is its
// index in gLannoitteet, by which the name is found when the lines are written.
struct tKerroittain {
  std::int16_t avain = 0;
  double kg[3] = {0, 0, 0};
};

// The working lists, kept between the summary's routines only.
struct tTilanListat {
  std::vector<tKasvinAla> mKasvienAlat;
  std::vector<tMaaraJaAla> mSiemenet;
  std::vector<tMaaraJaAla> mHivenlannoitteet;
  std::vector<tKerroittain> mKerroittain;
  void tyhjenna() { *this = {}; }
};
tTilanListat gTilanListat;

// Finds the entry by name with outer blanks ignored, so a padded stored name still matches a bare
// one; otherwise adds a zeroed entry named tallennettava. The reference points into the vector and
// holds only until the next insertion, so callers add to it at once.
template <class T>
T& nimenMukaan(std::vector<T>& lista, const QString& nimi, const QString& tallennettava) {
  for (T& e : lista) {
    if (e.nimi.trimmed() == nimi.trimmed()) return e;
  }
  lista.push_back({});
  lista.back().nimi = tallennettava;
  return lista.back();
}

void LisaaKasvinAla(const QString& nimi, float ala) {
  nimenMukaan(gTilanListat.mKasvienAlat, nimi, nimi.left(29).leftJustified(29)).ala +=
      text::shownDecimal(ala);
}

void LisaaSiemen(const QString& nimi, float kg, float ala) {
  tMaaraJaAla& e = nimenMukaan(gTilanListat.mSiemenet, nimi, nimi.trimmed());
  e.kg += text::shownDecimal(kg);
  e.ala += text::shownDecimal(ala);
}

// kgHa is a rate, so it is multiplied by the area here: 5 kg/ha on 2.5 ha adds 12.5 kg and 2.5 ha.
// LisaaSiemen instead takes the parcel's whole amount.
void LisaaHivenlannoite(const QString& nimi, std::int16_t kgHa, float ala) {
  tMaaraJaAla& e = nimenMukaan(gTilanListat.mHivenlannoitteet, nimi, nimi.trimmed());
  e.kg += kgHa * text::shownDecimal(ala);
  e.ala += text::shownDecimal(ala);
}

// Adds to the fertilizer's row, making it on first use. kerta 1 to 3 maps to kg[0] to kg[2]; a
// number outside that range still leaves the row in place but adds no kilos, which keeps the array
// index within bounds.
void LisaaKerranLannoite(int kerta, std::int16_t avain, double kg) {
  tKerroittain* e = nullptr;
  for (tKerroittain& k : gTilanListat.mKerroittain) {
    if (k.avain == avain) e = &k;
  }
  if (!e) {
    gTilanListat.mKerroittain.push_back({avain, {0, 0, 0}});
    e = &gTilanListat.mKerroittain.back();
  }
  if (kerta >= 1 && kerta <= 3) e->kg[kerta - 1] += kg;
}

void tyhjaRivi() {
  LisaaTulosterivi({}, {}, {}, {});
}

// An index past the end gives a question mark instead of a read outside the list. A negative key
// cast to size_t becomes a huge number and ends up there too.
QString lannoitteenNimi(std::size_t avain) {
  if (avain >= gLannoitteet.size()) return QStringLiteral("    ?");
  const tLannoite& l = gLannoitteet[avain];
  return QStringLiteral("    ") + l.nimi.trimmed() + QStringLiteral("  ") + l.NPK.trimmed();
}

QString kokonaisinaKg(double x) {
  return text::cstr(text::intPart(text::decimalResult(x)));
}

void LisaaLannoitteidenKaytto(bool kerroittain, int pyoristys) {
  tyhjaRivi();
  LisaaTulosterivi(QStringLiteral("LANNOITTEIDEN KÄYTTÖ"), QStringLiteral("tarve kg"),
                   QStringLiteral("varastosta kg"), QStringLiteral("tilattava kg"));
  bool varastoja = false;
  for (std::size_t i = 1; i < gLannoitteet.size(); ++i) {
    const tLannoite& l = gLannoitteet[i];
    if (l.kaytetty == 0) continue;
    // The use is the sum of the parcels' kilos as the sheets print them.
    const double tarve = text::roundFigure(l.kaytetty);
    const double varastosta =
        l.aloitusvarasto == 0 ? 0 : double(l.aloitusvarasto) - text::intPart(l.varasto);
    // Nothing is ordered while stock remains. Once varasto is at or under zero, the order is the
    // need less the opening stock: a need of 1500 kg against an opening 300 kg gives 1200 kg.
    double tilattava = 0;
    if (l.varasto <= 0) {
      tilattava = tarve - double(l.aloitusvarasto);
      // Rounds up to the next multiple; the remainder test keeps exact multiples from gaining one
      // more. With 40, an amount of 1234 leaves 34, so it becomes 30 * 40 + 40 = 1240, while 1200
      // stays 1200. Other values of pyoristys leave the amount unrounded.
      if ((pyoristys == 40 || pyoristys == 650) && text::clng(tilattava) % pyoristys != 0)
        tilattava = text::intPart(tilattava / pyoristys) * pyoristys + pyoristys;
    }
    if (l.aloitusvarasto != 0) varastoja = true;
    LisaaTulosterivi(lannoitteenNimi(i), text::cstr(tarve), text::cstr(varastosta),
                     text::cstr(tilattava));
  }
  // The flag is set only by fertilizers in use, so the stock block appears when at least one of
  // them had opening stock. The block then lists every fertilizer with opening stock, used or not.
  if (varastoja) {
    tyhjaRivi();
    LisaaTulosterivi(QStringLiteral("LANNOITEVARASTOT"), QStringLiteral("alussa kg"),
                     QStringLiteral("käytetty kg"), QStringLiteral("jäljellä kg"));
    for (std::size_t i = 1; i < gLannoitteet.size(); ++i) {
      const tLannoite& l = gLannoitteet[i];
      if (l.aloitusvarasto == 0) continue;
      LisaaTulosterivi(lannoitteenNimi(i), text::cstr(l.aloitusvarasto),
                       kokonaisinaKg(double(l.aloitusvarasto) - double(l.varasto)),
                       kokonaisinaKg(l.varasto));
    }
  }
  if (kerroittain) {
    tyhjaRivi();
    LisaaTulosterivi(QStringLiteral("NURMET, MARJAT, VIHANNEKSET LEV.KERROITTAIN"),
                     QStringLiteral("1.kerta kg"), QStringLiteral("2.kerta kg"),
                     QStringLiteral("3.kerta kg"));
    for (const tKerroittain& k : gTilanListat.mKerroittain) {
      LisaaTulosterivi(lannoitteenNimi(std::size_t(k.avain)), kokonaisinaKg(k.kg[0]),
                       kokonaisinaKg(k.kg[1]), kokonaisinaKg(k.kg[2]));
    }
  }
}

void LisaaLannanKaytto() {
  bool otsikko = false;
  for (const tLantalaji& l : gLantalajit) {
    if (l.kaytettyM3 <= 0) continue;
    if (!otsikko) {
      tyhjaRivi();
      LisaaTulosterivi(QStringLiteral("LANNAN KÄYTTÖ"), QStringLiteral("kevät/kesä"),
                       QStringLiteral("syksy"), QStringLiteral("yht. m3"));
      otsikko = true;
    }
    const LannanKayttoKokonaisina k = lannanKayttoKokonaisina(gKaytetytLannat, l);
    LisaaTulosterivi(QStringLiteral("    ") + l.nimi,
                     text::strShown(k.kevat) + '/' + text::strShown(k.kesa),
                     text::strShown(k.syksy), text::strShown(k.yhteensa()));
  }
}

// An area as the summary shows it, hectares to two decimals.
QString alaTekstina(double ala) {
  return text::format(text::decimalResult(ala), QStringLiteral("0.00"));
}

void LisaaHivenlannoitteet() {
  if (gTilanListat.mHivenlannoitteet.empty()) return;
  tyhjaRivi();
  LisaaTulosterivi(QStringLiteral("HIVENLANNOITTEET"), QStringLiteral("yht. kg"),
                   QStringLiteral("levitysala ha"), QStringLiteral("keskim. kg/ha"));
  for (const tMaaraJaAla& h : gTilanListat.mHivenlannoitteet) {
    if (h.ala == 0) continue;
    LisaaTulosterivi(QStringLiteral("    ") + h.nimi, kokonaisinaKg(h.kg), alaTekstina(h.ala),
                     text::format(text::decimalResult(h.kg / h.ala), QStringLiteral("0")));
  }
}

void LisaaSiemenentarve() {
  if (gTilanListat.mSiemenet.empty()) return;
  tyhjaRivi();
  LisaaTulosterivi(QStringLiteral("SIEMENEN TARVE"), QStringLiteral("yht. kg"),
                   QStringLiteral("viljelyala ha"), QStringLiteral("keskim. kg/ha"));
  for (const tMaaraJaAla& s : gTilanListat.mSiemenet) {
    // A seed entry without area gets its line without an average.
    QString keskim = QStringLiteral("?");
    if (s.ala != 0) {
      const double kgHa = text::decimalResult(s.kg / s.ala);
      // Averages above 10 kg/ha are shown whole, smaller ones with one decimal: 180 without, 4.5
      // with; 10 itself still gets the decimal.
      keskim = text::format(kgHa, kgHa > 10 ? QStringLiteral("0") : QStringLiteral("0.0"));
    }
    LisaaTulosterivi(QStringLiteral("    ") + s.nimi, text::cstr(text::decimalResult(s.kg)),
                     alaTekstina(s.ala), keskim);
  }
}

// Seeds count only when siemenenKaytto is 1. Two varieties on one parcel each get the parcel's
// full area, so the areas of the seed block can add up to more than the cultivated area.
void lisaaSiemenetJaHivenet(const YhteenvedonSiemenetJaHivenet& r, float ala) {
  if (r.siemenenKaytto == 1) {
    if (!r.lajike0.trimmed().isEmpty()) LisaaSiemen(r.lajike0, r.yhteensa0, ala);
    if (!r.lajike1.trimmed().isEmpty()) LisaaSiemen(r.lajike1, r.yhteensa1, ala);
  }
  const std::pair<const QString*, std::int16_t> hivenet[] = {{&r.BLanNimi, r.BLanKg},
                                                             {&r.CuLanNimi, r.CuLanKg},
                                                             {&r.ZnLanNimi, r.ZnLanKg},
                                                             {&r.MnLanNimi, r.MnLanKg},
                                                             {&r.MgLanNimi, r.MgLanKg}};
  for (const auto& [nimi, kg] : hivenet) {
    if (kg > 0) LisaaHivenlannoite(*nimi, kg, ala);
  }
}

// The first three places stand for applications 1 to 3 by position, whereas the fourth names its
// own application in lan4Kerralle. An index of 0 means the place is empty.
void lisaaKerroittain(const YhteenvedonLannoitepaikat& r, float ala) {
  const std::pair<std::int16_t, float> paikat[] = {
      {r.lan1Ind, r.lan1Kg}, {r.lan2Ind, r.lan2Kg}, {r.lan3Ind, r.lan3Kg}};
  for (int i = 0; i < 3; ++i) {
    if (paikat[i].first != 0)
      LisaaKerranLannoite(i + 1, paikat[i].first, parcelKilos(ala, paikat[i].second));
  }
  if (r.lan4Ind != 0) LisaaKerranLannoite(r.lan4Kerralle, r.lan4Ind, parcelKilos(ala, r.lan4Kg));
}

// The check on a keeps an empty parcel list from dividing by zero and gives 0.0 instead. As an
// example, 12.5 ha of 50 ha gives 25.0.
QString prosentti(double ala, double a) {
  return text::format(a > 0 ? text::decimalResult(ala / a * 100) : 0.0, QStringLiteral("0.0"));
}

// One group's crop lines and subtotal; the group's area.
double kirjoitaRyhma(const QString& otsikko, bool suunniteltuja, double a) {
  double s = 0;
  for (const tKasvinAla& k : gTilanListat.mKasvienAlat) {
    LisaaTulosterivi(QStringLiteral("    ") + k.nimi, alaTekstina(k.ala), prosentti(k.ala, a),
                     QStringLiteral(" "));
    s += k.ala;
  }
  if (suunniteltuja) {
    LisaaTulosterivi(otsikko, '*' + alaTekstina(s), '*' + prosentti(s, a), QStringLiteral(" "));
    LisaaTulosterivi(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                     QStringLiteral(" "));
  }
  // The crop list is emptied so that the next group's lines and subtotal start from nothing; a
  // crop name found in two groups gets a line in each.
  gTilanListat.mKasvienAlat.clear();
  return s;
}

}  // namespace

// Each group goes through the same steps: collect areas, then let kirjoitaRyhma write and empty
// them. Seeds, trace fertilizers and kilos by application pile up over the groups and are written
// at the end, so those lists must not be cleared in between.
bool MuodostaTilanYhteenveto(int pyoristys, double alaYhteensa) {
  gTulosterivit.clear();
  gTilanListat.tyhjenna();
  const double a = alaYhteensa;
  LisaaTulosterivi(QStringLiteral("ERI KASVIEN VILJELYALA"), QStringLiteral("ha."),
                   QStringLiteral("% p-alasta"), QStringLiteral(" "));
  double t = 0;
  bool suunniteltuja = false;

  // The loops start at 1 and entry 0 isn't counted as a parcel, so a size of 1 means a group with
  // nothing planned.
  for (std::size_t i = 1; i < gViljaYhteenvedot.size(); ++i) {
    const tViljaYhteenveto& r = gViljaYhteenvedot[i];
    LisaaKasvinAla(r.txtKasvilaji, r.Pala);
    lisaaSiemenetJaHivenet(r, r.Pala);
  }
  t += kirjoitaRyhma(QStringLiteral("    ** Viljat ja rypsi yhteensä:"),
                     gViljaYhteenvedot.size() > 1, a);

  static const QString kTuotantomuodot[] = {QStringLiteral("Säilörehu"), QStringLiteral("Laidun"),
                                            QStringLiteral("Kuivaheinä")};
  for (std::size_t i = 1; i < gNurmiYhteenvedot.size(); ++i) {
    const tNurmiYhteenveto& r = gNurmiYhteenvedot[i];
    // A production form outside 0 to 2 would index past the table, so its area goes into neither a
    // line nor the total, though its seeds and fertilizers are still counted.
    if (r.optTuotantomuoto >= 0 && r.optTuotantomuoto <= 2)
      LisaaKasvinAla(kTuotantomuodot[r.optTuotantomuoto], r.Pala);
    lisaaSiemenetJaHivenet(r, r.Pala);
    lisaaKerroittain(r, r.Pala);
  }
  t += kirjoitaRyhma(QStringLiteral("    ** Nurmet yhteensä:"), gNurmiYhteenvedot.size() > 1, a);

  for (std::size_t i = 1; i < gMuutYhteenvedot.size(); ++i) {
    const tMuutYhteenveto& r = gMuutYhteenvedot[i];
    LisaaKasvinAla(r.txtKasvilaji, r.Pala);
    lisaaSiemenetJaHivenet(r, r.Pala);
  }
  t +=
      kirjoitaRyhma(QStringLiteral("    ** Muut kasvit yhteensä:"), gMuutYhteenvedot.size() > 1, a);

  for (std::size_t i = 1; i < gMarjaYhteenvedot.size(); ++i) {
    const tMarjaYhteenveto& r = gMarjaYhteenvedot[i];
    LisaaKasvinAla(r.txtKasvinNimi, r.Pala);
    lisaaSiemenetJaHivenet(r, r.Pala);
    lisaaKerroittain(r, r.Pala);
  }
  t += kirjoitaRyhma(QStringLiteral("    ** Marjat & vihannekset yhteensä:"),
                     gMarjaYhteenvedot.size() > 1, a);

  suunniteltuja = gViljaYhteenvedot.size() > 1 || gNurmiYhteenvedot.size() > 1 ||
                  gMuutYhteenvedot.size() > 1 || gMarjaYhteenvedot.size() > 1;
  LisaaTulosterivi(QStringLiteral("    Kaikki suunnitellut lohkot"), alaTekstina(t),
                   prosentti(t, a), QStringLiteral(" "));
  tyhjaRivi();
  if (suunniteltuja) {
    LisaaLannoitteidenKaytto(!gTilanListat.mKerroittain.empty(), pyoristys);
    LisaaLannanKaytto();
    LisaaHivenlannoitteet();
    LisaaSiemenentarve();
  }
  gTilanListat.tyhjenna();
  return suunniteltuja;
}

// The rows live only for this call: they are cleared at the end whether or not storing worked. A
// failed store gives no, as does a summary without planned parcels, but only the latter shows the
// message here.
bool TeeTilanYhteenveto(const QString& dbPolku, int pyoristys, double alaYhteensa) {
  ui::setHourglass();
  bool tallennettu = false;
  if (MuodostaTilanYhteenveto(pyoristys, alaYhteensa)) {
    tallennettu = TallennaYhteenveto(dbPolku);
  } else {
    ui::Message m;
    m.text = QStringLiteral("Tulostettavia lohkoja ei ole.");
    ui::showMessage(m);
  }
  ui::restorePointer();
  gTulosterivit.clear();
  return tallennettu;
}

}  // namespace ralvo
