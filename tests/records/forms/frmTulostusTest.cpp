// SPDX-License-Identifier: MIT
// The print window: what choosing a report enables, its refusals, and each
// report run from the plan window's print command to the printer (a PDF).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "app/PlanWindowCommands.h"
#include "app/TulostusHooks.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/tLannoite.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/basLANLOMAKE.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/report/Job.h"
#include "platform/report/Painter.h"
#include "platform/report/forms/PrintService.h"
#include "platform/report/forms/ReportPreview.h"
#include "platform/ui/Shell.h"
#include "records/Lomake102bKytkenta.h"
#include "records/forms/frmTulostus.h"
#include "support/MessageScript.h"
#include "support/ReportPlan.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

namespace {

using ralvo::frmTulostus;
using ralvo::test::ReportPlan;

// Printer runs go to numbered PDF files of the folder; their texts are kept.
class TulostusTulostin {
 public:
  explicit TulostusTulostin(QString kansio) : kansio_(std::move(kansio)) {
    ralvo::report::setPrinterOutput([this](const ralvo::report::Document& doc, const QString&) {
      const QString pdf = kansio_ + QStringLiteral("/tuloste%1.pdf").arg(tekstit.size());
      ralvo::report::writePdf(doc, pdf);
      tekstit << ralvo::test::pdfLayoutText(pdf).simplified();
      return ralvo::report::Result{};
    });
  }
  ~TulostusTulostin() { ralvo::report::setPrinterOutput(nullptr); }
  TulostusTulostin(const TulostusTulostin&) = delete;
  TulostusTulostin& operator=(const TulostusTulostin&) = delete;

  QStringList tekstit;

 private:
  QString kansio_;
};

frmTulostus* tulostusikkuna(QWidget* d) {
  auto* w = dynamic_cast<frmTulostus*>(d);
  EXPECT_NE(w, nullptr);
  return w;
}

// A window on no open plan, the crop groups given planned parcels.
struct TulostusIlmanSuunnitelmaa : ::testing::Test {
  void SetUp() override { ralvo::asetaOhjelmakansio(ralvo::gOhjelmanAsetukset, folder.path()); }
  ralvo::test::TempProgramFolder folder;
};

// The plan window on the report fixture plan, its print command set.
class TulostusKomento : public ralvo::test::PlanWindowFixture {
 protected:
  void SetUp() override {
    PlanWindowFixture::SetUp();
    ASSERT_TRUE(QFile::remove(polku));
    ASSERT_TRUE(QFile::copy(plan.path(), polku));
    ralvo::kytkeSuunnitelmanKomennot();
    ralvo::kytkeTulostus();
    ASSERT_TRUE(ralvo::frmLannoitus::VanhaLannoituslomake(polku));
  }
  // Opens the print window through the plan window's button and runs the
  // action in it; the window is closed afterwards.
  void tulostusikkunassa(const std::function<void(frmTulostus&)>& toimi) {
    ralvo::test::onNextModal([&](QWidget* d) {
      if (frmTulostus* w = tulostusikkuna(d)) toimi(*w);
      ralvo::test::click(d, QStringLiteral("Peruuta"));
    });
    ikkuna()->findChild<QPushButton*>(QStringLiteral("cmdPainike_2"))->click();
  }
  void valitseListalta(const QStringList& alut) {
    QListWidget* l = ikkuna()->lista();
    for (int i = 0; i < l->count(); ++i) {
      bool valittu = false;
      for (const QString& a : alut) valittu = valittu || l->item(i)->text().contains(a);
      l->item(i)->setSelected(valittu);
    }
  }

  ReportPlan plan;
};

void tulostaPainikkeella(frmTulostus& w, int kohde = frmTulostus::kTulostin) {
  w.cmdTulosta[std::size_t(kohde)]->click();
}

}  // namespace

TEST_F(TulostusIlmanSuunnitelmaa, OpeningDisablesCropPlansWithoutPlannedParcels) {
  struct Case {
    std::vector<int> ryhmat;  // crop groups with a planned parcel
    std::vector<int> kaytossa;
    std::vector<int> pois;
  } cases[] = {
      {{}, {4, 5, 6, 22}, {0, 1, 2, 20, 3}},
      {{0}, {0, 3}, {1, 2, 20}},
      {{1, 3}, {1, 20, 3}, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ryhmat.size());
    ralvo::gYhteenvedot.reset();
    for (int r : c.ryhmat) {
      if (r == 0) ralvo::gViljaYhteenvedot.resize(2);
      if (r == 1) ralvo::gNurmiYhteenvedot.resize(2);
      if (r == 2) ralvo::gMuutYhteenvedot.resize(2);
      if (r == 3) ralvo::gMarjaYhteenvedot.resize(2);
    }
    frmTulostus w(QStringLiteral("x.s90"));
    w.alusta();
    for (int o : c.kaytossa)
      EXPECT_TRUE(w.optTulostettavatLohkot[std::size_t(o)]->isEnabled()) << o;
    for (int o : c.pois) EXPECT_FALSE(w.optTulostettavatLohkot[std::size_t(o)]->isEnabled()) << o;
    EXPECT_EQ(w.valinnat().optio, -1);
    EXPECT_TRUE(w.optPyoristys[0]->isChecked());
    EXPECT_FALSE(w.optPyoristys[0]->isEnabled());
    EXPECT_TRUE(w.optTasePlus->isChecked());
    for (QRadioButton* p : w.optMistaTase) EXPECT_FALSE(p->isChecked());
    EXPECT_TRUE(w.chkLannoitusmuistiinpano->isEnabled());
    EXPECT_TRUE(w.chkMyosPTase->isEnabled());
    EXPECT_FALSE(w.chkLyhytRpt->isEnabled());
    EXPECT_FALSE(w.chkVainValitut->isEnabled());
    EXPECT_FALSE(w.cmdValitse->isEnabled());
    EXPECT_EQ(w.cmbMiltaKerralta->currentText(), QStringLiteral("1"));
  }
}

TEST_F(TulostusIlmanSuunnitelmaa, OptionsSetTheirSwitchesAndVariantsClearEachOther) {
  frmTulostus w(QStringLiteral("x.s90"));
  w.alusta();
  w.valitseOptio(3);
  EXPECT_TRUE(w.optPyoristys[2]->isEnabled());
  w.optPyoristys[2]->click();
  w.valitseOptio(0);
  for (QRadioButton* p : w.optPyoristys) {
    EXPECT_FALSE(p->isEnabled());
    EXPECT_FALSE(p->isChecked());
  }
  EXPECT_TRUE(w.chkLyhytRpt->isEnabled());
  EXPECT_TRUE(w.cmdValitse->isEnabled());
  w.chkVainValitut->setChecked(true);
  w.valitseOptio(3);
  EXPECT_TRUE(w.optPyoristys[0]->isChecked());
  EXPECT_FALSE(w.chkVainValitut->isChecked());
  EXPECT_FALSE(w.chkLyhytRpt->isEnabled());

  w.valitseOptio(16);
  EXPECT_TRUE(w.chkVainValitut->isEnabled());
  EXPECT_FALSE(w.cmdValitse->isEnabled());
  w.valitseOptio(13);
  EXPECT_TRUE(w.optMistaTase[3]->isEnabled());
  EXPECT_FALSE(w.chkMyosPTase->isEnabled());
  EXPECT_FALSE(w.optTasePlus->isEnabled());

  w.valitseOptio(20);
  w.chkLyhytRpt->click();
  w.chkVainKerralta->click();
  EXPECT_FALSE(w.chkLyhytRpt->isChecked());
  w.chkLannoitusmuistiinpano->click();
  EXPECT_FALSE(w.chkVainKerralta->isChecked());
  EXPECT_TRUE(w.chkLannoitusmuistiinpano->isChecked());
}

// "Tulosta" shows the print picture and "Esikatsele" the preview picture
// (the desktop theme's, else the shipped ones), not a floppy disk.
TEST_F(TulostusIlmanSuunnitelmaa, ThePrintButtonsShowPrintPictures) {
  frmTulostus w(QStringLiteral("x.s90"));
  const auto kuva = [](const QIcon& i) { return i.pixmap(16, 16).toImage(); };
  EXPECT_EQ(kuva(w.cmdTulosta[1]->icon()),
            kuva(ralvo::painikkeenKuvake(ralvo::Painikekuva::Tulosta)));
  EXPECT_EQ(kuva(w.cmdTulosta[0]->icon()),
            kuva(ralvo::painikkeenKuvake(ralvo::Painikekuva::Esikatsele)));
  EXPECT_NE(kuva(w.cmdTulosta[1]->icon()),
            kuva(ralvo::painikkeenKuvake(ralvo::Painikekuva::Tallenna)));
}

TEST_F(TulostusIlmanSuunnitelmaa, ActivationResetsEmptyLinesAndFirstFocusesClose) {
  frmTulostus w(QStringLiteral("x.s90"));
  w.show();
  w.cmdTyhjiaRiveja->setCurrentIndex(6);
  QEvent aktivointi(QEvent::WindowActivate);
  QApplication::sendEvent(&w, &aktivointi);
  EXPECT_EQ(w.cmdTyhjiaRiveja->currentText(), QStringLiteral("1 "));
  EXPECT_EQ(w.cmdTyhjiaRiveja->count(), 10);
  EXPECT_EQ(w.cmdTyhjiaRiveja->itemText(9), QStringLiteral("10 "));
  EXPECT_EQ(w.focusWidget(), w.Peruuta);
  w.cmdTyhjiaRiveja->setCurrentIndex(3);
  w.cmdOhje->setFocus();
  QApplication::sendEvent(&w, &aktivointi);
  EXPECT_EQ(w.cmdTyhjiaRiveja->currentText(), QStringLiteral("1 "));
  EXPECT_EQ(w.focusWidget(), w.cmdOhje);
}

TEST_F(TulostusIlmanSuunnitelmaa, NoReportOrNoBasisIsRefusedAndNothingPrinted) {
  TulostusTulostin tulostin(folder.path());
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  frmTulostus w(QStringLiteral("x.s90"));
  w.alusta();
  tulostaPainikkeella(w);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Valitse mitä tulostetaan."));
  EXPECT_EQ(boxes.shown().back().icon, ralvo::ui::Icon::None);
  w.valitseOptio(13);
  tulostaPainikkeella(w, frmTulostus::kEsikatselu);
  ASSERT_EQ(boxes.count(), 2);
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Valitse taseen laskentaperuste."));
  EXPECT_EQ(boxes.shown().back().icon, ralvo::ui::Icon::Information);
  EXPECT_TRUE(tulostin.tekstit.isEmpty());
}

TEST_F(TulostusIlmanSuunnitelmaa, AreaAidFormOnlyThroughItsHook) {
  {
    frmTulostus w(QStringLiteral("x.s90"));
    EXPECT_FALSE(w.cmdTayta102b->isEnabled());
    EXPECT_FALSE(w.optTulostettavatLohkot[9]->isEnabled());
  }
  QString avattu;
  ralvo::lomake102bKytkenta().tayta102b = [&](QWidget*, const QString& p) { avattu = p; };
  ralvo::gSuunnitelmaikkuna.pubDBPolku = QStringLiteral("/tmp/koe.s90");
  frmTulostus w(QStringLiteral("/tmp/koe.s90"));
  EXPECT_TRUE(w.optTulostettavatLohkot[9]->isEnabled());
  w.cmdTayta102b->click();
  ralvo::lomake102bKytkenta().tayta102b = nullptr;
  EXPECT_EQ(avattu, QStringLiteral("/tmp/koe.s90"));
  EXPECT_EQ(w.valinnat().optio, 9);
}

TEST_F(TulostusIlmanSuunnitelmaa, BrowserOpensOnlyAWebAddress) {
  struct Case {
    const char* kotisivu;
    const char* avattu;  // "" none
  } cases[] = {
      {"https://ralvo.example/", "https://ralvo.example/"},
      {"www.ralvo.example", "http://www.ralvo.example"},
      {"/usr/bin/xterm", ""},
      {"file:///etc/passwd", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kotisivu);
    QFile f(folder.file(QStringLiteral("myyja.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("Ralvo-tuki\n\n\n\n\n");
    f.write(c.kotisivu);
    f.close();
    QStringList avatut;
    const auto vanha = ralvo::ui::setUrlLauncher([&](const QUrl& u) {
      avatut << u.toString();
      return true;
    });
    frmTulostus w(QStringLiteral("x.s90"));
    EXPECT_EQ(w.lblKotisivu->text(), QLatin1String(c.kotisivu));
    w.cmdAvaaSelain->click();
    ralvo::ui::setUrlLauncher(vanha);
    EXPECT_EQ(avatut.join(u'|'), QLatin1String(c.avattu));
  }
}

TEST_F(TulostusKomento, PrintCommandIsEnabledOnlyWhenSet) {
  EXPECT_TRUE(ikkuna()->findChild<QPushButton*>(QStringLiteral("cmdPainike_2"))->isEnabled());
  EXPECT_TRUE(ikkuna()->valikko(QStringLiteral("mnuTulosta"))->isEnabled());
  EXPECT_FALSE(ralvo::frmLannoitus::kytkennat().komennot.isEmpty());
  ralvo::frmLannoitus::kytkennat().komennot.remove(QStringLiteral("cmdPainike_2"));
  EXPECT_FALSE(ralvo::frmLannoitus::komentoKaytossa(QStringLiteral("cmdPainike_2")));
}

// Every report but the area-aid form, and every crop-plan variant, pressed
// "Tulosta" in the window the plan window opens.
TEST_F(TulostusKomento, EveryReportPrintsItsKeyText) {
  TulostusTulostin tulostin(plan.folder());
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  using Asetus = std::function<void(frmTulostus&)>;
  const Asetus ei = [](frmTulostus&) {};
  const auto tick = [](QCheckBox* frmTulostus::*c) {
    return [c](frmTulostus& w) { (w.*c)->click(); };
  };
  const auto kerralta = [](int kerta) {
    return [kerta](frmTulostus& w) {
      w.chkVainKerralta->click();
      w.cmbMiltaKerralta->setCurrentIndex(kerta - 1);
    };
  };
  struct Case {
    int optio;
    Asetus aseta;
    QStringList avaimet;
    QStringList eiMukana;
  } cases[] = {
      {0,
       ei,
       {"Lannoitussuunnitelma, viljat ja rypsi", "Ölkkylä", ReportPlan::kMuistio},
       {"Hakamaa"}},
      {0, tick(&frmTulostus::chkMuistilappu), {"Ölkkylä"}, {ReportPlan::kMuistio}},
      {0, tick(&frmTulostus::chkLyhytRpt), {"Lannoitussuunnitelma, lyhyt, viljat ja rypsi"}, {}},
      {0, kerralta(2), {"2. lannoituskerta", ReportPlan::kLannosKevat2}, {ReportPlan::kLannosSyys}},
      {0,
       tick(&frmTulostus::chkLannoitusmuistiinpano),
       {"Lannoitusmuistiinpano, viljat ja rypsi"},
       {}},
      {1, ei, {"Lannoitussuunnitelma, nurmet", "Ojitus kesällä"}, {"Ölkkylä"}},
      {1, tick(&frmTulostus::chkLyhytRpt), {"Hakamaa", "Ojitus kesällä"}, {"Ölkkylä"}},
      {1, kerralta(3), {"3. lannoituskerta", ReportPlan::kLisaNurmi3}, {ReportPlan::kLisaNurmi2}},
      {1,
       tick(&frmTulostus::chkLannoitusmuistiinpano),
       {"Hakamaa", "__________"},
       {"Ojitus kesällä"}},
      {2, ei, {"Lannoitussuunnitelma, muut kasvit", "Perunamaa"}, {"Ölkkylä"}},
      {2, tick(&frmTulostus::chkLyhytRpt), {"Perunamaa", ReportPlan::kLannosPeruna}, {"Hakamaa"}},
      {2, kerralta(2), {"Perunamaa", ReportPlan::kLannosPeruna2}, {ReportPlan::kLannosPeruna}},
      {2, tick(&frmTulostus::chkLannoitusmuistiinpano), {"Perunamaa", "__________"}, {}},
      {20, ei, {"Lannoitussuunnitelma, marjat ja vihannekset", "Harso keväällä"}, {"Perunamaa"}},
      {20, tick(&frmTulostus::chkLyhytRpt), {"Ämmänsuo", "Harso keväällä"}, {"Perunamaa"}},
      {20, kerralta(3), {"Ämmänsuo"}, {"Marjan Y"}},
      {20, tick(&frmTulostus::chkLannoitusmuistiinpano), {"Ämmänsuo", "Päivämäärä"}, {}},
      {3, ei, {"Tilan yhteenveto", "Kaura 2,50", "Syysvehnä 4,00"}, {}},
      {4, ei, {"Lannan käyttö lohkoittain", "Sian lietelanta Kevät, multaus"}, {}},
      {5, ei, {"Kalkitussuunnitelma", "Kalkkia yhteensä 19,6 t"}, {}},
      {6, ei, {"Kirjanpito", ReportPlan::kKirjanpidonMuistio}, {}},
      {6,
       tick(&frmTulostus::chkTyhjaKirjanpito),
       {"Kylvö", "Sadonkorjuu"},
       {ReportPlan::kKirjanpidonMuistio}},
      {7, ei, {"Lohkojen viljavuustiedot", "101"}, {}},
      {8, ei, {"Ravinteet yhteensä", "** Kaikki yhteensä"}, {}},
      {10, ei, {"Lohkojen perustiedot", "Joutomaa"}, {}},
      {11, ei, {"Lannoitevalikoima", "NPK 24-3-5"}, {}},
      {12, ei, {"Karjanlantavalikoima", "Naudan lietelanta"}, {}},
      {13,
       [](frmTulostus& w) { w.optMistaTase[3]->click(); },
       {"Kaikkien ravinteiden tase", "Laskettu kirjanpitoon merkitystä taseesta."},
       {}},
      {14, ei, {"P-tase kirjanpidosta", "Hakamaa"}, {"Ölkkylä"}},
      {14,
       [](frmTulostus& w) { w.optTaseNolla->click(); },
       {"P-tase kirjanpidosta", "Ölkkylä"},
       {}},
      {15, ei, {"Satotiedot", "Säilörehu, 2. sato"}, {}},
      {16, ei, {"Kierrot", "Rypsi", "Apila"}, {"Viherkesanto"}},
      {17, ei, {"Viljelyhistoria", "Viherkesanto"}, {"Rypsi"}},
      {18, ei, {"P-tase edellisiltä vuosilta", "Perunamaa"}, {}},
      {19, ei, {"Joutomaa", "Ölkkylä"}, {}},
      {21, ei, {"Siirtyvät muistiinpanot", "Ojat perattava"}, {}},
      {22, ei, {"Lannoitteet levityskerroittain", "KAIKKI LANNOITTEET YHTEENSÄ"}, {}},
  };
  tulostusikkunassa([&](frmTulostus& w) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "option " << c.optio << " " << c.avaimet.join(u'|').toStdString());
      for (QCheckBox* b : {w.chkLyhytRpt, w.chkLannoitusmuistiinpano, w.chkVainKerralta,
                           w.chkMuistilappu, w.chkTyhjaKirjanpito}) {
        b->setEnabled(true);
        b->setChecked(false);
      }
      w.optTulostettavatLohkot[std::size_t(c.optio)]->click();
      c.aseta(w);
      const qsizetype ennen = tulostin.tekstit.size();
      tulostaPainikkeella(w);
      ASSERT_EQ(tulostin.tekstit.size(), ennen + 1) << boxes.texts().join(u'|').toStdString();
      const QString t = tulostin.tekstit.back();
      for (const QString& a : c.avaimet)
        EXPECT_TRUE(t.contains(a.simplified())) << a.toStdString() << " in " << t.toStdString();
      for (const QString& a : c.eiMukana)
        EXPECT_FALSE(t.contains(a.simplified())) << a.toStdString();
    }
  });
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

// With no printer the PDF's name is proposed from the report's title: a
// comma and a blank between words give one underscore.
TEST_F(TulostusKomento, ProposedPdfNameHasOneUnderscoreBetweenWords) {
  ralvo::report::setPrinterOutput([](const ralvo::report::Document& doc, const QString&) {
    return ralvo::report::printDocument(doc, QApplication::activeModalWidget());
  });
  ralvo::report::setPrinterProbe([] { return false; });
  QStringList ehdotetut;
  ralvo::report::setPdfFileQuestion([&](QWidget*, const QString& nimi) {
    ehdotetut << nimi;
    return QString();  // the user cancels
  });
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  tulostusikkunassa([&](frmTulostus& w) {
    for (int optio : {0, 20}) {
      w.optTulostettavatLohkot[std::size_t(optio)]->click();
      tulostaPainikkeella(w);
    }
  });
  ralvo::report::setPdfFileQuestion(nullptr);
  ralvo::report::setPrinterProbe(nullptr);
  ralvo::report::setPrinterOutput(nullptr);
  EXPECT_EQ(ehdotetut,
            (QStringList{QStringLiteral("Lannoitussuunnitelma_viljat_ja_rypsi.pdf"),
                         QStringLiteral("Lannoitussuunnitelma_marjat_ja_vihannekset.pdf")}));
}

TEST_F(TulostusKomento, CatalogueIsWrittenOncePerOpening) {
  TulostusTulostin tulostin(plan.folder());
  ASSERT_GT(ralvo::gLannoitteet.size(), 4u);
  tulostusikkunassa([&](frmTulostus& w) {
    w.valitseOptio(11);
    ralvo::gLannoitteet[4].nimi = QStringLiteral("Muutettu A");
    tulostaPainikkeella(w);
    ralvo::gLannoitteet[4].nimi = QStringLiteral("Muutettu B");
    tulostaPainikkeella(w);
  });
  ASSERT_EQ(tulostin.tekstit.size(), 2);
  for (const QString& t : tulostin.tekstit) {
    EXPECT_TRUE(t.contains(QStringLiteral("Muutettu A")));
    EXPECT_FALSE(t.contains(QStringLiteral("Muutettu B")));
  }
  EXPECT_EQ(ralvo::test::kysy(polku, QStringLiteral("SELECT TRIM(nimi) FROM LANNOITTEET WHERE "
                                                    "keyLannoitteet=4")),
            QStringLiteral("Muutettu A"));
}

TEST_F(TulostusKomento, BookkeepingWithPBalancePrintsBothAndLeavesBalanceChosen) {
  TulostusTulostin tulostin(plan.folder());
  int optio = -1;
  tulostusikkunassa([&](frmTulostus& w) {
    w.valitseOptio(6);
    w.chkMyosPTase->click();
    tulostaPainikkeella(w);
    optio = w.valinnat().optio;
    EXPECT_TRUE(w.optTasePlus->isEnabled());
  });
  EXPECT_EQ(optio, 14);
  ASSERT_EQ(tulostin.tekstit.size(), 2);
  EXPECT_TRUE(tulostin.tekstit[0].contains(ReportPlan::kKirjanpidonMuistio));
  EXPECT_TRUE(tulostin.tekstit[1].contains(QStringLiteral("P-tase kirjanpidosta")));
  EXPECT_TRUE(tulostin.tekstit[1].contains(QStringLiteral("Hakamaa")));
  EXPECT_FALSE(tulostin.tekstit[1].contains(QStringLiteral("Ölkkylä")))
      << tulostin.tekstit[1].toStdString();
}

// "Vain valitut lohkot" reads the plan window's selection; none selected
// prints every parcel.
TEST_F(TulostusKomento, OnlySelectedParcelsFollowThePlanWindowList) {
  TulostusTulostin tulostin(plan.folder());
  tulostusikkunassa([&](frmTulostus& w) {
    w.valitseOptio(0);
    w.chkVainValitut->click();
    valitseListalta({});
    tulostaPainikkeella(w);
    valitseListalta({QStringLiteral("Lähdemäki")});
    tulostaPainikkeella(w);
    w.valitseOptio(10);
    EXPECT_TRUE(w.chkVainValitut->isChecked());
    valitseListalta({QStringLiteral("Joutomaa"), QStringLiteral("Ämmänsuo")});
    tulostaPainikkeella(w);
  });
  ASSERT_EQ(tulostin.tekstit.size(), 3);
  EXPECT_TRUE(tulostin.tekstit[0].contains(QStringLiteral("Ölkkylä")));
  EXPECT_TRUE(tulostin.tekstit[0].contains(QStringLiteral("Lähdemäki")));
  EXPECT_FALSE(tulostin.tekstit[1].contains(QStringLiteral("Ölkkylä")))
      << tulostin.tekstit[1].toStdString();
  EXPECT_TRUE(tulostin.tekstit[1].contains(QStringLiteral("Lähdemäki")));
  EXPECT_TRUE(tulostin.tekstit[2].contains(QStringLiteral("Joutomaa")));
  EXPECT_TRUE(tulostin.tekstit[2].contains(QStringLiteral("Ämmänsuo")));
  EXPECT_FALSE(tulostin.tekstit[2].contains(QStringLiteral("Hakamaa")))
      << tulostin.tekstit[2].toStdString();
}

// "Valitse" offers a crop plan's own group without unplanned parcels, the
// parcel reports every group with them.
TEST_F(TulostusKomento, ChooserOffersTheOptionsCropGroups) {
  QStringList nurmet, kaikki;
  const auto kasvit = [](QStringList& kohde) {
    return [&kohde](QWidget* d) {
      auto* l = ralvo::test::control<QListWidget>(d, QStringLiteral("lstKasvilajit"));
      for (int i = 0; l && i < l->count(); ++i) kohde << l->item(i)->text();
      ralvo::test::reject(d);
    };
  };
  tulostusikkunassa([&](frmTulostus& w) {
    w.valitseOptio(1);
    ralvo::test::onNextModal(kasvit(nurmet));
    w.cmdValitse->click();
    w.valitseOptio(10);
    ralvo::test::onNextModal(kasvit(kaikki));
    w.cmdValitse->click();
  });
  ASSERT_FALSE(nurmet.isEmpty());
  EXPECT_FALSE(nurmet.join(u'|').contains(QStringLiteral("Kaura")))
      << nurmet.join(u'|').toStdString();
  EXPECT_GT(kaikki.size(), nurmet.size());
  EXPECT_TRUE(kaikki.contains(QStringLiteral("ruokaperuna "))) << kaikki.join(u'|').toStdString();
  EXPECT_TRUE(kaikki.contains(QStringLiteral("ei suunniteltu")));
}

TEST_F(TulostusKomento, PreviewIsTitledAndMaximisedAndItsCloseResetsEmptyLines) {
  ralvo::report::installReportOutputs();
  QWidget* esikatselu = nullptr;
  QString tyhjiaJalkeen;
  tulostusikkunassa([&](frmTulostus& w) {
    w.valitseOptio(0);
    w.cmdTyhjiaRiveja->setCurrentIndex(4);
    tulostaPainikkeella(w, frmTulostus::kEsikatselu);
    for (QWidget* t : QApplication::topLevelWidgets()) {
      if (t->isVisible() && t->windowTitle() == QStringLiteral("Ralvo - esikatselu"))
        esikatselu = t;
    }
    ASSERT_NE(esikatselu, nullptr);
    EXPECT_TRUE(esikatselu->isMaximized());
    QPointer<QWidget> suljettu = esikatselu;
    esikatselu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(suljettu.isNull());
    tyhjiaJalkeen = w.cmdTyhjiaRiveja->currentText();
  });
  ralvo::report::setPreviewOutput(nullptr);
  ralvo::report::setPrinterOutput(nullptr);
  EXPECT_EQ(tyhjiaJalkeen, QStringLiteral("1 "));
}

// Rotations limited to chosen basic parcels and years; a cancelled choice
// prints nothing.
TEST_F(TulostusKomento, RotationsPrintTheChosenBasicParcelsAndYears) {
  TulostusTulostin tulostin(plan.folder());
  tulostusikkunassa([&](frmTulostus& w) {
    w.valitseOptio(16);
    w.chkVainValitut->click();
    ralvo::test::onNextModal([](QWidget* d) {
      auto* l = ralvo::test::control<QListWidget>(d, QStringLiteral("lstLohkot"));
      for (int i = 0; l && i < l->count(); ++i) {
        const QString t = l->item(i)->text();
        l->item(i)->setSelected(t.startsWith(QStringLiteral("Perunamaa")) ||
                                t.startsWith(QStringLiteral("Joutomaa")));
      }
      for (const char* c : {"cmbAloitusVuodet", "cmbLopetusVuodet"})
        ralvo::test::control<QComboBox>(d, QLatin1String(c))
            ->setCurrentText(QStringLiteral("2004"));
      ralvo::test::click(d, QStringLiteral("cmdHyvaksy"));
    });
    tulostaPainikkeella(w);
    ralvo::test::onNextModal(
        [](QWidget* d) { ralvo::test::click(d, QStringLiteral("cmdPeruuta")); });
    tulostaPainikkeella(w);
  });
  ASSERT_EQ(tulostin.tekstit.size(), 1);
  const QString& t = tulostin.tekstit[0];
  for (const char* s : {"Ruokaperuna", "Kesanto"}) EXPECT_TRUE(t.contains(QLatin1String(s))) << s;
  for (const char* s : {"Ohra", "Apila", "Kaura", "Rypsi"})
    EXPECT_FALSE(t.contains(QLatin1String(s))) << s;
}

TEST_F(TulostusIlmanSuunnitelmaa, MissingTemplateIsReportedUnderTheRun) {
  TulostusTulostin tulostin(folder.path());
  ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("kalkR90.rpt"))));
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  frmTulostus w(QStringLiteral("x.s90"));
  w.valitseOptio(5);
  tulostaPainikkeella(w);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("'Tulosta raportti'")))
      << boxes.lastText().toStdString();
  EXPECT_TRUE(tulostin.tekstit.isEmpty());
  EXPECT_TRUE(w.optTulostettavatLohkot[5]->isChecked());
}
