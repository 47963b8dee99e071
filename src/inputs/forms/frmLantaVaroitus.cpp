// SPDX-License-Identifier: MIT
#include "inputs/forms/frmLantaVaroitus.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"

namespace ralvo {

// Shows a modal reminder made of six wrapped paragraphs and one closing button. The constructor
// builds the whole window, and the static entry point creates it on the stack, sizes it, centres
// it and runs it. It is gone when the call returns, and no answer is passed back to the caller.
frmLantaVaroitus::frmLantaVaroitus(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmLantaVaroitus"));
  setWindowTitle(QStringLiteral("Tarkista"));
  annaOhjelmanKuvake(this);
  auto* asettelu = new QVBoxLayout(this);
  const QString tekstit[] = {
      QStringLiteral("Tarkista lannan ravinnepitoisuudet"),
      QStringLiteral("Jos siirrät lannan tiedot vuodesta toiseen edellisen vuoden "
                     "suunnitelmasta, niin lannan ravinnepitoisuudet voivat olla usean vuoden "
                     "takaisia. "),
      QStringLiteral("Jos olet käyttänyt oman tilan karjanlannan analyysiä ja siirryt sitten "
                     "käyttämään valmiita lantanimikkeitä, on mahdollista, että valmiiden "
                     "lantanimikkeiden tiedot ovat vanhentuneita eivätkä vastaa "
                     "ympäristötukioppaan ravinnepitoisuuksia. "),
      QStringLiteral("Tarkista lannan ravinnepitoisuuksien oikeellisuus ennen kuin käytät lantaa "
                     "suunnitelmassa. Oikeat pitoisuudet näet avaamalla valikosta "
                     "\"Karjanlanta\" karjanlantaikkunan ja sieltä \"Ohje\". "),
      QStringLiteral("Tarkista myös, että käyttämäsi lannan P:n hyväksikäyttö on uusien "
                     "säännösten mukainen 85%."),
      QStringLiteral("ÄLÄ JÄTÄ TÄTÄ TEKEMÄTTÄ")};
  // The running number becomes part of the object name, and the bold pass below picks the first
  // and last paragraphs by those names. Adding or moving a paragraph means changing the names
  // there too.
  int i = 0;
  for (const QString& t : tekstit) {
    auto* l = new QLabel(t, this);
    l->setObjectName(QStringLiteral("lblTeksti_%1").arg(i++));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    asettelu->addWidget(l);
  }
  QFont f = font();
  f.setBold(true);
  for (QLabel* l : findChildren<QLabel*>()) {
    if (l->objectName() == QLatin1String("lblTeksti_0") ||
        l->objectName() == QLatin1String("lblTeksti_5"))
      l->setFont(f);
  }
  QPushButton* cmdSulje = uusiPainike(this, "cmdSulje", QStringLiteral("Sulje"));
  cmdSulje->setDefault(true);
  asettelu->addWidget(cmdSulje, 0, Qt::AlignHCenter);
  connect(cmdSulje, &QPushButton::clicked, this, &QDialog::accept);
  // Only the width is fixed. The height is left to follow from how the paragraphs wrap at this
  // width.
  setFixedWidth(twipsToPx(6500));
}

void frmLantaVaroitus::NaytaVaroitus() {
  frmLantaVaroitus d(Ohjelma::nykyinen());
  // Sizing comes before centring, so that the centring works with the final size.
  d.adjustSize();
  KeskitaLomake(&d);
  d.exec();
}

}  // namespace ralvo
