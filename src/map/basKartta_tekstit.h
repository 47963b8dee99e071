// SPDX-License-Identifier: MIT
#pragma once
// Texts on the map: adding, changing, moving, rotating, deleting and
// formatting one text of the topic layers, and finding the text under a
// click. Every routine that picks a text opens the map in work slot 1 and
// leaves it; each returns the key of the text it changed, or "".
//
// The dialogs they ask (the wording, the format) are reached through
// TekstienKysymykset, which the map window implements and tests script.

#include <QString>
#include <QStringList>
#include <functional>

namespace ralvo {

namespace cad {
class CadCanvas;
}
struct tTekstityyli;

// The topic layers in their order: the first ticked topic wins a click.
QStringList Tekstiaiheet();
// Map texts are at most this long (the TEXT field of a map).
inline constexpr int kKartanTekstinPituus = 40;
// Whether the map's code page holds the character: any other would be
// stored as "?".
bool KelpaakoKarttatekstiin(QChar merkki);

class TekstienKysymykset {
 public:
  virtual ~TekstienKysymykset() = default;
  // The text dialog: true with the trimmed wording (at most maxPituus).
  virtual bool PyydaTeksti(QString& teksti, int maxPituus, const QString& opaste,
                           const QString& vanhaTeksti, const QString& otsikko) = 0;
  // The format dialog for one text, filled with the style, the text's own
  // colour and its nearest size; true when accepted, with the colour and
  // the height in metres chosen.
  virtual bool MuotoileTekstia(tTekstityyli& tyyli) = 0;
};

// The rotation bar: its tag (the key of the text it rotates) and its value.
struct Kiertopalkki {
  std::function<void(const QString& avain)> asetaAvain;
  std::function<void(int arvo)> asetaArvo;
};

using Opasteteksti = std::function<void(const QString&)>;

// tekstilaatikko: the window's text box; asked with the dialog when empty
// and emptied again afterwards.
QString LisaaTeksti(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                    bool& peruttu, QString& tekstilaatikko, TekstienKysymykset& kysymykset,
                    const QString& tyyli = {}, const Opasteteksti& opaste = {});
QString MuutaTekstia(const QString& taulu, const QStringList& kerrokset, cad::CadCanvas& kartta,
                     bool& peruttu, TekstienKysymykset& kysymykset,
                     const Opasteteksti& opaste = {});
QString SiirraTekstia(const QString& taulu, const QStringList& kerrokset, cad::CadCanvas& kartta,
                      bool& peruttu, const Opasteteksti& opaste = {});
// yksi: true on entry when the command runs once; true on return when it
// is to stop.
QString KierraTekstia(const QString& taulu, const QStringList& kerrokset, cad::CadCanvas& kartta,
                      bool& yksi, const Kiertopalkki& palkki, const Opasteteksti& opaste = {});
// poistettu, when given, gets the wording of the deleted text.
QString PoistaTeksti(const QString& taulu, const QStringList& kerrokset, cad::CadCanvas& kartta,
                     bool& peruttu, QString* poistettu = nullptr, const Opasteteksti& opaste = {});
// bittikartta: the map's background, for the heights of the offered sizes.
QString MuotoileTekstia(const QString& taulu, const QStringList& kerrokset, cad::CadCanvas& kartta,
                        bool& peruttu, const QString& bittikartta, TekstienKysymykset& kysymykset,
                        const Opasteteksti& opaste = {});

// The first entity of the layer under the point in the open table.
QString EtsiKuvioPisteesta(const QString& kerrosTunnus, cad::CadCanvas& kartta, double x, double y,
                           int poimintasuodatin = 0);
QString LueKuvionTeksti(const QString& taulu, const QString& kerrosTunnus, cad::CadCanvas& kartta,
                        const QString& avain, bool avaaItse);
double TekstinKulma(cad::CadCanvas& kartta, const QString& kerrosTunnus, const QString& avain);

// The rotation bar's write: the text's angle VX2 = the value ("0" below 0),
// the text redrawn in its own colour; each write is committed. Errors are
// ignored: the text keeps its last stored angle.
void KirjoitaTekstinKulma(const QString& taulu, cad::CadCanvas& kartta, const QString& avain,
                          int arvo);

}  // namespace ralvo
