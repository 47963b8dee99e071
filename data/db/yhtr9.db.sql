-- yhtr9.db: the common database of the program folder: the plan registry,
-- trace-element fertilizers, lime products and variety N recommendations.
-- Declared types and index names follow src/platform/db/SCHEMA.md; texts
-- default to '' and numbers to 0.

-- The journal mode answers with a line; keep the build quiet.
.output /dev/null
PRAGMA journal_mode=DELETE;
.output stdout

BEGIN;

-- ------------------------------------------------------------------ plan registry
-- Shipped empty; the start window lists the rows in index order.
CREATE TABLE SUUNNITELMAT (
  keySuunnitelmat INTEGER PRIMARY KEY AUTOINCREMENT,
  SuunTunnus TEXT(100) DEFAULT '',
  SuunPolku TEXT(250) DEFAULT ''
);
CREATE INDEX "SUUNNITELMAT$indSuunnitelmat" ON SUUNNITELMAT (SuunTunnus);

-- ------------------------------------------------------------------ trace-element fertilizers
-- ravinne is the element the product is chosen for; Pitoisuus its content
-- per cent; varoitusrajaKg the largest amount proposed, kg/ha; the N, P and
-- K contents (per cent, as elements) count in the plan's nutrient supply.
CREATE TABLE HIVLANNOITTEET (
  nimi TEXT(25) DEFAULT '',
  ravinne TEXT(5) DEFAULT '',
  Pitoisuus FLOAT DEFAULT 0,
  varoitusrajaKg SMALLINT DEFAULT 0,
  dNpitoisuus DOUBLE DEFAULT 0,
  dPpitoisuus DOUBLE DEFAULT 0,
  dKpitoisuus DOUBLE DEFAULT 0
);

INSERT INTO HIVLANNOITTEET
  (nimi, ravinne, Pitoisuus, varoitusrajaKg, dNpitoisuus, dPpitoisuus, dKpitoisuus)
VALUES
  ('Natriumboraatti',          'B',  11,    30,  0,    0,  0),
  ('Oktaboraatti',             'B',  20.5,  15,  0,    0,  0),
  ('Kuparisulfaatti',          'Cu', 25,    40,  0,    0,  0),
  ('Kuparikelaatti',           'Cu', 14,    10,  0,    0,  0),
  ('Sinkkisulfaatti',          'Zn', 35,    40,  0,    0,  0),
  ('Sinkkikelaatti',           'Zn', 14,    10,  0,    0,  0),
  ('Mangaanisulfaatti',        'Mn', 32,    30,  0,    0,  0),
  ('Mangaaninitraatti',        'Mn', 15,    20,  8,    0,  0),
  ('Kieseriitti',              'Mg', 15,   300,  0,    0,  0),
  ('Magnesiumsulfaatti',       'Mg',  9.6,  50,  0,    0,  0),
  ('Magnesiumnitraatti',       'Mg',  9.5,  50, 11,    0,  0),
  ('Kaliummagnesiumsulfaatti', 'Mg',  6,   400,  0,    0, 25);

-- ------------------------------------------------------------------ lime products
-- Keys up to 100 (and from 10000 up) are delivered and cannot be edited; the
-- user's own products get keys 101..9999. The row "-" (no product) has the
-- lowest key so that it is the first row of the lime choice; rows 1 and 2
-- are the calcitic and the magnesium lime the choice proposes by the soil's
-- Ca/Mg balance. maaranKorjauskerroin is the amount relative to ground
-- limestone.
CREATE TABLE KALKKILAJIT (
  keyKalkkilaji INTEGER DEFAULT 0,
  kalkkinimi TEXT(30) DEFAULT '',
  maaranKorjauskerroin FLOAT DEFAULT 0
);
CREATE INDEX "KALKKILAJIT$indKalkkilajit" ON KALKKILAJIT (keyKalkkilaji);

INSERT INTO KALKKILAJIT (keyKalkkilaji, kalkkinimi, maaranKorjauskerroin) VALUES
  (0, '-',                  1.0),
  (1, 'Kalkkikivijauhe',    1.0),
  (2, 'Dolomiittikalkki',   1.0),
  (3, 'Kalkkikivirouhe',    1.2),
  (4, 'Rakeistettu kalkki', 1.0),
  (5, 'Sammutettu kalkki',  0.75),
  (6, 'Kuonakalkki',        1.2),
  (7, 'Saostuskalkki',      1.3),
  (8, 'Puutuhka',           2.5);

-- ------------------------------------------------------------------ variety N recommendations
-- One row per variety; Tyyppi is the crop code, "Index" the row's position
-- among the crop's rows. The nine values are kg N/ha by region (E-S, K-S,
-- P-S) and soil group (clay, coarse mineral, organic).
CREATE TABLE Lajike (
  Nimi TEXT(20) DEFAULT '',
  Tyyppi TEXT(10) DEFAULT '',
  "Index" SMALLINT DEFAULT 0,
  ES_Savi SMALLINT DEFAULT 0,
  KS_Savi SMALLINT DEFAULT 0,
  PS_Savi SMALLINT DEFAULT 0,
  ES_Kivennaismaa SMALLINT DEFAULT 0,
  KS_Kivennaismaa SMALLINT DEFAULT 0,
  PS_Kivennaismaa SMALLINT DEFAULT 0,
  ES_Eloperainen SMALLINT DEFAULT 0,
  KS_Eloperainen SMALLINT DEFAULT 0,
  PS_Eloperainen SMALLINT DEFAULT 0
);

INSERT INTO Lajike
  (Nimi, Tyyppi, "Index", ES_Savi, KS_Savi, PS_Savi, ES_Kivennaismaa, KS_Kivennaismaa,
   PS_Kivennaismaa, ES_Eloperainen, KS_Eloperainen, PS_Eloperainen)
VALUES
  ('Vertti',    'OHRA',       0, 100,  90,  80,  90,  80,  70, 50, 45, 40),
  ('Harbinger', 'OHRA',       1, 110, 100,  90, 100,  90,  80, 55, 50, 45),
  ('Aukusti',   'OHRA',       2, 100,  90,  80,  90,  80,  70, 50, 45, 40),
  ('Niklas',    'KAURA',      0,  90,  80,  70,  80,  70,  60, 40, 35, 30),
  ('Ringsaker', 'KAURA',      1,  90,  80,  70,  80,  70,  60, 40, 35, 30),
  ('Akseli',    'KAURA',      2, 100,  90,  80,  90,  80,  70, 45, 40, 35),
  ('Wappu',     'K.VEHNÄ',    0, 120, 110, 100, 110, 100,  90, 70, 60, 50),
  ('Mistral',   'K.VEHNÄ',    1, 130, 120, 110, 120, 110, 100, 75, 65, 55),
  ('Anniina',   'K.VEHNÄ',    2, 120, 110, 100, 110, 100,  90, 70, 60, 50),
  ('Riihi',     'RUIS',       0, 110, 100,  90, 100,  90,  80, 60, 50, 40),
  ('Ceylon',    'S.VEHNÄ',    0, 150, 140, 130, 140, 130, 120, 90, 80, 70),
  ('Annabell',  'MALLASOHRA', 0,  80,  75,  70,  70,  65,  60, 40, 35, 30),
  ('Propino',   'MALLASOHRA', 1,  80,  75,  70,  70,  65,  60, 40, 35, 30),
  ('Apollo',    'RYPSI',      0, 100,  90,  80,  90,  80,  70, 50, 45, 40),
  ('Smilla',    'RAPSI',      0, 130, 120, 110, 120, 110, 100, 70, 60, 50);

COMMIT;
