// SPDX-License-Identifier: MIT
// The engine's and runtime's error numbers with their Finnish descriptions,
// raised as ralvo::Error.
#include "platform/db/DbError.h"

namespace ralvo::db {

// The switch picks a fixed text for the number, and the argument then takes the place of the bar.
// With kTableExists and "Osat" the result is "Taulukko 'Osat' on jo olemassa." A text without a
// bar drops the argument, and an empty argument leaves empty quotes.
QString errorDescription(int number, const QString& arg) {
  const char* text = nullptr;
  switch (number) {
    case kOverflow:
      text = "Ylivuoto";
      break;
    case kNotANumber:
      text = "Virheellinen luku";
      break;
    case kNotAFile:
      text = "Nimellä '|' on jotain muuta kuin tiedosto.";
      break;
    case kTypeMismatch:
      text = "Tyyppiristiriita";
      break;
    case kInvalidUseOfNull:
      text = "Virheellinen Null-arvon käyttö";
      break;
    case kReservedError:
      text = "Tietokantavirhe: |";
      break;
    case kTableExists:
      text = "Taulukko '|' on jo olemassa.";
      break;
    case kUpdateWithoutEdit:
      text = "Päivitys tai peruutus ilman lisäystä tai muokkausta.";
      break;
    case kNoCurrentRecord:
      text = "Ei nykyistä tietuetta.";
      break;
    case kDuplicateKey:
      text =
          "Muutoksia ei voitu tehdä, koska indeksiin tai perusavaimeen tulisi kaksi samaa arvoa.";
      break;
    case kFileNotFound:
      text = "Tiedostoa '|' ei löydy.";
      break;
    case kDiskFull:
      text = "Levyllä ei ole tarpeeksi tilaa.";
      break;
    case kReadOnly:
      text = "Päivitys ei onnistu. Tietokanta tai objekti on vain luku -tilassa.";
      break;
    case kDiskError:
      text = "Levy- tai verkkovirhe.";
      break;
    case kFileInUse:
      text = "Tiedostoa '|' ei voi käyttää, koska se on jo käytössä.";
      break;
    case kCorrupt:
      text = "Tietokantaa '|' ei voi avata. Tiedosto voi olla vioittunut.";
      break;
    case kCannotOpen:
      text = "Tiedostoa '|' ei voi avata.";
      break;
    case kTooFewParameters:
      text = "Liian vähän parametreja: |";
      break;
    case kSyntaxError:
      text = "Syntaksivirhe kyselyssä: |";
      break;
    case kNoSuchTable:
      text = "Syöttötaulukkoa tai kyselyä '|' ei löydy.";
      break;
    case kFieldTooSmall:
      text = "Kenttä '|' on liian pieni lisättäville tiedoille.";
      break;
    case kFieldNotUpdatable:
      text = "Kenttää '|' ei voi päivittää.";
      break;
    case kRecordDeleted:
      text = "Tietue on poistettu.";
      break;
    case kFieldDefinedTwice:
      text = "Kenttää '|' ei voi määrittää useammin kuin kerran.";
      break;
    // The argument need not be a table's name: the whole-file operations pass the database's path
    // here.
    case kTableLocked:
      text = "Taulukkoa '|' ei voi lukita, koska toinen käyttäjä käyttää sitä.";
      break;
    // Callers in Maintenance.cpp pass the bare file name here, without its folder.
    case kPlanLocked:
      text = "Tiedostoa '|' ei voi lukita, koska toinen ohjelma käyttää sitä.";
      break;
    case kItemNotFound:
      text = "Kohdetta '|' ei löydy tästä kokoelmasta.";
      break;
    case kIndexExists:
      text = "Indeksi '|' on jo olemassa.";
      break;
    case kRequiredNull:
      text = "Kenttä '|' ei voi sisältää Null-arvoa.";
      break;
    case kZeroLength:
      text = "Kenttä '|' ei voi olla tyhjä merkkijono.";
      break;
    case kNotADatabase:
      text = "Tunnistamaton tietokantamuoto '|'.";
      break;
    case kNotAnIndex:
      text = "'|' ei ole tämän taulukon indeksi.";
      break;
    case kNoCurrentIndex:
      text = "Toiminto ei ole sallittu ilman nykyistä indeksiä.";
      break;
    case kNotABookmark:
      text = "Kirjanmerkki ei kelpaa.";
      break;
    case kPrimaryExists:
      text = "Perusavain on jo olemassa.";
      break;
    case kNotSupported:
      text = "Toimintoa ei tueta tämäntyyppisessä objektissa.";
      break;
    case kObjectClosed:
      text = "Objekti ei kelpaa tai sitä ei ole enää asetettu.";
      break;
    // The parameter is a plain int, so a compiler does not warn of an enumerator without a case;
    // it ends up here with the general text. This branch also keeps text from staying null.
    default:
      text = "Sovelluksen määrittämä tai objektin määrittämä virhe";
      break;
  }
  // The literals hold letters outside ASCII, such as ä and ö, so they must be decoded as UTF-8;
  // reading them as Latin-1 would garble them.
  QString s = QString::fromUtf8(text);
  // Replaces bars of the text only: one inside the argument, as in a file name, is kept as it is.
  s.replace(QLatin1Char('|'), arg);
  return s;
}

// The description is taken as finished: no bar in it is replaced.
void raiseText(int number, const QString& description) {
  Error e(number, description);
  // Recorded before the throw, as nothing after it runs; a handler that catches the error finds it
  // already set as the current one.
  setCurrentError(e);
  throw e;
}

void raise(int number, const QString& arg) {
  // Going through raiseText keeps the recording and the throw in one place. For kFileNotFound and
  // "a.db" it passes on 3024 and "Tiedostoa 'a.db' ei löydy."
  raiseText(number, errorDescription(number, arg));
}

}  // namespace ralvo::db
