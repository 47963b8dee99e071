// SPDX-License-Identifier: MIT
// The shipped data files, checked as built: every table and column the
// program uses exists with the declared type its readers expect, the indexes
// they seek on exist under their physical names, the shipped content is what
// the program relies on, and rows written with a few columns read back
// without Null. Checked with the SQLite C API alone, not through the
// program's database layer.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BuildDataDir.h"

namespace {

// The tests open the files in this directory read-only; those that need to write work on a copy in
// a temporary directory.
const QString kDataDir = QStringLiteral(RALVO_BUILD_DATA_DIR);

// ------------------------------------------------------------------ access

using Row = std::vector<std::optional<std::string>>;

// A thin owner of one SQLite connection for the tests. Its errors are recorded as non-fatal
// failures with the SQL text, after which the caller gets an empty result and goes on. Copying is
// disabled because the destructor closes the handle, and a copy would close it twice.
class Db {
 public:
  explicit Db(const QString& path, bool writable = false) {
    // Neither mode includes the create flag, so a missing file is reported as an error instead of
    // turning up as a new empty database.
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK)
      ADD_FAILURE() << "cannot open " << path.toStdString();
  }
  // SQLite expects the handle to be closed even after a failed open, and closing a null handle
  // does nothing.
  ~Db() { sqlite3_close(db_); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  // Returns the cells as text, whatever their stored type, so callers compare with strings such as
  // "0" or "1". A NULL becomes an empty optional, which keeps it apart from an empty text.
  std::vector<Row> rows(const std::string& sql) const {
    std::vector<Row> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_) << " in: " << sql;
      return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      Row r;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        // The pointer belongs to the statement and is valid only until the next step or finalize,
        // so the text is copied into the row at once.
        const auto* t = sqlite3_column_text(st, i);
        r.push_back(t ? std::optional<std::string>(reinterpret_cast<const char*>(t))
                      : std::nullopt);
      }
      out.push_back(std::move(r));
    }
    sqlite3_finalize(st);
    return out;
  }
  // The first cell of the first row. No row, a NULL and an empty text all come back as an empty
  // string, so use rows() where the difference matters.
  std::string value(const std::string& sql) const {
    const auto r = rows(sql);
    return r.empty() || r[0].empty() || !r[0][0] ? std::string() : *r[0][0];
  }
  void exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      ADD_FAILURE() << (err ? err : "?") << " in: " << sql;
      // The message was allocated by SQLite and must be released with its own function.
      sqlite3_free(err);
    }
  }

 private:
  sqlite3* db_ = nullptr;
};

std::string lower(std::string s) {
  // The cast is needed because tolower is undefined for negative values, which a plain char can
  // hold for bytes outside ASCII.
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct Column {
  std::string name, type;
  bool pk = false;
};

// Columns by lower-case name: the engine matches column names without case.
std::map<std::string, Column> columnsOf(const Db& db, const std::string& table) {
  std::map<std::string, Column> out;
  for (const auto& r : db.rows("PRAGMA table_info(\"" + table + "\")"))
    out[lower(*r[1])] = {*r[1], r[2].value_or(""), *r[5] != "0"};
  return out;
}

// "lan{1,2}Kg" -> lan1Kg lan2Kg; several groups multiply.
std::vector<std::string> expand(const std::string& s) {
  // Resolves the first group and calls itself for the text after it, so later groups multiply:
  // "{N,P}{1,2}" gives N1, N2, P1, P2. Text without a brace is returned as it is, which ends the
  // recursion.
  const auto open = s.find('{');
  if (open == std::string::npos) return {s};
  const auto close = s.find('}', open);
  std::vector<std::string> out;
  // The added comma lets the last alternative end like the others: "1,2" becomes "1,2,", and the
  // loop cuts at each comma without a special case.
  std::string alts = s.substr(open + 1, close - open - 1) + ",";
  for (size_t a = 0, b; (b = alts.find(',', a)) != std::string::npos; a = b + 1)
    for (const auto& rest : expand(s.substr(close + 1)))
      out.push_back(s.substr(0, open) + alts.substr(a, b - a) + rest);
  return out;
}

// ------------------------------------------------------------------ expected schema
// Kinds: S 16-bit, I 32-bit, C counter, F single, D double, B yes/no,
// T text (sized or memo), Tn text holding at least n characters, * any.

const std::string kNRefinement =
    "iNTarkennuksenTyyppi:S dNAnalyysi:D sNAnalyysinSelite:T iNtarkennusKg:S iEuNtarkennusKg:S ";
// These shared pieces end in a space because they are joined directly to further text; without it,
// two tokens would merge into one.
const std::string kPlanLinks = "fKeyLohko:I fKeyLanta:I fKeySiemen:I mikaVuosi:T5 ";
const std::string kTrace =
    "chkHivenet:S {B,Cu,Zn,Mn,Mg}LanNimi:T25 {B,Cu,Zn,Mn,Mg}LanKg:S dHiventen{N,P,K}:D ";
// Here lan2Ruutu has a capital R and the other three a small one. The schema test compares
// spelling exactly, so the two forms cannot be folded into one group.
const std::string kApplications =
    "{tarve,vahen}{N,P,K}{1,2,3}:S {typpi,fosfori,kali}{1,2,3}:S lan{1,2,3,4}Ind:S "
    "lan{1,2,3,4}Kg:F lan{1,3,4}ruutu:S lan2Ruutu:S lan{1,2,3,4}Nimi:T30 lan4Kerralle:S ";
const std::string kCarryOver =
    "txtSeurVuoden{N,P,K}:S lblSeurVuodenEu{N,P}:S txtEdVuodenKorjausK:S "
    "txtEdVuodenEuKorjaus{N,P}:S ";
// The Pit names use capital P and K and the plain names small p and k, again matching the exact
// spelling of the columns. The string is shared by LOHKOT and NAYTTEET, so a change here applies
// to both.
const std::string kSoil =
    "MKerPaks:S Multavuus:T19 Maalaji:T25 MaalEtuliite:T14 JankonMaalaji:T25 JankonpH:D "
    "pHarvo:T4 pH:T12 {Ca,P,K,Mg,Cu,B,Mn,Zn}Pit:T4 {Ca,p,k,Mg,Cu,B,Mn,Zn}:T12 ";

struct ExpectedTable {
  // The columns are tokens separated by spaces, each a name pattern, a colon and a kind from the
  // list above.
  std::string file, table, columns;
};

// Names what must be there, not all that may be: an additional table or column in a file does not
// fail the test. An empty column string, as for KIRJOITUSSUOJA, checks only that the table exists.
const std::vector<ExpectedTable>& expectedTables() {
  // Built on the first call and kept, so the strings are put together once.
  static const std::vector<ExpectedTable> tables = {
      {"suunR90.db", "VERSIONUMERO", "versionumero:T3"},
      {"suunR90.db", "KIRJOITUSSUOJA", ""},
      {"suunR90.db", "TILA",
       "nimi:T20 suunnitteluvuosi:T4 Viljelyvyohyke:S laidunvyohyke:S fdtxtTiltu:T30 "
       "fdtxtTilanSallitutLannoitteet:T100 sSuunnittelutapa:T20 bKotElTilanP:B "
       "iVahennettyLannoitus:S iLaajaperainenNurmituotanto:S fdtxt{TamanVuoden,EdVuoden}Memo:T250"},
      {"suunR90.db", "LOHKOT",
       "keyLohko:I fKeyTamaVuosi:I tauluTamaVuosi:T5 fKeyEdVuosi:I tauluEdVuosi:T5 "
       "fKey{Vilja,Nurmi,Muut,Marja,KalSu}:I Lohko:T20 perLohTunnus:T20 kasvuLohTunnus:T10 "
       "sNumeroListassa:T2 edVuoden{N,P,K,YmpN,YmpP}:S Pala:F vara{1,2,3,4,5,6}:* " +
           kSoil},
      {"suunR90.db", "TARKENNETUT", "sPeruslohkonTunnus:T30"},
      {"suunR90.db", "NAYTTEET",
       "fKeyLohko:I keyNayte:C nroLohkolla:I onPaanayte:B Numero:T10 tunniste:T20 " + kSoil},
      {"suunR90.db", "KIRJANPITO",
       "fKeyLohko:I lanta:T50 lantaM3Ha:T4 lantaM3Yht:T6 lantaPvm:T10 lannoite{1,2,3,4}:T35 "
       "lannoite{1,2,3,4}KgHa:T4 lannoite{1,2,3,4}KgYht:T6 lan{1,2,3,4}Pvm:T10 yht{N,P,K}:T4 "
       "siirtyva{N,YmpN,P,YmpP,K}:T4 sSuunnittelutapa:T20 sPTasaus:T20 sTasauksenAlVuosi:T4 "
       "kasvilaji:T35 esikasvi:T35 lajike{1,2}:T30 lajike{1,2}KgHa:T4 lajike{1,2}Yht:T6 "
       "perusmuokkaus:T50 perusmuokkausPvm:T10 kylvomuokkaus:T50 kylvomuokPvm:T10 "
       "kylvoPvm{1,2}:T10 kasvins{1,2,3,4,5,6}:T60 kasvins{1,2,3,4,5,6}Pvm:T10 "
       "sato{1,2,3,4}:T25 sato{1,2,3,4}Pvm:T10 sato{1,2,3,4}KgHa:T6 sato{1,2,3,4}KgYht:T7 "
       "chkKasvipeite:B chkPiennar:B txtSuojakaista:T txtKalkitus:T40 txtKalkittuVuonna:T4 "
       "txtHivenet:T70 txtHivViimeksi:T23 txtMuistilappu:T255 sMPano{EdVuosi,TamaVuosi}:T250 "
       "sSyksynLanta:T50 txtLisatoimenpiteenMuistiinpano:T "
       "b{VahennettyLannoitus,N_TarkentaminenPelto,TalviaikainenKasvipeiteJaKevMuok,"
       "TalviaikainenKasvipeite,TalviaikainenKasvipeiteTehostettu,ViljelynMonipuolistaminen,"
       "LaajaperainenNurmituotanto,KeraajakasvienViljely,N_TarkentaminenPuutarha,KatteenKaytto,"
       "TuhoelaintenTarkkailu}:B"},
      {"suunR90.db", "KIRJAUKSET",
       "lFKeyLohko:I lKeyKirjaus:C d{N,P,K}pitoisuus:D sNimi:T35 sLevitystapa:T30 "
       "dKayttomaara:D dLantaaTonniaHa:D sPaivamaara:T10 bAlkioOnLannoite:B "
       "i{N,P}Hyvaksikaytto:S"},
      {"suunR90.db", "KARTANAVAIMET",
       "keyKartanAvaimet:C fKeyLohko:I fKeyPolygon:T15 kartanPolkunimi:T250"},
      {"suunR90.db", "VILJA",
       kNRefinement + "keyVilja:I " + kPlanLinks + "lanNimi{0,1}:T30 " + kTrace +
           "sallitutLan:T100 syysvilja:S alue:S maalajiryhma:S KasviList:S txtKasvilaji:T25 "
           "suojavilja:S Multavuus:S Esikasvi:S txtEsikasvi:T25 poutivuus:S myohainenKylvo:S "
           "siemenenKaytto:S lannanKaytto:S lblLanta:T85 lanta{N,P,K,NsvKevat}:S "
           "korrenvahvistaja:S voimaperaisyys:S Tot{Nsyys,N,P,K}:S lanRuutu:S lan2Ruutu:S "
           "lanInd:S lanKg:F syysvilInd:S syysvilKg:F kasviEu{Nke,Nsy,P}:S "
           "esikasviEu{Nke,Nsy}:S multavuusEuN:S voimaperaisyys{N,P}:S myohKylvoEuN:S "
           "poutivuusEuN:S lantaEu{N,NsvKevat,P}:S ruutu{YmpN,YmpP,LajikeN,YmpEhdonMukaan}:S "
           "lajikenimi:T20 lajike{N,YmpN}:S edVuoden{N,EuN,P,EuP,K}:S "
           "seurVuoden{N,P,K,EuN,EuP}:S tarve{NsvKevat,N,P,K,EuNsvKevat,EuN,EuP}:S "
           "saantiLan{N,P,K,NsvKevat}:S txtMuistilappu:T255 txtVoimaperaisyys:T3 "
           "txtEuSelite{P,N}:T240 sKasvinsuojelu:T60 bLannan15kgP:B "
           "sLajikkeen{Maalaji,Alue}:T20"},
      {"suunR90.db", "NURMI",
       kNRefinement + "iNurmiOnMonivuotinen:S bLannan{20,30}kgP:B bRuutuLannanP:B keyNurmi:I " +
           kPlanLinks +
           "sallitutLan:T100 alue:S maalajiryhma:S KasviList:S optTuotantomuoto:S "
           "korjuukerrat:S optIka:S iPerustaminen{Syksylla,Kesalla}:S sPerustVuosi:T4 "
           "lannanKaytto:S lblLanta:T85 chkYmp{P,N}:S chkKorjausYmpMukaan:S siemenenKaytto:S "
           "txtKasvilaji:T25 lanta{N,P,K,EuN,EuP}:S " +
           kApplications + kTrace + kCarryOver +
           "txtEdVuodenKorjaus{N,P}:S saantiLan{N,P,K}:S lblSaantiYht{N,P,K}:S "
           "lblEuSaantiYht{N,P}:S lblTarveYht{N,P,K}:S lblEuTarveYht{N,P}:S "
           "txtMuistilappu:T255 txtEuSelite{N,P}:T255 sKasvinsuojelu:T60 bLannan15kgP:B"},
      {"suunR90.db", "MUUT",
       "keyMuut:I " + kPlanLinks + kNRefinement +
           "sallitutLannoitteet:T100 chkLannoite:S lanNimi:T30 lanInd:S lanKg:F chk2Lannoite:S "
           "lan2Nimi:T30 lan2Ind:S lan2Kg:F " +
           kTrace +
           "saantiLan{N,P,K}:S lannanKaytto:S lblLanta{N,P,K}:S lblEuLanta{N,P}:S lblLanta:T85 "
           "alue:S maalajiryhma:S lstKasvi:S txtKasvilaji:T50 lstEsikasvi:S txtEsikasvi:T25 "
           "optPerunanSatotaso:S captPerunanSatotaso:T8 chkYmpP:S chkVaihdaYmp:S "
           "chkErikoislannoite:S siemenenKaytto:S txtVapaa{N,P,K}:S txtEuVapaa{N,P}:S " +
           kCarryOver +
           "txtEdVuodenKorjaus{N,P}:S tarve{N,P,K,EuN,EuP}:S txtSumma{N,P,K}:S "
           "txtMuistilappu:T255 txtEuSelite{N,P}:T240 sKasvinsuojelu:T60 bLannan15kgP:B"},
      {"suunR90.db", "MARJA",
       "keyMarjat:I " + kPlanLinks + kNRefinement +
           "iNTarkennuksenTyyppiKesa:S dNAnalyysiKesa:D sNAnalyysinSeliteKesa:T "
           "iNtarkennusKgKesa:S iEuNtarkennusKgKesa:S sallitutLan:T100 alue:S maalajiryhma:S "
           "cmbKasvitIndeksi:S txtKasvinNimi:T25 txtLajike:T25 "
           "b{PerustettuMarja,PuutarhanLannoitteet,PerunanLannoitteet,KayttajanNPKTarve}:B "
           "lannanKaytto:S lblLanta:T85 siemenenKaytto:S lanta{K,EuN,EuP}:S " +
           kApplications + kTrace + kCarryOver +
           "saantiLan{N,P,K}:S lblSaantiYht{N,P,K}:S lblTarveYht{N,P,K}:S "
           "txtMuistilappu:T255 txtEuSelite{N,P}:T255 sKasvinsuojelu:T60"},
      {"suunR90.db", "SIEMEN",
       "keySiemen:I fKeyLohko:I mikaVuosi:T5 lajike{0,1}:T40 kylvotiheys:F tsp:F itavyys:F "
       "kgHa{0,1}:F yhteensa{0,1}:F"},
      {"suunR90.db", "LANTA",
       "keyLanta:I fKeyLohko:I fKeySuunnitelma:I milleLevityskerralle:S keyLantalaji:S "
       "levitystapa:S maara:S lantanimi:T20 pitoisuus{N,P,K}:F hyvKaytto{N,P,K}:S "
       "saanti{N,P,K}:F saantiEu{N,P}:S seurVuoden{N,EuN}:S tilPaino:S maaranIlmoitustapa:S "
       "saantiKokonaisN:F"},
      {"suunR90.db", "LANNOITTEET",
       "keyLannoitteet:S sallittu{Tilalla,Lohkolla}:S nimi:T20 lyhenne:T5 NPK:T11 hinta:F "
       "pvm:T10 {n,p,k,B,Cu,Mn,Zn,Mg}:F kaytto:S {aloitusvarasto,varasto,kaytetty}:F "
       "b{VedeLannoite,LuomuLannoite,ZazazuvnLannoite}:B"},
      {"suunR90.db", "LANTALAJIT",
       "keyLantalaji:I nimi:T25 KokonaisN:F {N,P,K}Pit:F kgM3:F pitOnKgPerTonni:B "
       "PnHyvaksikayttoPros:S kaPros:F dTaulukko{N,P}:* {aloitusvarasto,varasto,kaytetty}M3:S"},
      {"suunR90.db", "KALKKI",
       "keyKalkki:I fKeyLohko:I kasvi:S txtKasvi:T20 tavoitePh:F txtKalkkilaji:T30 tHa:F "
       "yhteensa:F"},
      {"suunR90.db", "YHTEENVETO", "sarake1:T45 sarake{2,3,4,5}:T25"},
      {"suunR90.db", "KIERTOLOHKOT", "lAvain:C sPeruslohkon{Tunnus,Nimi}:T20"},
      {"suunR90.db", "KIERROT",
       "lAvain:C lFKeyPeruslohko:I sAlkionTyyppi:T1 sVuosi:T4 sKasvulohkonTunnus:T1 "
       "dKasvulohkonAla:D sKasvi:T20 d{P,N,K}Tase:D sMuistiinpano:T250 sNurmenPerustVuosi:T4 "
       "sSyksynLantamerkinta:T50 sPTasaus:T20"},
      {"suunR90.db", "tb102b",
       "fdlAvain:C fdiRivinNro:S fdsPeruslohkon{Tunnus,Nimi}:T20 fdsKasvulohkonTunnus:T5 "
       "fddKasvulohkonAla:D fdsKasvi:T70 fdsLajike:T25 fdsSiemenenLaatu:T5 "
       "fdsKayttoTukijarjestelmassa:T5 fdsKesantolaji:T3 fdsLohkollaErityistukisopimus:T3 "
       "fdsLuomunSiirtymavaihe:T2 fdsPerunanSiemen:T2 fdsPerunanSopimus:T3 fdsLohkonOmistus:T1 "
       "fdsVuokranantaja:T20 fdi{Rehulohko,Laidunlohko}:S"},
      {"yhtr9.db", "SUUNNITELMAT", "keySuunnitelmat:C SuunTunnus:T100 SuunPolku:T250"},
      {"yhtr9.db", "HIVLANNOITTEET",
       "nimi:T24 ravinne:T2 Pitoisuus:F varoitusrajaKg:S d{N,P,K}pitoisuus:D"},
      {"yhtr9.db", "KALKKILAJIT", "keyKalkkilaji:I kalkkinimi:T30 maaranKorjauskerroin:F"},
      {"yhtr9.db", "Lajike",
       "Nimi:T20 Tyyppi:T10 Index:* {ES,KS,PS}_{Savi,Kivennaismaa,Eloperainen}:S"},
      {"lajike.mdb", "tbLajikkeet",
       "fdtxtLajike:T40 fdsg{Kylvotiheys,Tsp,Itavyys,KgHa}:F fdiMinkaVuodenSiementa:S"},
      {"lajike.mdb", "tbOmatSuositukset", "fdlAvain:C fdtxtKuvaus:T fdi{N,P,K}Tarve{1,2,3}:S"},
  };
  return tables;
}

// The name here is the short one; the test puts the table in front and the primary mark behind it
// to get the name in the file.
struct ExpectedIndex {
  const char *file, *table, *name, *column;  // column "" = any
  bool primary;
};

// An empty column, as for indNimi and indSuunnitelmat, asks only that the index exists, without
// fixing what it covers.
const ExpectedIndex kIndexes[] = {
    {"suunR90.db", "LOHKOT", "LohkoInd", "keyLohko", false},
    {"suunR90.db", "LOHKOT", "indNimi", "", false},
    {"suunR90.db", "NAYTTEET", "indKey", "keyNayte", true},
    {"suunR90.db", "NAYTTEET", "fKeyLohkoInd", "fKeyLohko", false},
    {"suunR90.db", "KIRJANPITO", "fKeyLohkoInd", "fKeyLohko", false},
    {"suunR90.db", "KIRJAUKSET", "indKey", "lKeyKirjaus", true},
    {"suunR90.db", "KIRJAUKSET", "lFKeyLohkoInd", "lFKeyLohko", false},
    {"suunR90.db", "KARTANAVAIMET", "Primary", "keyKartanAvaimet", true},
    {"suunR90.db", "KARTANAVAIMET", "fKeyLohkoInd", "fKeyLohko", false},
    {"suunR90.db", "VILJA", "ViljaInd", "keyVilja", false},
    {"suunR90.db", "NURMI", "NurmiInd", "keyNurmi", false},
    {"suunR90.db", "MUUT", "MuutInd", "keyMuut", false},
    {"suunR90.db", "MARJA", "MarjaInd", "keyMarjat", false},
    {"suunR90.db", "SIEMEN", "SiemenInd", "keySiemen", false},
    {"suunR90.db", "LANTA", "fKeyLohkoInd", "fKeyLohko", false},
    {"suunR90.db", "LANTALAJIT", "LantalajitInd", "keyLantalaji", false},
    {"suunR90.db", "KALKKI", "indLohko", "fKeyLohko", false},
    {"suunR90.db", "KIERROT", "Primary", "lAvain", true},
    {"suunR90.db", "KIERROT", "lFKeyPeruslohkoInd", "lFKeyPeruslohko", false},
    {"suunR90.db", "tb102b", "ix102b", "fdlAvain", false},
    {"yhtr9.db", "SUUNNITELMAT", "indSuunnitelmat", "", false},
    {"yhtr9.db", "KALKKILAJIT", "indKalkkilajit", "keyKalkkilaji", false},
    {"lajike.mdb", "tbOmatSuositukset", "indOmatSuositukset", "fdlAvain", false},
};

const char* const kFiles[] = {"suunR90.db", "yhtr9.db", "lajike.mdb"};

// The declared type the layer must understand for a kind.
bool typeMatches(const Column& c, const std::string& kind, const std::string& tableSql) {
  // Compares the declared type as text, so an equivalent SQL type under another name fails. The
  // first letter of the kind picks the rule; only T reads the rest of it, as a minimum length.
  const std::string& t = c.type;
  static const std::regex sized(R"(TEXT\((\d+)\))");
  std::smatch m;
  switch (kind[0]) {
    case '*':
      return true;
    case 'S':
      return t == "SMALLINT";
    case 'I':
      // A plain integer must not be a primary key: SQLite makes an INTEGER PRIMARY KEY an alias of
      // the row id and fills it in by itself, which is right for a counter but not for a key that
      // the program assigns.
      return t == "INTEGER" && !c.pk;
    case 'C':
      return t == "INTEGER" && c.pk && tableSql.find("AUTOINCREMENT") != std::string::npos;
    case 'F':
      return t == "FLOAT";
    case 'D':
      return t == "DOUBLE";
    case 'B':
      return t == "BOOLEAN";
    case 'T':
      if (t == "TEXT") return true;  // a memo holds any text
      if (!std::regex_match(t, m, sized)) return false;
      // A wider column is accepted: T30 is met by TEXT(30) and TEXT(40) but not by TEXT(25). A
      // bare T takes any size.
      return kind.size() == 1 || std::stoi(m[1]) >= std::stoi(kind.substr(1));
  }
  // A kind letter that is not known counts as a mismatch, so a typing error in the tables above
  // shows up as a failure.
  return false;
}

// A fresh plan, made as the program makes one: a byte copy of the template.
class NewPlan : public ::testing::Test {
 protected:
  // A fatal failure in here keeps the test body from running, so the tests can rely on path_
  // naming an existing copy.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("Kotitila.s90"));
    ASSERT_TRUE(QFile::copy(kDataDir + "/suunR90.db", path_));
    // QFile::copy carries the permissions over, so a copy of a read-only file would be read-only
    // as well and the inserts would fail.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
  }
  // Removes the directory and the copy in it when the test object is destroyed.
  QTemporaryDir dir_;
  QString path_;
};

// ------------------------------------------------------------------ schema

TEST(DataFiles, EveryTableHasEveryColumnWithItsKind) {
  // For each expected table, fetches its CREATE text and its actual columns, then expands the
  // patterns and checks one name at a time. A missing table ends the test at once; a missing
  // column is recorded and the search goes on, so one run lists them all for that table.
  for (const auto& want : expectedTables()) {
    SCOPED_TRACE(want.file + " " + want.table);
    Db db(kDataDir + "/" + QString::fromStdString(want.file));
    const auto sql =
        db.value("SELECT sql FROM sqlite_master WHERE type='table' AND name='" + want.table + "'");
    ASSERT_FALSE(sql.empty()) << "missing table";
    const auto cols = columnsOf(db, want.table);
    std::string token;
    for (std::istringstream in(want.columns); in >> token;) {
      // Only the part before the colon is expanded; the kind applies to each name that comes out.
      // "yht{N,P,K}:T4" checks three columns as T4.
      const auto colon = token.find(':');
      const std::string kind = token.substr(colon + 1);
      for (const auto& name : expand(token.substr(0, colon))) {
        // Found without regard to case and then compared exactly, so a column that differs only in
        // capitals is reported as spelled differently and not as missing.
        const auto it = cols.find(lower(name));
        if (it == cols.end()) {
          ADD_FAILURE() << "missing column " << name;
          continue;
        }
        EXPECT_EQ(it->second.name, name) << "spelled differently";
        EXPECT_TRUE(typeMatches(it->second, kind, sql))
            << name << " declared " << it->second.type << ", expected kind " << kind;
      }
    }
  }
}

TEST(DataFiles, NamedIndexesExistOnTheirColumns) {
  for (const auto& ix : kIndexes) {
    SCOPED_TRACE(std::string(ix.table) + "$" + ix.name);
    Db db(kDataDir + "/" + ix.file);
    // For example LOHKOT$LohkoInd for an ordinary index, and NAYTTEET$indKey$P for a primary one.
    const std::string physical = std::string(ix.table) + "$" + ix.name + (ix.primary ? "$P" : "");
    const auto list = db.rows(std::string("PRAGMA index_list(\"") + ix.table + "\")");
    bool found = false;
    for (const auto& r : list) {
      if (*r[1] != physical) continue;
      found = true;
      if (ix.primary) {
        EXPECT_EQ(*r[2], "1") << "a primary index is unique";
      }
    }
    ASSERT_TRUE(found) << "no index " << physical;
    const auto info = db.rows("PRAGMA index_info(\"" + physical + "\")");
    ASSERT_FALSE(info.empty());
    if (*ix.column) {
      // An index with a stated column must cover that column alone; a second column behind it
      // would fail here too.
      ASSERT_EQ(info.size(), 1u);
      EXPECT_EQ(*info[0][2], ix.column);
    }
  }
}

// What SCHEMA.md promises of every file: known declared types, index names
// per table, nothing that runs code, one file that copies byte for byte.
TEST(DataFiles, FollowTheStorageConventions) {
  // Matched against the whole declared type, so both TEXT and TEXT(20) pass, while an empty type
  // or a name such as VARCHAR does not.
  static const std::regex known(
      R"(TEXT(\(\d+\))?|BOOLEAN|TINYINT|SMALLINT|INTEGER|FLOAT|DOUBLE|DATETIME)");
  for (const char* file : kFiles) {
    SCOPED_TRACE(file);
    const QString path = kDataDir + "/" + file;
    Db db(path);
    // SQLite answers with the single row "ok" when it finds nothing wrong, and otherwise with a
    // description of the damage.
    EXPECT_EQ(db.value("PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(db.rows("SELECT name FROM sqlite_master WHERE type IN ('trigger','view')").empty());
    // The automatic indexes are left out because SQLite names them itself, so they cannot follow
    // the table$name rule.
    for (const auto& r : db.rows("SELECT name, tbl_name FROM sqlite_master WHERE type='index' "
                                 "AND name NOT LIKE 'sqlite_autoindex%'"))
      EXPECT_EQ(r[0]->rfind(*r[1] + "$", 0), 0u) << *r[0] << " is not named after its table";
    for (const auto& t : db.rows("SELECT name FROM sqlite_master WHERE type='table' "
                                 "AND name NOT LIKE 'sqlite%'"))
      for (const auto& [key, c] : columnsOf(db, *t[0]))
        EXPECT_TRUE(std::regex_match(c.type, known)) << *t[0] << "." << c.name << " " << c.type;
    // Bytes 18 and 19 of the header are 1 for a rollback journal, 2 for WAL.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Twenty bytes are just enough to reach index 19. The header is read from the file itself, as
    // in WAL mode part of the content could sit in a separate file that a plain copy would miss.
    const QByteArray header = f.read(20);
    EXPECT_EQ(header.at(18), 1);
    EXPECT_EQ(header.at(19), 1);
  }
}

// ------------------------------------------------------------------ a new plan

TEST_F(NewPlan, StartsWithTheVersionRowAndNoFarm) {
  Db db(path_);
  const auto version = db.rows("SELECT versionumero FROM VERSIONUMERO");
  ASSERT_EQ(version.size(), 1u);
  // Makes sure the value is not NULL before it is dereferenced on the next line.
  ASSERT_TRUE(version[0][0]);
  // The version is stored as text and compared as a number, so that "10.0" would count as higher
  // than "5.0".
  EXPECT_GE(std::stod(*version[0][0]), 5.0);
  // The fertilizer and manure type tables are not in this list, since the template ships with rows
  // in them.
  for (const char* empty : {"TILA", "LOHKOT", "NAYTTEET", "KIRJANPITO", "KIRJAUKSET", "VILJA",
                            "NURMI", "MUUT", "MARJA", "SIEMEN", "LANTA", "KALKKI", "KIERROT",
                            "KIERTOLOHKOT", "tb102b", "KARTANAVAIMET", "YHTEENVETO"})
    EXPECT_EQ(db.value(std::string("SELECT COUNT(*) FROM ") + empty), "0") << empty;
}

// Inserts a bookkeeping row with nothing but its parcel key, so the other cells show the column
// defaults: empty text for text columns and 0 for the rest.
TEST_F(NewPlan, BookkeepingRowWithOnlyItsKeyReadsEmptyTextsAndZeros) {
  Db db(path_, true);
  db.exec("INSERT INTO KIRJANPITO (fKeyLohko) VALUES (7)");
  const auto rows = db.rows("SELECT * FROM KIRJANPITO");
  ASSERT_EQ(rows.size(), 1u);
  const auto names = db.rows("SELECT name, type FROM pragma_table_info('KIRJANPITO')");
  // Both queries give the columns in table order, and equal counts make it valid to pair names[i]
  // with rows[0][i] below.
  ASSERT_EQ(names.size(), rows[0].size());
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = *names[i][0];
    // Has to come before the comparisons, which dereference the cell.
    ASSERT_TRUE(rows[0][i]) << name << " reads as Null";
    if (name == "fKeyLohko")
      EXPECT_EQ(*rows[0][i], "7");
    else if (names[i][1]->rfind("TEXT", 0) == 0)
      EXPECT_EQ(*rows[0][i], "") << name;
    else
      EXPECT_EQ(*rows[0][i], "0") << name;
  }
}

// Any table: a row added with no value at all reads without Null, so readers
// that fail on a missing value never meet one in rows the program made.
TEST(DataFiles, RowsAddedWithDefaultsHoldNoNull) {
  // Works on a copy of each file, as it adds a row to every table. Since the table names are read
  // from the file, a table added to a template later is covered without a change here.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* file : kFiles) {
    const QString copy = dir.filePath(file);
    ASSERT_TRUE(QFile::copy(kDataDir + "/" + file, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    Db db(copy, true);
    for (const auto& t : db.rows("SELECT name FROM sqlite_master WHERE type='table' "
                                 "AND name NOT LIKE 'sqlite%'")) {
      SCOPED_TRACE(std::string(file) + " " + *t[0]);
      // Names no column, so each cell gets its declared default, or NULL where there is none,
      // which is what the loop below looks for. A NOT NULL column without a default would already
      // fail at this insert.
      db.exec("INSERT INTO \"" + *t[0] + "\" DEFAULT VALUES");
      const auto names = db.rows("SELECT name FROM pragma_table_info('" + *t[0] + "')");
      // Shipped tables may already hold rows, so the new one is picked by its row id. The function
      // reports the last insert of its own connection, so the query must run on the same Db
      // object.
      const auto row = db.rows("SELECT * FROM \"" + *t[0] + "\" WHERE rowid = last_insert_rowid()");
      ASSERT_EQ(row.size(), 1u);
      for (size_t i = 0; i < row[0].size(); ++i)
        EXPECT_TRUE(row[0][i]) << *names[i][0] << " reads as Null";
    }
  }
}

// ------------------------------------------------------------------ shipped content

TEST(ShippedData, FertilizerCatalogueHasThePlaceholderAndTheNitrogenFertilizers) {
  Db db(kDataDir + "/suunR90.db");
  // Exactly one row with key 0, no name and no nutrients must exist. The count comes back as text,
  // hence the comparison with "1".
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM LANNOITTEET WHERE keyLannoitteet=0 AND nimi='' "
                     "AND n=0 AND p=0 AND k=0"),
            "1");
  const int count = std::stoi(db.value("SELECT COUNT(*) FROM LANNOITTEET"));
  EXPECT_GE(count, 31);
  EXPECT_LE(count, 100);
  // The suggestion engine takes these by name when they are allowed and free of P (and K).
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM LANNOITTEET WHERE trim(nimi)='Suomensalpietari' "
                     "AND p=0 AND n>0 AND sallittuLohkolla=-1"),
            "1");
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM LANNOITTEET WHERE trim(nimi)='Nos' "
                     "AND p=0 AND k=0 AND n>0 AND sallittuLohkolla=-1"),
            "1");
}

// The keys fall into ranges: 0 for one fixed row, 1 to 100 for the delivered types, and above 100
// for the "-" row, which must have the highest key to come first in a descending list.
TEST(ShippedData, ManureTypesHaveTheKeyZeroRowAndTheNoManureRowOnTop) {
  Db db(kDataDir + "/suunR90.db");
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM LANTALAJIT WHERE keyLantalaji=0"), "1");
  // "-" is element 0 of the descending list and holds the next free key.
  EXPECT_EQ(db.value("SELECT trim(nimi) FROM LANTALAJIT ORDER BY keyLantalaji DESC LIMIT 1"), "-");
  EXPECT_GT(std::stoi(db.value("SELECT keyLantalaji FROM LANTALAJIT WHERE nimi='-'")), 100);
  // Counts only the delivered range, so neither the row with key 0 nor the "-" row helps to reach
  // the minimum of ten.
  EXPECT_GE(std::stoi(db.value("SELECT COUNT(*) FROM LANTALAJIT WHERE keyLantalaji "
                               "BETWEEN 1 AND 100")),
            10);
}

// Each query lists rows the program would refuse or mishandle; none may come back.
struct Violation {
  // The file to open, the rule in words for the failure message, and a query that returns no row
  // when the rule holds.
  const char *file, *what, *sql;
};

// Rules about single rows select the offending names. Rules about a whole table return a constant
// such as 1 or 2 when broken, joined with UNION ALL so that one query covers both. The gap rule
// compares the row count with the distinct keys, the lowest and the highest: keys 0, 1, 3 give a
// count of 3 but a highest key of 3 instead of 2, and keys 0, 1, 1 give only two distinct values,
// so both are reported.
const Violation kViolations[] = {
    {"suunR90.db", "fertilizer keys run 0..n-1 without a gap",
     "SELECT 1 FROM (SELECT COUNT(*) c, COUNT(DISTINCT keyLannoitteet) d, MIN(keyLannoitteet) lo, "
     "MAX(keyLannoitteet) hi FROM LANNOITTEET) WHERE c<>d OR lo<>0 OR hi<>c-1"},
    {"suunR90.db", "fertilizers the fertilizer card would refuse",
     "SELECT nimi FROM LANNOITTEET WHERE keyLannoitteet>0 AND (trim(nimi)='' OR trim(lyhenne)='' "
     "OR trim(NPK)='' OR hinta<=0 OR hinta>50 OR n+p+k+B+Cu<=0 OR n+p+k+B+Cu>100 "
     "OR max(n,p,k,B,Cu,Mn,Zn,Mg)>50 OR kaytto NOT BETWEEN 0 AND 3 OR length(pvm)<>10 "
     "OR sallittuLohkolla NOT IN (-1,0) OR sallittuTilalla<>-1)"},
    {"suunR90.db", "fertilizers of a maker's product line",
     "SELECT nimi FROM LANNOITTEET WHERE bVedeLannoite<>0 OR bZazazuvnLannoite<>0"},
    {"suunR90.db", "manure types outside the editor's ranges",
     "SELECT nimi FROM LANTALAJIT WHERE keyLantalaji BETWEEN 1 AND 100 AND (trim(nimi)='' "
     "OR min(NPit,PPit,KPit,KokonaisN)<=0 OR KokonaisN<NPit OR kgM3 NOT BETWEEN 300 AND 1200 "
     "OR kaPros NOT BETWEEN 0.5 AND 45 OR PnHyvaksikayttoPros NOT BETWEEN 1 AND 100 "
     "OR max(NPit,PPit,KPit,KokonaisN) > CASE WHEN pitOnKgPerTonni<>0 THEN 30 ELSE 25 END)"},
    {"suunR90.db", "manure keys that repeat, or user keys in the delivered file",
     "SELECT keyLantalaji FROM LANTALAJIT GROUP BY keyLantalaji HAVING COUNT(*)>1 "
     "UNION ALL SELECT keyLantalaji FROM LANTALAJIT WHERE keyLantalaji>100 AND trim(nimi)<>'-'"},
    {"yhtr9.db", "the plan registry ships empty", "SELECT * FROM SUUNNITELMAT"},
    {"yhtr9.db", "lime products: '-' first, delivered keys, factors the editor accepts",
     "SELECT kalkkinimi FROM KALKKILAJIT WHERE trim(kalkkinimi)<>'-' AND "
     "(keyKalkkilaji NOT BETWEEN 1 AND 100 OR maaranKorjauskerroin NOT BETWEEN 0.7 AND 4.0) "
     "UNION ALL SELECT 1 WHERE (SELECT MIN(keyKalkkilaji) FROM KALKKILAJIT) IS NOT "
     "(SELECT keyKalkkilaji FROM KALKKILAJIT WHERE kalkkinimi='-') "
     "UNION ALL SELECT 2 WHERE (SELECT COUNT(*) FROM KALKKILAJIT) < 3"},
    {"yhtr9.db", "trace-element products the dialog would skip or cannot propose",
     "SELECT nimi FROM HIVLANNOITTEET WHERE trim(ravinne) NOT IN ('B','Cu','Zn','Mn','Mg') "
     "OR Pitoisuus<=0 OR varoitusrajaKg<=0 OR trim(nimi) IN ('','-') "
     "UNION ALL SELECT e FROM (SELECT 'B' e UNION SELECT 'Cu' UNION SELECT 'Zn' UNION "
     "SELECT 'Mn' UNION SELECT 'Mg') WHERE e NOT IN (SELECT trim(ravinne) FROM HIVLANNOITTEET)"},
    {"yhtr9.db", "variety N rows the editor would refuse",
     "SELECT Nimi FROM Lajike WHERE trim(Nimi)='' OR Tyyppi NOT IN ('OHRA','KAURA','K.VEHNÄ',"
     "'RUIS','S.VEHNÄ','MALLASOHRA','RYPSI','RAPSI','RUISVEHNÄ') OR min(ES_Savi,KS_Savi,PS_Savi,"
     "ES_Kivennaismaa,KS_Kivennaismaa,PS_Kivennaismaa,ES_Eloperainen,KS_Eloperainen,"
     "PS_Eloperainen)<0 OR max(ES_Savi,KS_Savi,PS_Savi,ES_Kivennaismaa,KS_Kivennaismaa,"
     "PS_Kivennaismaa,ES_Eloperainen,KS_Eloperainen,PS_Eloperainen)>200"},
    {"yhtr9.db", "variety positions 0..n-1 per crop, names unique per crop",
     "SELECT Tyyppi FROM Lajike GROUP BY Tyyppi HAVING MIN(\"Index\")<>0 "
     "OR MAX(\"Index\")<>COUNT(*)-1 OR COUNT(DISTINCT \"Index\")<>COUNT(*) "
     "UNION ALL SELECT Nimi FROM Lajike GROUP BY Tyyppi, upper(trim(Nimi)) HAVING COUNT(*)>1"},
    {"lajike.mdb", "seed varieties: named, not the placeholder, plausible figures",
     "SELECT fdtxtLajike FROM tbLajikkeet WHERE trim(fdtxtLajike) IN ('','-') "
     "OR min(fdsgKylvotiheys,fdsgTsp,fdsgItavyys,fdsgKgHa)<=0 OR fdsgItavyys>100 "
     "OR fdiMinkaVuodenSiementa NOT BETWEEN 2000 AND 2100 "
     "UNION ALL SELECT 1 WHERE (SELECT COUNT(*) FROM tbLajikkeet)=0"},
};

// Runs the queries one after another with non-fatal checks, so a single run reports all the broken
// rules and not just the first.
TEST(ShippedData, HoldsNothingTheProgramWouldRefuse) {
  for (const auto& v : kViolations) {
    Db db(kDataDir + "/" + v.file);
    const auto bad = db.rows(v.sql);
    // Only the first offending row is shown, as a starting point. For a whole-table rule this is
    // the constant from its query, not a name, and a NULL cell is printed as the word NULL.
    std::string first = bad.empty() || bad[0].empty() ? "" : bad[0][0].value_or("NULL");
    EXPECT_TRUE(bad.empty()) << v.file << ": " << v.what << " (first: " << first << ")";
  }
}

}  // namespace
