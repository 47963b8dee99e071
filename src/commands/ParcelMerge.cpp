// SPDX-License-Identifier: MIT
#include "commands/ParcelMerge.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "commands/PlanCommands.h"
#include "frame/PERUS.h"
#include "plandb/basTIEDOSTOT_kirjanpito.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// Carries a merge of two parcels from reading to a finished record, without saving anything. The
// parcels and their samples are read first, the samples into one list per parcel and a combined
// one, and the balances are averaged by area. Acceptance then checks the user's choices, and the
// last step builds the merged parcel from the selected samples. Samples are told apart throughout
// by running number: the second parcel's are raised by kToisenLohkonLisays, so equal numbers in
// the two parcels do not collide.
const QString kEiMerkintaa = QStringLiteral("Ei merkintää");

QString merkintaTaiEi(const QString& teksti) {
  return teksti.trimmed().isEmpty() ? kEiMerkintaa : teksti;
}

// Copies of the parcel's samples appended to the part and the combined list.
bool lueOsanNaytteet(const QString& polku, std::int32_t avain, std::int32_t lisays,
                     clsColLohkonNaytteet& osa, clsColLohkonNaytteet& yhdistetyt) {
  clsColLohkonNaytteet luetut;
  if (!readParcelSamples(polku, avain, luetut)) return false;
  for (int i = 1; i <= luetut.naytteidenLkm(); ++i) {
    const NayteRef n = luetut.LueNayteIndeksilla(i);
    if (!n) return false;
    // One copy goes into both collections, so a change made to the sample through one list, such
    // as its main sample mark, shows in the other. The samples just read are left as they were.
    auto kopio = std::make_shared<clsViljavuusnayte>(*n);
    kopio->naytNroLohkolla += lisays;
    if (!osa.LisaaNayte(kopio) || !yhdistetyt.LisaaNayte(kopio)) return false;
  }
  return true;
}

}  // namespace

bool lueYhdistettava(const QString& polku, std::int32_t avain, tYhdistettava& lohko,
                     bool& kirjanpitoLuettu) {
  lohko.avain = avain;
  if (!LueLohkonTunnukset(polku, avain, lohko.nimi, lohko.perTunnus, lohko.kasvuTunnus))
    return false;
  bool luettu = false;
  LueEdVuodenRavinteet(luettu, polku, avain, lohko.ala, lohko.n, lohko.p, lohko.k, lohko.ympN,
                       lohko.ympP);
  if (!luettu) return false;
  QString tamaVuosi, edVuosi;
  kirjanpitoLuettu =
      LueKirjanpidonTiedot(polku, avain, lohko.kalkittu, lohko.hivenet, tamaVuosi, edVuosi);
  // A failed read may have filled one text and not the other, so both are emptied and then turn
  // into the "no entry" text below. The failure is reported through kirjanpitoLuettu and does not
  // stop the merge.
  if (!kirjanpitoLuettu) lohko.kalkittu = lohko.hivenet = QString();
  lohko.kalkittu = merkintaTaiEi(lohko.kalkittu);
  lohko.hivenet = merkintaTaiEi(lohko.hivenet);
  return true;
}

bool lueYhdistettavatNaytteet(const QString& polku, std::int32_t avain1, std::int32_t avain2,
                              clsColLohkonNaytteet& naytteet1, clsColLohkonNaytteet& naytteet2,
                              clsColLohkonNaytteet& yhdistetyt) {
  return lueOsanNaytteet(polku, avain1, 0, naytteet1, yhdistetyt) &&
         lueOsanNaytteet(polku, avain2, kToisenLohkonLisays, naytteet2, yhdistetyt);
}

QString yhdistyksenNayterivi(const clsViljavuusnayte& nayte) {
  // The running number alone tells the parcel: 1000003 is shown as sample 3 of parcel 2, and 3 as
  // sample 3 of parcel 1. This holds while a parcel's own numbers stay between 1 and 999999.
  const bool toinen = nayte.naytNroLohkolla > kToisenLohkonLisays - 1;
  const std::int32_t nro = nayte.naytNroLohkolla - (toinen ? kToisenLohkonLisays : 0);
  const QString kartalla = nayte.naytNumero.trimmed();
  return (toinen ? QStringLiteral("Lohkolta 2: ") : QStringLiteral("Lohkolta 1: ")) +
         (nayte.naytOnPaanayte ? QStringLiteral("# ") : QStringLiteral("   ")) +
         QString::number(nro) + QStringLiteral(".  Kartalla nro:") +
         (kartalla.isEmpty() ? QStringLiteral("?") : kartalla);
}

std::optional<std::int32_t> painotettuTase(double v1, double a1, double v2, double a2) {
  const double a = a1 + a2;
  // Without any area there is nothing to weight by, and the division below would be by zero.
  // Example: 10 on 2 ha and 4 on 1 ha give 24 / 3 = 8.
  if (a == 0) return std::nullopt;
  return std::int32_t(text::roundFigure((v1 * a1 + v2 * a2) / a));
}

std::optional<tYhdistyksenTaseet> yhdistyksenTaseet(const tYhdistettava& l1,
                                                    const tYhdistettava& l2) {
  const auto tase = [&](std::int32_t tYhdistettava::*arvo) {
    return painotettuTase(l1.*arvo, l1.ala, l2.*arvo, l2.ala);
  };
  // All five balances share the same two areas, so if the first has a value, the other four have
  // one too and can be dereferenced unchecked.
  if (!tase(&tYhdistettava::n)) return std::nullopt;
  return tYhdistyksenTaseet{*tase(&tYhdistettava::n), *tase(&tYhdistettava::ympN),
                            *tase(&tYhdistettava::p), *tase(&tYhdistettava::ympP),
                            *tase(&tYhdistettava::k)};
}

QString taseTekstina(std::int32_t arvo) {
  return text::format(arvo, QStringLiteral("+0;-0;0"));
}

int siirtyvanMerkki(const ui::FieldState& kentta, int key, bool typpi) {
  QString teksti = kentta.text;
  int alku = kentta.selectionStart, pituus = kentta.selectionLength;
  // Typing over a fully selected text counts as typing into an empty box, which is what lets a
  // sign be typed there. A partial selection is kept and replaced further down.
  if (pituus > 0 && pituus == teksti.size()) {
    teksti.clear();
    alku = pituus = 0;
  }
  // The program's one whole-number filter: a decimal is taken as written.
  ui::FieldState tila = kentta;
  if (teksti.isEmpty()) tila = ui::FieldState{};
  if (SalliNumerotJaEtumerkki(tila, key) == 0) return 0;
  // Backspace (8) adds no character, so it passes without the sign test. For other keys the text
  // is built as it would look after the key: "12" with the caret after the 1 and key 5 gives
  // "152".
  if (typpi && key != 8) {
    const QString uusi = QString(teksti).replace(alku, pituus, QChar(key));
    if (LukuarvoTekstista(uusi) < 0) {
      ui::beep();
      ui::information(QStringLiteral(
          "Typellä siirtyvä voi olla vain 0 tai plus- merkkinen (=karjanlannan jäännöstyppi)"));
      return 0;
    }
  }
  return key;
}

QString historiaTeksti(const tYhdistettava& lohko) {
  return QStringLiteral(
             "Lohkon kirjanpidossa on seuraavat historiamerkinnät:\nKalkittu viimeksi: ") +
         lohko.kalkittu + QStringLiteral("\nHivenlannoitus viimeksi : ") + lohko.hivenet +
         QStringLiteral(
             "\n\nVAIN valitun lohkon merkinnät jäävät voimaan. Kirjoita tarvittaessa "
             "toisen lohkon kirjanpitomerkinnät ylös.");
}

bool YhdistyksenHyvaksynta(const QString& nimi, const QString& perTunnus,
                           const clsColLohkonNaytteet& yhdistetyt, bool taseMuutettu,
                           const std::vector<tNayterivi>& rivit) {
  // With both empty the identifier is asked for.
  if (perTunnus.trimmed().isEmpty()) {
    ui::information(QStringLiteral("Anna peruslohkon tunnus."));
    return false;
  }
  if (nimi.trimmed().isEmpty()) {
    ui::information(QStringLiteral("Anna lohkolle nimi."));
    return false;
  }
  // This counts main samples in the whole combined list, selected or not. Two parcels that each
  // bring their own main sample give 2 and stop here until one is chosen.
  if (yhdistetyt.MontakoPaanaytetta() != 1) {
    ui::information(QStringLiteral(
        "Suunnitelmissa lohkon typentarve haetaan VAIN yhden näytteen maalajin perusteella "
        "(päänäyte).\n\nValitse hiirellä näytelistasta yksi näytteistä päänäyteeksi ja käytä "
        "sitten painiketta \"Tee päänäyte\". Valitse päänäytteeksi näyte, jonka maalaji edustaa "
        "koko lohkoa."));
    return false;
  }
  if (taseMuutettu) {
    if (!ui::askYes(QStringLiteral("Annettu ravinteiden tase on erilainen kuin ohjelman laskema "
                                   "(pinta-aloilla painotettu keskiarvo). Onko oikein."),
                    ui::Ask().defaultNo()))
      return false;
  }
  // Exactly one main sample exists by now; this asks whether its row is among the selected ones,
  // by the "#" that yhdistyksenNayterivi writes into the row text.
  const bool paanayteValittu = std::any_of(rivit.begin(), rivit.end(), [](const tNayterivi& r) {
    return r.valittu && r.teksti.contains(u'#');
  });
  if (!paanayteValittu) {
    ui::information(QStringLiteral(
        "Päänäytteen (merkitty \"#\") on kuuluttava niihin näytteisiin, jotka muodostavan "
        "yhdistetyn lohkon näytteet."));
    return false;
  }
  QString luettelo;
  for (const tNayterivi& r : rivit)
    if (r.valittu) luettelo += r.teksti + u'\n';
  return ui::askYes(
      QStringLiteral("Olet valinnut yhdistettävälle lohkolle seuraavat näytteet: \n") + luettelo +
          QStringLiteral("\nOnko oikein?"),
      ui::Icon::Information);
}

bool kokoaYhdistettyLohko(const tYhdistyksenTulos& tulos, const clsColLohkonNaytteet& yhdistetyt,
                          const std::vector<std::int32_t>& valitut, const tLohko& pohja,
                          tLohko& lohko, clsColLohkonNaytteet& naytteet) {
  // Work goes on in local objects, and the caller's lohko and naytteet are assigned only at the
  // end, so a refusal leaves both as they were.
  clsColLohkonNaytteet jaavat;
  for (int i = 1; i <= yhdistetyt.naytteidenLkm(); ++i) {
    const NayteRef n = yhdistetyt.LueNayteIndeksilla(i);
    if (!n) return false;
    // The numbers in valitut must still carry the addition of parcel 2, since they are compared
    // with the numbers in the combined list.
    if (std::find(valitut.begin(), valitut.end(), n->naytNroLohkolla) == valitut.end()) continue;
    // Copies are kept because the renumbering below would otherwise change the samples in the
    // combined list, whose numbers the selection refers to.
    if (!jaavat.LisaaNayte(std::make_shared<clsViljavuusnayte>(*n))) return false;
  }
  if (jaavat.naytteidenLkm() == 0 || jaavat.MikaOnPaanayte() == 0) return false;
  jaavat.NumeroiNaytteet();

  // Fields not set below keep the values of the parcel that stays. The links to plans are cleared,
  // so the merged parcel starts as one without a plan.
  tLohko uusi = pohja;
  uusi.keyLohko = tulos.pubJaava;
  uusi.fKeyTamaVuosi = 0;
  uusi.tauluTamaVuosi = kUusi;
  uusi.fKeyVilja = uusi.fKeyNurmi = uusi.fKeyMuut = uusi.fKeyMarja = uusi.fKeyKalSu = 0;
  // The record holds the balances with the opposite sign: a balance of +12 is stored as -12. The
  // negated values must fit in 16 bits.
  uusi.edVuodenN = std::int16_t(-tulos.pubTaseN);
  uusi.edVuodenP = std::int16_t(-tulos.pubTaseP);
  uusi.edVuodenK = std::int16_t(-tulos.pubTaseK);
  uusi.edVuodenYmpN = std::int16_t(-tulos.pubTaseYmpN);
  uusi.edVuodenYmpP = std::int16_t(-tulos.pubTaseYmpP);
  asetaJaonOsa(uusi, tulos.pubUusiNimi, float(tulos.pubUusiAla), tulos.pubUusiPeruslohko.trimmed(),
               tulos.pubUusiKasvulohko.trimmed(), jaavat);
  naytteet = jaavat;
  lohko = uusi;
  return true;
}

}  // namespace ralvo
