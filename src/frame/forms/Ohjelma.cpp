// SPDX-License-Identifier: MIT
#include "frame/forms/Ohjelma.h"
#include "frame/basTIEDOSTOT_tiedostot.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

#include "frame/PERUS_palvelut.h"
#include "frame/ProgramFolder.h"
#include "frame/SettingsFile.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/frmAloitus.h"
#include "frame/forms/frmAvausikkuna.h"
#include "frame/forms/frmTietoja.h"
#include "plandb/NameLists.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lajikkeet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/Error.h"
#include "platform/GuardedRead.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Wait.h"
#include "platform/ui/forms/Application.h"
#include "platform/ui/forms/HelpWindow.h"
#include "platform/ui/forms/ScrolledFrame.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {
namespace {

Ohjelma*& nykyinenSlot() {
  static Ohjelma* ohjelma = nullptr;
  return ohjelma;
}

// The screen's size in twips.
QSizeF naytonKoko(const QWidget* w) {
  const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  const QSize px = s ? s->geometry().size() : QSize(1024, 768);
  return {ui::pixelsToTwips(px.width(), ui::Axis::X, w),
          ui::pixelsToTwips(px.height(), ui::Axis::Y, w)};
}

// "&" in a path is shown, not taken as the item's access key.
QString valikkoteksti(const QString& teksti) {
  QString t = teksti;
  return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

Ohjelma::Ohjelma() {
  nykyinenSlot() = this;
  setRecentPlansChanged([] {
    if (Ohjelma* o = nykyinen()) o->PaivitaTiedostolista();
  });
  setObjectName(QStringLiteral("Ohjelma"));
  setWindowTitle(QStringLiteral("Ralvo- viljelysuunnittelu"));
  // Help opens beside what it explains, leaving that in sight.
  ui::setHelpPlacement([](QWidget* ohje, QWidget* omistaja) { SijoitaViereen(omistaja, ohje); });
  setWindowIcon(ohjelmanKuvake());
  QApplication::setWindowIcon(windowIcon());
  mdiAlue_ = new QMdiArea(this);
  mdiAlue_->setObjectName(QStringLiteral("picTausta"));
  setCentralWidget(mdiAlue_);
  luoValikot();
  aloitus_ = new frmAloitus(mdiAlue_, kytkennat);
  paivitaKomennot();
}

Ohjelma::~Ohjelma() {
  suljeAvausikkuna();
  if (nykyinenSlot() == this) {
    nykyinenSlot() = nullptr;
    setRecentPlansChanged({});
  }
}

Ohjelma* Ohjelma::nykyinen() {
  return nykyinenSlot();
}

QAction* Ohjelma::komento(const QString& nimi) const {
  return findChild<QAction*>(nimi);
}

void Ohjelma::luoValikot() {
  const auto lisaa = [this](QWidget* valikko, const char* nimi, const QString& teksti,
                            auto&& toiminto) {
    auto* a = new QAction(teksti, this);
    a->setObjectName(QLatin1String(nimi));
    connect(a, &QAction::triggered, this, toiminto);
    valikko->addAction(a);
    return a;
  };
  const auto erotin = [this](QMenu* valikko, const QString& nimi) {
    QAction* a = valikko->addSeparator();
    a->setParent(this);
    a->setObjectName(nimi);
    return a;
  };
  const auto valikko = [this](const char* nimi, const QString& teksti) {
    QMenu* m = menuBar()->addMenu(teksti);
    m->setObjectName(QLatin1String(nimi));
    m->menuAction()->setObjectName(QLatin1String(nimi));
    return m;
  };

  mnuTiedosto_ = valikko("mnuTiedosto", QStringLiteral("&Tiedosto"));
  lisaa(mnuTiedosto_, "mnuSuunnitelmalista", QStringLiteral("&Lista"), [this] { naytaLista(); });
  lisaa(mnuTiedosto_, "mnuUusi", QStringLiteral("&Uusi..."),
        [this] { uusiTaiAvaa(kytkennat.uusiSuunnitelma); });
  lisaa(mnuTiedosto_, "mnuAvaa", QStringLiteral("&Avaa..."),
        [this] { uusiTaiAvaa([this] { return kytkennat.avaaSuunnitelma(QString()); }); });
  erotin(mnuTiedosto_, QStringLiteral("mnuViiva"));
  lisaa(mnuTiedosto_, "mnuLopeta", QStringLiteral("&Lopeta"), [this] { close(); });
  mnuTiedostonimet_ << erotin(mnuTiedosto_, QStringLiteral("mnuTiedostonimet_0"));

  // The editors of the catalogues, the varieties and the calculators are
  // their parts' own windows, reached through the hooks.
  QMenu* lannoitteet = valikko("mnuLannoitteet", QStringLiteral("&Lannoitteet"));
  connect(lannoitteet, &QMenu::aboutToShow, this, [this] {
    if (gLannoitteet.size() <= 1) hinnatEstetty_ = true;
    paivitaLannoitevalikko();
  });
  lisaa(lannoitteet, "mnuLannoitehinnat", QStringLiteral("&Päivitä hintoja..."), [this] {
    if (kytkennat.paivitaHintoja) kytkennat.paivitaHintoja();
  });
  lisaa(lannoitteet, "mnuLannoitevalikoima", QStringLiteral("&Muuta valikoimaa..."), [this] {
    if (kytkennat.muutaValikoimaa) kytkennat.muutaValikoimaa();
  });
  lisaa(menuBar(), "mnuKarjanlanta", QStringLiteral("&Karjanlanta"), [] {});
  lisaa(menuBar(), "mnuKalkki", QStringLiteral("Kalkk&i"), [] {});
  lisaa(menuBar(), "mnuLajikkeet", QStringLiteral("L&ajikkeet"), [] {});
  lisaa(menuBar(), "mnuLajikeN", QStringLiteral("Lajike-&N"), [] {});
  QMenu* laskin = valikko("mnuLaskin", QStringLiteral("La&skin"));
  lisaa(laskin, "mnuNelislaskin", QStringLiteral("Nelilaskin"), [this] {
    if (kytkennat.nelilaskin) kytkennat.nelilaskin();
  });
  lisaa(laskin, "mnuRivilaskin", QStringLiteral("Rivilaskin"), [this] {
    if (kytkennat.rivilaskin) kytkennat.rivilaskin();
  });
  for (const char* nimi : {"mnuLannoitehinnat", "mnuLannoitevalikoima", "mnuKarjanlanta",
                           "mnuKalkki", "mnuLajikkeet", "mnuLajikeN"})
    komento(QLatin1String(nimi))->setEnabled(false);

  QMenu* ohje = valikko("mnuOhje", QStringLiteral("&Ohje"));
  lisaa(ohje, "mnuOhjeenKaytto", QStringLiteral("Ohjeen &käyttö"),
        [this] { NaytaOhje(this, 1010); });
  lisaa(ohje, "mnuOjelmanOhje", QStringLiteral("&Ohje"), [this] { NaytaOhje(this); });
  lisaa(ohje, "mnuAvaaKotisivut", QStringLiteral("O&hjelman kotisivut"),
        [this] { AvaaKotisivu(this); });
  erotin(ohje, QStringLiteral("mnuTietoja_0"));
  lisaa(ohje, "mnuTietoja_1", QStringLiteral("&Tietoja..."), [this] {
    frmTietoja tietoja(this);
    tietoja.exec();
  });
}

void Ohjelma::paivitaKomennot() {
  komento(QStringLiteral("mnuUusi"))->setEnabled(bool(kytkennat.uusiSuunnitelma));
  komento(QStringLiteral("mnuAvaa"))->setEnabled(bool(kytkennat.avaaSuunnitelma));
  komento(QStringLiteral("mnuNelislaskin"))->setEnabled(bool(kytkennat.nelilaskin));
  komento(QStringLiteral("mnuRivilaskin"))->setEnabled(bool(kytkennat.rivilaskin));
  komento(QStringLiteral("mnuAvaaKotisivut"))->setEnabled(!kotisivunOsoite().isEmpty());
  for (qsizetype i = 1; i < mnuTiedostonimet_.size(); ++i)
    mnuTiedostonimet_[i]->setEnabled(bool(kytkennat.avaaSuunnitelma));
  paivitaLannoitevalikko();
  aloitus_->paivitaPainikkeet();
}

void Ohjelma::paivitaLannoitevalikko() {
  // The commands edit the master catalogue; while a plan is open the plan's
  // own catalogue is in memory, and the plan window's menu serves.
  const bool suunnitelmaAuki = kytkennat.suunnitelmaAuki && kytkennat.suunnitelmaAuki();
  komento(QStringLiteral("mnuLannoitehinnat"))
      ->setEnabled(bool(kytkennat.paivitaHintoja) && !hinnatEstetty_ && !suunnitelmaAuki);
  komento(QStringLiteral("mnuLannoitevalikoima"))
      ->setEnabled(bool(kytkennat.muutaValikoimaa) && !suunnitelmaAuki);
}

void Ohjelma::asetaTausta() {
  // No picture, no background; nothing to report. Only a file is read: a
  // pipe or a device put at the name is not waited on.
  files::FileKind laji{};
  const QByteArray tavut =
      files::readRegular(gOhjelmanAsetukset.sOhjelmaKansio + QStringLiteral("tausta.bmp"),
                         kBackgroundPictureLimit, laji);
  QPixmap kuva;
  if (tavut.size() <= kBackgroundPictureLimit && kuva.loadFromData(tavut))
    mdiAlue_->setBackground(QBrush(kuva));
}

bool Ohjelma::AlustaAsetukset() {
  if (!LueAlustustiedosto(gOhjelmanAsetukset, programFolder())) return false;
  PaivitaTiedostolista();
  const QSizeF naytto = naytonKoko(this);
  RajaaIkkunanPaikka(gOhjelmanAsetukset, naytto.width(), naytto.height());
  const tOhjelmanAsetukset& a = gOhjelmanAsetukset;
  move(qRound(ui::twipsToPixels(a.vVasen, ui::Axis::X, this)),
       qRound(ui::twipsToPixels(a.vYla, ui::Axis::Y, this)));
  resize(qRound(ui::twipsToPixels(a.vLeveys, ui::Axis::X, this)),
         qRound(ui::twipsToPixels(a.vKorkeus, ui::Axis::Y, this)));
  gOhjelmanAsetukset.sVersio = ohjelmanVersio();
  // The data-file paths were set with the folder.
  asetuksetLuettu_ = true;
  return true;
}

void Ohjelma::mahduta(QSize sisalto) {
  // Whatever size was stored: a window kept small from another run, or from
  // a larger screen, would crush the window it opens.
  if (isMaximized() || isFullScreen()) return;
  const QSize alue = mdiAlue_->viewport()->size();
  const QSize lisaa(std::max(0, sisalto.width() - alue.width()),
                    std::max(0, sisalto.height() - alue.height()));
  if (lisaa.isNull()) return;
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QSize tyoalue = s->availableGeometry().size().shrunkBy(ui::frameMargins(this));
  resize((size() + lisaa).boundedTo(tyoalue));
  PidaTyoalueella(this);
}

void Ohjelma::NaytaAvausikkuna() {
  avausikkuna_ = new frmAvausikkuna;
  avausikkuna_->show();
  avausikkuna_->repaint();
}

void Ohjelma::suljeAvausikkuna() {
  delete avausikkuna_;
  avausikkuna_ = nullptr;
}

bool Ohjelma::kaynnista() {
  // Files the program folder lacks (a full disk at the first start) would
  // only be missed later, under another name. The seeding's record is not
  // saved: the next start tells its news.
  if (const QString kopioimatta = seedFailureText(programFolder(), lastSeedResult());
      !kopioimatta.isEmpty()) {
    ui::messageBox(kopioimatta, ui::Buttons::Ok, ui::Icon::Critical);
    return false;
  }
  // Told once: the record, saved once the news is told, remembers the newer
  // files put beside changed ones.
  if (const QString uutta = seedNewsText(programFolder(), lastSeedResult()); !uutta.isEmpty())
    ui::messageBox(
        uutta, ui::Buttons::Ok,
        lastSeedResult().notUpdated.isEmpty() ? ui::Icon::Information : ui::Icon::Warning);
  if (const int virhe = saveSeedRecord(programFolder())) {
    SeedResult kirjaamatta;
    kirjaamatta.notUpdated << kSeedRecordName;
    kirjaamatta.updateError = virhe;
    ui::messageBox(seedNewsText(programFolder(), kirjaamatta), ui::Buttons::Ok, ui::Icon::Warning);
  }
  gOhjelmanAsetukset.sOhjelmaKansio = programFolder();
  asetaTausta();
  if (!AlustaAsetukset()) {
    ui::messageBox(QStringLiteral("Ohjelman suoritus loppuu virheeseen."), ui::Buttons::Ok,
                   ui::Icon::Critical);
    return false;
  }
  sweepProgramFolders(programFolder(), gOhjelmanAsetukset.sVarmuuskopioKansio,
                      gViimeisetSuunnitelmat);
  komento(QStringLiteral("mnuAvaaKotisivut"))->setEnabled(!kotisivunOsoite().isEmpty());

  try {
    ui::setHourglass();
    NaytaAvausikkuna();
    const qint64 t0 = ui::tickCount();
    // The plan-wide tables are emptied to their element 0.
    planState().reset();
    AlustaNimilistat();
    AlustaTaulukot();
    if (kytkennat.lataaLannoitteet && !kytkennat.lataaLannoitteet()) {
      suljeAvausikkuna();
      ui::restorePointer();
      return false;
    }
    // Its result is not looked at: a missing variety table has shown its box.
    LueLajikkeet();
    // The hidden crop planning windows and the manure and sample
    // collections are loaded here once those parts exist.
    gSuunnitelmienPolut.clear();
    // A monotonic clock: passing midnight cannot stretch or cut the wait.
    ui::processEventsUntil(t0, avausikkunanKestoMs);
    suljeAvausikkuna();
    pubAvaaLista = TaytaSuunnitelmalista();
    msRalvonHelp = QStringLiteral("ralvo90.hlp");
    msKartanHelp = QStringLiteral("kartta.hlp");
    ui::restorePointer();
  } catch (const Error& e) {
    setCurrentError(e);
    suljeAvausikkuna();
    NaytaLevyvirhe();
    ui::restorePointer();
  }
  return true;
}

bool Ohjelma::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && pubAvaaLista) {
    pubAvaaLista = false;
    aloitus_->NaytaFrmAloitus();
  }
  const bool kasitelty = QMainWindow::event(e);
  // The stored place keeps only the corner on the screen, and the window
  // shows at the size its parts need at least, which may be more than
  // stored: the whole window is kept on the work area.
  if (e->type() == QEvent::Show) PidaTyoalueella(this);
  return kasitelty;
}

void Ohjelma::closeEvent(QCloseEvent* e) {
  if (suljettu_) {
    e->accept();
    return;
  }
  if (kytkennat.saakoSulkea && !kytkennat.saakoSulkea()) {
    e->ignore();
    return;
  }
  suljettu_ = true;
  // Every other window first: the plan window closes its plan as it goes.
  mdiAlue_->closeAllSubWindows();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible() && w != ui::helpWindow()) w->close();
  TallennaAlustustiedosto();
  ui::closeHelp();
  e->accept();
}

void Ohjelma::TallennaAlustustiedosto() {
  if (!asetuksetLuettu_) return;
  // A minimized or maximized window keeps its normal place for next time.
  const QRect g = isMinimized() || isMaximized() ? normalGeometry() : QRect(pos(), size());
  // A failed write leaves the previous file whole.
  if (!KirjoitaAlustustiedosto(
          gOhjelmanAsetukset.sOhjelmaKansio, ui::pixelsToTwips(g.top(), ui::Axis::Y, this),
          ui::pixelsToTwips(g.left(), ui::Axis::X, this),
          ui::pixelsToTwips(g.height(), ui::Axis::Y, this),
          ui::pixelsToTwips(g.width(), ui::Axis::X, this), gViimeisetSuunnitelmat))
    ui::warning(QStringLiteral("Ohjelman asetustiedostoa \"RALVO2.INI\" ei voitu tallentaa "
                               "kansioon ") +
                gOhjelmanAsetukset.sOhjelmaKansio + QStringLiteral(". ") +
                currentError().description);
}

void Ohjelma::PaivitaTiedostolista() {
  for (qsizetype i = mnuTiedostonimet_.size() - 1; i >= 1; --i) delete mnuTiedostonimet_.takeAt(i);
  for (qsizetype i = 0; i < gViimeisetSuunnitelmat.size(); ++i) {
    const int n = int(i) + 1;
    auto* a = new QAction(valikkoteksti(tiedostolistanOtsikko(n, gViimeisetSuunnitelmat[i],
                                                              gOhjelmanAsetukset.sOhjelmaKansio)),
                          this);
    a->setObjectName(QStringLiteral("mnuTiedostonimet_%1").arg(n));
    a->setEnabled(bool(kytkennat.avaaSuunnitelma));
    connect(a, &QAction::triggered, this, [this, n] { avaaViimeisin(n); });
    mnuTiedosto_->addAction(a);
    mnuTiedostonimet_ << a;
  }
}

void Ohjelma::avaaViimeisin(int i) {
  if (i < 1 || i > gViimeisetSuunnitelmat.size()) return;
  try {
    if (avaaPolusta(gViimeisetSuunnitelmat[i - 1]) == Avaus::Puuttuu) PoistaTiedostolistalta(i);
  } catch (const std::exception& e) {
    // The handler ends, told.
    ui::Application::tellCaught(this, e);
  }
}

Ohjelma::Avaus Ohjelma::avaaPolusta(const QString& polku) {
  // The file check passes over a folder without a word.
  if (QFileInfo(polku).isDir()) {
    IlmoitaEiSuunnitelmaa(polku);
    return Avaus::EiAvattu;
  }
  if (!TiedostoLoytyy(polku, true)) return Avaus::Puuttuu;
  if (polku.right(3).toUpper() != QLatin1String("S90")) {
    ui::messageBox(QStringLiteral("Tiedosto ei ole tämän ohjelmaversion käyttämää tyyppiä."),
                   ui::Buttons::Ok, ui::Icon::Information);
    return Avaus::EiAvattu;
  }
  if (!kytkennat.avaaSuunnitelma) return Avaus::EiAvattu;
  const bool naytettiin = aloitus_->naytetaanko();
  if (naytettiin) aloitus_->piilota();
  if (kytkennat.avaaSuunnitelma(polku)) return Avaus::Avattu;
  if (naytettiin) aloitus_->NaytaFrmAloitus();
  return Avaus::EiAvattu;
}

void Ohjelma::uusiTaiAvaa(const std::function<bool()>& toiminto) {
  if (!toiminto) return;
  const bool naytettiin = aloitus_->naytetaanko();
  if (naytettiin) aloitus_->piilota();
  if (toiminto()) return;
  if (naytettiin && !aloitus_->naytetaanko()) aloitus_->NaytaFrmAloitus();
}

void Ohjelma::naytaLista() {
  if (!aloitus_->naytetaanko()) {
    aloitus_->NaytaFrmAloitus();
    return;
  }
  KeskitaLomakkeeseen(mdiAlue_->viewport(), aloitus_->ikkuna());
  aloitus_->setFocus();
}

bool TaytaSuunnitelmalista() {
  Ohjelma* o = Ohjelma::nykyinen();
  return o && o->aloitus()->TaytaSuunnitelmalista();
}

}  // namespace ralvo
