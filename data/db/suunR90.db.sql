-- suunR90.db: the template of every plan file and the basic-data database.
-- A new plan is a byte copy of this file, so it carries every plan table
-- with its indexes, the version row and the master fertilizer and manure
-- catalogues. Declared types and index names follow src/platform/db/SCHEMA.md.
--
-- Defaults: every text column defaults to '' and every number and yes/no to
-- 0, so a row written with a few columns only (the bookkeeping row gets its
-- parcel key alone) reads back as empty texts and zeros, never as Null.

-- The journal mode answers with a line; keep the build quiet.
.output /dev/null
PRAGMA journal_mode=DELETE;
.output stdout

BEGIN;

-- ------------------------------------------------------------------ version
CREATE TABLE VERSIONUMERO (
  versionumero TEXT(10) DEFAULT ''
);
INSERT INTO VERSIONUMERO (versionumero) VALUES ('9.0');

-- The open lock: the plan window holds this table open; nothing reads it.
CREATE TABLE KIRJOITUSSUOJA (
  unused SMALLINT DEFAULT 0
);

-- ------------------------------------------------------------------ farm
-- One row at most; a new plan has none until the farm data are given.
CREATE TABLE TILA (
  nimi TEXT(50) DEFAULT '',
  suunnitteluvuosi TEXT(10) DEFAULT '',
  Viljelyvyohyke SMALLINT DEFAULT 0,
  laidunvyohyke SMALLINT DEFAULT 0,
  fdtxtTiltu TEXT(30) DEFAULT '',
  fdtxtTilanSallitutLannoitteet TEXT(100) DEFAULT '',
  sSuunnittelutapa TEXT(20) DEFAULT '',
  bKotElTilanP BOOLEAN DEFAULT 0,
  iVahennettyLannoitus SMALLINT DEFAULT 0,
  iLaajaperainenNurmituotanto SMALLINT DEFAULT 0,
  fdtxtTamanVuodenMemo TEXT(250) DEFAULT '',
  fdtxtEdVuodenMemo TEXT(250) DEFAULT ''
);

-- ------------------------------------------------------------------ parcels
CREATE TABLE LOHKOT (
  keyLohko INTEGER DEFAULT 0,
  fKeyTamaVuosi INTEGER DEFAULT 0,
  tauluTamaVuosi TEXT(5) DEFAULT 'UUSI ',
  fKeyEdVuosi INTEGER DEFAULT 0,
  tauluEdVuosi TEXT(5) DEFAULT 'UUSI ',
  fKeyVilja INTEGER DEFAULT 0,
  fKeyNurmi INTEGER DEFAULT 0,
  fKeyMuut INTEGER DEFAULT 0,
  fKeyMarja INTEGER DEFAULT 0,
  fKeyKalSu INTEGER DEFAULT 0,
  Lohko TEXT(20) DEFAULT '',
  perLohTunnus TEXT(20) DEFAULT '',
  kasvuLohTunnus TEXT(10) DEFAULT '',
  sNumeroListassa TEXT(2) DEFAULT '',
  edVuodenN SMALLINT DEFAULT 0,
  edVuodenP SMALLINT DEFAULT 0,
  edVuodenK SMALLINT DEFAULT 0,
  edVuodenYmpN SMALLINT DEFAULT 0,
  edVuodenYmpP SMALLINT DEFAULT 0,
  Pala FLOAT DEFAULT 0,
  MKerPaks SMALLINT DEFAULT 0,
  Multavuus TEXT(19) DEFAULT '',
  Maalaji TEXT(25) DEFAULT '',
  MaalEtuliite TEXT(14) DEFAULT '',
  JankonMaalaji TEXT(25) DEFAULT '',
  JankonpH DOUBLE DEFAULT 0,
  pHarvo TEXT(4) DEFAULT '',
  pH TEXT(12) DEFAULT '',
  CaPit TEXT(4) DEFAULT '',
  Ca TEXT(12) DEFAULT '',
  PPit TEXT(4) DEFAULT '',
  p TEXT(12) DEFAULT '',
  KPit TEXT(4) DEFAULT '',
  k TEXT(12) DEFAULT '',
  MgPit TEXT(4) DEFAULT '',
  Mg TEXT(12) DEFAULT '',
  CuPit TEXT(4) DEFAULT '',
  Cu TEXT(12) DEFAULT '',
  BPit TEXT(4) DEFAULT '',
  B TEXT(12) DEFAULT '',
  MnPit TEXT(4) DEFAULT '',
  Mn TEXT(12) DEFAULT '',
  ZnPit TEXT(4) DEFAULT '',
  Zn TEXT(12) DEFAULT '',
  vara1 TEXT(50) DEFAULT '',
  vara2 TEXT(50) DEFAULT '',
  vara3 TEXT(50) DEFAULT '',
  vara4 TEXT(50) DEFAULT '',
  vara5 TEXT(50) DEFAULT '',
  vara6 TEXT(50) DEFAULT ''
);
CREATE UNIQUE INDEX "LOHKOT$LohkoInd" ON LOHKOT (keyLohko);
CREATE INDEX "LOHKOT$indNimi" ON LOHKOT (Lohko, kasvuLohTunnus);

-- Refined planning: basic-parcel identifiers.
CREATE TABLE TARKENNETUT (
  sPeruslohkonTunnus TEXT(30) DEFAULT ''
);

-- ------------------------------------------------------------------ soil samples
CREATE TABLE NAYTTEET (
  fKeyLohko INTEGER DEFAULT 0,
  keyNayte INTEGER PRIMARY KEY AUTOINCREMENT,
  nroLohkolla INTEGER DEFAULT 0,
  onPaanayte BOOLEAN DEFAULT 0,
  Numero TEXT(10) DEFAULT '',
  tunniste TEXT(20) DEFAULT '',
  MKerPaks SMALLINT DEFAULT 0,
  Multavuus TEXT(19) DEFAULT '',
  Maalaji TEXT(25) DEFAULT '',
  MaalEtuliite TEXT(14) DEFAULT '',
  JankonMaalaji TEXT(25) DEFAULT '',
  JankonpH DOUBLE DEFAULT 0,
  pHarvo TEXT(4) DEFAULT '',
  pH TEXT(12) DEFAULT '',
  CaPit TEXT(4) DEFAULT '',
  Ca TEXT(12) DEFAULT '',
  PPit TEXT(4) DEFAULT '',
  p TEXT(12) DEFAULT '',
  KPit TEXT(4) DEFAULT '',
  k TEXT(12) DEFAULT '',
  MgPit TEXT(4) DEFAULT '',
  Mg TEXT(12) DEFAULT '',
  CuPit TEXT(4) DEFAULT '',
  Cu TEXT(12) DEFAULT '',
  BPit TEXT(4) DEFAULT '',
  B TEXT(12) DEFAULT '',
  MnPit TEXT(4) DEFAULT '',
  Mn TEXT(12) DEFAULT '',
  ZnPit TEXT(4) DEFAULT '',
  Zn TEXT(12) DEFAULT ''
);
CREATE UNIQUE INDEX "NAYTTEET$indKey$P" ON NAYTTEET (keyNayte);
-- The parcel's samples are looked up by its key (src/plandb/LookupIndexes.cpp).
CREATE INDEX "NAYTTEET$fKeyLohkoInd" ON NAYTTEET (fKeyLohko);

-- ------------------------------------------------------------------ bookkeeping
-- One row per parcel. Apart from the key and the yes/no columns every column
-- is text; numbers are kept as their text. The realized-applications transfer
-- writes a fertilizer's name, ", " and its analysis (up to 33 characters) into
-- lannoite1..4, so those hold 35.
CREATE TABLE KIRJANPITO (
  fKeyLohko INTEGER DEFAULT 0,
  -- fertilization
  lanta TEXT(50) DEFAULT '',
  lantaM3Ha TEXT(4) DEFAULT '',
  lantaM3Yht TEXT(6) DEFAULT '',
  lantaPvm TEXT(10) DEFAULT '',
  lannoite1 TEXT(35) DEFAULT '',
  lannoite1KgHa TEXT(4) DEFAULT '',
  lannoite1KgYht TEXT(6) DEFAULT '',
  lan1Pvm TEXT(10) DEFAULT '',
  lannoite2 TEXT(35) DEFAULT '',
  lannoite2KgHa TEXT(4) DEFAULT '',
  lannoite2KgYht TEXT(6) DEFAULT '',
  lan2Pvm TEXT(10) DEFAULT '',
  lannoite3 TEXT(35) DEFAULT '',
  lannoite3KgHa TEXT(4) DEFAULT '',
  lannoite3KgYht TEXT(6) DEFAULT '',
  lan3Pvm TEXT(10) DEFAULT '',
  lannoite4 TEXT(35) DEFAULT '',
  lannoite4KgHa TEXT(4) DEFAULT '',
  lannoite4KgYht TEXT(6) DEFAULT '',
  lan4Pvm TEXT(10) DEFAULT '',
  yhtN TEXT(4) DEFAULT '',
  yhtP TEXT(4) DEFAULT '',
  yhtK TEXT(4) DEFAULT '',
  siirtyvaN TEXT(4) DEFAULT '',
  siirtyvaYmpN TEXT(4) DEFAULT '',
  siirtyvaP TEXT(4) DEFAULT '',
  siirtyvaYmpP TEXT(4) DEFAULT '',
  siirtyvaK TEXT(4) DEFAULT '',
  sSuunnittelutapa TEXT(20) DEFAULT '',
  sPTasaus TEXT(20) DEFAULT '',
  sTasauksenAlVuosi TEXT(4) DEFAULT '',
  -- sowing
  kasvilaji TEXT(35) DEFAULT '',
  esikasvi TEXT(35) DEFAULT '',
  lajike1 TEXT(30) DEFAULT '',
  lajike1KgHa TEXT(4) DEFAULT '',
  lajike1Yht TEXT(6) DEFAULT '',
  lajike2 TEXT(30) DEFAULT '',
  lajike2KgHa TEXT(4) DEFAULT '',
  lajike2Yht TEXT(6) DEFAULT '',
  perusmuokkaus TEXT(50) DEFAULT '',
  perusmuokkausPvm TEXT(10) DEFAULT '',
  kylvomuokkaus TEXT(50) DEFAULT '',
  kylvomuokPvm TEXT(10) DEFAULT '',
  kylvoPvm1 TEXT(10) DEFAULT '',
  kylvoPvm2 TEXT(10) DEFAULT '',
  -- care
  kasvins1 TEXT(60) DEFAULT '',
  kasvins1Pvm TEXT(10) DEFAULT '',
  kasvins2 TEXT(60) DEFAULT '',
  kasvins2Pvm TEXT(10) DEFAULT '',
  kasvins3 TEXT(60) DEFAULT '',
  kasvins3Pvm TEXT(10) DEFAULT '',
  kasvins4 TEXT(60) DEFAULT '',
  kasvins4Pvm TEXT(10) DEFAULT '',
  kasvins5 TEXT(60) DEFAULT '',
  kasvins5Pvm TEXT(10) DEFAULT '',
  kasvins6 TEXT(60) DEFAULT '',
  kasvins6Pvm TEXT(10) DEFAULT '',
  -- harvest
  sato1 TEXT(25) DEFAULT '',
  sato1Pvm TEXT(10) DEFAULT '',
  sato1KgHa TEXT(6) DEFAULT '',
  sato1KgYht TEXT(7) DEFAULT '',
  sato2 TEXT(25) DEFAULT '',
  sato2Pvm TEXT(10) DEFAULT '',
  sato2KgHa TEXT(6) DEFAULT '',
  sato2KgYht TEXT(7) DEFAULT '',
  sato3 TEXT(25) DEFAULT '',
  sato3Pvm TEXT(10) DEFAULT '',
  sato3KgHa TEXT(6) DEFAULT '',
  sato3KgYht TEXT(7) DEFAULT '',
  sato4 TEXT(25) DEFAULT '',
  sato4Pvm TEXT(10) DEFAULT '',
  sato4KgHa TEXT(6) DEFAULT '',
  sato4KgYht TEXT(7) DEFAULT '',
  chkKasvipeite BOOLEAN DEFAULT 0,
  chkPiennar BOOLEAN DEFAULT 0,
  txtSuojakaista TEXT(10) DEFAULT '',
  -- lime and trace elements
  txtKalkitus TEXT(40) DEFAULT '',
  txtKalkittuVuonna TEXT(4) DEFAULT '',
  txtHivenet TEXT(70) DEFAULT '',
  txtHivViimeksi TEXT(23) DEFAULT '',
  -- memos and additional measures
  txtMuistilappu TEXT DEFAULT '',
  sMPanoEdVuosi TEXT(250) DEFAULT '',
  sMPanoTamaVuosi TEXT(250) DEFAULT '',
  sSyksynLanta TEXT(50) DEFAULT '',
  txtLisatoimenpiteenMuistiinpano TEXT DEFAULT '',
  bVahennettyLannoitus BOOLEAN DEFAULT 0,
  bN_TarkentaminenPelto BOOLEAN DEFAULT 0,
  bTalviaikainenKasvipeiteJaKevMuok BOOLEAN DEFAULT 0,
  bTalviaikainenKasvipeite BOOLEAN DEFAULT 0,
  bTalviaikainenKasvipeiteTehostettu BOOLEAN DEFAULT 0,
  bViljelynMonipuolistaminen BOOLEAN DEFAULT 0,
  bLaajaperainenNurmituotanto BOOLEAN DEFAULT 0,
  bKeraajakasvienViljely BOOLEAN DEFAULT 0,
  bN_TarkentaminenPuutarha BOOLEAN DEFAULT 0,
  bKatteenKaytto BOOLEAN DEFAULT 0,
  bTuhoelaintenTarkkailu BOOLEAN DEFAULT 0
);
CREATE INDEX "KIRJANPITO$fKeyLohkoInd" ON KIRJANPITO (fKeyLohko);

-- Recorded fertilizer and manure applications.
CREATE TABLE KIRJAUKSET (
  lFKeyLohko INTEGER DEFAULT 0,
  lKeyKirjaus INTEGER PRIMARY KEY AUTOINCREMENT,
  dNpitoisuus DOUBLE DEFAULT 0,
  dPpitoisuus DOUBLE DEFAULT 0,
  dKpitoisuus DOUBLE DEFAULT 0,
  sNimi TEXT(35) DEFAULT '',
  sLevitystapa TEXT(30) DEFAULT '',
  dKayttomaara DOUBLE DEFAULT 0,
  dLantaaTonniaHa DOUBLE DEFAULT 0,
  sPaivamaara TEXT(10) DEFAULT '',
  bAlkioOnLannoite BOOLEAN DEFAULT 0,
  iNHyvaksikaytto SMALLINT DEFAULT 0,
  iPHyvaksikaytto SMALLINT DEFAULT 0
);
CREATE UNIQUE INDEX "KIRJAUKSET$indKey$P" ON KIRJAUKSET (lKeyKirjaus);
CREATE INDEX "KIRJAUKSET$lFKeyLohkoInd" ON KIRJAUKSET (lFKeyLohko);

-- ------------------------------------------------------------------ map links
CREATE TABLE KARTANAVAIMET (
  keyKartanAvaimet INTEGER PRIMARY KEY AUTOINCREMENT,
  fKeyLohko INTEGER DEFAULT 0,
  fKeyPolygon TEXT(15) DEFAULT '',
  kartanPolkunimi TEXT(250) DEFAULT ''
);
CREATE UNIQUE INDEX "KARTANAVAIMET$Primary$P" ON KARTANAVAIMET (keyKartanAvaimet);
CREATE INDEX "KARTANAVAIMET$fKeyLohkoInd" ON KARTANAVAIMET (fKeyLohko);

-- ------------------------------------------------------------------ crop plans
-- One row per planned parcel and group. Columns bear the names of the
-- planning windows' fields; 16-bit numbers are mostly check-box values,
-- list positions and kg/ha.

CREATE TABLE VILJA (
  iNTarkennuksenTyyppi SMALLINT DEFAULT 0,
  dNAnalyysi DOUBLE DEFAULT 0,
  sNAnalyysinSelite TEXT(100) DEFAULT '',
  iNtarkennusKg SMALLINT DEFAULT 0,
  iEuNtarkennusKg SMALLINT DEFAULT 0,
  keyVilja INTEGER DEFAULT 0,
  fKeyLohko INTEGER DEFAULT 0,
  fKeyLanta INTEGER DEFAULT 0,
  fKeySiemen INTEGER DEFAULT 0,
  mikaVuosi TEXT(10) DEFAULT '',
  lanNimi0 TEXT(43) DEFAULT '',
  lanNimi1 TEXT(43) DEFAULT '',
  chkHivenet SMALLINT DEFAULT 0,
  BLanNimi TEXT(25) DEFAULT '',
  BLanKg SMALLINT DEFAULT 0,
  CuLanNimi TEXT(25) DEFAULT '',
  CuLanKg SMALLINT DEFAULT 0,
  ZnLanNimi TEXT(25) DEFAULT '',
  ZnLanKg SMALLINT DEFAULT 0,
  MnLanNimi TEXT(25) DEFAULT '',
  MnLanKg SMALLINT DEFAULT 0,
  MgLanNimi TEXT(25) DEFAULT '',
  MgLanKg SMALLINT DEFAULT 0,
  sallitutLan TEXT(100) DEFAULT '',
  syysvilja SMALLINT DEFAULT 0,
  alue SMALLINT DEFAULT 0,
  maalajiryhma SMALLINT DEFAULT 0,
  KasviList SMALLINT DEFAULT 0,
  txtKasvilaji TEXT(25) DEFAULT '',
  suojavilja SMALLINT DEFAULT 0,
  Multavuus SMALLINT DEFAULT 0,
  Esikasvi SMALLINT DEFAULT 0,
  txtEsikasvi TEXT(25) DEFAULT '',
  poutivuus SMALLINT DEFAULT 0,
  myohainenKylvo SMALLINT DEFAULT 0,
  siemenenKaytto SMALLINT DEFAULT 0,
  lannanKaytto SMALLINT DEFAULT 0,
  lblLanta TEXT(85) DEFAULT '',
  lantaN SMALLINT DEFAULT 0,
  lantaP SMALLINT DEFAULT 0,
  lantaK SMALLINT DEFAULT 0,
  lantaNsvKevat SMALLINT DEFAULT 0,
  korrenvahvistaja SMALLINT DEFAULT 0,
  voimaperaisyys SMALLINT DEFAULT 0,
  TotNsyys SMALLINT DEFAULT 0,
  TotN SMALLINT DEFAULT 0,
  TotP SMALLINT DEFAULT 0,
  TotK SMALLINT DEFAULT 0,
  lanRuutu SMALLINT DEFAULT 0,
  lan2Ruutu SMALLINT DEFAULT 0,
  lanInd SMALLINT DEFAULT 0,
  lanKg FLOAT DEFAULT 0,
  syysvilInd SMALLINT DEFAULT 0,
  syysvilKg FLOAT DEFAULT 0,
  kasviEuNke SMALLINT DEFAULT 0,
  kasviEuNsy SMALLINT DEFAULT 0,
  kasviEuP SMALLINT DEFAULT 0,
  esikasviEuNke SMALLINT DEFAULT 0,
  esikasviEuNsy SMALLINT DEFAULT 0,
  multavuusEuN SMALLINT DEFAULT 0,
  voimaperaisyysN SMALLINT DEFAULT 0,
  voimaperaisyysP SMALLINT DEFAULT 0,
  myohKylvoEuN SMALLINT DEFAULT 0,
  poutivuusEuN SMALLINT DEFAULT 0,
  lantaEuN SMALLINT DEFAULT 0,
  lantaEuNsvKevat SMALLINT DEFAULT 0,
  lantaEuP SMALLINT DEFAULT 0,
  ruutuYmpN SMALLINT DEFAULT 0,
  ruutuYmpP SMALLINT DEFAULT 0,
  ruutuLajikeN SMALLINT DEFAULT 0,
  lajikenimi TEXT(20) DEFAULT '',
  lajikeN SMALLINT DEFAULT 0,
  lajikeYmpN SMALLINT DEFAULT 0,
  edVuodenN SMALLINT DEFAULT 0,
  edVuodenEuN SMALLINT DEFAULT 0,
  edVuodenP SMALLINT DEFAULT 0,
  edVuodenEuP SMALLINT DEFAULT 0,
  edVuodenK SMALLINT DEFAULT 0,
  ruutuYmpEhdonMukaan SMALLINT DEFAULT 0,
  seurVuodenN SMALLINT DEFAULT 0,
  seurVuodenP SMALLINT DEFAULT 0,
  seurVuodenK SMALLINT DEFAULT 0,
  seurVuodenEuN SMALLINT DEFAULT 0,
  seurVuodenEuP SMALLINT DEFAULT 0,
  tarveNsvKevat SMALLINT DEFAULT 0,
  tarveN SMALLINT DEFAULT 0,
  tarveP SMALLINT DEFAULT 0,
  tarveK SMALLINT DEFAULT 0,
  tarveEuNsvKevat SMALLINT DEFAULT 0,
  tarveEuN SMALLINT DEFAULT 0,
  tarveEuP SMALLINT DEFAULT 0,
  saantiLanN SMALLINT DEFAULT 0,
  saantiLanP SMALLINT DEFAULT 0,
  saantiLanK SMALLINT DEFAULT 0,
  saantiLanNsvKevat SMALLINT DEFAULT 0,
  txtMuistilappu TEXT(255) DEFAULT '',
  txtVoimaperaisyys TEXT(10) DEFAULT '',
  txtEuSeliteP TEXT(255) DEFAULT '',
  txtEuSeliteN TEXT(255) DEFAULT '',
  sKasvinsuojelu TEXT(60) DEFAULT '',
  bLannan15kgP BOOLEAN DEFAULT 0,
  sLajikkeenMaalaji TEXT(20) DEFAULT '',
  sLajikkeenAlue TEXT(20) DEFAULT '',
  dHiventenN DOUBLE DEFAULT 0,
  dHiventenP DOUBLE DEFAULT 0,
  dHiventenK DOUBLE DEFAULT 0
);
CREATE UNIQUE INDEX "VILJA$ViljaInd" ON VILJA (keyVilja);

CREATE TABLE NURMI (
  iNTarkennuksenTyyppi SMALLINT DEFAULT 0,
  dNAnalyysi DOUBLE DEFAULT 0,
  sNAnalyysinSelite TEXT(100) DEFAULT '',
  iNtarkennusKg SMALLINT DEFAULT 0,
  iEuNtarkennusKg SMALLINT DEFAULT 0,
  iNurmiOnMonivuotinen SMALLINT DEFAULT 0,
  bLannan20kgP BOOLEAN DEFAULT 0,
  bLannan30kgP BOOLEAN DEFAULT 0,
  bRuutuLannanP BOOLEAN DEFAULT 0,
  keyNurmi INTEGER DEFAULT 0,
  fKeyLohko INTEGER DEFAULT 0,
  fKeyLanta INTEGER DEFAULT 0,
  fKeySiemen INTEGER DEFAULT 0,
  mikaVuosi TEXT(10) DEFAULT '',
  sallitutLan TEXT(100) DEFAULT '',
  alue SMALLINT DEFAULT 0,
  maalajiryhma SMALLINT DEFAULT 0,
  KasviList SMALLINT DEFAULT 0,
  optTuotantomuoto SMALLINT DEFAULT 0,
  korjuukerrat SMALLINT DEFAULT 0,
  optIka SMALLINT DEFAULT 0,
  iPerustaminenSyksylla SMALLINT DEFAULT 0,
  iPerustaminenKesalla SMALLINT DEFAULT 0,
  sPerustVuosi TEXT(10) DEFAULT '',
  lannanKaytto SMALLINT DEFAULT 0,
  lblLanta TEXT(85) DEFAULT '',
  chkYmpP SMALLINT DEFAULT 0,
  chkYmpN SMALLINT DEFAULT 0,
  chkKorjausYmpMukaan SMALLINT DEFAULT 0,
  siemenenKaytto SMALLINT DEFAULT 0,
  txtKasvilaji TEXT(25) DEFAULT '',
  lantaN SMALLINT DEFAULT 0,
  lantaP SMALLINT DEFAULT 0,
  lantaK SMALLINT DEFAULT 0,
  lantaEuN SMALLINT DEFAULT 0,
  lantaEuP SMALLINT DEFAULT 0,
  tarveN1 SMALLINT DEFAULT 0, tarveN2 SMALLINT DEFAULT 0, tarveN3 SMALLINT DEFAULT 0,
  tarveP1 SMALLINT DEFAULT 0, tarveP2 SMALLINT DEFAULT 0, tarveP3 SMALLINT DEFAULT 0,
  tarveK1 SMALLINT DEFAULT 0, tarveK2 SMALLINT DEFAULT 0, tarveK3 SMALLINT DEFAULT 0,
  vahenN1 SMALLINT DEFAULT 0, vahenN2 SMALLINT DEFAULT 0, vahenN3 SMALLINT DEFAULT 0,
  vahenP1 SMALLINT DEFAULT 0, vahenP2 SMALLINT DEFAULT 0, vahenP3 SMALLINT DEFAULT 0,
  vahenK1 SMALLINT DEFAULT 0, vahenK2 SMALLINT DEFAULT 0, vahenK3 SMALLINT DEFAULT 0,
  typpi1 SMALLINT DEFAULT 0, typpi2 SMALLINT DEFAULT 0, typpi3 SMALLINT DEFAULT 0,
  fosfori1 SMALLINT DEFAULT 0, fosfori2 SMALLINT DEFAULT 0, fosfori3 SMALLINT DEFAULT 0,
  kali1 SMALLINT DEFAULT 0, kali2 SMALLINT DEFAULT 0, kali3 SMALLINT DEFAULT 0,
  lan1Ind SMALLINT DEFAULT 0,
  lan1Kg FLOAT DEFAULT 0,
  lan1ruutu SMALLINT DEFAULT 0,
  lan1Nimi TEXT(30) DEFAULT '',
  lan2Ind SMALLINT DEFAULT 0,
  lan2Kg FLOAT DEFAULT 0,
  lan2Ruutu SMALLINT DEFAULT 0,
  lan2Nimi TEXT(30) DEFAULT '',
  lan3Ind SMALLINT DEFAULT 0,
  lan3Kg FLOAT DEFAULT 0,
  lan3ruutu SMALLINT DEFAULT 0,
  lan3Nimi TEXT(30) DEFAULT '',
  lan4Ind SMALLINT DEFAULT 0,
  lan4Kg FLOAT DEFAULT 0,
  lan4ruutu SMALLINT DEFAULT 0,
  lan4Nimi TEXT(30) DEFAULT '',
  lan4Kerralle SMALLINT DEFAULT 0,
  chkHivenet SMALLINT DEFAULT 0,
  BLanNimi TEXT(25) DEFAULT '',
  BLanKg SMALLINT DEFAULT 0,
  CuLanNimi TEXT(25) DEFAULT '',
  CuLanKg SMALLINT DEFAULT 0,
  ZnLanNimi TEXT(25) DEFAULT '',
  ZnLanKg SMALLINT DEFAULT 0,
  MnLanNimi TEXT(25) DEFAULT '',
  MnLanKg SMALLINT DEFAULT 0,
  MgLanNimi TEXT(25) DEFAULT '',
  MgLanKg SMALLINT DEFAULT 0,
  txtSeurVuodenN SMALLINT DEFAULT 0,
  txtSeurVuodenP SMALLINT DEFAULT 0,
  txtSeurVuodenK SMALLINT DEFAULT 0,
  lblSeurVuodenEuN SMALLINT DEFAULT 0,
  lblSeurVuodenEuP SMALLINT DEFAULT 0,
  txtEdVuodenKorjausN SMALLINT DEFAULT 0,
  txtEdVuodenKorjausP SMALLINT DEFAULT 0,
  txtEdVuodenKorjausK SMALLINT DEFAULT 0,
  txtEdVuodenEuKorjausN SMALLINT DEFAULT 0,
  txtEdVuodenEuKorjausP SMALLINT DEFAULT 0,
  saantiLanN SMALLINT DEFAULT 0,
  saantiLanP SMALLINT DEFAULT 0,
  saantiLanK SMALLINT DEFAULT 0,
  lblSaantiYhtN SMALLINT DEFAULT 0,
  lblSaantiYhtP SMALLINT DEFAULT 0,
  lblSaantiYhtK SMALLINT DEFAULT 0,
  lblEuSaantiYhtN SMALLINT DEFAULT 0,
  lblEuSaantiYhtP SMALLINT DEFAULT 0,
  lblTarveYhtN SMALLINT DEFAULT 0,
  lblTarveYhtP SMALLINT DEFAULT 0,
  lblTarveYhtK SMALLINT DEFAULT 0,
  lblEuTarveYhtN SMALLINT DEFAULT 0,
  lblEuTarveYhtP SMALLINT DEFAULT 0,
  txtMuistilappu TEXT(255) DEFAULT '',
  txtEuSeliteN TEXT(255) DEFAULT '',
  txtEuSeliteP TEXT(255) DEFAULT '',
  sKasvinsuojelu TEXT(60) DEFAULT '',
  bLannan15kgP BOOLEAN DEFAULT 0,
  dHiventenN DOUBLE DEFAULT 0,
  dHiventenP DOUBLE DEFAULT 0,
  dHiventenK DOUBLE DEFAULT 0
);
CREATE UNIQUE INDEX "NURMI$NurmiInd" ON NURMI (keyNurmi);

CREATE TABLE MUUT (
  keyMuut INTEGER DEFAULT 0,
  fKeyLohko INTEGER DEFAULT 0,
  fKeyLanta INTEGER DEFAULT 0,
  fKeySiemen INTEGER DEFAULT 0,
  iNTarkennuksenTyyppi SMALLINT DEFAULT 0,
  dNAnalyysi DOUBLE DEFAULT 0,
  sNAnalyysinSelite TEXT(100) DEFAULT '',
  iNtarkennusKg SMALLINT DEFAULT 0,
  iEuNtarkennusKg SMALLINT DEFAULT 0,
  mikaVuosi TEXT(10) DEFAULT '',
  sallitutLannoitteet TEXT(100) DEFAULT '',
  chkLannoite SMALLINT DEFAULT 0,
  lanNimi TEXT(30) DEFAULT '',
  lanInd SMALLINT DEFAULT 0,
  lanKg FLOAT DEFAULT 0,
  chk2Lannoite SMALLINT DEFAULT 0,
  lan2Nimi TEXT(30) DEFAULT '',
  lan2Ind SMALLINT DEFAULT 0,
  lan2Kg FLOAT DEFAULT 0,
  chkHivenet SMALLINT DEFAULT 0,
  BLanNimi TEXT(25) DEFAULT '',
  BLanKg SMALLINT DEFAULT 0,
  CuLanNimi TEXT(25) DEFAULT '',
  CuLanKg SMALLINT DEFAULT 0,
  ZnLanNimi TEXT(25) DEFAULT '',
  ZnLanKg SMALLINT DEFAULT 0,
  MnLanNimi TEXT(25) DEFAULT '',
  MnLanKg SMALLINT DEFAULT 0,
  MgLanNimi TEXT(25) DEFAULT '',
  MgLanKg SMALLINT DEFAULT 0,
  saantiLanN SMALLINT DEFAULT 0,
  saantiLanP SMALLINT DEFAULT 0,
  saantiLanK SMALLINT DEFAULT 0,
  lannanKaytto SMALLINT DEFAULT 0,
  lblLantaN SMALLINT DEFAULT 0,
  lblLantaP SMALLINT DEFAULT 0,
  lblLantaK SMALLINT DEFAULT 0,
  lblEuLantaN SMALLINT DEFAULT 0,
  lblEuLantaP SMALLINT DEFAULT 0,
  lblLanta TEXT(85) DEFAULT '',
  alue SMALLINT DEFAULT 0,
  maalajiryhma SMALLINT DEFAULT 0,
  lstKasvi SMALLINT DEFAULT 0,
  txtKasvilaji TEXT(50) DEFAULT '',
  lstEsikasvi SMALLINT DEFAULT 0,
  txtEsikasvi TEXT(25) DEFAULT '',
  optPerunanSatotaso SMALLINT DEFAULT 0,
  captPerunanSatotaso TEXT(20) DEFAULT '',
  chkYmpP SMALLINT DEFAULT 0,
  chkVaihdaYmp SMALLINT DEFAULT 0,
  chkErikoislannoite SMALLINT DEFAULT 0,
  siemenenKaytto SMALLINT DEFAULT 0,
  txtVapaaN SMALLINT DEFAULT 0,
  txtVapaaP SMALLINT DEFAULT 0,
  txtVapaaK SMALLINT DEFAULT 0,
  txtEuVapaaN SMALLINT DEFAULT 0,
  txtEuVapaaP SMALLINT DEFAULT 0,
  txtSeurVuodenN SMALLINT DEFAULT 0,
  txtSeurVuodenP SMALLINT DEFAULT 0,
  txtSeurVuodenK SMALLINT DEFAULT 0,
  lblSeurVuodenEuN SMALLINT DEFAULT 0,
  lblSeurVuodenEuP SMALLINT DEFAULT 0,
  txtEdVuodenKorjausN SMALLINT DEFAULT 0,
  txtEdVuodenKorjausP SMALLINT DEFAULT 0,
  txtEdVuodenKorjausK SMALLINT DEFAULT 0,
  txtEdVuodenEuKorjausN SMALLINT DEFAULT 0,
  txtEdVuodenEuKorjausP SMALLINT DEFAULT 0,
  tarveN SMALLINT DEFAULT 0,
  tarveP SMALLINT DEFAULT 0,
  tarveK SMALLINT DEFAULT 0,
  tarveEuN SMALLINT DEFAULT 0,
  tarveEuP SMALLINT DEFAULT 0,
  txtSummaN SMALLINT DEFAULT 0,
  txtSummaP SMALLINT DEFAULT 0,
  txtSummaK SMALLINT DEFAULT 0,
  txtMuistilappu TEXT(255) DEFAULT '',
  txtEuSeliteN TEXT(255) DEFAULT '',
  txtEuSeliteP TEXT(255) DEFAULT '',
  sKasvinsuojelu TEXT(60) DEFAULT '',
  bLannan15kgP BOOLEAN DEFAULT 0,
  dHiventenN DOUBLE DEFAULT 0,
  dHiventenP DOUBLE DEFAULT 0,
  dHiventenK DOUBLE DEFAULT 0
);
CREATE UNIQUE INDEX "MUUT$MuutInd" ON MUUT (keyMuut);

CREATE TABLE MARJA (
  keyMarjat INTEGER DEFAULT 0,
  fKeyLohko INTEGER DEFAULT 0,
  fKeyLanta INTEGER DEFAULT 0,
  fKeySiemen INTEGER DEFAULT 0,
  iNTarkennuksenTyyppi SMALLINT DEFAULT 0,
  dNAnalyysi DOUBLE DEFAULT 0,
  sNAnalyysinSelite TEXT(100) DEFAULT '',
  iNtarkennusKg SMALLINT DEFAULT 0,
  iEuNtarkennusKg SMALLINT DEFAULT 0,
  iNTarkennuksenTyyppiKesa SMALLINT DEFAULT 0,
  dNAnalyysiKesa DOUBLE DEFAULT 0,
  sNAnalyysinSeliteKesa TEXT(100) DEFAULT '',
  iNtarkennusKgKesa SMALLINT DEFAULT 0,
  iEuNtarkennusKgKesa SMALLINT DEFAULT 0,
  mikaVuosi TEXT(10) DEFAULT '',
  sallitutLan TEXT(100) DEFAULT '',
  alue SMALLINT DEFAULT 0,
  maalajiryhma SMALLINT DEFAULT 0,
  cmbKasvitIndeksi SMALLINT DEFAULT 0,
  txtKasvinNimi TEXT(25) DEFAULT '',
  txtLajike TEXT(25) DEFAULT '',
  bPerustettuMarja BOOLEAN DEFAULT 0,
  bPuutarhanLannoitteet BOOLEAN DEFAULT 0,
  bPerunanLannoitteet BOOLEAN DEFAULT 0,
  lannanKaytto SMALLINT DEFAULT 0,
  lblLanta TEXT(85) DEFAULT '',
  siemenenKaytto SMALLINT DEFAULT 0,
  lantaK SMALLINT DEFAULT 0,
  lantaEuN SMALLINT DEFAULT 0,
  lantaEuP SMALLINT DEFAULT 0,
  tarveN1 SMALLINT DEFAULT 0, tarveN2 SMALLINT DEFAULT 0, tarveN3 SMALLINT DEFAULT 0,
  tarveP1 SMALLINT DEFAULT 0, tarveP2 SMALLINT DEFAULT 0, tarveP3 SMALLINT DEFAULT 0,
  tarveK1 SMALLINT DEFAULT 0, tarveK2 SMALLINT DEFAULT 0, tarveK3 SMALLINT DEFAULT 0,
  vahenN1 SMALLINT DEFAULT 0, vahenN2 SMALLINT DEFAULT 0, vahenN3 SMALLINT DEFAULT 0,
  vahenP1 SMALLINT DEFAULT 0, vahenP2 SMALLINT DEFAULT 0, vahenP3 SMALLINT DEFAULT 0,
  vahenK1 SMALLINT DEFAULT 0, vahenK2 SMALLINT DEFAULT 0, vahenK3 SMALLINT DEFAULT 0,
  typpi1 SMALLINT DEFAULT 0, typpi2 SMALLINT DEFAULT 0, typpi3 SMALLINT DEFAULT 0,
  fosfori1 SMALLINT DEFAULT 0, fosfori2 SMALLINT DEFAULT 0, fosfori3 SMALLINT DEFAULT 0,
  kali1 SMALLINT DEFAULT 0, kali2 SMALLINT DEFAULT 0, kali3 SMALLINT DEFAULT 0,
  lan1Ind SMALLINT DEFAULT 0,
  lan1Kg FLOAT DEFAULT 0,
  lan1ruutu SMALLINT DEFAULT 0,
  lan1Nimi TEXT(30) DEFAULT '',
  lan2Ind SMALLINT DEFAULT 0,
  lan2Kg FLOAT DEFAULT 0,
  lan2Ruutu SMALLINT DEFAULT 0,
  lan2Nimi TEXT(30) DEFAULT '',
  lan3Ind SMALLINT DEFAULT 0,
  lan3Kg FLOAT DEFAULT 0,
  lan3ruutu SMALLINT DEFAULT 0,
  lan3Nimi TEXT(30) DEFAULT '',
  lan4Ind SMALLINT DEFAULT 0,
  lan4Kg FLOAT DEFAULT 0,
  lan4ruutu SMALLINT DEFAULT 0,
  lan4Nimi TEXT(30) DEFAULT '',
  lan4Kerralle SMALLINT DEFAULT 0,
  chkHivenet SMALLINT DEFAULT 0,
  BLanNimi TEXT(25) DEFAULT '',
  BLanKg SMALLINT DEFAULT 0,
  CuLanNimi TEXT(25) DEFAULT '',
  CuLanKg SMALLINT DEFAULT 0,
  ZnLanNimi TEXT(25) DEFAULT '',
  ZnLanKg SMALLINT DEFAULT 0,
  MnLanNimi TEXT(25) DEFAULT '',
  MnLanKg SMALLINT DEFAULT 0,
  MgLanNimi TEXT(25) DEFAULT '',
  MgLanKg SMALLINT DEFAULT 0,
  txtSeurVuodenN SMALLINT DEFAULT 0,
  txtSeurVuodenP SMALLINT DEFAULT 0,
  txtSeurVuodenK SMALLINT DEFAULT 0,
  lblSeurVuodenEuN SMALLINT DEFAULT 0,
  lblSeurVuodenEuP SMALLINT DEFAULT 0,
  txtEdVuodenKorjausK SMALLINT DEFAULT 0,
  txtEdVuodenEuKorjausN SMALLINT DEFAULT 0,
  txtEdVuodenEuKorjausP SMALLINT DEFAULT 0,
  saantiLanN SMALLINT DEFAULT 0,
  saantiLanP SMALLINT DEFAULT 0,
  saantiLanK SMALLINT DEFAULT 0,
  lblSaantiYhtN SMALLINT DEFAULT 0,
  lblSaantiYhtP SMALLINT DEFAULT 0,
  lblSaantiYhtK SMALLINT DEFAULT 0,
  lblTarveYhtN SMALLINT DEFAULT 0,
  lblTarveYhtP SMALLINT DEFAULT 0,
  lblTarveYhtK SMALLINT DEFAULT 0,
  txtMuistilappu TEXT(255) DEFAULT '',
  txtEuSeliteN TEXT(255) DEFAULT '',
  txtEuSeliteP TEXT(255) DEFAULT '',
  sKasvinsuojelu TEXT(60) DEFAULT '',
  bKayttajanNPKTarve BOOLEAN DEFAULT 0,
  dHiventenN DOUBLE DEFAULT 0,
  dHiventenP DOUBLE DEFAULT 0,
  dHiventenK DOUBLE DEFAULT 0
);
CREATE UNIQUE INDEX "MARJA$MarjaInd" ON MARJA (keyMarjat);

-- Seed plan of a crop-plan row.
CREATE TABLE SIEMEN (
  keySiemen INTEGER DEFAULT 0,
  fKeyLohko INTEGER DEFAULT 0,
  mikaVuosi TEXT(10) DEFAULT '',
  lajike0 TEXT(40) DEFAULT '',
  kylvotiheys FLOAT DEFAULT 0,
  tsp FLOAT DEFAULT 0,
  itavyys FLOAT DEFAULT 0,
  kgHa0 FLOAT DEFAULT 0,
  yhteensa0 FLOAT DEFAULT 0,
  lajike1 TEXT(40) DEFAULT '',
  kgHa1 FLOAT DEFAULT 0,
  yhteensa1 FLOAT DEFAULT 0
);
CREATE UNIQUE INDEX "SIEMEN$SiemenInd" ON SIEMEN (keySiemen);

-- Manure spreading entries of a crop-plan row.
CREATE TABLE LANTA (
  keyLanta INTEGER DEFAULT 0,
  fKeyLohko INTEGER DEFAULT 0,
  fKeySuunnitelma INTEGER DEFAULT 0,
  milleLevityskerralle SMALLINT DEFAULT 0,
  keyLantalaji SMALLINT DEFAULT 0,
  levitystapa SMALLINT DEFAULT 0,
  maara SMALLINT DEFAULT 0,
  lantanimi TEXT(20) DEFAULT '',
  pitoisuusN FLOAT DEFAULT 0,
  pitoisuusP FLOAT DEFAULT 0,
  pitoisuusK FLOAT DEFAULT 0,
  hyvKayttoN SMALLINT DEFAULT 0,
  hyvKayttoP SMALLINT DEFAULT 0,
  hyvKayttoK SMALLINT DEFAULT 0,
  saantiN FLOAT DEFAULT 0,
  saantiP FLOAT DEFAULT 0,
  saantiK FLOAT DEFAULT 0,
  saantiEuN SMALLINT DEFAULT 0,
  saantiEuP SMALLINT DEFAULT 0,
  seurVuodenN SMALLINT DEFAULT 0,
  seurVuodenEuN SMALLINT DEFAULT 0,
  tilPaino SMALLINT DEFAULT 0,
  maaranIlmoitustapa SMALLINT DEFAULT 0,
  saantiKokonaisN FLOAT DEFAULT 0
);
CREATE INDEX "LANTA$fKeyLohkoInd" ON LANTA (fKeyLohko);
-- The next entry's key is found down this index, not by reading every row.
CREATE INDEX "LANTA$keyLantaInd" ON LANTA (keyLanta);

-- ------------------------------------------------------------------ liming plans
CREATE TABLE KALKKI (
  keyKalkki INTEGER DEFAULT 0,
  fKeyLohko INTEGER DEFAULT 0,
  kasvi SMALLINT DEFAULT 0,
  txtKasvi TEXT(20) DEFAULT '',
  tavoitePh FLOAT DEFAULT 0,
  txtKalkkilaji TEXT(30) DEFAULT '',
  tHa FLOAT DEFAULT 0,
  yhteensa FLOAT DEFAULT 0
);
CREATE INDEX "KALKKI$indLohko" ON KALKKI (fKeyLohko);
CREATE INDEX "KALKKI$keyKalkkiInd" ON KALKKI (keyKalkki);

-- ------------------------------------------------------------------ reports
-- Lines of the summary reports, kept in the order they were stored (rowid).
CREATE TABLE YHTEENVETO (
  sarake1 TEXT(45) DEFAULT '',
  sarake2 TEXT(25) DEFAULT '',
  sarake3 TEXT(25) DEFAULT '',
  sarake4 TEXT(25) DEFAULT '',
  sarake5 TEXT(25) DEFAULT ''
);

-- ------------------------------------------------------------------ rotation and history
CREATE TABLE KIERTOLOHKOT (
  lAvain INTEGER PRIMARY KEY AUTOINCREMENT,
  sPeruslohkonTunnus TEXT(20) DEFAULT '',
  sPeruslohkonNimi TEXT(20) DEFAULT ''
);

CREATE TABLE KIERROT (
  lAvain INTEGER PRIMARY KEY AUTOINCREMENT,
  lFKeyPeruslohko INTEGER DEFAULT 0,
  sAlkionTyyppi TEXT(1) DEFAULT '',
  sVuosi TEXT(4) DEFAULT '',
  sKasvulohkonTunnus TEXT(1) DEFAULT '',
  dKasvulohkonAla DOUBLE DEFAULT 0,
  sKasvi TEXT(20) DEFAULT '',
  dPTase DOUBLE DEFAULT 0,
  dNTase DOUBLE DEFAULT 0,
  dKTase DOUBLE DEFAULT 0,
  sMuistiinpano TEXT(250) DEFAULT '',
  sNurmenPerustVuosi TEXT(4) DEFAULT '',
  sSyksynLantamerkinta TEXT(50) DEFAULT '',
  sPTasaus TEXT(20) DEFAULT ''
);
CREATE UNIQUE INDEX "KIERROT$Primary$P" ON KIERROT (lAvain);
CREATE INDEX "KIERROT$lFKeyPeruslohkoInd" ON KIERROT (lFKeyPeruslohko);

-- ------------------------------------------------------------------ area-aid form
-- The fill from the plan writes up to 25 characters of a variety, more than
-- the form's own box takes, so fdsLajike holds 25.
CREATE TABLE tb102b (
  fdlAvain INTEGER PRIMARY KEY AUTOINCREMENT,
  fdiRivinNro SMALLINT DEFAULT 0,
  fdsPeruslohkonTunnus TEXT(20) DEFAULT '',
  fdsPeruslohkonNimi TEXT(20) DEFAULT '',
  fdsKasvulohkonTunnus TEXT(5) DEFAULT '',
  fddKasvulohkonAla DOUBLE DEFAULT 0,
  fdsKasvi TEXT(70) DEFAULT '',
  fdsLajike TEXT(25) DEFAULT '',
  fdsSiemenenLaatu TEXT(5) DEFAULT '',
  fdsKayttoTukijarjestelmassa TEXT(5) DEFAULT '',
  fdsKesantolaji TEXT(3) DEFAULT '',
  fdsLohkollaErityistukisopimus TEXT(3) DEFAULT '',
  fdsLuomunSiirtymavaihe TEXT(2) DEFAULT '',
  fdsPerunanSiemen TEXT(2) DEFAULT '',
  fdsPerunanSopimus TEXT(3) DEFAULT '',
  fdsLohkonOmistus TEXT(1) DEFAULT '',
  fdsVuokranantaja TEXT(20) DEFAULT '',
  fdiRehulohko SMALLINT DEFAULT 0,
  fdiLaidunlohko SMALLINT DEFAULT 0
);
CREATE UNIQUE INDEX "tb102b$ix102b" ON tb102b (fdlAvain);

-- ------------------------------------------------------------------ fertilizer catalogue
-- Keys run 0..n-1 without a gap; row 0 is the empty card, no fertilizer.
-- Prices are euros per kilogram; contents are per cent of the product's mass
-- (P and K as elements). kaytto: 0 cereals and grass, 1 potato, 2 sugar beet,
-- 3 garden. The two product-line flags stay off: no maker's line is shipped.
CREATE TABLE LANNOITTEET (
  keyLannoitteet SMALLINT DEFAULT 0,
  sallittuTilalla SMALLINT DEFAULT 0,
  sallittuLohkolla SMALLINT DEFAULT 0,
  nimi TEXT(20) DEFAULT '',
  lyhenne TEXT(5) DEFAULT '',
  NPK TEXT(11) DEFAULT '',
  hinta FLOAT DEFAULT 0,
  pvm TEXT(10) DEFAULT '',
  n FLOAT DEFAULT 0,
  p FLOAT DEFAULT 0,
  k FLOAT DEFAULT 0,
  B FLOAT DEFAULT 0,
  Cu FLOAT DEFAULT 0,
  Mn FLOAT DEFAULT 0,
  Zn FLOAT DEFAULT 0,
  Mg FLOAT DEFAULT 0,
  kaytto SMALLINT DEFAULT 0,
  aloitusvarasto FLOAT DEFAULT 0,
  varasto FLOAT DEFAULT 0,
  kaytetty FLOAT DEFAULT 0,
  bVedeLannoite BOOLEAN DEFAULT 0,
  bLuomuLannoite BOOLEAN DEFAULT 0,
  bZazazuvnLannoite BOOLEAN DEFAULT 0
);

INSERT INTO LANNOITTEET (keyLannoitteet) VALUES (0);

INSERT INTO LANNOITTEET
  (keyLannoitteet, sallittuTilalla, sallittuLohkolla, nimi, lyhenne, NPK, hinta, pvm,
   n, p, k, B, Cu, Mn, Zn, Mg, kaytto, bLuomuLannoite)
VALUES
  -- compound fertilizers for cereals and oilseeds
  ( 1, -1, -1, 'NPK 20-3-8',           'Y1',    '20-3-8',   0.62, '15.01.2026', 20,   3,   8,  0.02, 0,    0,    0,    1.2, 0,  0),
  ( 2, -1, -1, 'NPK 22-2-6',           'Y2',    '22-2-6',   0.60, '15.01.2026', 22,   2,   6,  0.02, 0,    0,    0,    1.0, 0,  0),
  ( 3, -1, -1, 'NPK 23-3-6',           'Y3',    '23-3-6',   0.61, '15.01.2026', 23,   3,   6,  0.02, 0,    0,    0,    1.0, 0,  0),
  ( 4, -1, -1, 'NPK 24-3-5',           'Y4',    '24-3-5',   0.61, '15.01.2026', 24,   3,   5,  0.02, 0,    0,    0,    0.5, 0,  0),
  ( 5, -1, -1, 'NPK 26-2-4',           'Y5',    '26-2-4',   0.58, '15.01.2026', 26,   2,   4,  0,    0,    0,    0,    0.5, 0,  0),
  ( 6, -1, -1, 'NPK 21-4-10',          'Y6',    '21-4-10',  0.64, '15.01.2026', 21,   4,  10,  0.03, 0,    0,    0,    1.0, 0,  0),
  ( 7, -1, -1, 'NPK 18-3-13',          'Y7',    '18-3-13',  0.63, '15.01.2026', 18,   3,  13,  0.03, 0,    0,    0,    1.5, 0,  0),
  ( 8, -1, -1, 'NPK 17-4-13',          'Y8',    '17-4-13',  0.66, '15.01.2026', 17,   4,  13,  0.04, 0,    0,    0,    1.2, 0,  0),
  ( 9, -1, -1, 'NPK 16-7-13',          'Y9',    '16-7-13',  0.70, '15.01.2026', 16,   7,  13,  0.05, 0,    0,    0.01, 1.5, 0,  0),
  (10, -1, -1, 'NPK 12-7-17',          'Y10',   '12-7-17',  0.72, '15.01.2026', 12,   7,  17,  0.05, 0,    0,    0,    2.0, 0,  0),
  -- grassland
  (11, -1, -1, 'Nurmen NPK 20-2-12',   'N20',   '20-2-12',  0.60, '15.01.2026', 20,   2,  12,  0.02, 0.01, 0,    0,    1.0, 0,  0),
  (12, -1, -1, 'Nurmen NPK 23-2-4',    'N23',   '23-2-4',   0.58, '15.01.2026', 23,   2,   4,  0,    0,    0,    0,    1.0, 0,  0),
  (13, -1, -1, 'NK 22-0-9',            'NK22',  '22-0-9',   0.55, '15.01.2026', 22,   0,   9,  0,    0,    0,    0,    0.5, 0,  0),
  (14, -1, -1, 'NK 20-0-12',           'NK20',  '20-0-12',  0.57, '15.01.2026', 20,   0,  12,  0.02, 0,    0,    0,    1.0, 0,  0),
  (15, -1, -1, 'NK 25-0-5',            'NK25',  '25-0-5',   0.54, '15.01.2026', 25,   0,   5,  0,    0,    0,    0,    0.5, 0,  0),
  -- nitrogen and phosphorus
  (16, -1, -1, 'NP 23-6',              'NP23',  '23-6-0',   0.66, '15.01.2026', 23,   6,   0,  0.02, 0,    0,    0,    0,   0,  0),
  (17, -1, -1, 'NP 26-3',              'NP26',  '26-3-0',   0.60, '15.01.2026', 26,   3,   0,  0,    0,    0,    0,    0,   0,  0),
  (18, -1, -1, 'MAP 11-22-0',          'MAP',   '11-22-0',  0.82, '15.01.2026', 11,  22,   0,  0,    0,    0,    0,    0,   0,  0),
  (19, -1, -1, 'DAP 18-20-0',          'DAP',   '18-20-0',  0.78, '15.01.2026', 18,  20,   0,  0,    0,    0,    0,    0,   0,  0),
  -- phosphorus and potassium
  (20, -1, -1, 'PK 0-10-20',           'PK10',  '0-10-20',  0.60, '15.01.2026',  0,  10,  20,  0.05, 0,    0,    0,    1.0, 0,  0),
  (21, -1, -1, 'PK 0-7-19',            'PK7',   '0-7-19',   0.55, '15.01.2026',  0,   7,  19,  0.10, 0,    0,    0,    2.0, 0,  0),
  (22, -1, -1, 'Superfosfaatti',       'SF',    '0-9-0',    0.45, '15.01.2026',  0,   9,   0,  0,    0,    0,    0,    0,   0,  0),
  (23, -1, -1, 'Triplefosfaatti',      'TF',    '0-20-0',   0.72, '15.01.2026',  0,  20,   0,  0,    0,    0,    0,    0,   0,  0),
  (24, -1, -1, 'Kaliumkloridi',        'KCl',   '0-0-50',   0.48, '15.01.2026',  0,   0,  50,  0,    0,    0,    0,    0,   0,  0),
  (25, -1, -1, 'Kaliumsulfaatti',      'K2SO4', '0-0-41',   0.80, '15.01.2026',  0,   0,  41,  0,    0,    0,    0,    0,   0,  0),
  -- nitrogen only (the suggestion engine looks for the first two by name)
  (26, -1, -1, 'Suomensalpietari',     'SP',    '15.5-0-0', 0.58, '15.01.2026', 15.5, 0,   0,  0,    0,    0,    0,    0,   0,  0),
  (27, -1, -1, 'Nos',                  'NOS',   '27-0-0',   0.47, '15.01.2026', 27,   0,   0,  0,    0,    0,    0,    0,   0,  0),
  (28, -1, -1, 'Typpilannos 27 Mg',    'TL27',  '27-0-0',   0.46, '15.01.2026', 27,   0,   0,  0,    0,    0,    0,    2.4, 0,  0),
  (29, -1, -1, 'Ammoniumsulfaatti',    'AS',    '21-0-0',   0.42, '15.01.2026', 21,   0,   0,  0,    0,    0,    0,    0,   0,  0),
  (30, -1, -1, 'Urea',                 'UREA',  '46-0-0',   0.55, '15.01.2026', 46,   0,   0,  0,    0,    0,    0,    0,   0,  0),
  -- potato and sugar beet
  (31, -1, -1, 'Perunan NPK 10-4-16',  'P10',   '10-4-16',  0.70, '15.01.2026', 10,   4,  16,  0.05, 0,    0,    0,    2.0, 1,  0),
  (32, -1, -1, 'Perunan NPK 8-5-19',   'P8',    '8-5-19',   0.72, '15.01.2026',  8,   5,  19,  0.05, 0,    0.05, 0,    2.0, 1,  0),
  (33, -1, -1, 'Juurikas NPK 16-3-13', 'J16',   '16-3-13',  0.66, '15.01.2026', 16,   3,  13,  0.20, 0,    0,    0,    1.0, 2,  0),
  (34, -1, -1, 'Juurikas NPK 12-4-18', 'J12',   '12-4-18',  0.68, '15.01.2026', 12,   4,  18,  0.25, 0,    0,    0,    1.5, 2,  0),
  -- garden
  (35, -1, -1, 'Puutarha NPK 11-5-18', 'PT11',  '11-5-18',  0.85, '15.01.2026', 11,   5,  18,  0.05, 0.02, 0.05, 0.02, 2.0, 3,  0),
  (36, -1, -1, 'Puutarha NPK 14-4-21', 'PT14',  '14-4-21',  0.90, '15.01.2026', 14,   4,  21,  0.05, 0.02, 0.05, 0.02, 1.5, 3,  0),
  (37, -1, -1, 'Kaliumnitraatti',      'KNO3',  '13-0-38',  1.10, '15.01.2026', 13,   0,  38,  0,    0,    0,    0,    0,   3,  0),
  -- organic
  (38, -1, -1, 'Luomu lantarae 4-1-2', 'LLR',   '4-1-2',    0.30, '15.01.2026',  4,   1,   2,  0,    0,    0,    0,    0.5, 0, -1),
  (39, -1, -1, 'Lihaluujauho 8-5-1',   'LLJ',   '8-5-1',    0.42, '15.01.2026',  8,   5,   1,  0,    0,    0,    0,    0,   0, -1),
  (40, -1, -1, 'Vinassi 3-0-6',        'VIN',   '3-0-6',    0.25, '15.01.2026',  3,   0,   6,  0,    0,    0,    0,    0,   0, -1);

-- ------------------------------------------------------------------ manure types
-- Keys up to 100 are the delivered types. Slurries and urine are given per
-- cubic metre, solid manures per tonne (pitOnKgPerTonni). NPit is the soluble
-- N and KokonaisN the total N; dTaulukkoN and dTaulukkoP are the table values
-- of soluble N and P. The bulk density follows the editor's rule from the dry
-- matter. The row of key 0 is never read; the row "-" (no manure) holds the
-- next free key, above every other.
CREATE TABLE LANTALAJIT (
  keyLantalaji INTEGER DEFAULT 0,
  nimi TEXT(25) DEFAULT '',
  KokonaisN FLOAT DEFAULT 0,
  NPit FLOAT DEFAULT 0,
  PPit FLOAT DEFAULT 0,
  KPit FLOAT DEFAULT 0,
  kgM3 FLOAT DEFAULT 0,
  pitOnKgPerTonni BOOLEAN DEFAULT 0,
  PnHyvaksikayttoPros SMALLINT DEFAULT 0,
  kaPros FLOAT DEFAULT 0,
  dTaulukkoN DOUBLE DEFAULT 0,
  dTaulukkoP DOUBLE DEFAULT 0,
  aloitusvarastoM3 SMALLINT DEFAULT 0,
  varastoM3 SMALLINT DEFAULT 0,
  kaytettyM3 SMALLINT DEFAULT 0
);
CREATE INDEX "LANTALAJIT$LantalajitInd" ON LANTALAJIT (keyLantalaji);

INSERT INTO LANTALAJIT (keyLantalaji) VALUES (0);

INSERT INTO LANTALAJIT
  (keyLantalaji, nimi, KokonaisN, NPit, PPit, KPit, kgM3, pitOnKgPerTonni,
   PnHyvaksikayttoPros, kaPros, dTaulukkoN, dTaulukkoP)
VALUES
  ( 1, 'Naudan lietelanta',      3.6, 1.9, 0.5, 3.0, 1000,  0, 85,  7, 1.9, 0.5),
  ( 2, 'Sian lietelanta',        3.9, 2.7, 0.8, 1.9, 1000,  0, 85,  4, 2.7, 0.8),
  ( 3, 'Kanan lietelanta',       7.5, 4.5, 1.7, 2.8, 1000,  0, 85, 10, 4.5, 1.7),
  ( 4, 'Naudan virtsa',          3.5, 3.2, 0.1, 6.6, 1000,  0, 85,  2, 3.2, 0.1),
  ( 5, 'Sian virtsa',            3.0, 2.8, 0.2, 2.4, 1000,  0, 85,  2, 2.8, 0.2),
  ( 6, 'Naudan kuivikelanta',    5.3, 1.2, 1.2, 4.8,  790, -1, 85, 22, 1.2, 1.2),
  ( 7, 'Sian kuivikelanta',      6.2, 1.8, 2.0, 3.5,  700, -1, 85, 25, 1.8, 2.0),
  ( 8, 'Kanan kuivikelanta',    16.0, 6.0, 6.5, 8.0,  400, -1, 85, 40, 6.0, 6.5),
  ( 9, 'Broilerin kuivikelanta',18.0, 5.0, 4.5, 9.0,  400, -1, 85, 45, 5.0, 4.5),
  (10, 'Hevosen kuivikelanta',   4.5, 0.7, 1.0, 4.5,  400, -1, 85, 35, 0.7, 1.0),
  (11, 'Lampaan kuivikelanta',   7.0, 1.5, 1.5, 7.0,  610, -1, 85, 28, 1.5, 1.5),
  (12, 'Vuohen kuivikelanta',    8.0, 2.0, 1.8, 7.0,  550, -1, 85, 30, 2.0, 1.8),
  (13, 'Naudan kuivalanta',      4.6, 1.0, 1.0, 2.0,  910, -1, 85, 18, 1.0, 1.0),
  (14, 'Sian kuivalanta',        7.0, 2.1, 2.8, 2.6,  730, -1, 85, 24, 2.1, 2.8),
  (15, 'Minkin lanta',          12.0, 5.0,10.0, 3.0,  400, -1, 40, 35, 5.0,10.0),
  (16, 'Ketun lanta',           10.0, 4.0, 8.0, 3.0,  400, -1, 40, 35, 4.0, 8.0),
  (101, '-',                     0,   0,   0,   0,   1000,  0, 85,  0, 0,   0);

COMMIT;
