// SPDX-License-Identifier: MIT
#include "records/forms/frmKirjaa.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "frame/forms/Calculator.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT_kirjanpito.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/Twips.h"
#include "records/Kirjaukset.h"
#include "records/Suunnitelmasta.h"
#include "records/forms/TabinKirjanpitorivi.h"
#include "records/forms/frmKaytettyLannoite.h"
#include "records/forms/tabKirjanpito.h"

namespace ralvo {
namespace {

const QString kKirjaaVirhe = QStringLiteral("Kirjaa lannoitteita");
const QString kPerustaso = QStringLiteral("Perustaso-> P:n alitusta ei lasketa taseeseen");
const QString kTahti = QStringLiteral("*) ");

QPointer<frmKirjaa>& kirjaaIkkuna() {
  static QPointer<frmKirjaa> f;
  return f;
}

QLabel* lukulappu(QWidget* vanhempi, const QString& nimi, int i) {
  auto* l = new QLabel(QStringLiteral("0"), vanhempi);
  l->setObjectName(QStringLiteral("%1_%2").arg(nimi).arg(i));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setTextFormat(Qt::PlainText);
  return l;
}

void naytaSummat(QLabel* const (&lablat)[3], const tRavinteet& r) {
  lablat[0]->setText(QString::number(naytettava(r.N)));
  lablat[1]->setText(QString::number(naytettava(r.P)));
  lablat[2]->setText(QString::number(naytettava(r.K)));
}

}  // namespace

frmKirjaa& frmKirjaa::lomake() {
  if (!kirjaaIkkuna()) kirjaaIkkuna() = new frmKirjaa();
  return *kirjaaIkkuna();
}

frmKirjaa* frmKirjaa::ladattu() {
  return kirjaaIkkuna();
}

void frmKirjaa::pura() {
  delete kirjaaIkkuna().data();
  frmKaytettyLannoite::pura();
}

frmKirjaa::frmKirjaa() {
  setObjectName(QStringLiteral("frmKirjaa"));
  setWindowTitle(QStringLiteral("Lannan ja lannoitteiden kirjaaminen"));
  setModal(true);
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  MuotoileLista();
}

void frmKirjaa::luoOhjaimet() {
  auto* luvut = new QGroupBox(QStringLiteral("Ravinteiden saanti lannasta ja lannoitteista"), this);
  auto* g = new QGridLayout(luvut);
  lblOtsikko = new QLabel(QStringLiteral("?"), luvut);
  lblOtsikko->setObjectName(QStringLiteral("lblOtsikko"));
  auto* valittu = new QHBoxLayout;
  valittu->addWidget(new QLabel(QStringLiteral("Valittu "), luvut));
  valittu->addWidget(lblOtsikko);
  g->addLayout(valittu, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Yhteensä"), luvut), 0, 2, 1, 3, Qt::AlignHCenter);
  g->addWidget(new QLabel(QStringLiteral("Suunnitelman "), luvut), 0, 5);
  g->addWidget(new QLabel(QStringLiteral("lanta"), luvut), 1, 2);
  g->addWidget(new QLabel(QStringLiteral("lannoite"), luvut), 1, 3);
  g->addWidget(new QLabel(QStringLiteral("kaikki"), luvut), 1, 4);
  g->addWidget(new QLabel(QStringLiteral("raja "), luvut), 1, 5);
  g->addWidget(new QLabel(QStringLiteral("Tase"), luvut), 1, 6);
  const char* ravinteet[] = {"N", "P", "K"};
  for (int i = 0; i < 3; ++i) {
    g->addWidget(new QLabel(QLatin1String(ravinteet[i]), luvut), 2 + i, 0);
    lblSaanti[i] = lukulappu(luvut, QStringLiteral("lblSaanti"), i);
    lblLanta[i] = lukulappu(luvut, QStringLiteral("lblLanta"), i);
    lblLannoite[i] = lukulappu(luvut, QStringLiteral("lblLannoite"), i);
    lblSumma[i] = lukulappu(luvut, QStringLiteral("lblSumma"), i);
    lblTarve[i] = lukulappu(luvut, QStringLiteral("lblTarve"), i);
    lblTase[i] = lukulappu(luvut, QStringLiteral("lblTase"), i);
    QLabel* rivi[] = {lblSaanti[i], lblLanta[i], lblLannoite[i],
                      lblSumma[i],  lblTarve[i], lblTase[i]};
    for (int s = 0; s < 6; ++s) g->addWidget(rivi[s], 2 + i, 1 + s);
  }
  auto* huom = new QVBoxLayout;
  for (const char* t : {"Ohjelma ei tarkista ymp. tuen ehtojen ylityksiä",
                        "N-tase muodostuu karjanlannan jäännöstypestä", "Huom.",
                        "Lannan P=85%/40%, syyslevityksessä N=75%"})
    huom->addWidget(new QLabel(QString::fromUtf8(t), luvut));
  lblPerustaso = new QLabel(kPerustaso, luvut);
  lblPerustaso->setObjectName(QStringLiteral("lblPerustaso"));
  lblPerustaso->setVisible(false);
  huom->addWidget(lblPerustaso);
  g->addLayout(huom, 5, 0, 1, 7);

  auto* kehys =
      new QGroupBox(QStringLiteral("Päivämäärä - lannoite tai lantanimike - käyttömäärä"), this);
  kehys->setObjectName(QStringLiteral("fraLista"));
  auto* kv = new QVBoxLayout(kehys);
  auto* ylakehys = new QWidget(kehys);
  ylakehys->setObjectName(QStringLiteral("picYlakehys"));
  auto* ylanapit = new QHBoxLayout(ylakehys);
  ylanapit->setContentsMargins(0, 0, 0, 0);
  auto* lisaa = uusiPainike(ylakehys, "cmdLisaa", QStringLiteral("Lisää lannoitus"));
  auto* poista = uusiPainike(ylakehys, "cmdPoista", QStringLiteral("Poista lannoitus"));
  auto* muuta = uusiPainike(ylakehys, "cmdMuuta", QStringLiteral("Muuta tietoja"));
  auto* hae = uusiPainike(ylakehys, "cmdHaeSuunnitelmasta", QStringLiteral("Hae suunnitelmasta"));
  chkLannanJaannosN = new QCheckBox(QStringLiteral(" Huomioi lannan jäännös N"), ylakehys);
  chkLannanJaannosN->setObjectName(QStringLiteral("chkLannanJaannosN"));
  for (QWidget* w : std::initializer_list<QWidget*>{lisaa, poista, muuta, hae, chkLannanJaannosN})
    ylanapit->addWidget(w);
  kv->addWidget(ylakehys);
  kv->addWidget(new QLabel(
      QStringLiteral("Rivien ravinnesumma: napsauta rivejä Ctrl-näppäin pohjassa."), kehys));
  lstKaytetyt = new QListWidget(kehys);
  lstKaytetyt->setObjectName(QStringLiteral("lstKaytetyt"));
  lstKaytetyt->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstKaytetyt->setMinimumHeight(160);
  kv->addWidget(lstKaytetyt);

  auto* alakehys = new QWidget(this);
  alakehys->setObjectName(QStringLiteral("picAlakehys"));
  auto* alanapit = new QHBoxLayout(alakehys);
  auto* tallenna = uusiPainike(alakehys, "cmdTallenna", QStringLiteral("Tallenna"));
  auto* sulje = uusiPainike(alakehys, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  auto* ohje = uusiPainike(alakehys, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  auto* siirra = uusiPainike(alakehys, "cmdSiirra", QStringLiteral("Siirrä kirjanpitoon"));
  auto* laskin = uusiPainike(alakehys, "cmdLaskin", QStringLiteral("Laskin"));
  auto* nayta = uusiPainike(alakehys, "cmdNaytaSuunnitelma", QStringLiteral("?"));
  for (QWidget* w : std::initializer_list<QWidget*>{tallenna, sulje, ohje, siirra, laskin, nayta})
    alanapit->addWidget(w);

  // An error never leaves a handler: it is reported under the window's name.
  const auto turvassa = [](auto toiminto) {
    return [toiminto] {
      try {
        toiminto();
      } catch (const Error& e) {
        NaytaVirhe(kKirjaaVirhe, e);
      } catch (const std::exception&) {
        NaytaVirhe(kKirjaaVirhe, QStringLiteral("Odottamaton virhe"), 0);
      }
    };
  };
  connect(lisaa, &QPushButton::clicked, this, turvassa([this] { cmdLisaa_Click(); }));
  connect(poista, &QPushButton::clicked, this, turvassa([this] { cmdPoista_Click(); }));
  connect(muuta, &QPushButton::clicked, this, turvassa([this] { cmdMuuta_Click(); }));
  connect(hae, &QPushButton::clicked, this, turvassa([this] { cmdHaeSuunnitelmasta_Click(); }));
  connect(tallenna, &QPushButton::clicked, this, turvassa([this] { cmdTallenna_Click(); }));
  connect(sulje, &QPushButton::clicked, this, turvassa([this] { cmdSulje_Click(); }));
  connect(siirra, &QPushButton::clicked, this, turvassa([this] { cmdSiirra_Click(); }));
  connect(nayta, &QPushButton::clicked, this, turvassa([this] { cmdNaytaSuunnitelma_Click(); }));
  connect(laskin, &QPushButton::clicked, this, [this] { Calculator::nayta(this); });
  connect(ohje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  connect(chkLannanJaannosN, &QCheckBox::clicked, this, turvassa([this] { LaskeTase(); }));
  connect(lstKaytetyt, &QListWidget::itemSelectionChanged, this, [this] {
    // Selections made by code do not count.
    if (lstKaytetyt->hasFocus()) LaskeValitutRivit();
  });
  connect(lstKaytetyt, &QListWidget::itemClicked, this, [this] { LaskeValitutRivit(); });

  auto* v = new QVBoxLayout(this);
  v->addWidget(luvut);
  v->addWidget(kehys, 1);
  v->addWidget(alakehys, 0, Qt::AlignHCenter);
}

void frmKirjaa::MuotoileLista() {
  const QFontMetrics fm(lstKaytetyt->font());
  const auto twipseina = [&](const QString& t, double kerroin) {
    return int(kerroin * ui::pixelsToTwips(fm.horizontalAdvance(t), ui::Axis::X, lstKaytetyt));
  };
  int levein = 0;
  for (std::size_t i = 1; i < gLannoitteet.size(); ++i)
    levein =
        qMax(levein, fm.horizontalAdvance(gLannoitteet[i].nimi.trimmed() + QStringLiteral("  ") +
                                          gLannoitteet[i].NPK.trimmed()));
  const int nimet = int(1.1 * ui::pixelsToTwips(levein, ui::Axis::X, lstKaytetyt));
  AsetaSarakkeet(lstKaytetyt,
                 {twipseina(QStringLiteral("30.12.00"), 1.3), qMax(nimet, 1),
                  twipseina(QStringLiteral("9999 m3/ha (99t/ha ), Nurmen 3.sato, mullattu"), 1.2)});
}

void frmKirjaa::KirjaaLannoitteita(double vdLohkonAla, bool& vbPerustukiKaytossa,
                                   std::int16_t viKasvityyppi, std::int16_t viNRaja,
                                   const QString& vsNteksti, std::int16_t viPRaja,
                                   const QString& vsPTeksti, std::int16_t viKRaja,
                                   const QString& vsKteksti) {
  lblPerustaso->setVisible(vbPerustukiKaytossa);
  mbPerustukiKaytossa = vbPerustukiKaytossa;
  mdLohkonAla = vdLohkonAla;
  miNRaja = viNRaja;
  miPRaja = viPRaja;
  miKRaja = viKRaja;
  lblTarve[0]->setText(vsNteksti);
  lblTarve[1]->setText(vsPTeksti);
  lblTarve[2]->setText(vsKteksti);
  for (int i = 0; i < 3; ++i)
    for (QLabel* l : {lblLanta[i], lblSaanti[i], lblLannoite[i], lblSumma[i], lblTase[i]})
      l->setText(QStringLiteral("0"));
  lblTase[1]->setStyleSheet(QString());
  mcolKirjaukset.clear();
  mbLisatty = false;
  miAvain = 0;
  lstKaytetyt->clear();
  switch (viKasvityyppi) {
    case 1:
    case 3:
    case 4:
      mbSyysvilja = false;
      mbEiSuunnitelmaa = false;
      break;
    case 2:
      mbSyysvilja = true;
      mbEiSuunnitelmaa = false;
      break;
    default:
      // 5, and any other type (a plan that could not be read): no plan, so
      // the balances are unknown rather than those of the previous parcel.
      mbSyysvilja = false;
      mbEiSuunnitelmaa = true;
      break;
  }
  const QString& polku = gSuunnitelmaikkuna.pubDBPolku;
  if (OnkoKirjauksetTaulu(polku) || LuoKirjauksetTaulu(polku)) {
    std::optional<colKirjaukset> luetut;
    if (LueKirjaukset(polku, gLohko.keyLohko, luetut) && luetut) {
      try {
        for (const clsKirjausAlkio& k : *luetut) {
          clsKirjausAlkio uusi = k;
          if (uusi.bOnkoLannoite()) {
            uusi.dLantaaTonniaHa = 0;
            uusi.iNHyvaksikaytto = 100;
            uusi.iPHyvaksikaytto = 100;
          }
          LisaaKirjaus(uusi);
        }
      } catch (const Error& e) {
        NaytaVirhe(QStringLiteral("Lisää lannoitteita listaan"), e);
      }
      laskeKaikki();
    }
  }
  mbMuutettu = false;
  mbTyhjaAlussa = lstKaytetyt->count() == 0;
  adjustSize();
  KeskitaLomake(this);
  exec();
}

colKirjaukset frmKirjaa::kirjaukset() const {
  colKirjaukset c;
  for (int r = 0; r < lstKaytetyt->count(); ++r) {
    const auto i = mcolKirjaukset.find(lstKaytetyt->item(r)->data(Qt::UserRole).toInt());
    if (i != mcolKirjaukset.end()) c.push_back(i->second);
  }
  return c;
}

bool frmKirjaa::LisaaKirjaus(const clsKirjausAlkio& k) {
  mbLisatty = true;
  QStringList rivit;
  for (int r = 0; r < lstKaytetyt->count(); ++r) rivit << lstKaytetyt->item(r)->text();
  const int kohta = LisayskohtaListassa(rivit, k.sPaivamaara);
  if (kohta < 0) return false;
  auto* rivi = new QListWidgetItem(kirjauksenRivi(k));
  ++miAvain;
  mcolKirjaukset[miAvain] = k;
  rivi->setData(Qt::UserRole, miAvain);
  lstKaytetyt->insertItem(kohta, rivi);
  lstKaytetyt->clearSelection();
  rivi->setSelected(true);
  return true;
}

bool frmKirjaa::LisaaValittuKirjaus(bool onLannoite, int indeksi, const QString& levitystapa,
                                    const QString& pvm, double maara, std::int16_t nHyvaksikaytto) {
  std::optional<clsKirjausAlkio> k;
  if (onLannoite) {
    if (indeksi < 1 || indeksi >= int(gLannoitteet.size())) return false;
    k = lannoitekirjaus(gLannoitteet[indeksi], levitystapa, pvm, maara);
  } else {
    if (indeksi < 0 || indeksi >= int(gLantalajit.size())) return false;
    k = lantakirjaus(gLantalajit[indeksi], levitystapa, pvm, maara, nHyvaksikaytto);
  }
  if (!k) return false;
  const bool lisatty = LisaaKirjaus(*k);
  LaskeRavinteetYhteensa();
  return lisatty;
}

void frmKirjaa::PoistaKirjaus(int rivi) {
  QListWidgetItem* r = lstKaytetyt->item(rivi);
  if (!r) return;
  mcolKirjaukset.erase(r->data(Qt::UserRole).toInt());
  delete lstKaytetyt->takeItem(rivi);
}

void frmKirjaa::LaskeRavinteetYhteensa() {
  const tSummat s =
      ralvo::LaskeRavinteetYhteensa(kirjaukset(), mbSyysvilja, chkLannanJaannosN->isChecked());
  naytaSummat(lblLannoite, s.lannoite);
  naytaSummat(lblLanta, s.lanta);
  naytaSummat(lblSumma, s.kaikki);
}

void frmKirjaa::LaskeValitutRivit() {
  colKirjaukset valitut;
  for (int r = 0; r < lstKaytetyt->count(); ++r) {
    if (!lstKaytetyt->item(r)->isSelected()) continue;
    const auto i = mcolKirjaukset.find(lstKaytetyt->item(r)->data(Qt::UserRole).toInt());
    if (i != mcolKirjaukset.end()) valitut.push_back(i->second);
  }
  const tSummat s =
      ralvo::LaskeRavinteetYhteensa(valitut, mbSyysvilja, chkLannanJaannosN->isChecked());
  naytaSummat(lblSaanti, s.kaikki);
  if (valitut.empty())
    lblOtsikko->setText(QStringLiteral("?"));
  else if (valitut.size() == 1)
    lblOtsikko->setText(valitut[0].bOnkoLannoite() ? QStringLiteral("lannoite")
                                                   : QStringLiteral("lanta"));
  else
    lblOtsikko->setText(QString::number(valitut.size()) + QStringLiteral(" kpl"));
}

void frmKirjaa::LaskeTase() {
  const tTase t =
      ralvo::LaskeTase(kirjaukset(), mbEiSuunnitelmaa, mbSyysvilja, chkLannanJaannosN->isChecked(),
                       mbPerustukiKaytossa, lblSumma[1]->text().toInt(),
                       lblSumma[2]->text().toInt(), lblTarve[1]->text(), lblTarve[2]->text());
  lblTase[0]->setText(t.N);
  lblTase[1]->setText(t.P);
  lblTase[2]->setText(t.K);
  lblTase[1]->setStyleSheet(t.pSininen ? QStringLiteral("color: blue;") : QString());
  if (mbEiSuunnitelmaa) return;
  lblPerustaso->setText(t.perustaso ? kTahti + kPerustaso : kPerustaso);
}

void frmKirjaa::laskeKaikki() {
  LaskeRavinteetYhteensa();
  LaskeValitutRivit();
  LaskeTase();
}

int frmKirjaa::kasiteltavaRivi(const QString& eiValittu) {
  const int n = lstKaytetyt->count();
  if (n == 0) return -1;
  int valittuja = 0;
  for (int r = 0; r < n; ++r) valittuja += lstKaytetyt->item(r)->isSelected() ? 1 : 0;
  if (n == 1) return 0;
  if (valittuja == 0) {
    ui::information(eiValittu);
    return -1;
  }
  if (valittuja > 1) {
    ui::information(QStringLiteral("Valitse listasta vain yksi rivi"));
    return -1;
  }
  return EnsimmainenValittu(lstKaytetyt);
}

void frmKirjaa::cmdLisaa_Click() {
  frmKaytettyLannoite::tVastaus v;
  if (!frmKaytettyLannoite::lomake().ValitseLannoite(mdLohkonAla, mbSyysvilja, v)) return;
  LisaaValittuKirjaus(v.onLannoite, v.indeksi, v.levitystapa, v.pvm, v.maara, v.nHyvaksikaytto);
  LaskeValitutRivit();
  LaskeTase();
  mbMuutettu = true;
}

void frmKirjaa::cmdMuuta_Click() {
  const int rivi = kasiteltavaRivi(QStringLiteral("Valitse listasta muutettava lannoituskerta."));
  if (rivi < 0) return;
  const int avain = lstKaytetyt->item(rivi)->data(Qt::UserRole).toInt();
  const clsKirjausAlkio vanha = mcolKirjaukset.at(avain);
  const QString nimi = vanha.bOnkoLannoite()
                           ? vanha.sNimi
                           : vanha.sNimi + QStringLiteral(", ") + vanha.sLevitystapa.toLower();
  frmKaytettyLannoite::tVastaus v;
  if (!frmKaytettyLannoite::lomake().MuutaLannoite(mdLohkonAla, nimi, vanha.sPaivamaara,
                                                   QString::number(qint64(vanha.dKayttomaara)),
                                                   vanha.bOnkoLannoite(), mbSyysvilja, v))
    return;
  // The new entry is made first: a Cancel at its per-tonne question keeps
  // the old one.
  std::optional<clsKirjausAlkio> uusi;
  if (v.onLannoite) {
    if (v.indeksi >= 1 && v.indeksi < int(gLannoitteet.size()))
      uusi = lannoitekirjaus(gLannoitteet[v.indeksi], v.levitystapa, v.pvm, v.maara);
  } else if (v.indeksi >= 0 && v.indeksi < int(gLantalajit.size())) {
    uusi = lantakirjaus(gLantalajit[v.indeksi], v.levitystapa, v.pvm, v.maara, v.nHyvaksikaytto);
  }
  if (!uusi) return;
  PoistaKirjaus(rivi);
  LisaaKirjaus(*uusi);
  laskeKaikki();
  mbMuutettu = true;
}

void frmKirjaa::cmdPoista_Click() {
  const int rivi = kasiteltavaRivi(QStringLiteral("Valitse listasta poistettava lannoituskerta."));
  if (rivi < 0) return;
  if (!ui::askYes(QStringLiteral("Haluatko varmasti poistaa listasta valitun lannoituskerran (") +
                      lstKaytetyt->item(rivi)->text().left(8) + u')',
                  ui::Ask().defaultNo()))
    return;
  PoistaKirjaus(rivi);
  laskeKaikki();
  mbMuutettu = true;
}

void frmKirjaa::cmdHaeSuunnitelmasta_Click() {
  if (gLohko.fKeyTamaVuosi == 0) {
    ui::warning(QStringLiteral("Lohkoa ei ole suunniteltu."));
    return;
  }
  if (!LueLohkoJaSuunnitelma(kUusi, gSuunnitelmaikkuna.pubDBPolku, gLohko.keyLohko)) return;
  tSuunnitelmanTiedot s;
  if (!ladatunSuunnitelmanTiedot(gLohko.tauluTamaVuosi, s)) return;
  std::array<std::int16_t, 4> avaimet{};
  std::array<double, 4> maarat{};
  HaeSuunnitellutLannoitteet(s, avaimet, maarat);
  const QString eiPvm = QStringLiteral("??.??.??");
  bool lisatty = false;
  for (int i = 0; i < 4; ++i) {
    if (avaimet[i] <= 0 || maarat[i] <= 0) continue;
    if (avaimet[i] >= int(gLannoitteet.size())) {
      ui::warning(
          QStringLiteral("Suunnitelman lannoitetta ei enää löydy lannoiteluettelosta. "
                         "Kirjaa lannoitteen käyttö erikseen."));
      continue;
    }
    lisatty = LisaaValittuKirjaus(true, avaimet[i], QString(), eiPvm, maarat[i], 0) || lisatty;
  }
  for (int n = 1; n <= gLannat.LevityskertojenLkm(); ++n) {
    tSuunniteltuLanta l;
    if (!HaeSuunniteltuLanta(gLannat, n, mbSyysvilja, l)) continue;
    lisatty =
        LisaaValittuKirjaus(false, l.lantalaji, l.levitystapa, eiPvm, l.maara, l.nHyvaksikaytto) ||
        lisatty;
  }
  if (lisatty) {
    laskeKaikki();
    mbMuutettu = true;
  } else {
    ui::information(QStringLiteral("Suunnitelmasta ei haettu yhtään lannoituskertaa."));
  }
}

bool frmKirjaa::cmdTallenna_Click() {
  const QString& polku = gSuunnitelmaikkuna.pubDBPolku;
  if (!OnkoKirjauksetTaulu(polku) && !LuoKirjauksetTaulu(polku)) return false;
  if (!mbLisatty) return true;
  if (!TallennaKirjaukset(polku, gLohko.keyLohko, kirjaukset())) return false;
  mbMuutettu = false;
  return true;
}

void frmKirjaa::cmdSulje_Click() {
  if ((lstKaytetyt->count() > 0 || !mbTyhjaAlussa) && mbMuutettu) {
    switch (ui::question(QStringLiteral("Tallennetaanko listaan tehdyt muutokset?"),
                         ui::Buttons::YesNoCancel)) {
      case ui::Yes:
        if (!cmdTallenna_Click()) return;
        break;
      case ui::No:
        break;
      default:
        return;
    }
  }
  hide();
}

void frmKirjaa::closeEvent(QCloseEvent* e) {
  e->ignore();
  cmdSulje_Click();
}

void frmKirjaa::cmdSiirra_Click() {
  tabKirjanpito* tab = tabKirjanpito::nykyinen();
  if (!tab) return;
  tSiirrettavaLista l;
  for (int r = 0; r < lstKaytetyt->count(); ++r) l.rivit << lstKaytetyt->item(r)->text();
  l.kirjaukset = kirjaukset();
  l.kaikkiN = lblSumma[0]->text().toInt();
  l.kaikkiP = lblSumma[1]->text().toInt();
  l.kaikkiK = lblSumma[2]->text().toInt();
  l.taseN = lblTase[0]->text();
  l.taseP = lblTase[1]->text();
  l.taseK = lblTase[2]->text();
  l.eiSuunnitelmaa = mbEiSuunnitelmaa;
  TabinKirjanpitorivi rivi(*tab);
  try {
    SiirraKirjanpitoon(l, rivi, [tab](const QString& entinen) { tab->NollaaPTasaus(entinen); });
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Siirrä kirjanpitoon"), e);
  }
}

void frmKirjaa::cmdNaytaSuunnitelma_Click() {
  if (gLohko.fKeyTamaVuosi == 0) {
    ui::information(QStringLiteral("Lohkoa ei ole suunniteltu."));
    return;
  }
  if (frmLannoitus* f = frmLannoitus::nykyinen()) f->cmdLannoitusNayta_click();
}

}  // namespace ralvo
