// SPDX-License-Identifier: MIT
#include "inputs/forms/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "inputs/Liming.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"

namespace ralvo {

// The parent owns the label and deletes it. Without the fixed format Qt guesses it from the text
// and could draw tags as markup.
QLabel* nimettyLeima(QWidget* vanhempi, const QString& nimi, const QString& teksti) {
  auto* l = new QLabel(teksti, vanhempi);
  l->setObjectName(nimi);
  l->setTextFormat(Qt::PlainText);
  return l;
}

QLineEdit* nimettyKentta(QWidget* vanhempi, const QString& nimi) {
  auto* e = new QLineEdit(vanhempi);
  e->setObjectName(nimi);
  return e;
}

bool vaihdaNaytteeseen(tKalkinNaytetiedot& d, QLabel* numero, const QString& etuliite,
                       const QString& otsikko) {
  try {
    int naytteita = 0;
    const auto seuraava = vaihdaNayte(d.nayteNro, naytteita);
    if (!seuraava) return false;
    // d changes only once a sample has been read, so after a false result both d and the label are
    // as before. The label is built from the new d and must come after this.
    d = *seuraava;
    numero->setText(etuliite + QString::number(d.nayteNro) + u'/' + QString::number(naytteita));
    return true;
  } catch (const Error& e) {
    NaytaVirhe(otsikko, e.description(), e.number());
    return false;
  }
}

void kaksiSarakettaJaPainikkeet(QWidget* ikkuna, QLayout* vasen, QLayout* oikea,
                                QPushButton* vasemmalla,
                                std::initializer_list<QPushButton*> oikealla) {
  auto* ylaosa = new QHBoxLayout;
  ylaosa->addLayout(vasen);
  ylaosa->addLayout(oikea);
  auto* alaosa = new QHBoxLayout;
  alaosa->addWidget(vasemmalla);
  alaosa->addStretch();
  for (QPushButton* p : oikealla) alaosa->addWidget(p);
  // Gives the window its layout, so the window must not have one yet. The stretch added above
  // keeps the first button left and pushes the others right, in list order.
  auto* asettelu = new QVBoxLayout(ikkuna);
  asettelu->addLayout(ylaosa);
  asettelu->addLayout(alaosa);
}

}  // namespace ralvo
