// SPDX-License-Identifier: MIT
// The laboratory's result file "analtul.dat": any bytes are read or refused
// with a cause, and every sample read transfers or refuses without leaving
// a card value wider than its field.
#include "FuzzSupport.h"
#include "inputs/LabResultFile.h"

using namespace ralvo;

// The seeds differ where the reader branches: a complete 25-field file with CR LF ends and a
// Windows-1252 byte, then a six-field sample under the 25-column header with a bare CR at the end,
// then a sample ahead of a header that names PIMAAL twice.
std::vector<QByteArray> fuzzSeeds() {
  const QByteArray otsikko =
      "%;NRO;TUNNISTE;PIMAAL;MULTAV;POMAAL;POpH;PIpH;VL/PIpH;P;VL/P;K;VL/K;Ca;VL/Ca;Mg;VL/Mg;"
      "B;VL/B;Cu;VL/Cu;Mn;VL/Mn;Zn;VL/Zn\r\n";
  return {
      "&1\r\n&:Viljavuuspalvelu\r\n&:Peltotie 1\r\n&:00100 Kyl\xE4\r\n" + otsikko +
          "#;12;Kotipelto;hkHtS;m;AS;6,8;6,3;5;12,5;4;180;4;2100;5;350;4;0,8;4;2,1;4;15;5;2;4\r\n",
      otsikko + "#;1;  Ct;  Ct;erm;St;5;5,1;3;3;3;80;3;900;3;120;3;;;;;;;;\n#;2;A;x;y;z\r",
      "#;edelt\xC3\xA4\xC3\xA4;otsikkoa\n%;PIMAAL;PIMAAL;VL/Ca\n#;3;B;Mm;;12345,6;7\n",
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  // The length is passed because fuzz input may hold zero bytes, which would otherwise end the
  // text early.
  const QByteArray tavut(reinterpret_cast<const char*>(data), qsizetype(size));
  tAnaltul t;
  QString syy;
  if (!LueAnaltul(tavut, t, syy)) {
    if (syy.isEmpty()) fuzz::finding("a refused file without a cause");
    return 0;
  }
  // Starting from 0 also demands that the first sample's line number is at least 1.
  int edellinen = 0;
  for (const tLaboratorionayte& n : t.naytteet) {
    if (n.rivi <= edellinen) fuzz::finding("sample lines out of order");
    edellinen = n.rivi;
    // Field 0 is the "#" mark, 1 the number and 2 the identifier, so fewer than three fields must
    // have been refused by the reader.
    if (n.kentat.size() < 3) fuzz::finding("a sample without number and identifier");
    const tLaboratoriosiirto s = SiirraLaboratorionayte(t, n);
    if (!s.onnistui) {
      if (s.syy.isEmpty() && s.kentat.numero != QLatin1String("-"))
        fuzz::finding("a failed transfer with values");
      continue;
    }
    const tNaytteenKentat& k = s.kentat;
    for (std::size_t i = 0; i < k.arvot.size(); ++i) {
      // Four characters is the card's limit: "1234,5" may arrive as "1234", while "12345" has to
      // fail the transfer.
      if (k.arvot[i].size() > 4) fuzz::finding("a value wider than its field");
      if (ListanIndeksi(LeimaLista(), k.leimat[i]) == 0 && k.leimat[i] != QLatin1String("-"))
        fuzz::finding("a class outside the list");
    }
    if (k.jankonpH.size() > 4 || k.numero.size() > 20 || k.tunniste.size() > 20 ||
        s.lohkonNimi.size() > 20)
      fuzz::finding("a text wider than its field");
    if (MaalajiLista().indexOf(k.maalaji) < 0 || MaalajiLista().indexOf(k.jankonMaalaji) < 0 ||
        EtuliiteLista().indexOf(k.etuliite) < 0 || MultavuusLista().indexOf(k.multavuus) < 0)
      fuzz::finding("a list text outside its list");
    // Control characters are looked for in the free texts, as these come from the file and not
    // from a fixed list.
    for (const QString& teksti : {k.numero, k.tunniste, s.lohkonNimi})
      for (QChar c : teksti)
        if (c.category() == QChar::Other_Control) fuzz::finding("a control character taken");
  }
  return 0;
}
