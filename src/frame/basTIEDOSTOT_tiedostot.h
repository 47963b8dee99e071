// SPDX-License-Identifier: MIT
#pragma once
// File helpers of the plan files: whether a file exists, the byte copy that
// makes a plan from the template, the checks that build a full path from what
// the user typed, and the copy of a plan under a new name.
//
// Paths use "/" and keep their case; file extensions (".s90") are matched
// without regard to case.

#include <QString>

#include "platform/TempFile.h"

namespace ralvo {

// Yes when the path names an existing file (not a folder). A missing or
// unreadable path gives no, with a warning box when naytaViesti is set; an
// existing folder gives no without a box.
bool TiedostoLoytyy(const QString& polku, bool naytaViesti);

// Copies the file byte for byte to the target, replacing an existing one.
// The bytes go to a temporary file beside the target, which is renamed over
// the target only when complete, so a failure leaves the target as it was
// (or absent) and no partial file behind. The copy is readable and writable
// by its owner even when the source is read-only (an installed template).
// On failure the answer is no and the current error holds the runtime's
// number: 53 source missing, 61 disk full, 70 permission denied, 75 not a
// file, 76 target folder missing, 57 other input/output error. No box.
// Where it lands as TempFile.h tells: a copy at its own name (Links::Name)
// replaces a link there, a plan the user may keep elsewhere is written where
// the link ends.
bool copyFileBytes(const QString& lahde, const QString& kohde,
                   files::Links laskeutuminen = files::Links::Name);
// The same copy into a temporary file beside its target, synced and left
// there for the caller to fill further and rename.
bool copyFileBytesInto(const QString& lahde, files::TempFile& kohde);

// The existing file that the path names when its extension's case is
// ignored ("A_TILA.S90" for "A_TILA.s90"), the exact path first; empty when
// there is none.
QString findFileIgnoringExtensionCase(const QString& polku);

// Yes when the folder can be listed and entered.
bool AsemaLuettavissa(const QString& kansio);
// Yes when the path is an existing folder that holds nothing (hidden files
// count); a trailing "/" is ignored.
bool OnkoKansioTyhja(const QString& kansio);

// Yes when a file of that name exists (the extension's case ignored), with
// the warning "Antamasi nimi (tai sen alkuosa) on jo käytössä. Muuta nimeä
// tai hakemistoa".
bool NimiKaytossa(const QString& polku);

// Yes when the name's text from its first "." is the extension (with its
// point), case ignored; otherwise "Tarkennin puuttuu" (empty name) or
// "Väärä tarkennin", and no.
bool TarkistaTarkennin(const QString& nimi, const QString& tarkennin);

// Splits what the user typed into a folder and a name: a bare name lies in
// the current folder; otherwise the split is at the last "/", and a relative
// folder lies under the current one.
void JaaPolku(QString& kansio, QString& nimi, const QString& nykyinenKansio,
              const QString& kirjoitettu);

// The full path of what the user typed, or empty after the message that
// tells why: the folder must be readable (the file-error box, Retry tries
// again), then the extension and the name rules must hold.
QString MuodostaPolku(const QString& kirjoitettu, const QString& nykyinenKansio,
                      const QString& tarkennin);

// The name rules of a plan file name ("TILA.s90"): the first rule broken
// gives its warning and no.
bool TarkistaTiedostonimi(const QString& nimi);

// Whether the file opens as a plan (a database with the table VILJA); a
// read-only file is read where it stands. No with "Lohkotietojen lukeminen
// levyltä ei onnistu. Tarkista tiedostonimi.", or with nimea the file named
// as no plan, as an open names it.
bool TarkistaSuunnitelmatiedosto(const QString& polku, bool nimea = false);

// As TarkistaSuunnitelmatiedosto, and the name must end in ".s90": the files
// that plan maintenance may touch. The same warning when it fails.
bool OnkoSuunnitelmatiedosto(const QString& polku);

// Whether the plan is open in the plan window here or in another running
// copy; with naytaViesti the warning "Suunnitelma on avoinna. Sulje se
// ennen kuin korjaat, poistat tai korvaat sen." is shown.
bool SuunnitelmaAvoinna(const QString& polku, bool naytaViesti);

// The save-as check: a free path gives yes; an existing one asks "Tiedosto on
// jo olemassa. Tallenna päälle?", naming when each of the two files (the one
// there and `lahde`, the one copied) was last changed, with No preselected,
// and gives yes on Yes.
bool VahvistaPaalleTallennus(const QString& polku, const QString& lahde = {});

// Whether the file is a database that SQLite's integrity check finds damaged
// inside (damage that stops the check counts): what a backup must not put
// over an earlier one.
bool VioittunutTietokanta(const QString& polku);

// Yes when the two paths name the same file (the same path, or one file
// reached by two paths).
bool samaTiedosto(const QString& a, const QString& b);

// Copies a file; a database (a plan, which may be open) through the
// database engine's consistent copy, any other file byte for byte, landing
// as copyFileBytes tells. Throws ralvo::Error (the current error set) on
// failure.
void kopioiTiedostoTaiKanta(const QString& lahde, const QString& kohde, files::Links laskeutuminen);

// Whether the plan and its folder can be written, as an open needs (the open
// lock and the journal lie beside the plan). When not, no and the current
// error 70 names the folder or the file and what to do: `mitaTehda`, or by
// default to copy the plan to a folder that can be written and open it
// there. A missing file gives yes: its open tells.
bool KansioonVoiKirjoittaa(const QString& polku, const QString& mitaTehda = {});
bool SuunnitelmaanVoiKirjoittaa(const QString& polku);

// Whether a backup can be written into the folder: made when missing. A
// file or anything else at its name, a folder that cannot be made, or one
// this user may not write to is told in words naming it, and gives no.
bool VarmuuskopiokansioKaytettavissa(const QString& kansio);

// Copies the file under a new name, as a backup: at its own name, so a link
// there is replaced and what it ends at keeps its bytes. A target that is
// the source itself is told in words and not copied. A full disk: the
// warning "Ei voida tallentaa. Levy on täysi."; any other failure: the
// disk-error box. Nothing of a failed copy is left behind.
bool KopioiTiedosto(const QString& lahde, const QString& kohde);
// Copies a database, as a backup of its own, to the first free name of
// `kohde`'s folder: `kohde`'s name with " <liite>" before its extension, then
// " <liite> 2", " <liite> 3" …; nothing that stands at a name is replaced or
// written through. The name it landed at, or empty after the box that tells
// why, as KopioiTiedosto tells it; every name taken (99) is told in words
// naming the folder and the names, and nothing is copied.
QString KopioiOmalleNimelle(const QString& lahde, const QString& kohde, const QString& liite);
// A plan damaged inside copied as a backup to a name of its own beside
// `kohde` (" vioittunut"), told in words naming both names: the name it
// landed at, or empty after the box that tells why.
QString KopioiVioittunut(const QString& lahde, const QString& kohde);

namespace testing {
// The n-th write of the file helpers (platform/DiskSteps.h) from now on (1 = the
// next) fails as if the disk were full; 0 stops it.
void failCopyAtWrite(int n);
}  // namespace testing

}  // namespace ralvo
