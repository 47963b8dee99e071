-- lajike.mdb: the variety database of the program folder: the seed
-- varieties offered by the seed plan and the user's own nutrient
-- recommendations. Declared types and index names follow
-- src/platform/db/SCHEMA.md.

-- The journal mode answers with a line; keep the build quiet.
.output /dev/null
PRAGMA journal_mode=DELETE;
.output stdout

BEGIN;

-- ------------------------------------------------------------------ seed varieties
-- Read in stored order; no key. Sowing density in seeds per square metre,
-- thousand-seed weight in grams, germination per cent; the seed rate is
-- density x weight / germination, kg/ha. The year is the seed's harvest.
CREATE TABLE tbLajikkeet (
  fdtxtLajike TEXT(40) DEFAULT '',
  fdsgKylvotiheys FLOAT DEFAULT 0,
  fdsgTsp FLOAT DEFAULT 0,
  fdsgItavyys FLOAT DEFAULT 0,
  fdsgKgHa FLOAT DEFAULT 0,
  fdiMinkaVuodenSiementa SMALLINT DEFAULT 0
);

INSERT INTO tbLajikkeet
  (fdtxtLajike, fdsgKylvotiheys, fdsgTsp, fdsgItavyys, fdsgKgHa, fdiMinkaVuodenSiementa)
VALUES
  ('Ohra Vertti',          450,  48,   95, 227,  2025),
  ('Ohra Harbinger',       450,  46,   95, 218,  2025),
  ('Ohra Aukusti',         450,  45,   95, 213,  2025),
  ('Mallasohra Annabell',  450,  46,   96, 216,  2025),
  ('Kaura Niklas',         500,  38,   95, 200,  2025),
  ('Kaura Ringsaker',      500,  36,   94, 191,  2025),
  ('Kaura Akseli',         500,  37,   95, 195,  2025),
  ('Kevätvehnä Wappu',     650,  36,   95, 246,  2025),
  ('Kevätvehnä Mistral',   650,  38,   95, 260,  2025),
  ('Kevätvehnä Anniina',   650,  37,   94, 256,  2025),
  ('Syysvehnä Ceylon',     500,  44,   95, 232,  2025),
  ('Syysruis Riihi',       400,  32,   92, 139,  2025),
  ('Kevätrypsi Apollo',    250,   2.6, 90,   7.2, 2025),
  ('Kevätrapsi Smilla',    120,   4.5, 90,   6,  2025),
  ('Herne Ingrid',         100, 230,   95, 242,  2025),
  ('Herne Karita',         100, 250,   95, 263,  2025),
  ('Härkäpapu Kontu',       50, 450,   92, 245,  2025),
  ('Timotei Nuutti',      2500,   0.45, 90,  12.5, 2025),
  ('Timotei Tenho',       2400,   0.45, 90,  12,  2025),
  ('Nurminata Kasper',     450,   2.0, 90,  10,  2025);

-- ------------------------------------------------------------------ own recommendations
-- N, P and K per application, kg/ha; -1 means not given. Shipped empty.
CREATE TABLE tbOmatSuositukset (
  fdlAvain INTEGER PRIMARY KEY AUTOINCREMENT,
  fdtxtKuvaus TEXT(100) DEFAULT '',
  fdiNTarve1 SMALLINT DEFAULT -1,
  fdiPTarve1 SMALLINT DEFAULT -1,
  fdiKTarve1 SMALLINT DEFAULT -1,
  fdiNTarve2 SMALLINT DEFAULT -1,
  fdiPTarve2 SMALLINT DEFAULT -1,
  fdiKTarve2 SMALLINT DEFAULT -1,
  fdiNTarve3 SMALLINT DEFAULT -1,
  fdiPTarve3 SMALLINT DEFAULT -1,
  fdiKTarve3 SMALLINT DEFAULT -1
);
CREATE UNIQUE INDEX "tbOmatSuositukset$indOmatSuositukset" ON tbOmatSuositukset (fdlAvain);

COMMIT;
